/*
 * Keeps the playback state of a player that renders nothing. Preparing and playing share one flag,
 * and only finishPlayback announces an end; stopping is silent.
 */
#include "device/movieplayer/MPMoviePlayerController.h"

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "uikit/UIColor.h"
#include "uikit/UIView.h"

MPMoviePlayerController::MPMoviePlayerController(std::string contentURL) : contentURL_(std::move(contentURL)) {}

const Ref<UIView>& MPMoviePlayerController::view() {
    if (!view_) {
        view_ = New<UIView>();
        view_->setBackgroundColor(UIColor::blackColor());
    }
    return view_;
}

void MPMoviePlayerController::prepareToPlay() {
    // A second call does nothing, so it cannot restart a player that was paused or stopped since.
    if (preparedToPlay_) return;
    preparedToPlay_ = true;
    if (shouldAutoplay_) playbackState_ = MPMoviePlaybackState::Playing;
}

void MPMoviePlayerController::play() {
    // Counts as preparing, so a later prepareToPlay does not autoplay over a pause.
    preparedToPlay_ = true;
    playbackState_ = MPMoviePlaybackState::Playing;
}

void MPMoviePlayerController::pause() {
    if (playbackState_ == MPMoviePlaybackState::Playing) playbackState_ = MPMoviePlaybackState::Paused;
}

void MPMoviePlayerController::stop() { playbackState_ = MPMoviePlaybackState::Stopped; }

void MPMoviePlayerController::finishPlayback(MPMovieFinishReason reason) {
    // Only the natural end repeats; an error or the person's exit stops playback even in mode One.
    if (reason == MPMovieFinishReason::PlaybackEnded && repeatMode_ == MPMovieRepeatMode::One) {
        playbackState_ = MPMoviePlaybackState::Playing;
        return;
    }
    // Set before posting, so observers read Stopped and a play() they call is not overwritten.
    playbackState_ = MPMoviePlaybackState::Stopped;
    // The observers may drop the last other reference to this player.
    auto keepAlive = selfRef<MPMoviePlayerController>();
    NSNotificationCenter::defaultCenter().post(
        MPMoviePlayerPlaybackDidFinishNotification, keepAlive,
        Value{{MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(reason)}});
}
