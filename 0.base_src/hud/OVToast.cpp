/*
 * Builds a toast, places it on the last window and runs its life as a chain of callbacks: present
 * adds and positions it, show fades it in, a delayed call on the main loop waits, and hide fades
 * it out and removes it. Systems before 8 keep portrait screen coordinates, so width, place and
 * angle are worked out there from the status bar orientation; later systems use the screen bounds
 * as they are. A rotation notification places a living toast again.
 */
#include "hud/OVToast.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include <cstdlib>
#include "uikit/TextMetrics.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIDevice.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {
constexpr CGFloat kSideMargin = 20;
constexpr CGFloat kTextMargin = 40;
constexpr CGFloat kContentPadding = 20;
constexpr CGFloat kCornerRadius = 5;
constexpr CGFloat kFontSize = 14;

// Reads the leading number of the version: "7.1.2" gives 7.1 and true, "10.3" gives 10.3 and
// false. The comparison is numeric because as text "10" would sort before "8". A version that
// doesn't start with a number counts as 8 or later.
bool beforeSystem8() {
    const auto& version = UIDevice::currentDevice()->systemVersion();
    char* end = nullptr;
    const double value = std::strtod(version.c_str(), &end);
    return end != version.c_str() && value < 8.0;
}

bool isLandscape(UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientation::LandscapeLeft || orientation == UIInterfaceOrientation::LandscapeRight;
}

// Taking the smaller and the larger side gives the portrait width and height whichever way round
// the bounds are reported.
CGFloat shorterSide() {
    const auto size = UIScreen::mainScreen()->bounds().size;
    return std::min(size.width, size.height);
}

CGFloat longerSide() {
    const auto size = UIScreen::mainScreen()->bounds().size;
    return std::max(size.width, size.height);
}

// The width the toast is built for.
CGFloat buildWidth() {
    if (!beforeSystem8()) return UIScreen::mainScreen()->bounds().size.width;
    return isLandscape(UIApplication::sharedApplication()->statusBarOrientation()) ? longerSide() : shorterSide();
}

Ref<OVToast> newToast(CGFloat contentHeight) {
    const CGFloat width = buildWidth() - kSideMargin;
    // The padding is added before the minimum applies: content 17 points high gives 37 and is
    // raised to 38, content 34 points high gives 54.
    auto toast = New<OVToast>(CGRect{0, 0, width, std::max(contentHeight + kContentPadding, OVToast::kMinimumHeight)});
    toast->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    return toast;
}
}  // namespace

OVToast::OVToast(const CGRect& frame) : UIView(frame) { setUserInteractionEnabled(false); }

OVToast::~OVToast() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVToast::didInit() {
    UIView::didInit();
    // The observer holds the toast weakly; a strong reference would keep it alive after it left
    // its window, and the destructor that removes the observer would not run.
    Weak<OVToast> weak = weakSelf<OVToast>();
    NSNotificationCenter::defaultCenter().addObserver(this, kWindowWillAnimateRotationNotification,
                                                      [weak](const NSNotification&) {
                                                          if (auto self = weak.lock()) self->windowWillAnimateRotation();
                                                      });
}

void OVToast::setRoundedCorners(bool rounded) {
    roundedCorners_ = rounded;
    if (rounded) {
        setClipsToBounds(true);
        layer()->setCornerRadius(kCornerRadius);
    }
}

Ref<OVToast> OVToast::createWithText(const std::string& text) {
    auto font = UIFont::systemFontOfSize(kFontSize);
    // The text is measured 20 points narrower than the label that draws it: on a 320-point screen
    // it wraps at 280 while the label is 300 wide. The height of 1e9 stands for no limit, so long
    // text makes a taller toast instead of being cut.
    const CGFloat textHeight =
        TextMetrics::boundingRectWithSize(text, font, CGSize{buildWidth() - kTextMargin, 1e9},
                                          NSStringDrawingUsesLineFragmentOrigin)
            .size.height;
    auto toast = newToast(textHeight);
    auto label = New<UILabel>(toast->bounds());
    label->setFont(font);
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(text);
    toast->addSubview(label);
    toast->setAlpha(0);
    return toast;
}

Ref<OVToast> OVToast::createWithImage(const Ref<UIImage>& image) {
    // A null image counts as size zero and gives an empty bar of the minimum height.
    const CGSize imageSize = image ? image->size() : CGSize{};
    auto toast = newToast(imageSize.height);
    const CGSize size = toast->bounds().size;
    auto imageView = New<UIImageView>(image);
    // The image keeps its own size, and rounding down puts it on whole points. A 101 by 60 image
    // in a 300-point toast makes the toast 80 high and lands at x = 99, y = 10. An image wider
    // than the toast gets a negative x and sticks out on both sides.
    imageView->setFrame(CGRect{std::floor((size.width - imageSize.width) / 2),
                               std::floor((size.height - imageSize.height) / 2), imageSize.width, imageSize.height});
    toast->addSubview(imageView);
    toast->setAlpha(0);
    return toast;
}

void OVToast::showText(const std::string& text) { showWithText(text, 2, false); }

void OVToast::showWithText(const std::string& text, long duration, bool roundedCorners) {
    present(createWithText(text), duration, roundedCorners);
}

void OVToast::showWithImage(const Ref<UIImage>& image, long duration, bool roundedCorners) {
    present(createWithImage(image), duration, roundedCorners);
}

void OVToast::present(const Ref<OVToast>& toast, long duration, bool roundedCorners) {
    toast->setDuration(duration);
    toast->setRoundedCorners(roundedCorners);
    const auto windows = UIApplication::sharedApplication()->windows();
    // With no window the toast is dropped here, before any animation or timer starts.
    if (windows.empty()) return;
    windows.back()->addSubview(toast);
    // The toast is still at alpha 0, so it reaches its place before the fade-in makes it visible.
    toast->flipViewAccordingToStatusBarOrientation();
    toast->show();
}

void OVToast::flipViewAccordingToStatusBarOrientation() {
    // The size stays as built; a rotation only moves the toast. One built 300 wide on a 320-point
    // screen is centred at x = 134 once the screen is 568 wide.
    const CGSize size = bounds().size;
    if (!beforeSystem8()) {
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        // On a 320 by 568 screen a 300 by 38 toast goes to x = 10, y = 568 - 38 - 59 = 471.
        setFrame(CGRect{std::floor((screen.width - size.width) / 2), screen.height - size.height - kBottomDistance,
                        size.width, size.height});
        return;
    }
    // From here on the coordinates are those of the portrait screen. The user's bottom is the
    // right edge for LandscapeLeft, the left edge for LandscapeRight and the top edge for
    // PortraitUpsideDown, and the distance of 59 is taken from that edge.
    const CGFloat shorter = shorterSide();
    const CGFloat longer = longerSide();
    const CGFloat across = std::floor((longer - size.width) / 2);
    CGFloat angle = 0;
    CGRect frame{std::floor((shorter - size.width) / 2), longer - size.height - kBottomDistance, size.width,
                 size.height};
    switch (UIApplication::sharedApplication()->statusBarOrientation()) {
        case UIInterfaceOrientation::LandscapeLeft:
            angle = -std::numbers::pi / 2;
            frame = {shorter - size.height - kBottomDistance, across, size.width, size.height};
            break;
        case UIInterfaceOrientation::LandscapeRight:
            angle = std::numbers::pi / 2;
            frame = {kBottomDistance, across, size.width, size.height};
            break;
        case UIInterfaceOrientation::PortraitUpsideDown:
            angle = std::numbers::pi;
            frame = {std::floor((shorter - size.width) / 2), kBottomDistance, size.width, size.height};
            break;
        default:
            break;
    }
    setTransform(CGAffineTransform::makeRotation(angle));
    setFrame(frame);
}

void OVToast::windowWillAnimateRotation() { flipViewAccordingToStatusBarOrientation(); }

void OVToast::show() {
    // The strong reference passes from block to block, so the toast lives until its fade-out has
    // ended even if its window lets go of it earlier.
    auto self = selfRef<OVToast>();
    // Read once at the start, so a later setDuration does not change a toast already showing.
    const long stay = duration_;
    UIView::animateWithDuration(
        kFadeInDuration, [self] { self->setAlpha(1); },
        [self, stay](bool) { RunLoop::main().postAfter(static_cast<double>(std::max(stay, 0L)), [self] { self->hide(); }); });
}

void OVToast::hide() {
    auto self = selfRef<OVToast>();
    // Removal waits for the end of the fade; done earlier, it would cut the animation short.
    UIView::animateWithDuration(
        kFadeOutDuration, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}
