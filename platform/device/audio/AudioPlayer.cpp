/*
 * Models playback as arithmetic on the main run loop's clock. Loading decodes the whole clip
 * before a player exists, so a player always has its samples. While playing, the position is
 * offset_ plus the time since startedAt_; otherwise it is offset_ alone. One task ends the clip
 * and another may start it later, and a task id of 0 means that none is pending. Session
 * notifications drive the interruption callbacks.
 */
#include "device/audio/AudioPlayer.h"

#include <algorithm>

#include "core/NSNotificationCenter.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/AudioSession.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

Ref<AudioPlayer> AudioPlayer::withContentsOfFile(const std::string& path, Ref<NSError>* error) {
    const auto bytes = NSFileManager::defaultManager().contentsAtPath(path);
    if (!bytes) {
        NSError::report(error, NSError::make(kErrorDomain, 1, "audio file not found"));
        return nullptr;
    }
    return withData(*bytes, error);
}

Ref<AudioPlayer> AudioPlayer::withData(const Bytes& bytes, Ref<NSError>* error) {
    std::string problem;
    // A first byte of 'R', as in "RIFF", selects the WAV reader; anything else goes to the AMR
    // decoder, whose magic check rejects foreign data.
    auto audio = bytes.size() >= 4 && bytes[0] == 'R' ? WavFile::decode(bytes, &problem)
                                                      : AmrCodec::decode(bytes, &problem);
    if (!audio) {
        NSError::report(error, NSError::make(kErrorDomain, 2, "audio file cannot be read: " + problem));
        return nullptr;
    }
    return New<AudioPlayer>(std::move(*audio));
}

AudioPlayer::AudioPlayer(PcmAudio audio) : audio_(std::move(audio)) {}

AudioPlayer::~AudioPlayer() {
    if (endTask_) RunLoop::main().cancel(endTask_);
    if (startTask_) RunLoop::main().cancel(startTask_);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void AudioPlayer::didInit() {
    NSObject::didInit();
    // The observers hold only a weak reference, so being registered does not keep the player
    // alive.
    Weak<AudioPlayer> weak = weakSelf<AudioPlayer>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, AudioSession::kInterruptionBeganNotification, [weak](const NSNotification&) {
        auto player = weak.lock();
        if (!player || !player->playing_) return;
        // Stopped before the callback runs, so the app already sees isPlaying() false and the
        // position at 0.
        player->stop();
        if (player->beginInterruption) player->beginInterruption();
    });
    center.addObserver(this, AudioSession::kInterruptionEndedNotification, [weak](const NSNotification&) {
        if (auto player = weak.lock(); player && player->endInterruption) player->endInterruption();
    });
}

bool AudioPlayer::play() {
    if (playing_) return true;
    if (duration() <= 0) return false;
    // A direct start replaces a delayed one, which could otherwise fire later and restart a clip
    // paused in the meantime.
    if (startTask_) {
        RunLoop::main().cancel(startTask_);
        startTask_ = 0;
    }
    // setCurrentTime() can leave the position at the very end; playing from there starts over.
    if (offset_ >= duration()) offset_ = 0;
    playing_ = true;
    scheduleEnd();
    return true;
}

bool AudioPlayer::playAtTime(double time) {
    if (playing_) return true;
    if (duration() <= 0) return false;
    const double delay = time - deviceCurrentTime();
    if (delay <= 0) return play();
    if (startTask_) RunLoop::main().cancel(startTask_);
    Weak<AudioPlayer> weak = weakSelf<AudioPlayer>();
    startTask_ = RunLoop::main().postAfter(delay, [weak] {
        if (auto player = weak.lock()) {
            // This task is already running, so its id is cleared before play() could try to cancel
            // it.
            player->startTask_ = 0;
            player->play();
        }
    });
    return true;
}

void AudioPlayer::scheduleEnd() {
    startedAt_ = RunLoop::main().now();
    Weak<AudioPlayer> weak = weakSelf<AudioPlayer>();
    // Only the rest of the clip is waited for: a 10 s clip at offset 4 ends after 6 s.
    endTask_ = RunLoop::main().postAfter(duration() - offset_, [weak] {
        if (auto player = weak.lock()) player->finished();
    });
}

void AudioPlayer::cancelTasks() {
    for (RunLoop::TaskId* task : {&endTask_, &startTask_}) {
        if (*task) RunLoop::main().cancel(*task);
        *task = 0;
    }
}

void AudioPlayer::pause() {
    // Must be read while playing_ is still true, or currentTime() would return the old offset.
    // With offset 4, started at 100 and the clock at 102.5, it holds 6.5.
    offset_ = currentTime();
    cancelTasks();
    playing_ = false;
}

void AudioPlayer::stop() {
    cancelTasks();
    playing_ = false;
    offset_ = 0;
}

void AudioPlayer::setCurrentTime(double seconds) {
    const double position = std::clamp(seconds, 0.0, duration());
    if (!playing_) {
        offset_ = position;
        return;
    }
    // The old end task was timed for the old position and would finish the clip at the wrong
    // moment.
    if (endTask_) RunLoop::main().cancel(endTask_);
    offset_ = position;
    scheduleEnd();
}

double AudioPlayer::currentTime() const {
    if (!playing_) return offset_;
    // The clock may pass the end before the end task runs, so the position is capped at the
    // duration.
    return std::min(duration(), offset_ + RunLoop::main().now() - startedAt_);
}

void AudioPlayer::finished() {
    endTask_ = 0;
    playing_ = false;
    offset_ = 0;
    if (didFinishPlaying) {
        // Keeps the player alive if the callback drops the last outside reference. The state is
        // already reset, so the callback may call play() again.
        auto keep = selfRef();
        didFinishPlaying(true);
    }
}
