#include "99_im/voice/OVAudioRecorder.h"

#include <cstdio>
#include <filesystem>

#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/audio/AudioRecorder.h"
#include "device/audio/AudioSession.h"
#include "foundation/NSDate.h"
#include "storage/NSError.h"

namespace {
Ref<OVAudioRecorder>& sharedVoiceRecorder() {
    static Ref<OVAudioRecorder> recorder;
    return recorder;
}

// "%f" of the time with "." replaced by "_", made unique within the folder
// so a new clip never overwrites one that a screen still holds.
std::string newVoiceClipPath() {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%f", NSDate::now().timeIntervalSince1970());
    std::string name = stamp;
    for (auto& c : name) {
        if (c == '.') c = '_';
    }
    const std::filesystem::path folder = OVAudioRecorder::recordFolder();
    auto path = folder / (name + ".wav");
    for (int n = 1; std::filesystem::exists(path); ++n) path = folder / (name + "-" + std::to_string(n) + ".wav");
    return path.string();
}

void removeVoiceClip(const Ref<AudioRecorder>& recorder) {
    if (recorder) recorder->deleteRecording();
}
}  // namespace

Ref<OVAudioRecorder> OVAudioRecorder::sharedInstance() {
    auto& recorder = sharedVoiceRecorder();
    if (!recorder) recorder = New<OVAudioRecorder>();
    return recorder;
}

void OVAudioRecorder::resetForTesting() {
    sharedVoiceRecorder().reset();
}

std::string OVAudioRecorder::recordFolder() {
    const auto folder = Sandbox::temporary() / kFolderName;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

bool OVAudioRecorder::recordWithError(Ref<NSError>* error) {
    if (isRecording()) {
        NSError::report(error, NSError::make(kErrorDomain, kAlreadyRecording, "正在录音中"));
        return false;
    }
    auto& session = AudioSession::shared();
    if (!session.inputAvailable()) {
        NSError::report(error, NSError::make(kErrorDomain, kNoMicrophone, "找不到麦克风"));
        return false;
    }
    if (session.recordPermission() == AudioSession::RecordPermission::Denied) {
        NSError::report(error, NSError::make(kErrorDomain, kNotAllowed, "没有权限访问您的麦克风"));
        return false;
    }
    if (!session.setCategory(AudioSession::kCategoryPlayAndRecord, error) || !session.setActive(true, error)) {
        return false;
    }
    // A clip that ended by itself and was never collected goes now.
    if (pendingLength_) {
        removeVoiceClip(recorder_);
        pendingLength_.reset();
    }
    auto recorder = New<AudioRecorder>(newVoiceClipPath());
    if (!recorder->prepareToRecord()) {
        NSError::report(error, NSError::make(kErrorDomain, kFileNotCreated, "录音文件无法创建"));
        return false;
    }
    recorder->setMeteringEnabled(true);
    Weak<OVAudioRecorder> weak = weakSelf<OVAudioRecorder>();
    recorder->didFinishRecording = [weak](bool) {
        if (auto self = weak.lock()) self->finishedByItself();
    };
    if (!recorder->recordForDuration(kMaxRecordTime)) {
        recorder->deleteRecording();
        NSError::report(error, NSError::make(kErrorDomain, kFileNotCreated, "录音失败"));
        return false;
    }
    recorder_ = recorder;
    everStarted_ = true;
    lengthAtStop_ = 0;
    return true;
}

bool OVAudioRecorder::isRecording() const {
    return recorder_ && recorder_->isRecording();
}

double OVAudioRecorder::currentTime() const {
    return recorder_ ? recorder_->currentTime() : 0;
}

void OVAudioRecorder::finishedByItself() {
    // Runs for every stop of the platform recorder; only the timed one leaves
    // a clip waiting (stop() and stopRecordWithCompletion clear it again).
    pendingLength_ = lengthAtStop_ > 0 ? lengthAtStop_ : kMaxRecordTime;
}

void OVAudioRecorder::stop() {
    if (!isRecording()) return;
    lengthAtStop_ = recorder_->currentTime();
    recorder_->stop();
}

void OVAudioRecorder::stopRecordWithCompletion(const StopCompletion& completion) {
    if (!recorder_ || (!isRecording() && !pendingLength_)) {
        if (completion) completion(false, std::nullopt, "");
        return;
    }
    if (isRecording()) stop();
    const double length = pendingLength_.value_or(lengthAtStop_);
    pendingLength_.reset();
    const std::string path = recorder_->path();
    if (length < kMinRecordTime) {
        removeVoiceClip(recorder_);
        recorder_.reset();
        if (completion) completion(false, 0.0, "");
        return;
    }
    recorder_.reset();
    if (completion) completion(true, length, path);
}

void OVAudioRecorder::deleteRecordWithCompletion(const std::function<void(bool deleted)>& completion) {
    if (!everStarted_) return;
    bool deleted = false;
    if (recorder_) {
        deleted = recorder_->deleteRecording();
        recorder_.reset();
    }
    pendingLength_.reset();
    if (completion) completion(deleted);
}
