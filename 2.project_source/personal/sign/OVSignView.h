#pragma once
// The daily sign-in popup: a window of its own just below the status bar
// level, a dimmed background (tapping it outside the box closes the popup),
// and a bordered box sized by the device class that holds the sign page.
// A successful sign-in, or the server's word that today is signed already,
// closes it too.
#include <cstdint>

#include "base/OVView.h"
#include "uikit/UIGestureRecognizer.h"

class OVPersonalSignViewController;
class UIColor;
class UITapGestureRecognizer;
class UIWindow;

class OVSignView : public OVView, public UIGestureRecognizerDelegate {
public:
    static constexpr double kWindowLevelBelowStatusBar = 2;
    static constexpr double kPopInDuration = 0.2555;
    static constexpr double kPopOutDuration = 0.6;
    static constexpr double kFadeOutDuration = 0.3;

    // The frame is always the main screen's bounds.
    OVSignView();
    explicit OVSignView(const CGRect& ignoredFrame);

    void show();
    // Takes the popup down at once (no animation).
    void close();
    Ref<UIView> createContentView();
    void popInAnimation();
    void popOutAnimation();
    void tapBackAction();

    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

    static Ref<UIColor> colorWithHex(std::uint32_t hex, CGFloat alpha);
    // The box's width for a device class.
    static CGFloat contentWidthForResolution(unsigned resolution);

    // The popup's window while it is shown.
    const Ref<UIWindow>& window() const { return alertWindow_; }
    const Ref<UIWindow>& alertWindow() const { return alertWindow_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UITapGestureRecognizer>& tap() const { return tap_; }
    const Ref<OVPersonalSignViewController>& signVC() const { return signVC_; }

private:
    Ref<UIWindow> alertWindow_;
    Ref<UIView> contentView_;
    Ref<UIView> backgroundView_;
    Ref<UITapGestureRecognizer> tap_;
    Ref<OVPersonalSignViewController> signVC_;
};
