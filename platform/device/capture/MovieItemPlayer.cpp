/*
 * Playback is computed, not ticked: offset_ holds the position at the last play, pause or seek,
 * and startedAt_ the clock when playing began. One run loop task, kept in endTask_, marks the end.
 */
#include "device/capture/MovieItemPlayer.h"

#include <algorithm>

#include "core/NSNotificationCenter.h"
#include "device/capture/MoviePlayerItem.h"

MovieItemPlayer::MovieItemPlayer(Ref<MoviePlayerItem> item) : item_(std::move(item)) {}

MovieItemPlayer::~MovieItemPlayer() {
    if (endTask_) RunLoop::main().cancel(endTask_);
}

double MovieItemPlayer::currentTime() const {
    const double duration = item_ ? item_->duration() : 0;
    if (!playing_) return offset_;
    // With offset_ 2, a start at 10 and the clock at 13 the position is 5; an item 4 seconds long
    // caps it at 4.
    return std::min(duration, offset_ + RunLoop::main().now() - startedAt_);
}

void MovieItemPlayer::play() {
    if (playing_ || !item_ || !item_->isPlayable()) return;
    if (offset_ >= item_->duration()) offset_ = 0;
    playing_ = true;
    startedAt_ = RunLoop::main().now();
    scheduleEnd();
}

void MovieItemPlayer::pause() {
    if (!playing_) return;
    // Must come before playing_ is cleared, as currentTime() would then return the old offset_.
    offset_ = currentTime();
    playing_ = false;
    if (endTask_) RunLoop::main().cancel(endTask_);
    endTask_ = 0;
}

void MovieItemPlayer::seekToTime(double seconds) {
    const bool wasPlaying = playing_;
    // Pausing first cancels the end task timed for the old position; it also writes offset_, so
    // the new position has to be set afterwards.
    pause();
    offset_ = std::clamp(seconds, 0.0, item_ ? item_->duration() : 0.0);
    if (wasPlaying) play();
}

void MovieItemPlayer::scheduleEnd() {
    if (endTask_) RunLoop::main().cancel(endTask_);
    Weak<MovieItemPlayer> weak = weakSelf<MovieItemPlayer>();
    endTask_ = RunLoop::main().postAfter(item_->duration() - offset_, [weak] {
        if (auto self = weak.lock()) self->reachedEnd();
    });
}

void MovieItemPlayer::reachedEnd() {
    endTask_ = 0;
    offset_ = item_->duration();
    // The state is settled before the post, so an observer that calls play() starts again from 0.
    playing_ = false;
    auto item = item_;
    NSNotificationCenter::defaultCenter().post(MoviePlayerItem::kDidPlayToEndTimeNotification, item);
}
