#pragma once
// The full-screen camera for a short square video: hold the record button
// to record a segment, let go to pause, record more, then "确认" (shown
// after 2 s in all) joins the segments into one square MP4 in "videoFolder"
// and pushes the playback screen, whose "确认" hands the file to
// shootVideoDoneBlock. Expected as the root of a navigation controller
// presented modally. Leaving the screen (close, or the playback screen)
// cancels a running export first and discards the segments.
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "device/capture/CaptureDevice.h"
#include "device/capture/CaptureFileOutputRecordingDelegate.h"

class CaptureMovieFileOutput;
class CaptureSession;
class MovieExportSession;
class NSTimer;
class UIButton;
class UIImageView;
class UITapGestureRecognizer;

class ShootVideoViewController : public OVBaseViewController, public CaptureFileOutputRecordingDelegate {
public:
    static constexpr const char* kVideoFolder = "videoFolder";
    static constexpr double kTimerInterval = 0.05;
    static constexpr double kDefaultTotalTime = 15;
    static constexpr double kConfirmAfter = 2;
    static constexpr const char* kExportFailedText = "视频合成失败，请重试";

    ShootVideoViewController();
    ~ShootVideoViewController() override;

    double totalTime() const { return totalTime_; }
    void setTotalTime(double seconds) { totalTime_ = seconds; }
    std::function<void(const std::string& fileURL)> shootVideoDoneBlock;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void closeClick();
    void changeCamera();
    void flashBtTap();
    void startShoot();
    void stopShoot();
    void finishBtTap();
    void tapScreen(CGPoint pointInContainer);

    void captureOutputDidStartRecording(CaptureMovieFileOutput& output, const std::string& path) override;
    void captureOutputDidFinishRecording(CaptureMovieFileOutput& output, const std::string& path,
                                         const Ref<NSError>& error) override;

    void mergeAndExportVideosAtFileURLs(const std::vector<std::string>& urls);
    std::string getVideoSaveFilePathString();
    std::string getVideoMergeFilePathString();
    static std::string videoFolderPath();
    void createVideoFolderIfNotExist();
    void deleteAllVideos();
    static Ref<CaptureDevice> getCameraDeviceWithPosition(CaptureDevice::Position position);
    // Runs the block on the locked camera; nothing when the lock fails.
    void changeDeviceProperty(const std::function<void(CaptureDevice& device)>& change);
    void setTorchMode(CaptureDevice::TorchMode mode);
    void focusWithMode(CaptureDevice::FocusMode focus, CaptureDevice::ExposureMode exposure, CGPoint devicePoint);
    void setFocusCursorWithPoint(CGPoint point);

    // For tests and tours.
    const std::vector<std::string>& urlArray() const { return urlArray_; }
    double currentTime() const { return currentTime_; }
    bool isExporting() const { return exporting_; }
    const Ref<UIButton>& shootBt() const { return shootBt_; }
    const Ref<UIButton>& finishBt() const { return finishBt_; }
    const Ref<UIButton>& flashBt() const { return flashBt_; }
    const Ref<UIButton>& cameraBt() const { return cameraBt_; }
    const Ref<UIButton>& closeBt() const { return closeBt_; }
    const Ref<UIView>& progressPreView() const { return progressPreView_; }
    const Ref<UIView>& viewContainer() const { return viewContainer_; }
    const Ref<UIImageView>& focusCursor() const { return focusCursor_; }
    const Ref<CaptureSession>& captureSession() const { return captureSession_; }
    const Ref<CaptureDevice>& captureDeviceInput() const { return captureDeviceInput_; }
    const Ref<CaptureMovieFileOutput>& captureMovieFileOutput() const { return captureMovieFileOutput_; }

private:
    void initCapture();
    void startTimer();
    void stopTimer();
    void onTimer();
    void exportFinished(const Ref<MovieExportSession>& exporter);
    void cancelExport();

    std::vector<std::string> urlArray_;
    double currentTime_ = 0;
    double timeBeforeConfirm_ = 0;
    Ref<NSTimer> countTimer_;
    Ref<UIView> progressPreView_;
    double progressStep_ = 0;
    double preLayerWidth_ = 0;
    double preLayerHeight_ = 0;
    double preLayerHWRate_ = 1;
    Ref<UIButton> shootBt_;
    Ref<UIButton> finishBt_;
    Ref<UIButton> flashBt_;
    Ref<UIButton> cameraBt_;
    Ref<UIButton> closeBt_;
    bool didBeginRecording_ = false;
    double totalTime_ = 0;
    Ref<CaptureSession> captureSession_;
    Ref<CaptureDevice> captureDeviceInput_;
    Ref<CaptureMovieFileOutput> captureMovieFileOutput_;
    Ref<UIImageView> previewView_;
    Ref<UIView> viewContainer_;
    Ref<UIImageView> focusCursor_;
    Ref<MovieExportSession> exporter_;
    bool exporting_ = false;
};
