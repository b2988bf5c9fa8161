/*
 * Keeps the app-wide audio state: category, activation, record permission and the choice of
 * microphone source. Recorders get their input from it, and players learn of interruptions through
 * the notifications it posts. Permission answers go through the main dispatch queue, so a caller's
 * callback does not run inside its own request.
 */
#include "device/audio/AudioSession.h"

#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "device/audio/ToneAudioSource.h"
#include "device/audio/WavAudioSource.h"
#include "storage/NSError.h"

AudioSession& AudioSession::shared() {
    static AudioSession session;
    return session;
}

std::unique_ptr<AudioSource> AudioSession::makeInputSource() const {
    // A factory that returns null falls through to the tone, so the caller always gets a source.
    if (sourceFactory_) {
        if (auto source = sourceFactory_()) return source;
    }
    return std::make_unique<ToneAudioSource>();
}

bool AudioSession::useInputFile(const std::string& pathOrTone) {
    if (pathOrTone.empty() || pathOrTone == "tone") {
        sourceFactory_ = nullptr;
        return true;
    }
    // A throwaway source checks the file first; if it is not valid, the earlier choice stays in
    // place. The factory then opens the file anew for each source it makes.
    if (!WavAudioSource(pathOrTone).valid()) return false;
    sourceFactory_ = [pathOrTone] { return std::make_unique<WavAudioSource>(pathOrTone); };
    return true;
}

bool AudioSession::setCategory(const std::string& category, Ref<NSError>* error) {
    if (category != kCategoryPlayAndRecord && category != kCategoryPlayback) {
        NSError::report(error, NSError::make(kErrorDomain, 1, "unknown audio category"));
        return false;
    }
    category_ = category;
    return true;
}

bool AudioSession::setActive(bool active, Ref<NSError>* error) {
    // The flag fails one activation and clears itself, so the next attempt goes through;
    // deactivating does not use it up.
    if (active && failNextActivation_) {
        failNextActivation_ = false;
        NSError::report(error, NSError::make(kErrorDomain, 2, "the audio device is busy"));
        return false;
    }
    active_ = active;
    return true;
}

void AudioSession::beginInterruption() {
    NSNotificationCenter::defaultCenter().post(kInterruptionBeganNotification);
}

void AudioSession::endInterruption() {
    NSNotificationCenter::defaultCenter().post(kInterruptionEndedNotification);
}

void AudioSession::requestRecordPermission(PermissionAnswer answer) {
    if (!answer) return;
    // An undecided permission is granted on the spot, unless requests are being held; then the
    // answer waits for answerPermissionRequests().
    if (permission_ == RecordPermission::Undetermined) {
        if (holdsPermissionRequests_) {
            pendingPermissionAnswers_.push_back(std::move(answer));
            return;
        }
        permission_ = RecordPermission::Granted;
    }
    // Fixed now and captured by value, so a later change of permission does not alter an answer
    // already queued.
    const bool granted = permission_ == RecordPermission::Granted;
    DispatchQueue::main()->async([answer = std::move(answer), granted] { answer(granted); });
}

void AudioSession::answerPermissionRequests(bool granted) {
    permission_ = granted ? RecordPermission::Granted : RecordPermission::Denied;
    // The waiting list is taken over before the answers are queued, so each is delivered once, in
    // the order the requests came.
    auto pending = std::move(pendingPermissionAnswers_);
    pendingPermissionAnswers_.clear();
    for (auto& answer : pending) {
        DispatchQueue::main()->async([answer = std::move(answer), granted] { answer(granted); });
    }
}

// Assigns over the existing object, so references obtained from shared() remain valid while the
// state returns to its defaults.
void AudioSession::resetForTesting() {
    *this = AudioSession();
}
