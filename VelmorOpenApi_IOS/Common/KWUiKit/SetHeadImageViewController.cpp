/*
 * Lets the user move and zoom a photo behind a square frame, cuts out that square and hands it to
 * the delegate for upload. The photo may arrive before or after the view loads; until it does, a
 * spinner shows. A tap on the select button starts a short timer, whose handler probes the
 * network, crops and starts the upload, and the answer comes back through setUserHeadPicResponse.
 * A notice then shows the result, and its removal closes the screen only after a success. timer_
 * serves both the delayed upload and the removal of the notice, so starting one cancels the other.
 */
#include "Common/KWUiKit/SetHeadImageViewController.h"

#include <algorithm>
#include <cmath>

#include "Common/KWUiKit/DestRectView.h"
#include "Common/KWUiKit/UINotifyView.h"
#include "Common/Util/KWDataReport.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "core/NSTimer.h"
#include "foundation/NSDate.h"
#include "foundation/NSURL.h"
#include "network/Reachability.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIToolbar.h"

namespace {

double velmorHeadNow() { return NSDate::now().timeIntervalSince1970(); }

// The IM platform's host (the open API's), as "host:port" for the probe.
std::string velmorHeadProbeHost() {
    // An address without a port gets its scheme's usual one, 80 for http and otherwise 443. With
    // no usable host the result is empty, which onTimer treats as being offline.
    const auto url = NSURL::URLWithString(VelmorOAuth::openApiRoot());
    if (!url || url->host().empty()) return "";
    const int port = url->port().value_or(url->scheme() == "http" ? 80 : 443);
    return url->host() + ":" + std::to_string(port);
}

Ref<UIImage> velmorHeadIcon(const char* name) {
    return UIImage::imageNamed(std::string(SetHeadImageViewController::kBundle) + name);
}

}  // namespace

// --- arithmetic ---

CGSize SetHeadImageViewController::screenSizeOrientationIndependent() {
    // The shorter side is taken as the width, because the layout is portrait even if the device is
    // held sideways: 568 by 320 becomes 320 by 568.
    const CGSize size = UIScreen::mainScreen()->bounds().size;
    return CGSize{std::min(size.width, size.height), std::max(size.width, size.height)};
}

// Height of the strip above and below the square frame, whose side is the screen's width. A 320 by
// 568 screen gives 124, and 124 + 320 + 124 fills the height.
CGFloat SetHeadImageViewController::barHeight(CGSize screen) {
    return static_cast<float>((screen.height - screen.width) / 2);
}

// Scales the photo so that its shorter side equals the frame and the longer one overhangs, which
// leaves no gap in the frame. For a frame of 320, a 1000 by 500 photo becomes 640 by 320. A photo
// without area gets the frame's own size, which also avoids a division by zero.
CGSize SetHeadImageViewController::ajustDisplaySize(CGSize photo, CGFloat frameSide) {
    if (photo.width <= 0 || photo.height <= 0) return CGSize{frameSide, frameSide};
    if (photo.width > photo.height) return CGSize{photo.width * frameSide / photo.height, frameSide};
    return CGSize{frameSide, photo.height * frameSide / photo.width};
}

// Turns the scroll position into a rectangle of the unzoomed photo. The bar is added to the
// vertical offset because the frame begins that far below the top of the scroll view. With zoom
// 0.64, offset (160, -124), bar 124 and side 320, the origin is (161 / 0.64, 1 / 0.64), about
// (251.6, 1.6), and the side is 318 / 0.64, about 496.9. A zoom of zero or less gives an empty
// rectangle, from which getSubImage makes no picture.
CGRect SetHeadImageViewController::cropRect(CGFloat zoom, CGPoint offset, CGFloat bar, CGFloat frameSide) {
    const float z = static_cast<float>(zoom);
    if (z <= 0) return CGRect{};
    // The square inside the frame's one-point line, whatever the screen's width.
    const CGFloat side = (frameSide - 2) / z;
    return CGRect{(offset.x + 1) / z, (offset.y + bar + 1) / z, side, side};
}

// Limits the memory and work of later steps. A photo above the area limit is reduced until its
// longer side is 2048 with its proportions kept, so 4000 by 3000 would become 2048 by 1536; others
// are returned as they are.
Ref<UIImage> SetHeadImageViewController::workingImage(const Ref<UIImage>& photo) {
    if (!photo) return nullptr;
    const CGSize size{static_cast<CGFloat>(photo->pixelWidth()), static_cast<CGFloat>(photo->pixelHeight())};
    if (size.width * size.height <= kMaxWorkingArea) return photo;
    const CGSize reduced = size.width >= size.height ? CGSize{2048, std::round(size.height * 2048 / size.width)}
                                                     : CGSize{std::round(size.width * 2048 / size.height), 2048};
    return imageWithImage(photo, reduced);
}

// Resizes by taking the nearest source pixel, without blending. Null comes back for a missing or
// empty picture or a target that rounds to nothing.
Ref<UIImage> SetHeadImageViewController::imageWithImage(const Ref<UIImage>& image, CGSize size) {
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    if (!image || width <= 0 || height <= 0 || image->pixelWidth() <= 0 || image->pixelHeight() <= 0) return nullptr;
    const auto& source = image->pixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const double sx = static_cast<double>(source.width) / width;
    const double sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        // Sampling at the middle of each target pixel spreads the picks evenly: from 4 rows to 2,
        // the step is 2 and rows 1 and 3 are taken. The minimum keeps rounding from reaching past
        // the last row.
        const int from = std::min(source.height - 1, static_cast<int>((y + 0.5) * sy));
        for (int x = 0; x < width; ++x) {
            const int fx = std::min(source.width - 1, static_cast<int>((x + 0.5) * sx));
            const std::size_t src = (static_cast<std::size_t>(from) * source.width + fx) * 4;
            std::copy_n(source.rgba.begin() + static_cast<std::ptrdiff_t>(src), 4,
                        out.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * width + x) * 4));
        }
    }
    return UIImage::imageWithPixels(width, height, std::move(out), 1);
}

// Copies the part of the rectangle that lies inside the picture, in pixels, and gives null when
// nothing does. The square from the cropRect example starts at (251, 1) and is 497 pixels on each
// side.
Ref<UIImage> SetHeadImageViewController::getSubImage(const Ref<UIImage>& image, CGRect rect) {
    if (!image) return nullptr;
    const auto& source = image->pixels();
    const int left = std::clamp(static_cast<int>(std::floor(rect.origin.x)), 0, source.width);
    const int top = std::clamp(static_cast<int>(std::floor(rect.origin.y)), 0, source.height);
    // The origin's pixel and a whole number of pixels from there, so a square stays square.
    const long wide = std::lround(std::max<CGFloat>(0, rect.size.width));
    const long high = std::lround(std::max<CGFloat>(0, rect.size.height));
    // The far edges are counted from the unclamped origin, so a rectangle that starts outside
    // loses the outside part instead of shifting: origin -3 with width 10 gives columns 0 to 6.
    const int right = static_cast<int>(std::clamp<long>(static_cast<long>(std::floor(rect.origin.x)) + wide, 0, source.width));
    const int bottom = static_cast<int>(std::clamp<long>(static_cast<long>(std::floor(rect.origin.y)) + high, 0, source.height));
    if (right <= left || bottom <= top) return nullptr;
    const int width = right - left;
    const int height = bottom - top;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const std::size_t src = (static_cast<std::size_t>(top + y) * source.width + left) * 4;
        std::copy_n(source.rgba.begin() + static_cast<std::ptrdiff_t>(src), static_cast<std::size_t>(width) * 4,
                    out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width * 4));
    }
    return UIImage::imageWithPixels(width, height, std::move(out), 1);
}

// Shortens a text to a budget in which wide characters cost two units and others one. When a
// character no longer fits, the last one that did is dropped as well, to make room for the dots:
// limit 4 turns "abcde" into "abc…". A text that fits exactly is returned unchanged.
std::string SetHeadImageViewController::stringByKWOSDKTruncateWithDotAtLimit(int limit, const std::string& text) {
    int budget = limit;
    std::size_t at = 0;
    std::size_t previous = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Two-byte UTF-8 up to U+00FF costs one unit, like ASCII.
        const bool wide = lead >= 0xC4;
        const int cost = wide ? 2 : 1;
        if (cost > budget) return text.substr(0, previous) + "…";
        budget -= cost;
        // The cut always falls on the start of a character, so well-formed UTF-8 is never split.
        // The minimum below stops a truncated last character from running past the end.
        previous = at;
        at = std::min(text.size(), at + length);
    }
    return text;
}

// --- screen ---

SetHeadImageViewController::SetHeadImageViewController() = default;

SetHeadImageViewController::~SetHeadImageViewController() {
    // The observer and the timer are registered outside this object, so both are ended here. Their
    // handlers also hold only weak references and do nothing once the screen is gone.
    if (activeObserver_) NSNotificationCenter::defaultCenter().removeObserver(activeObserver_);
    if (timer_) timer_->invalidate();
}

UIInterfaceOrientationMask SetHeadImageViewController::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

// Builds the screen from back to front: scroll view with photo, dark bars, frame, then toolbar and
// nickname. Sizes come from the portrait screen size, and side_ and bar_ must be set first because
// resetImage, placeNick and the crop depend on them.
void SetHeadImageViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    const CGSize screen = screenSizeOrientationIndependent();
    side_ = screen.width;
    bar_ = barHeight(screen);
    seq_ = -1;
    auto application = UIApplication::sharedApplication();
    // Remembered so that viewWillDisappear can put the status bar back as it was.
    lastControllerStatusBarHidden_ = application->isStatusBarHidden();
    application->setStatusBarHidden(true, false);

    const Ref<UIView> root = view();
    root->setBackgroundColor(UIColor::blackColor());
    scrollView_ = New<UIScrollView>(CGRect{0, 0, screen.width, screen.height});
    scrollView_->setBackgroundColor(UIColor::blackColor());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(weakSelf<SetHeadImageViewController>());
    root->addSubview(scrollView_);
    headImage_ = New<UIImageView>(CGRect{0, 0, screen.width, screen.height});
    headImage_->setBackgroundColor(UIColor::clearColor());
    scrollView_->addSubview(headImage_);
    // A photo set before the view was loaded is laid out here, since setImage skips that step
    // until the view exists.
    if (image_) resetImage();

    topView_ = New<UIView>(CGRect{0, 0, screen.width, bar_});
    bottomView_ = New<UIView>(CGRect{0, screen.width + bar_, screen.width, bar_});
    for (const auto& barView : {topView_, bottomView_}) {
        barView->setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(0.6));
        root->addSubview(barView);
    }
    destRectView_ = New<DestRectView>(CGRect{0, bar_, screen.width, screen.width});
    destRectView_->setBackgroundColor(UIColor::clearColor());
    // The frame covers the photo, so it must let touches through or dragging and pinching would
    // not reach the scroll view.
    destRectView_->setUserInteractionEnabled(false);
    root->addSubview(destRectView_);

    const Weak<SetHeadImageViewController> weak = weakSelf<SetHeadImageViewController>();
    toolbar_ = New<UIToolbar>(CGRect{0, bar_ - 55, screen.width, 55});
    toolbar_->setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(0.5));
    cancelBtn_ = New<UIBarButtonItem>("取消", UIBarButtonItemStyle::Done, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->cancelBtnClick();
    });
    cancelBtn_->setWidth(60);
    selectBtn_ = New<UIBarButtonItem>(kSelectTitle, UIBarButtonItemStyle::Done, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->selectBtnClick();
    });
    selectBtn_->setWidth(60);
    toolbar_->setItems({cancelBtn_, New<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace, Weak<NSObject>(), nullptr),
                        selectBtn_});
    bottomView_->addSubview(toolbar_);
    lable_ = New<UILabel>(CGRect{(screen.width - 90) / 2, (55 - 30) / 2.0, 90, 30});
    lable_->setFont(UIFont::systemFontOfSize(14));
    lable_->setTextColor(UIColor::whiteColor());
    lable_->setBackgroundColor(UIColor::clearColor());
    lable_->setTextAlignment(NSTextAlignment::Center);
    lable_->setNumberOfLines(1);
    lable_->setText("移动和缩放");
    lable_->setUserInteractionEnabled(false);
    toolbar_->addSubview(lable_);

    nickLabel_ = New<UILabel>(CGRect{0, 25, screen.width, bar_ / 2});
    nickLabel_->setNumberOfLines(1);
    nickLabel_->setFont(UIFont::systemFontOfSize(18));
    nickLabel_->setTextColor(UIColor::whiteColor());
    nickLabel_->setBackgroundColor(UIColor::clearColor());
    nickLabel_->setTextAlignment(NSTextAlignment::Center);
    nickLabel_->setText(nick_);
    nickLabel_->setCenter(CGPoint{screen.width / 2, bar_ / 2});
    topView_->addSubview(nickLabel_);
    zkImage_ = New<UIImageView>(CGRect{30, 20, 18, 20});
    zkImage_->setImage(velmorHeadIcon("zkicon"));
    zkImage_->setCenter(CGPoint{screen.width / 2, bar_ / 2});
    topView_->addSubview(zkImage_);
    // Replaces the provisional positions above with ones measured from the nickname.
    placeNick();

    isSetUserPic_ = false;
    // Coming back to the foreground may find an upload or a notice interrupted; onClickApp picks
    // either up again.
    activeObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        this, UIApplicationDidBecomeActiveNotification, [weak](const NSNotification&) {
            if (auto self = weak.lock()) self->onClickApp();
        });
    enterTime_ = velmorHeadNow();
    if (!image_) startSpinner();
}

void SetHeadImageViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    UIApplication::sharedApplication()->setStatusBarHidden(lastControllerStatusBarHidden_, false);
}

// Low memory is handled like a tap on cancel, including its report and the call to the delegate.
void SetHeadImageViewController::didReceiveMemoryWarning() {
    UIViewController::didReceiveMemoryWarning();
    cancelBtnClick();
}

void SetHeadImageViewController::startSpinner() {
    if (activityView_) activityView_->removeFromSuperview();
    activityView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    const Ref<UIView> root = view();
    activityView_->setCenter(CGPoint{root->center().x, 240});
    root->addSubview(activityView_);
    activityView_->startAnimating();
}

void SetHeadImageViewController::stopSpinner() {
    if (!activityView_) return;
    activityView_->stopAnimating();
    activityView_->removeFromSuperview();
    activityView_ = nullptr;
}

// Ends the wait begun in viewDidLoad. Only the reduced working copy is kept, so the crop is later
// cut from that copy and not from the full photo.
void SetHeadImageViewController::setImage(const Ref<UIImage>& image) {
    image_ = workingImage(image);
    stopSpinner();
    if (isViewLoaded()) resetImage();
}

// Fits the photo to the frame and centres it, discarding earlier zooming and dragging. Does
// nothing until both the photo and the scroll view exist.
void SetHeadImageViewController::resetImage() {
    if (!image_ || !scrollView_) return;
    const CGSize photo = image_->size();
    const CGSize display = ajustDisplaySize(photo, side_);
    const float zoom = static_cast<float>(display.width / photo.width);
    // Zooming works through the view's transform, and a frame set under an old transform would
    // come out wrong, so it is reset first.
    headImage_->setTransform(CGAffineTransform::identity());
    headImage_->setImage(image_);
    headImage_->setFrame(CGRect{0, 0, photo.width, photo.height});
    scrollView_->setContentSize(display);
    // The insets let the photo's top and bottom edges be dragged as far as the frame's edges,
    // although the scroll view extends behind the bars.
    scrollView_->setContentInset(UIEdgeInsets{bar_, 0, bar_ + 1, 1});
    // The fitted zoom is also the smallest, so the photo cannot shrink below the frame. A 1000 by
    // 500 photo in a frame of 320 has zoom 0.64 and may grow to 1.28; at a fitted zoom of 0.5 or
    // less the limit is 1, the photo's own size.
    scrollView_->setMinimumZoomScale(zoom);
    scrollView_->setMaximumZoomScale(zoom > 0.5f ? 2 * zoom : 1);
    scrollView_->setZoomScale(zoom);
    // A frame-sized square of the photo's middle in the frame.
    scrollView_->setContentOffset(CGPoint{(display.width - side_) / 2, (display.height - side_) / 2 - bar_});
}

// The limit of 24 units allows 24 narrow or 12 wide characters. Before the view is loaded the name
// is only stored, and viewDidLoad places it.
void SetHeadImageViewController::setNick(const std::string& nick) {
    nick_ = stringByKWOSDKTruncateWithDotAtLimit(24, nick);
    placeNick();
}

void SetHeadImageViewController::placeNick() {
    if (!nickLabel_ || !zkImage_) return;
    nickLabel_->setText(nick_);
    const CGSize text = TextMetrics::boundingRectWithSize(nick_, nickLabel_->font(),
                                                          CGSize{1e9, nickLabel_->frame().size.height},
                                                          NSStringDrawingUsesLineFragmentOrigin)
                            .size;
    CGRect icon = zkImage_->frame();
    // Icon and name are centred as a pair. On a width of 320 with a text 60 wide and an icon of
    // 18, the icon starts at 121 and the name at 142.5, after a gap of 3.5.
    icon.origin.x = static_cast<float>((side_ - text.width - icon.size.width) / 2);
    icon.origin.y = 25;
    zkImage_->setFrame(icon);
    nickLabel_->setFrame(CGRect{icon.origin.x + icon.size.width + 3.5, 25, text.width, text.height});
}

// Takes the nickname only when it is a non-empty string; otherwise it returns false and keeps the
// current one.
bool SetHeadImageViewController::setViewControllerData(const Value& data) {
    if (!data.is_object() || !data.contains("nick") || !data["nick"].is_string()) return false;
    const std::string nick = data["nick"].get<std::string>();
    if (nick.empty()) return false;
    setNick(nick);
    return true;
}

// True means only that a response was given and handled, not that the upload succeeded.
bool SetHeadImageViewController::setViewControllerResponse(const Ref<APIResponse>& response) {
    if (!response) return false;
    setUserHeadPicResponse(response);
    return true;
}

// Only the photo is zoomed; the bars and the frame lie outside the scroll view and stay in place.
Ref<UIView> SetHeadImageViewController::viewForZoomingInScrollView(UIScrollView&) { return headImage_; }

void SetHeadImageViewController::scrollViewWillBeginDragging(UIScrollView&) { report("10654"); }

void SetHeadImageViewController::report(const char* action, std::optional<double> sinceEnter) const {
    if (sinceEnter) {
        KWDataReport::reportDataWithTime(0, action, appId_, *sinceEnter);
    } else {
        KWDataReport::reportData(0, action, appId_);
    }
}

void SetHeadImageViewController::cancelBtnClick() {
    clickTime_ = velmorHeadNow();
    report("10656", clickTime_ - enterTime_);
    // seq_ is the number of an upload still under way, or -1 when there is none. Closing is left
    // to the delegate.
    if (auto delegate = delegate_.lock()) delegate->didCancelled(seq_);
}

void SetHeadImageViewController::selectBtnClick() {
    // Disabled at once so that a second tap cannot start another upload; each outcome of the
    // attempt enables it again.
    if (selectBtn_) selectBtn_->setEnabled(false);
    clickTime_ = velmorHeadNow();
    if (selectBtn_ && selectBtn_->title() == kRetryTitle) {
        report("10657");
    } else {
        report("10655", clickTime_ - enterTime_);
    }
    if (timer_) timer_->invalidate();
    const Weak<SetHeadImageViewController> weak = weakSelf<SetHeadImageViewController>();
    // The short one-shot timer moves the probe and the crop out of the tap handler into a later
    // turn of the run loop.
    timer_ = NSTimer::scheduledTimer(0.01, false, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->onTimer();
    });
}

// Cuts the rectangle and reduces a side above kMaxCropSide to that limit. The target is a square,
// so callers must pass a square. Null means there was nothing to cut.
Ref<UIImage> SetHeadImageViewController::cropOf(CGRect rect) const {
    Ref<UIImage> crop = getSubImage(image_, rect);
    if (crop && rect.size.width > kMaxCropSide) crop = imageWithImage(crop, CGSize{kMaxCropSide, kMaxCropSide});
    return crop;
}

void SetHeadImageViewController::onTimer() {
    timer_ = nullptr;
    // Set for as long as an attempt is running; onClickApp reads it to decide whether to start the
    // attempt again.
    isSetUserPic_ = true;
    const std::string host = velmorHeadProbeHost();
    if (host.empty() || Reachability::shared()->reachabilityOfHost(host) == NetworkStatus::NotReachable) {
        if (selectBtn_) {
            selectBtn_->setEnabled(true);
            selectBtn_->setTitle(kRetryTitle);
        }
        // Keeps removeNotifyView from closing the screen when the error notice goes, so the user
        // can retry.
        isCancelled_ = false;
        isSetUserPic_ = false;
        if (notify_) notify_->setIsAnimating(false);
        if (notify_) notify_->removeFromSuperview();
        notify_ = nullptr;
        showNotify(velmorHeadIcon("error"), kNetworkErrorText);
        return;
    }
    // Without a delegate, a photo or a scroll view there is nothing to send, so the screen
    // silently returns to its ready state.
    auto delegate = delegate_.lock();
    if (!delegate || !image_ || !scrollView_) {
        isSetUserPic_ = false;
        if (selectBtn_) selectBtn_->setEnabled(true);
        return;
    }
    if (fileName_.empty()) fileName_ = kDefaultFileName;
    const Ref<UIImage> crop =
        cropOf(cropRect(scrollView_->zoomScale(), scrollView_->contentOffset(), bar_, side_));
    // A crop that could not be made and an upload that did not start both count as -1 and lead to
    // the second attempt below.
    seq_ = crop ? delegate->didFinishedSetUserLocalPic(*this, crop, fileName_) : -1;
    if (seq_ == -1) {
        // The middle of the photo instead.
        const CGSize photo{static_cast<CGFloat>(image_->pixelWidth()), static_cast<CGFloat>(image_->pixelHeight())};
        // Half the shorter side, placed a quarter of the way in from the left and the top: a photo
        // of 800 by 800 gives a square of 400 at (200, 200).
        const CGFloat side = std::floor(std::min(photo.width, photo.height) / 2);
        const Ref<UIImage> centre = cropOf(CGRect{photo.width / 4, photo.height / 4, side, side});
        seq_ = centre ? delegate->didFinishedSetUserLocalPic(*this, centre, fileName_) : -1;
        if (seq_ == -1) {
            isSetUserPic_ = false;
            if (selectBtn_) selectBtn_->setEnabled(true);
            return;
        }
    }
    // Reached only with an upload under way. The button stays disabled and the spinner turns until
    // the response arrives or the app becomes active again.
    startSpinner();
}

// Ends the attempt, whatever its result. isCancelled_ decides what follows the notice: left true
// after a success, it makes removeNotifyView ask the delegate to close the screen; a failure sets
// it back to false.
void SetHeadImageViewController::setUserHeadPicResponse(const Ref<APIResponse>& response) {
    if (selectBtn_) selectBtn_->setEnabled(true);
    seq_ = -1;
    isSetUserPic_ = false;
    isCancelled_ = true;
    stopSpinner();
    if (!response) return;
    Ref<UIImage> icon;
    std::string text;
    const Value& json = response->jsonResponse;
    // An answer needs return code 0 and a non-empty object, and success also a numeric "ret" of 0.
    // So {"ret": 5} shows the refused text, while an empty object shows the network error text.
    const bool answered = response->retCode == 0 && json.is_object() && !json.empty();
    const bool numeric = answered && json.contains("ret") && json["ret"].is_number();
    if (answered && numeric && json["ret"].get<double>() == 0) {
        icon = velmorHeadIcon("success");
        report("10658");
        text = kSuccessText;
    } else {
        // A transport failure, a refusal, or an answer without a usable "ret":
        // the avatar was not set, so the screen stays for another try.
        isCancelled_ = false;
        icon = velmorHeadIcon("error");
        if (selectBtn_) selectBtn_->setTitle(kRetryTitle);
        report("10660");
        text = answered ? kRefusedText : kNetworkErrorText;
    }
    // The old notice is dropped first, because showNotify does not start a new presentation or
    // removal timer for one that is still animating.
    if (notify_) {
        notify_->setIsAnimating(false);
        notify_->removeFromSuperview();
        notify_ = nullptr;
    }
    showNotify(icon, text);
}

void SetHeadImageViewController::showNotify(const Ref<UIImage>& icon, const std::string& text) {
    if (notify_) {
        notify_->setImage(icon);
        notify_->setText(text);
    } else {
        notify_ = UINotifyView::notifyViewWithImage(icon, text);
        notify_->setCenter(view()->center());
    }
    // A notice already on its way keeps its running presentation and only gets the new icon and
    // text.
    if (notify_->isAnimating()) return;
    view()->addSubview(notify_);
    notify_->presentWithDuration(1.0, 0.5, view(), nullptr);
    if (timer_) timer_->invalidate();
    const Weak<SetHeadImageViewController> weak = weakSelf<SetHeadImageViewController>();
    // Removal hangs on this timer, set slightly longer than the one-second duration, because no
    // completion handler is passed to the presentation.
    timer_ = NSTimer::scheduledTimer(1.1, false, [weak](NSTimer&) {
        auto self = weak.lock();
        if (!self) return;
        self->timer_ = nullptr;
        self->removeNotifyView();
    });
}

// Takes the notice away and, if isCancelled_ is set, tells the delegate that the screen may be
// closed. After an answered upload seq_ is already -1 here.
void SetHeadImageViewController::removeNotifyView() {
    if (notify_) {
        notify_->setIsAnimating(false);
        notify_->removeFromSuperview();
        notify_ = nullptr;
    }
    if (!isCancelled_) return;
    if (auto delegate = delegate_.lock()) delegate->didCancelled(seq_);
}

void SetHeadImageViewController::onClickApp() {
    // The attempt is started over from the tap handler, so the network is probed and the picture
    // cropped again, and a new upload replaces the old number in seq_.
    if (isSetUserPic_) {
        stopSpinner();
        selectBtnClick();
        return;
    }
    if (notify_ && notify_->isAnimating()) {
        const Weak<SetHeadImageViewController> weak = weakSelf<SetHeadImageViewController>();
        // The notice is presented afresh, this time with its removal as the completion handler.
        notify_->presentWithDuration(1.0, 0.5, view(), [weak] {
            if (auto self = weak.lock()) self->removeNotifyView();
        });
    }
}
