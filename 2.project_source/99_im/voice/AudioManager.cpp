/*
 * Runs chat recording and playback as two exclusive activities with one weakly held delegate. A
 * recording goes from record() through the permission answer to a metering timer, and ends in
 * stopRecord(), whether by release, time limit or interruption; there it is measured, encoded to
 * AMR and delivered. A playback goes from play() to stopPlay(). isRecording_ and isPlaying_ decide
 * whether an end is reported, so repeated stops stay silent. Callbacks given to timers, players
 * and the session hold the manager weakly.
 */
#include "99_im/voice/AudioManager.h"

#include <cmath>
#include <filesystem>

#include "99_im/voice/AudioAmrUtil.h"
#include "99_im/voice/AudioManagerDelegate.h"
#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "core/Sandbox.h"
#include "device/audio/AudioPlayer.h"
#include "device/audio/AudioRecorder.h"
#include "device/audio/AudioSession.h"
#include "foundation/Crypto.h"
#include "hud/OVHudUtil.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

namespace {
// Returns the slot itself, not a copy, so that resetForTesting() can empty it and shared() fill it
// again.
Ref<AudioManager>& sharedChatAudioManager() {
    static Ref<AudioManager> manager;
    return manager;
}

}  // namespace

Ref<AudioManager> AudioManager::shared() {
    auto& manager = sharedChatAudioManager();
    if (!manager) manager = New<AudioManager>();
    return manager;
}

// Timer and delegate are dropped explicitly because someone may still hold the old manager after
// the slot is emptied.
void AudioManager::resetForTesting() {
    if (auto& manager = sharedChatAudioManager()) {
        manager->stopUpdateMeter();
        manager->delegate_.reset();
    }
    sharedChatAudioManager().reset();
}

// The observer is registered under this address, so it has to be removed before the object is
// gone.
AudioManager::~AudioManager() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (meterTimer_) meterTimer_->invalidate();
}

void AudioManager::didInit() {
    Weak<AudioManager> weak = weakSelf<AudioManager>();
    NSNotificationCenter::defaultCenter().addObserver(this, AudioSession::kInterruptionBeganNotification,
                                                      [weak](const auto&) {
                                                          if (auto self = weak.lock()) self->interruptionBegan();
                                                      });
}

// The UUID also keeps the encoded results apart, since AudioAmrUtil names them after the source's
// file name.
std::string AudioManager::tmpFile() {
    const auto folder = Sandbox::temporary() / kRecordFolder;
    NSFileManager::defaultManager().createDirectory(folder.string(), true);
    return (folder / (Crypto::uuidString() + ".caf")).string();
}

// Turns decibels into an amplitude, rescales it from 0.0001..1 (-80 to 0 dB) to 0..1 and takes the
// root to lift quiet speech. For -20 dB the amplitude is 0.1, the rescaled value about 0.0999 and
// the level about 0.32.
double AudioManager::levelForPower(float decibels) {
    if (decibels < -80.0f) return 0;
    if (decibels >= 0.0f) return 1;
    constexpr float kMinAmplitude = 0.0001f;
    constexpr float kInverseAmplitudeRange = 1.0f / (1.0f - kMinAmplitude);
    const float amplitude = std::pow(10.0f, 0.05f * decibels);
    return std::sqrt((amplitude - kMinAmplitude) * kInverseAmplitudeRange);
}

// A running recording is concluded first, because stopRecord() still needs the old tmpFile_ to
// encode and delete. isRecording_ is set before permission is answered, so a release in the
// meantime goes through stopRecord() as usual and the late answer finds nothing to start.
void AudioManager::record() {
    stopPlay();
    stopRecord();
    tmpFile_ = tmpFile();
    finishedLength_.reset();
    auto recorder = New<AudioRecorder>(*tmpFile_);
    Ref<NSError> error;
    if (!recorder->prepareToRecord(&error)) {
        if (auto listener = delegate()) listener->didAudioRecordErr(*this, error);
        stopRecord();
        return;
    }
    audioRecorder_ = recorder;
    auto& session = AudioSession::shared();
    session.setCategory(AudioSession::kCategoryPlayAndRecord);
    session.setActive(true);
    isRecording_ = true;
    Weak<AudioManager> weak = weakSelf<AudioManager>();
    // The recorder travels with the request so that the answer can be matched to the recording
    // that asked for it.
    session.requestRecordPermission([weak, recorder](bool granted) {
        if (auto self = weak.lock()) self->permissionAnswered(recorder, granted);
    });
}

// The answer may come after this recording ended or after another began. Comparing the recorder
// with audioRecorder_ keeps a late answer from starting or clearing the newer recording; a refusal
// shows its alert in either case.
void AudioManager::permissionAnswered(const Ref<AudioRecorder>& recorder, bool granted) {
    // A release before the answer already concluded this recording.
    if (!granted) {
        if (recorder == audioRecorder_) {
            isRecording_ = false;
            audioRecorder_.reset();
            recorder->deleteRecording();
            tmpFile_.reset();
        }
        OVHudUtil::alert("没有权限");
        return;
    }
    if (!isRecording_ || recorder != audioRecorder_) return;
    Weak<AudioManager> weak = weakSelf<AudioManager>();
    recorder->didFinishRecording = [weak](bool) {
        if (auto self = weak.lock()) self->recorderFinishedByItself();
    };
    recorder->setMeteringEnabled(true);
    Ref<NSError> error;
    if (!recorder->recordForDuration(maxRecordDuration_, &error)) {
        // The state is cleared here instead of through stopRecord(), which would add a too-short
        // error to the one reported below.
        recorder->didFinishRecording = nullptr;
        isRecording_ = false;
        audioRecorder_.reset();
        if (auto listener = delegate()) listener->didAudioRecordErr(*this, error);
        return;
    }
    // The manager no longer stands for a clip, so a bubble comparing validators does not take the
    // recording for its own playback.
    validator_.reset();
    startUpdateMeter();
    if (auto listener = delegate()) listener->didAudioRecordStarted(*this);
}

void AudioManager::recorderFinishedByItself() {
    AudioSession::shared().setActive(false);
    // The limit was reached: the recording is concluded at its full length
    // and delivered, not left for the release to call it too short.
    if (!isRecording_) return;
    // stopRecord() takes this length in place of the recorder's time. With the default limit it is
    // 60.0, above the minimum of 1.0, so the clip is encoded and delivered.
    finishedLength_ = maxRecordDuration_;
    stopRecord(true);
}

// What was recorded so far is still delivered if long enough, marked as unsuccessful. Playback has
// its own interruption handler, set in play().
void AudioManager::interruptionBegan() {
    if (isRecording_) {
        AudioSession::shared().setActive(false);
        stopRecord(false);
    }
}

void AudioManager::startUpdateMeter() {
    // Ends an earlier timer first, so that two never report levels side by side.
    stopUpdateMeter();
    Weak<AudioManager> weak = weakSelf<AudioManager>();
    meterTimer_ = NSTimer::scheduledTimer(static_cast<float>(kMeterInterval), true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->updateMeter();
    });
}

void AudioManager::stopUpdateMeter() {
    if (meterTimer_) meterTimer_->invalidate();
    meterTimer_.reset();
}

void AudioManager::updateMeter() {
    if (!audioRecorder_) return;
    audioRecorder_->updateMeters();
    const double level = levelForPower(audioRecorder_->averagePower());
    if (auto listener = delegate()) listener->didAudioRecording(*this, level);
    // The recorder is tested again because the listener may have stopped the recording in the call
    // above. The extra 0.1 s leaves the regular end to the recorder's own limit: with 60 s, this
    // stop acts from 60.1 s.
    if (audioRecorder_ && audioRecorder_->currentTime() >= maxRecordDuration_ + static_cast<float>(0.1)) stopRecord();
}

// The recorder is moved out and its finish handler removed before stop(), so stopping cannot lead
// back here through recorderFinishedByItself(). Its time is read while it is still running.
// isRecording_ is cleared before the listener is called, so a nested stop does not report twice.
void AudioManager::stopRecord(bool successfully) {
    stopUpdateMeter();
    double length = 0;
    if (auto recorder = std::move(audioRecorder_)) {
        length = finishedLength_.value_or(recorder->currentTime());
        recorder->didFinishRecording = nullptr;
        recorder->stop();
    }
    finishedLength_.reset();
    if (!isRecording_) return;
    isRecording_ = false;
    // Keeps the manager alive if the listener lets go of the last reference to it.
    auto keep = selfRef();
    if (length < minRecordDuration_) {
        if (auto listener = delegate()) {
            listener->didAudioRecordErr(*this, NSError::make(kTooShortDomain, kTooShortCode, kTooShortDomain));
        }
    } else {
        // Encoding finishes before the listener is called. The path is given even if nothing could
        // be encoded, so the listener cannot take it as proof of a file.
        const auto amr = AudioAmrUtil::encodeWaveToAmr(tmpFile_);
        if (auto listener = delegate()) listener->didAudioRecordStoped(*this, amr.value_or(""), length, successfully);
    }
    if (tmpFile_) {
        std::error_code ignored;
        // The error_code form does not throw when the file cannot be removed.
        std::filesystem::remove(*tmpFile_, ignored);
    }
    tmpFile_.reset();
}

void AudioManager::play(const std::string& path, const std::optional<std::string>& validator) {
    stopPlay();
    stopRecord();
    // A missing file ends the call without telling the delegate, after any earlier activity has
    // been stopped; callers check for the file beforehand if they need to react.
    if (!NSFileManager::defaultManager().fileExists(path)) return;
    Ref<NSError> error;
    auto player = AudioPlayer::withContentsOfFile(path, &error);
    if (!player) {
        if (auto listener = delegate()) listener->didAudioPlayErr(*this, error);
        stopPlay();
        return;
    }
    auto& session = AudioSession::shared();
    session.setCategory(AudioSession::kCategoryPlayback);
    session.setActive(true);
    Weak<AudioManager> weak = weakSelf<AudioManager>();
    // The manager owns the player and the player owns this handler, so a strong capture would form
    // a cycle.
    player->didFinishPlaying = [weak](bool success) {
        if (auto self = weak.lock()) self->stopPlay(success);
    };
    player->beginInterruption = [weak] {
        AudioSession::shared().setActive(false);
        if (auto self = weak.lock()) self->stopPlay();
    };
    player->endInterruption = [] { AudioSession::shared().setActive(false); };
    audioPlayer_ = player;
    player->play();
    validator_ = validator;
    isPlaying_ = true;
    if (auto listener = delegate()) listener->didAudioPlayStarted(*this);
}

// Handlers are removed before stop() so that stopping does not call back into this method. The
// listener hears of it only if a playback had begun; true comes from the player's own finish
// callback.
void AudioManager::stopPlay(bool successfully) {
    if (auto player = std::move(audioPlayer_)) {
        player->didFinishPlaying = nullptr;
        player->beginInterruption = nullptr;
        player->stop();
    }
    if (!isPlaying_) return;
    isPlaying_ = false;
    auto keep = selfRef();
    if (auto listener = delegate()) listener->didAudioPlayStoped(*this, successfully);
}

void AudioManager::stopAll() {
    if (isPlaying_) stopPlay();
    if (isRecording_) stopRecord();
}
