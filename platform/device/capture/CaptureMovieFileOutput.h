#pragma once
// Records segments in the stand-in movie form (uikit/MovieFile.h): the
// recording starts on the next turn of the main queue, its length is the
// run loop's clock between start and stop, and the file holds the current
// camera's picture. Start and finish reach the delegate on the main queue.
#include <string>

#include "core/NSObject.h"

class CaptureDevice;
class CaptureFileOutputRecordingDelegate;
class CaptureSession;
class NSError;

class CaptureMovieFileOutput : public NSObject {
public:
    static constexpr const char* kErrorDomain = "CaptureMovieFileOutputErrorDomain";

    bool isRecording() const { return recording_; }
    // The recorded time of the running segment.
    double recordedDuration() const;
    // Nothing when already recording or not attached to a running session.
    void startRecordingToOutputFile(const std::string& path,
                                    std::weak_ptr<CaptureFileOutputRecordingDelegate> delegate);
    void stopRecording();

    bool isVideoStabilizationSupported() const { return true; }
    bool preferredVideoStabilizationAuto() const { return stabilizationAuto_; }
    void setPreferredVideoStabilizationAuto(bool on) { stabilizationAuto_ = on; }
    int videoOrientation() const { return orientation_; }
    void setVideoOrientation(int orientation) { orientation_ = orientation; }

private:
    friend class CaptureSession;
    Weak<CaptureSession> session_;
    bool recording_ = false;
    bool started_ = false;
    double startedAt_ = 0;
    std::string path_;
    std::weak_ptr<CaptureFileOutputRecordingDelegate> delegate_;
    bool stabilizationAuto_ = false;
    int orientation_ = 1;
};
