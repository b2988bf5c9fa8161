#pragma once
// A toast: a dark, semi-transparent bar with white text (or an image),
// centred across the screen 59 points above the bottom edge, on the last of
// the application's windows. It fades in over 0.2 s, stays `duration` whole
// seconds, fades out over 0.8 s and removes itself. It never takes touches.
// Toasts are not queued: each shows at once, on top of earlier ones.
#include <string>

#include "uikit/UIView.h"

class UIImage;

class OVToast : public UIView {
public:
    // Posted by the platform when a window is about to rotate.
    static constexpr const char* kWindowWillAnimateRotationNotification = "UIWindowWillAnimateRotationNotification";
    static constexpr double kFadeInDuration = 0.2;
    static constexpr double kFadeOutDuration = 0.8;
    static constexpr CGFloat kMinimumHeight = 38;
    static constexpr CGFloat kBottomDistance = 15 + 44;

    explicit OVToast(const CGRect& frame = CGRect());
    ~OVToast() override;

    // 2 seconds, square corners.
    static void showText(const std::string& text);
    static void showWithText(const std::string& text, long duration = 1, bool roundedCorners = false);
    static void showWithImage(const Ref<UIImage>& image, long duration = 1, bool roundedCorners = false);

    long duration() const { return duration_; }
    void setDuration(long seconds) { duration_ = seconds; }
    bool roundedCorners() const { return roundedCorners_; }
    // YES clips the layer to its bounds with corner radius 5; NO later only
    // stores the flag.
    void setRoundedCorners(bool rounded);

    // A toast of the text (or image) at alpha 0, not yet placed.
    static Ref<OVToast> createWithText(const std::string& text);
    static Ref<OVToast> createWithImage(const Ref<UIImage>& image);
    // Centres the toast across the screen above the edge that is at the
    // bottom for the user (systems before 8 rotate it with the status bar).
    void flipViewAccordingToStatusBarOrientation();
    void windowWillAnimateRotation();

protected:
    void didInit() override;

private:
    static void present(const Ref<OVToast>& toast, long duration, bool roundedCorners);
    void show();
    void hide();

    long duration_ = 1;
    bool roundedCorners_ = false;
};
