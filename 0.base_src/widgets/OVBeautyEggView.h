#pragma once
// An Easter-egg overlay: one picture over the whole screen, above the status
// bar, in a window of its own; it pops in and disappears on a tap.
#include "base/OVView.h"
#include "widgets/OVBeautyEggViewDelegate.h"

class UIColor;
class UIImageView;
class UIWindow;

class OVBeautyEggView : public OVView {
public:
    static constexpr double kPopInDuration = 0.2555;
    static constexpr double kPopOutDuration = 0.3;

    explicit OVBeautyEggView(const CGRect& ignoredFrame = CGRect());

    void setDelegate(Weak<OVBeautyEggViewDelegate> delegate) { delegate_ = std::move(delegate); }
    Ref<UIWindow> alertWindow() const { return alertWindow_; }
    Ref<UIImageView> contentView() const { return contentView_; }

    void show();
    void tapBackAction();

    static Ref<UIColor> colorWithHex(unsigned hex, double alpha);
    static double widthOfView(const UIView& view);
    static double heightOfView(const UIView& view);
    static double leftOfView(const UIView& view);
    static double topOfView(const UIView& view);
    static double rightOfView(const UIView& view);
    static double bottomOfView(const UIView& view);

protected:
    void didInit() override;

private:
    void createContentView();
    void popInAnimation();
    void popOutAnimation();

    Weak<OVBeautyEggViewDelegate> delegate_;
    Ref<UIWindow> alertWindow_;
    Ref<UIImageView> contentView_;
};
