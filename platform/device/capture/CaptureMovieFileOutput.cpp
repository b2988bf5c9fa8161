/*
 * Recording runs through two flags: recording_ is set as soon as a start is accepted, started_
 * only once the queued block has run and noted the clock. Stopping clears both, writes the file at
 * once and queues the finish message. Queued blocks hold the output and the delegate weakly, so
 * either may go away before its message is delivered.
 */
#include "device/capture/CaptureMovieFileOutput.h"

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "device/capture/CaptureFileOutputRecordingDelegate.h"
#include "device/capture/CaptureSession.h"
#include "storage/NSError.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImagePickerController.h"

double CaptureMovieFileOutput::recordedDuration() const {
    if (!recording_ || !started_) return 0;
    return RunLoop::main().now() - startedAt_;
}

void CaptureMovieFileOutput::startRecordingToOutputFile(const std::string& path,
                                                        std::weak_ptr<CaptureFileOutputRecordingDelegate> delegate) {
    auto session = session_.lock();
    if (recording_ || !session || !session->isRunning() || !session->camera()) return;
    recording_ = true;
    started_ = false;
    path_ = path;
    delegate_ = delegate;
    Weak<CaptureMovieFileOutput> weak = weakSelf<CaptureMovieFileOutput>();
    DispatchQueue::main()->async([weak, path] {
        auto self = weak.lock();
        // A stop before this turn clears recording_, and a restart with another path changes
        // path_; in both cases the block must not start the clock.
        if (!self || !self->recording_ || self->path_ != path) return;
        self->started_ = true;
        self->startedAt_ = RunLoop::main().now();
        if (auto listener = self->delegate_.lock()) listener->captureOutputDidStartRecording(*self, path);
    });
}

void CaptureMovieFileOutput::stopRecording() {
    if (!recording_) return;
    // Read before the flags are cleared, because recordedDuration() returns 0 without them. A stop
    // that comes before the start block has run gives 0 seconds.
    const double seconds = recordedDuration();
    recording_ = false;
    started_ = false;
    const bool written = MovieFile::write(path_, UIImagePickerController::cameraPicture(), seconds);
    Ref<NSError> error;
    if (!written) error = NSError::make(kErrorDomain, 1, "movie file cannot be written");
    Weak<CaptureMovieFileOutput> weak = weakSelf<CaptureMovieFileOutput>();
    auto delegate = delegate_;
    const std::string path = path_;
    DispatchQueue::main()->async([weak, delegate, path, error] {
        auto self = weak.lock();
        auto listener = delegate.lock();
        if (self && listener) listener->captureOutputDidFinishRecording(*self, path, error);
    });
}
