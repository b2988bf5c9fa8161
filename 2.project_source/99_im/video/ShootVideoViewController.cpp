/*
 * Drives a capture session through press, release, timer and recording callbacks, and turns the
 * recorded segments into one exported movie. A press starts a file, the start callback starts the
 * timer, and the finish callback adds the file to urlArray_. Reaching totalTime_ or confirming
 * leaves currentTime_ at or above the limit, which tells the finish callback to merge. The export
 * reports back on the main queue, where exporter_ decides whether its result still counts.
 * viewDidLoad has to run first, since it sets the sizes and builds the views and session the other
 * methods use.
 */
#include "99_im/video/ShootVideoViewController.h"

#include <filesystem>

#include "6_util/UIImage+Orvyn.h"
#include "99_im/video/PlayVideoViewController.h"
#include "core/DispatchQueue.h"
#include "core/NSTimer.h"
#include "core/Sandbox.h"
#include "device/capture/CaptureMovieFileOutput.h"
#include "device/capture/CaptureSession.h"
#include "device/capture/MovieExportSession.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "hud/OVHudUtil.h"
#include "storage/NSFileManager.h"
#include "uikit/CALayer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr int kShootRenderSide = 480;

// "yyyyMMddHHmmss" of now, then the suffix; a name already taken gets "-N"
// so that two segments of one second never share a file.
std::string uniqueVideoPath(const std::string& suffix) {
    // The stamp has one-second resolution, so the loop below looks for a free name. If
    // 20240131120000.mov exists, the next path tried is 20240131120000-1.mov, then -2. Nothing is
    // created here, so a name counts as taken only once its file is on disk.
    auto formatter = New<NSDateFormatter>();
    formatter->setDateFormat("yyyyMMddHHmmss");
    const std::string stamp = formatter->stringFromDate(NSDate::now());
    const std::string folder = ShootVideoViewController::videoFolderPath();
    std::string path = folder + "/" + stamp + suffix;
    for (int n = 1; std::filesystem::exists(path); ++n) path = folder + "/" + stamp + "-" + std::to_string(n) + suffix;
    return path;
}

Ref<UIButton> shootImageButton(const Ref<UIImage>& image, const char* label) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setImage(image, UIControlStateNormal);
    button->setAccessibilityLabel(label);
    return button;
}
}  // namespace

ShootVideoViewController::ShootVideoViewController() = default;

// The pending export callback holds its own reference to the exporter, so dropping exporter_ alone
// would not end the export; it has to be cancelled. A repeating timer likewise has to be
// invalidated to stop firing.
ShootVideoViewController::~ShootVideoViewController() {
    if (countTimer_) countTimer_->invalidate();
    if (exporter_) exporter_->cancelExport();
}

std::string ShootVideoViewController::videoFolderPath() { return (Sandbox::documents() / kVideoFolder).string(); }

// The order matters: the total time must be nonzero before it divides the progress step, and the
// preview sizes must be set before initCapture lays out the views. setTotalTime therefore has to
// be called before the view loads; a later call would not change the step.
void ShootVideoViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::colorWithRed(29 / 255.0, 30 / 255.0, 32 / 255.0, 1));
    if (totalTime_ == 0) totalTime_ = kDefaultTotalTime;
    urlArray_.clear();
    const double width = UIScreen::mainScreen()->bounds().size.width;
    preLayerWidth_ = preLayerHeight_ = width;
    preLayerHWRate_ = preLayerHeight_ / preLayerWidth_;
    // Width the bar gains per tick, so that it is full at totalTime_. On a 375-point screen with
    // 15 s this is 375 * 0.05 / 15 = 1.25 points, over about 300 ticks.
    progressStep_ = width * kTimerInterval / totalTime_;
    createVideoFolderIfNotExist();
    initCapture();
}

void ShootVideoViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

// Builds the controls, then the session, then the focus tap. The session is only configured here;
// viewDidAppear starts it. Without a back camera captureDeviceInput_ stays null, and the methods
// that change the camera then do nothing.
void ShootVideoViewController::initCapture() {
    const CGRect bounds = view()->bounds();
    const double top = UIApplication::sharedApplication()->statusBarHeight();
    Weak<ShootVideoViewController> weak = weakSelf<ShootVideoViewController>();
    // Wraps a member function as a button action. The closure holds the controller weakly, so it
    // does not keep the screen alive by itself and does nothing once the screen is gone.
    const auto on = [weak](void (ShootVideoViewController::*action)()) {
        return [weak, action](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };

    closeBt_ = shootImageButton(UIImage_Orvyn::ovImageNamed("post_create_video_close.png"), "关闭");
    closeBt_->setFrame(CGRect{10, top, 44, 44});
    closeBt_->addTarget(selfRef<ShootVideoViewController>(), on(&ShootVideoViewController::closeClick),
                        UIControlEventTouchUpInside);
    view()->addSubview(closeBt_);
    cameraBt_ = shootImageButton(UIImage_Orvyn::ovImageNamed("changeCamer.png"), "切换摄像头");
    cameraBt_->setFrame(CGRect{bounds.size.width - 10 - 44, top, 44, 44});
    cameraBt_->addTarget(selfRef<ShootVideoViewController>(), on(&ShootVideoViewController::changeCamera),
                         UIControlEventTouchUpInside);
    view()->addSubview(cameraBt_);
    flashBt_ = shootImageButton(UIImage_Orvyn::ovImageNamed("flashOn.png"), "闪光灯");
    flashBt_->setFrame(CGRect{(bounds.size.width - 44) / 2, top, 44, 44});
    flashBt_->addTarget(selfRef<ShootVideoViewController>(), on(&ShootVideoViewController::flashBtTap),
                        UIControlEventTouchUpInside);
    view()->addSubview(flashBt_);

    // The extra 10 points leave a strip below the square for the progress bar. With a width of 375
    // the container is 385 high and the bar covers y 375 to 379, inside the clipped area.
    const double containerHeight = preLayerWidth_ + 10;
    viewContainer_ = New<UIView>(CGRect{(bounds.size.width - preLayerWidth_) / 2,
                                        (bounds.size.height - containerHeight) / 2, preLayerWidth_, containerHeight});
    viewContainer_->setClipsToBounds(true);
    viewContainer_->setAccessibilityLabel("点按对焦");
    view()->addSubview(viewContainer_);
    // The preview: the camera's picture, its middle filling the square.
    previewView_ = New<UIImageView>(CGRect{0, 0, preLayerWidth_, preLayerHeight_});
    previewView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    previewView_->setClipsToBounds(true);
    previewView_->setImage(UIImagePickerController::cameraPicture());
    viewContainer_->addSubview(previewView_);
    focusCursor_ = New<UIImageView>(CGRect{100, 100, 50, 50});
    focusCursor_->setImage(UIImage_Orvyn::ovImageNamed("focusImg.png"));
    focusCursor_->setAlpha(0);
    viewContainer_->addSubview(focusCursor_);
    // Starts with zero width; onTimer widens it and viewDidDisappear sets it back to this frame.
    progressPreView_ = New<UIView>(CGRect{0, preLayerHeight_, 0, 4});
    progressPreView_->setBackgroundColor(UIColor::colorWithRed(24 / 255.0, 131 / 255.0, 177 / 255.0, 1));
    progressPreView_->layer()->setCornerRadius(2);
    progressPreView_->setClipsToBounds(true);
    viewContainer_->addSubview(progressPreView_);

    shootBt_ = shootImageButton(UIImage_Orvyn::ovImageNamed("post_create_video_shoot.png"), "按住拍");
    shootBt_->setImage(UIImage_Orvyn::ovImageNamed("post_create_video_shooting.png"), UIControlStateHighlighted);
    shootBt_->setExclusiveTouch(true);
    shootBt_->setAccessibilityIdentifier("shootVideoRecord");
    const CGRect container = viewContainer_->frame();
    shootBt_->setFrame(CGRect{(bounds.size.width - 67) / 2, container.origin.y + container.size.height + 5, 67, 67});
    // Touch down starts a segment and touch up ends it. The start callback also reads this
    // button's state to learn whether the finger is still down.
    shootBt_->addTarget(selfRef<ShootVideoViewController>(), on(&ShootVideoViewController::startShoot),
                        UIControlEventTouchDown);
    shootBt_->addTarget(selfRef<ShootVideoViewController>(), on(&ShootVideoViewController::stopShoot),
                        UIControlEventTouchUpInside);
    view()->addSubview(shootBt_);
    finishBt_ = UIButton::buttonWithType(UIButtonType::Custom);
    finishBt_->setTitle("确认", UIControlStateNormal);
    // Centres the 60-point button on the 67-point record button, 3.5 points lower; dividing by 2.0
    // keeps the half point.
    finishBt_->setFrame(CGRect{bounds.size.width - 10 - 60, shootBt_->frame().origin.y + (67 - 60) / 2.0, 60, 60});
    finishBt_->setHidden(true);
    finishBt_->setAccessibilityIdentifier("shootVideoConfirm");
    finishBt_->addTarget(selfRef<ShootVideoViewController>(), on(&ShootVideoViewController::finishBtTap),
                         UIControlEventTouchUpInside);
    view()->addSubview(finishBt_);

    captureSession_ = New<CaptureSession>();
    // The preset is set only if the session accepts it; otherwise the session keeps the one it
    // has.
    if (captureSession_->canSetSessionPreset(CaptureSession::kPreset640x480)) {
        captureSession_->setSessionPreset(CaptureSession::kPreset640x480);
    }
    auto camera = getCameraDeviceWithPosition(CaptureDevice::Position::Back);
    const auto microphones = CaptureDevice::devicesWithMediaType(CaptureDevice::MediaType::Audio);
    captureMovieFileOutput_ = New<CaptureMovieFileOutput>();
    if (camera && captureSession_->canAddInput(camera)) {
        captureSession_->addInput(camera);
        captureDeviceInput_ = camera;
        // The microphone is optional: without one the session simply gets no audio input.
        if (!microphones.empty()) captureSession_->addInput(microphones.front());
        if (captureMovieFileOutput_->isVideoStabilizationSupported()) {
            captureMovieFileOutput_->setPreferredVideoStabilizationAuto(true);
        }
    }
    if (captureSession_->canAddOutput(captureMovieFileOutput_)) captureSession_->addOutput(captureMovieFileOutput_);

    // The location is taken in the container's coordinates, whose origin is also that of the
    // preview square, so tapScreen can scale it directly.
    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self) self->tapScreen(recognizer.locationInView(self->viewContainer_));
    });
    viewContainer_->addGestureRecognizer(tap);
}

// Starts the session on each appearance, including the return from playback, because
// viewDidDisappear stops it.
void ShootVideoViewController::viewDidAppear(bool animated) {
    OVBaseViewController::viewDidAppear(animated);
    captureSession_->startRunning();
}

// Clearing exporter_ is what makes a completion already queued on the main thread harmless:
// exportFinished then finds that its exporter no longer matches. Calling this with no export
// running is fine, so several exits can share it.
void ShootVideoViewController::cancelExport() {
    if (exporter_) exporter_->cancelExport();
    exporter_.reset();
    exporting_ = false;
}

void ShootVideoViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    // Leaving cancels an export first: it must neither push the playback
    // nor read segments that are about to go.
    cancelExport();
}

void ShootVideoViewController::viewDidDisappear(bool animated) {
    OVBaseViewController::viewDidDisappear(animated);
    // Cancelled again because a recording that finishes after viewWillDisappear can still start an
    // export. It has to come before deleteAllVideos, which removes the files an export reads.
    cancelExport();
    stopTimer();
    captureSession_->stopRunning();
    // Only the segments in urlArray_ are removed. The merged file is not in that list, so it
    // remains for the playback screen, whose push also brings control here.
    deleteAllVideos();
    // Time, bar and confirm button go back together, so a return to this screen begins a new take
    // from zero.
    currentTime_ = 0;
    progressPreView_->setFrame(CGRect{0, preLayerHeight_, 0, 4});
    finishBt_->setHidden(true);
}

void ShootVideoViewController::closeClick() {
    cancelExport();
    // Inside a navigation controller the whole stack is dismissed; otherwise just this screen.
    if (auto nav = navigationController()) {
        nav->dismissViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true);
    }
}

// Swaps the camera within one configuration block, so the session takes the removal and the
// addition as a single change. Does nothing when no camera was set up.
void ShootVideoViewController::changeCamera() {
    if (!captureDeviceInput_) return;
    const bool toFront = captureDeviceInput_->position() == CaptureDevice::Position::Back;
    flashBt_->setHidden(toFront);
    auto next = getCameraDeviceWithPosition(toFront ? CaptureDevice::Position::Front : CaptureDevice::Position::Back);
    if (next) {
        captureSession_->beginConfiguration();
        // The old camera is taken out before canAddInput is asked, so the answer is about a
        // session without it.
        captureSession_->removeInput(captureDeviceInput_);
        if (captureSession_->canAddInput(next)) {
            captureSession_->addInput(next);
            captureDeviceInput_ = next;
        } else {
            // Keep the camera that worked rather than none.
            captureSession_->addInput(captureDeviceInput_);
        }
        captureSession_->commitConfiguration();
    }
    // The button goes back to its off look along with the torch, so its selected state keeps
    // matching the light after the switch.
    flashBt_->setSelected(false);
    flashBt_->setImage(UIImage_Orvyn::ovImageNamed("flashOn.png"), UIControlStateNormal);
    setTorchMode(CaptureDevice::TorchMode::Off);
}

// The button's selected state is the record of whether the torch is wanted; image and torch mode
// both follow from it.
void ShootVideoViewController::flashBtTap() {
    flashBt_->setSelected(!flashBt_->isSelected());
    const bool torchOn = flashBt_->isSelected();
    flashBt_->setImage(torchOn ? UIImage_Orvyn::ovImageNamed("flashOff") : UIImage_Orvyn::ovImageNamed("flashOn.png"),
                       UIControlStateNormal);
    setTorchMode(torchOn ? CaptureDevice::TorchMode::On : CaptureDevice::TorchMode::Off);
}

// Each press records to a new file, with this controller as the delegate. The timer does not start
// here but in the start callback, so the delay before recording begins is not counted.
void ShootVideoViewController::startShoot() {
    if (captureMovieFileOutput_->isRecording()) return;
    captureMovieFileOutput_->startRecordingToOutputFile(getVideoSaveFilePathString(),
                                                        std::static_pointer_cast<ShootVideoViewController>(selfRef()));
}

// Stops the clock before the recording, so time spent finishing the file is not counted. The
// segment joins urlArray_ later, in the finish callback.
void ShootVideoViewController::stopShoot() {
    if (!captureMovieFileOutput_->isRecording()) return;
    stopTimer();
    captureMovieFileOutput_->stopRecording();
}

void ShootVideoViewController::captureOutputDidStartRecording(CaptureMovieFileOutput& output, const std::string&) {
    // A quick tap may be over before recording begins. The button is then back to normal, so the
    // recording is stopped at once, and the false flag keeps its file out of urlArray_.
    if (shootBt_->state() != UIControlStateNormal) {
        didBeginRecording_ = true;
        startTimer();
    } else {
        didBeginRecording_ = false;
        output.stopRecording();
    }
}

void ShootVideoViewController::captureOutputDidFinishRecording(CaptureMovieFileOutput&, const std::string& path,
                                                               const Ref<NSError>& error) {
    // Only a segment that was really begun and ended without error is kept. Files are added in the
    // order they finish, which is the order handed to the exporter.
    if (didBeginRecording_ && !error) urlArray_.push_back(path);
    didBeginRecording_ = false;
    // Merging waits for this callback because only now is the last segment in the list. The limit
    // is met either by the timer or by the raised value from finishBtTap; a plain release stays
    // below it and just pauses.
    if (currentTime_ >= totalTime_) mergeAndExportVideosAtFileURLs(urlArray_);
}

// Stopping any earlier timer first keeps two from running, which would count time twice as fast.
// currentTime_ is not reset, so the count goes on from the previous segment.
void ShootVideoViewController::startTimer() {
    stopTimer();
    Weak<ShootVideoViewController> weak = weakSelf<ShootVideoViewController>();
    countTimer_ = NSTimer::scheduledTimer(kTimerInterval, true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->onTimer();
    });
    // Counts the first tick at once instead of after the first interval.
    countTimer_->fire();
}

void ShootVideoViewController::stopTimer() {
    if (countTimer_) countTimer_->invalidate();
    countTimer_.reset();
}

// One tick of recorded time, summed over all segments: two holds of 1.2 s together pass the 2 s
// mark and show the confirm button. At the limit it stops the recording, and the finish callback
// does the merge.
void ShootVideoViewController::onTimer() {
    currentTime_ += kTimerInterval;
    CGRect bar = progressPreView_->frame();
    progressPreView_->setFrame(CGRect{0, preLayerHeight_, bar.size.width + progressStep_, 4});
    if (currentTime_ > kConfirmAfter) finishBt_->setHidden(false);
    if (currentTime_ >= totalTime_) {
        stopTimer();
        captureMovieFileOutput_->stopRecording();
    }
}

void ShootVideoViewController::finishBtTap() {
    if (exporting_) return;
    // Kept so that a failed export can restore the real time. The value set next is a signal, not
    // a duration: confirming at 6 s of 15 makes it 25, which the finish callback reads as a
    // request to merge.
    timeBeforeConfirm_ = currentTime_;
    currentTime_ = totalTime_ + 10;
    stopTimer();
    if (captureMovieFileOutput_->isRecording()) {
        captureMovieFileOutput_->stopRecording();
    } else {
        // Nothing is being recorded, so no finish callback would come to start the merge.
        mergeAndExportVideosAtFileURLs(urlArray_);
    }
}

void ShootVideoViewController::mergeAndExportVideosAtFileURLs(const std::vector<std::string>& urls) {
    // One export at a time: a second request is ignored until exportFinished or cancelExport
    // clears the flag.
    if (exporting_) return;
    exporting_ = true;
    exporter_ = New<MovieExportSession>(urls, getVideoMergeFilePathString(), kShootRenderSide);
    Weak<ShootVideoViewController> weak = weakSelf<ShootVideoViewController>();
    auto exporter = exporter_;
    // The block keeps the exporter alive until it reports and carries it along for the identity
    // check. The hop to the main queue is needed because exportFinished changes members and views.
    exporter->exportAsynchronously([weak, exporter] {
        DispatchQueue::main()->async([weak, exporter] {
            if (auto self = weak.lock()) self->exportFinished(exporter);
        });
    });
}

void ShootVideoViewController::exportFinished(const Ref<MovieExportSession>& exporter) {
    // A cancelled or superseded export (the screen was left) does nothing.
    if (exporter != exporter_) return;
    // Cleared before the status is looked at, so that after a failure a new export can start.
    exporter_.reset();
    exporting_ = false;
    // Failure also has to undo the raised time, or the next segment would merge as soon as it
    // ended. A confirm at 6 s goes back to 6; a saved time at or over a 15 s limit becomes 14.95,
    // one tick below it.
    if (exporter->status() != MovieExportSession::Status::Completed) {
        // The segments stay: the person can confirm again or record more.
        currentTime_ = timeBeforeConfirm_ < totalTime_ ? timeBeforeConfirm_ : totalTime_ - kTimerInterval;
        OVHudUtil::showText(kExportFailedText);
        return;
    }
    // The playback screen gets the merged path and the done block as it is now, so
    // shootVideoDoneBlock has to be set before the export ends.
    auto playback = New<PlayVideoViewController>();
    playback->setVideoURL(exporter->outputPath());
    playback->videoDoneBlock = shootVideoDoneBlock;
    if (auto nav = navigationController()) nav->pushViewController(playback, true);
}

std::string ShootVideoViewController::getVideoSaveFilePathString() { return uniqueVideoPath(".mov"); }

std::string ShootVideoViewController::getVideoMergeFilePathString() { return uniqueVideoPath("merge.mp4"); }

void ShootVideoViewController::createVideoFolderIfNotExist() {
    const std::string folder = videoFolderPath();
    bool isDirectory = false;
    if (!NSFileManager::defaultManager().fileExists(folder, isDirectory) || !isDirectory) {
        NSFileManager::defaultManager().createDirectory(folder, true);
    }
}

void ShootVideoViewController::deleteAllVideos() {
    for (const auto& path : urlArray_) {
        // The path is captured by value because the list is cleared right below, before the task
        // may have run. The error code overload keeps a missing file from throwing on the
        // background queue.
        DispatchQueue::global()->async([path] {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        });
    }
    urlArray_.clear();
}

// Returns the first camera on that side, or null if there is none; callers have to check.
Ref<CaptureDevice> ShootVideoViewController::getCameraDeviceWithPosition(CaptureDevice::Position position) {
    for (const auto& device : CaptureDevice::devicesWithMediaType(CaptureDevice::MediaType::Video)) {
        if (device->position() == position) return device;
    }
    return nullptr;
}

// Also does nothing when there is no camera. The callback should not throw, since the unlock after
// it would be skipped.
void ShootVideoViewController::changeDeviceProperty(const std::function<void(CaptureDevice& device)>& change) {
    if (!captureDeviceInput_ || !captureDeviceInput_->lockForConfiguration()) return;
    change(*captureDeviceInput_);
    captureDeviceInput_->unlockForConfiguration();
}

void ShootVideoViewController::setTorchMode(CaptureDevice::TorchMode mode) {
    changeDeviceProperty([mode](CaptureDevice& device) {
        if (device.isTorchModeSupported(mode)) device.setTorchMode(mode);
    });
}

void ShootVideoViewController::focusWithMode(CaptureDevice::FocusMode focus, CaptureDevice::ExposureMode exposure,
                                             CGPoint devicePoint) {
    // Each setting is checked on its own, so a camera without a focus point, for example, can
    // still take the exposure settings.
    changeDeviceProperty([=](CaptureDevice& device) {
        if (device.isFocusModeSupported(focus)) device.setFocusMode(focus);
        if (device.isFocusPointOfInterestSupported()) device.setFocusPointOfInterest(devicePoint);
        if (device.isExposureModeSupported(exposure)) device.setExposureMode(exposure);
        if (device.isExposurePointOfInterestSupported()) device.setExposurePointOfInterest(devicePoint);
    });
}

// Turns the tap into fractions of the square: in a 375-point square, (75, 300) becomes (0.2, 0.8).
// The cursor uses the unscaled point, since it lies in the same container.
void ShootVideoViewController::tapScreen(CGPoint point) {
    // The preview fills the square with the middle of the picture: the
    // point of interest is the point's share of the square.
    const CGPoint devicePoint{point.x / preLayerWidth_, point.y / preLayerHeight_};
    setFocusCursorWithPoint(point);
    focusWithMode(CaptureDevice::FocusMode::AutoFocus, CaptureDevice::ExposureMode::AutoExpose, devicePoint);
}

// Shows the cursor at one and a half times its size, shrinks it to normal over one second, then
// hides it. The blocks hold it weakly, so an animation does not prolong its life.
void ShootVideoViewController::setFocusCursorWithPoint(CGPoint point) {
    focusCursor_->setCenter(point);
    focusCursor_->setTransform(CGAffineTransform::makeScale(1.5, 1.5));
    focusCursor_->setAlpha(1);
    Weak<UIImageView> cursor = focusCursor_;
    UIView::animateWithDuration(
        1.0,
        [cursor] {
            if (auto c = cursor.lock()) c->setTransform(CGAffineTransform::identity());
        },
        [cursor](bool) {
            if (auto c = cursor.lock()) c->setAlpha(0);
        });
}
