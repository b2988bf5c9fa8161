/*
 * Playback is worked out from the run loop's clock: position_ holds the place while stopped, and
 * startedAt_ gives the time since while playing. play() posts a task for the remaining time, and
 * halt() is the one way out of playing, keeping the process-wide count in step.
 */
#include "device/audio/AVAudioPlayer.h"

#include <algorithm>
#include <atomic>

#include "storage/NSError.h"

namespace {
std::atomic<int> gPlayingAudioPlayers{0};
}  // namespace

Ref<AVAudioPlayer> AVAudioPlayer::playerWithData(const Bytes& data, Ref<NSError>* error) {
    std::string problem;
    auto info = WavAudio::parse(data, &problem);
    if (!info) {
        if (error) *error = New<NSError>(kAVAudioPlayerErrorDomain, 1954115647, problem);
        return nullptr;
    }
    return New<AVAudioPlayer>(*info);
}

AVAudioPlayer::~AVAudioPlayer() { halt(); }

double AVAudioPlayer::currentTime() const {
    if (!playing_) return position_;
    // With position 2, started at 10 and now 13, this gives 5; the cap holds when the end task
    // runs late.
    return std::min(info_.duration, position_ + RunLoop::main().now() - startedAt_);
}

bool AVAudioPlayer::play() {
    if (playing_) return true;
    if (position_ >= info_.duration) position_ = 0;
    playing_ = true;
    ++gPlayingAudioPlayers;
    startedAt_ = RunLoop::main().now();
    // Weak, so the pending task does not keep the player alive.
    Weak<AVAudioPlayer> weak = weakSelf<AVAudioPlayer>();
    endTask_ = RunLoop::main().postAfter(info_.duration - position_, [weak] {
        if (auto self = weak.lock()) self->finished();
    });
    return true;
}

void AVAudioPlayer::halt() {
    if (!playing_) return;
    // Must come before playing_ is cleared, or currentTime() would return the old position.
    position_ = currentTime();
    playing_ = false;
    --gPlayingAudioPlayers;
    if (endTask_) RunLoop::main().cancel(endTask_);
    endTask_ = 0;
}

void AVAudioPlayer::pause() { halt(); }

void AVAudioPlayer::stop() {
    halt();
    position_ = 0;
}

void AVAudioPlayer::finished() {
    // This task is already running, so halt() must not cancel it.
    endTask_ = 0;
    halt();
    position_ = 0;
    auto self = selfRef<AVAudioPlayer>();  // the delegate may drop its player
    if (auto delegate = delegate_.lock()) delegate->audioPlayerDidFinishPlaying(*self, true);
}

int AVAudioPlayer::playingCount() { return gPlayingAudioPlayers.load(); }
