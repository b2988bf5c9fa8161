/*
 * Records one WAV clip at a time into a temporary folder and can convert it to AMR while it is
 * still being written. recordWithError checks the microphone and the permission, then starts at
 * once or waits for the person's answer; both ways end in startRecorder. A clip ends through a
 * stop call or at the maximum duration, and in the second case pendingLength_ marks it as waiting
 * to be collected by stopRecordWithCompletion. liveSwitch_ is shared with the background
 * conversion and is set to false when the recording is over.
 */
#include "99_im/voice/OVAudioRecorder.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "99_im/voice/OVAudioHelper.h"
#include "99_im/voice/OVAudioRecorderDelegate.h"
#include "99_im/voice/OVAudioUtility.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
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
std::string newVoiceClipPath(const char* extension) {
    // A time of 1700000000.25 gives "1700000000_250000.wav"; if that file exists,
    // "1700000000_250000-1.wav" is tried next, and so on. A name counts as taken only once its
    // file is on disk.
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%f", NSDate::now().timeIntervalSince1970());
    std::string name = stamp;
    for (auto& c : name) {
        if (c == '.') c = '_';
    }
    const std::filesystem::path folder = OVAudioRecorder::recordFolder();
    auto path = folder / (name + "." + extension);
    for (int n = 1; std::filesystem::exists(path); ++n) {
        path = folder / (name + "-" + std::to_string(n) + "." + extension);
    }
    return path.string();
}

void removeVoiceClip(const Ref<AudioRecorder>& recorder) {
    if (recorder) recorder->deleteRecording();
}

const char* voiceRecorderErrorText(OVAudioRecorder::ErrorCode code) {
    switch (code) {
        case OVAudioRecorder::kNoMicrophone: return "Microphone not found.";
        case OVAudioRecorder::kNotAllowed: return "Can't access microphone.";
        case OVAudioRecorder::kAlreadyRecording: return "Microphone is already working.";
        case OVAudioRecorder::kFileNotCreated: return "Creates an audio file at the location specified by the url fail.";
        case OVAudioRecorder::kConverting: return "Audio recorder is converting file and fail to record";
        case OVAudioRecorder::kTooShort: return "Audio duration is too short.";
    }
    return "";
}
}  // namespace

Ref<OVAudioRecorder> OVAudioRecorder::sharedInstance() {
    auto& recorder = sharedVoiceRecorder();
    if (!recorder) recorder = New<OVAudioRecorder>();
    return recorder;
}

void OVAudioRecorder::resetForTesting() {
    if (auto& recorder = sharedVoiceRecorder(); recorder && recorder->liveSwitch_) *recorder->liveSwitch_ = false;
    sharedVoiceRecorder().reset();
}

std::string OVAudioRecorder::recordFolder() {
    const auto folder = Sandbox::temporary() / kFolderName;
    std::error_code ignored;
    // The folder is made again on every call, as a temporary folder may be emptied; an error is
    // ignored and the path returned all the same.
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

Ref<NSError> OVAudioRecorder::errorWithCode(ErrorCode code) {
    return NSError::make(kErrorDomain, code, voiceRecorderErrorText(code));
}

OVAudioRecorder::~OVAudioRecorder() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (liveSwitch_) *liveSwitch_ = false;
}

void OVAudioRecorder::didInit() {
    Weak<OVAudioRecorder> weak = weakSelf<OVAudioRecorder>();
    auto& center = NSNotificationCenter::defaultCenter();
    // Registered under this object so that the destructor can remove both observers. Interruptions
    // are passed on only while a recorder exists.
    center.addObserver(this, AudioSession::kInterruptionBeganNotification, [weak](const auto&) {
        auto self = weak.lock();
        if (!self || !self->recorder_) return;
        if (auto listener = self->delegate()) listener->audioRecorderDidBeginInterruption(*self);
    });
    center.addObserver(this, AudioSession::kInterruptionEndedNotification, [weak](const auto&) {
        auto self = weak.lock();
        if (!self || !self->recorder_) return;
        if (auto listener = self->delegate()) listener->audioRecorderDidEndInterruption(*self);
    });
}

void OVAudioRecorder::setMinimumDuration(double seconds) {
    // Values under one second are ignored and the old minimum stays.
    if (seconds >= 1.0) minimumDuration_ = seconds;
}

void OVAudioRecorder::setMaximumDuration(double seconds) {
    // Checked against the minimum in force now: with a minimum of 5, a maximum of 3 is ignored. To
    // lower both, set the minimum first.
    if (seconds >= minimumDuration_) maximumDuration_ = seconds;
}

bool OVAudioRecorder::recordWithError(Ref<NSError>* error, ConversionComplete conversionComplete) {
    if (isRecording() || waitingForPermission_) {
        NSError::report(error, errorWithCode(kAlreadyRecording));
        return false;
    }
    auto& session = AudioSession::shared();
    if (!session.inputAvailable()) {
        NSError::report(error, errorWithCode(kNoMicrophone));
        return false;
    }
    // The permission is asked for and answered before anything records; an
    // answer still open makes the recording wait for it.
    Weak<OVAudioRecorder> weak = weakSelf<OVAudioRecorder>();
    // If the answer comes before canRecord returns, waitingForPermission_ is still false and
    // permissionAnswered ignores it; the returned value then decides instead.
    const auto allowed = OVAudioHelper::canRecord([weak](bool granted) {
        if (auto self = weak.lock()) self->permissionAnswered(granted);
    });
    if (allowed == OVAudioHelper::Permission::Refused) {
        NSError::report(error, errorWithCode(kNotAllowed));
        return false;
    }
    if (isConverting_) {
        NSError::report(error, errorWithCode(kConverting));
        return false;
    }
    if (allowed == OVAudioHelper::Permission::Asked) {
        waitingForPermission_ = true;
        waitingConversion_ = std::move(conversionComplete);
        // True means accepted here, not yet recording. A later refusal or failed start reaches the
        // delegate as a finish without a file.
        return true;
    }
    return startRecorder(error, std::move(conversionComplete));
}

void OVAudioRecorder::permissionAnswered(bool granted) {
    // stop() and deleteRecordWithCompletion clear this flag, so an answer given after the person
    // let go starts nothing.
    if (!waitingForPermission_) return;
    waitingForPermission_ = false;
    auto conversion = std::move(waitingConversion_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    waitingConversion_ = nullptr;
    Ref<NSError> error;
    if (!granted) {
        error = errorWithCode(kNotAllowed);
    } else if (isConverting_) {
        error = errorWithCode(kConverting);
    } else if (startRecorder(&error, conversion)) {
        return;
    }
    if (auto listener = delegate()) listener->audioRecorderDidFinishRecording(*this, std::nullopt, error);
}

bool OVAudioRecorder::startRecorder(Ref<NSError>* error, ConversionComplete conversionComplete) {
    auto& session = AudioSession::shared();
    if (!session.setActive(true, error) || !session.setCategory(AudioSession::kCategoryPlayAndRecord, error)) {
        return false;
    }
    // A clip that ended by itself and was never collected goes now.
    if (pendingLength_) {
        removeVoiceClip(recorder_);
        pendingLength_.reset();
    }
    auto recorder = New<AudioRecorder>(newVoiceClipPath("wav"));
    recorder_ = recorder;
    if (!recorder->prepareToRecord()) {
        NSError::report(error, errorWithCode(kFileNotCreated));
        return false;
    }
    recorder->setMeteringEnabled(true);
    Weak<OVAudioRecorder> weak = weakSelf<OVAudioRecorder>();
    recorder->didFinishRecording = [weak](bool) {
        if (auto self = weak.lock()) self->finishedByItself();
    };
    if (!recorder->recordForDuration(maximumDuration_, error)) {
        recorder->deleteRecording();
        return false;
    }
    latestFilePath_ = recorder->path();
    everStarted_ = true;
    // Zero marks a clip that no stop call has ended, which is how finishedByItself tells that the
    // maximum duration was reached.
    lengthAtStop_ = 0;
    if (auto listener = delegate()) listener->audioRecorderDidBeginRecord(*this);
    // The conversion starts last, since it reads the path in latestFilePath_ and needs a recording
    // that is under way.
    if (conversionComplete) startLiveConversion(std::move(conversionComplete));
    return true;
}

void OVAudioRecorder::startLiveConversion(ConversionComplete conversionComplete) {
    isConverting_ = true;
    auto live = AudioFileConverter::makeLiveSwitch();
    liveSwitch_ = live;
    const std::string wav = latestFilePath_;
    const std::string amr = newVoiceClipPath("amr");
    Weak<OVAudioRecorder> weak = weakSelf<OVAudioRecorder>();
    // The background work takes copies of the paths and the switch, so it does not need this
    // object to stay alive. The result is delivered on the main queue even if the recorder is gone
    // by then.
    DispatchQueue::global()->async([weak, wav, amr, live, conversionComplete] {
        Ref<NSError> error;
        const bool converted = OVAudioUtility::convertWavFile(wav, amr, &error, live);
        DispatchQueue::main()->async([weak, amr, converted, error, conversionComplete] {
            conversionComplete(converted ? std::optional<std::string>(amr) : std::nullopt, error);
            // The flag falls only after the callback, so a recording started from inside the
            // callback is still refused with kConverting.
            if (auto self = weak.lock()) self->isConverting_ = false;
        });
    });
}

bool OVAudioRecorder::isRecording() const {
    return recorder_ && recorder_->isRecording();
}

void OVAudioRecorder::pause() {
    if (recorder_) recorder_->pause();
}

bool OVAudioRecorder::resume(Ref<NSError>* error) {
    return recorder_ && recorder_->isPaused() && recorder_->record(error);
}

bool OVAudioRecorder::isPaused() const {
    return recorder_ && recorder_->isPaused();
}

bool OVAudioRecorder::clipInProgress() const {
    return isRecording() || isPaused();
}

double OVAudioRecorder::currentTime() const {
    return recorder_ ? recorder_->currentTime() : 0;
}

double OVAudioRecorder::averagePower() const {
    if (!recorder_) return AudioRecorder::kSilencePower;
    recorder_->updateMeters();
    return recorder_->averagePower();
}

void OVAudioRecorder::finishedByItself() {
    if (liveSwitch_) *liveSwitch_ = false;
    // Runs for every stop of the platform recorder; only the timed one leaves
    // a clip waiting (stop() and stopRecordWithCompletion clear it again).
    pendingLength_ = lengthAtStop_ > 0 ? lengthAtStop_ : maximumDuration_;
    const std::string file = recorder_ ? recorder_->path() : latestFilePath_;
    // The length is read from the file here, not from the recorder's clock. With a minimum of 1, a
    // clip of 0.8 s is reported with kTooShort; a length of 0 is passed on without an error.
    const double length = OVAudioUtility::wavDurationWithFilePath(file);
    Ref<NSError> error;
    if (length != 0 && length <= minimumDuration_) error = errorWithCode(kTooShort);
    if (auto listener = delegate()) listener->audioRecorderDidFinishRecording(*this, file, error);
}

void OVAudioRecorder::stop() {
    waitingForPermission_ = false;
    waitingConversion_ = nullptr;
    if (liveSwitch_) *liveSwitch_ = false;
    if (!clipInProgress()) return;
    // Must be read before the recorder stops, because the stop leads to finishedByItself, which
    // takes a length of 0 for a clip that ran to its maximum.
    lengthAtStop_ = recorder_->currentTime();
    recorder_->stop();
}

void OVAudioRecorder::stopRecordWithCompletion(const StopCompletion& completion) {
    if (waitingForPermission_) {
        // Let go before the person answered: nothing was recorded.
        stop();
        if (completion) completion(false, 0.0, "");
        return;
    }
    // A missing length, unlike 0.0, tells the caller that there was no clip to stop.
    if (!recorder_ || (!clipInProgress() && !pendingLength_)) {
        if (completion) completion(false, std::nullopt, "");
        return;
    }
    if (clipInProgress()) stop();
    // A clip that ended at its limit has its length in pendingLength_; otherwise the time taken by
    // stop() is used.
    const double length = pendingLength_.value_or(lengthAtStop_);
    pendingLength_.reset();
    const std::string path = recorder_->path();
    // Comparing as float forgives tiny rounding losses: with a minimum of 1, a length of
    // 0.99999999 becomes 1 and is kept. A shorter clip is deleted and reported as 0.0.
    if (static_cast<float>(length) < minimumDuration_) {
        removeVoiceClip(recorder_);
        recorder_.reset();
        if (completion) completion(false, 0.0, "");
        return;
    }
    // Let go before the completion runs, so the callback finds no clip in progress; the path was
    // copied above for this reason.
    recorder_.reset();
    if (completion) completion(true, static_cast<float>(length), path);
}

void OVAudioRecorder::deleteRecordWithCompletion(const std::function<void(bool deleted)>& completion) {
    waitingForPermission_ = false;
    waitingConversion_ = nullptr;
    if (liveSwitch_) *liveSwitch_ = false;
    // Until a recording has once started there is nothing to delete, and the completion is not
    // called.
    if (!everStarted_) return;
    bool deleted = false;
    if (recorder_) {
        deleted = recorder_->deleteRecording();
        recorder_.reset();
    }
    pendingLength_.reset();
    if (completion) completion(deleted);
}

void OVAudioRecorder::cancel() {
    // Stopping comes first, and pendingLength_ is cleared last because the stop may set it; a
    // value left behind would make the discarded clip look ready to collect.
    stop();
    if (recorder_) recorder_->deleteRecording();
    recorder_.reset();
    pendingLength_.reset();
}
