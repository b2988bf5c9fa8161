#pragma once
// The short level-up animation played over everything on screen, in a
// transparent window of its own above the status bar. It takes no touches
// (what lies below stays usable) and goes away, window and all, once its
// frames have played. Nobody needs to keep it: it holds itself through its
// window until then.
#include "base/OVView.h"

class UIImageView;
class UIWindow;

class OVUpAnimateView : public OVView {
public:
    static constexpr double kPopupWidth = 190;
    static constexpr double kPopupHeight = 150;
    static constexpr int kFrameCount = 19;
    static constexpr double kAnimationDuration = 1.5;

    // The frame passed is ignored: the popup is always 190 x 150.
    explicit OVUpAnimateView(const CGRect& frame = CGRect());

    void show();
    void popInAnimation();
    Ref<UIImageView> createContentView();

    const Ref<UIWindow>& alertWindow() const { return alertWindow_; }
    const Ref<UIImageView>& contentView() const { return contentView_; }

private:
    void dismiss();

    Ref<UIWindow> alertWindow_;
    Ref<UIImageView> contentView_;
};
