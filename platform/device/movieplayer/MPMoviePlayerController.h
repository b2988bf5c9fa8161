#pragma once
// The movie player, as a stand-in: it plays nothing, but keeps the player's
// settings and playback state, and ends playback with a reason the way the
// device would (the end of the stream, an error, the person's "Done"),
// posting MPMoviePlayerPlaybackDidFinishNotification with the reason under
// MPMoviePlayerPlaybackDidFinishReasonUserInfoKey. Main thread.
#include <string>

#include "core/NSObject.h"

class UIView;

inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";
// Posted by any player (web pages' videos too) around its full-screen mode.
inline constexpr const char* MPMoviePlayerWillEnterFullscreenNotification = "MPMoviePlayerWillEnterFullscreenNotification";
inline constexpr const char* MPMoviePlayerWillExitFullscreenNotification = "MPMoviePlayerWillExitFullscreenNotification";

enum class MPMovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };
enum class MPMoviePlaybackState { Stopped = 0, Playing = 1, Paused = 2 };
enum class MPMovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2 };
enum class MPMovieRepeatMode { None = 0, One = 1 };

class MPMoviePlayerController : public NSObject {
public:
    explicit MPMoviePlayerController(std::string contentURL);

    const std::string& contentURL() const { return contentURL_; }
    // A black view, made on first access; the controls are not drawn.
    const Ref<UIView>& view();

    MPMovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MPMovieControlStyle style) { controlStyle_ = style; }
    MPMovieRepeatMode repeatMode() const { return repeatMode_; }
    void setRepeatMode(MPMovieRepeatMode mode) { repeatMode_ = mode; }
    bool shouldAutoplay() const { return shouldAutoplay_; }
    void setShouldAutoplay(bool on) { shouldAutoplay_ = on; }
    bool allowsAirPlay() const { return allowsAirPlay_; }
    void setAllowsAirPlay(bool on) { allowsAirPlay_ = on; }

    MPMoviePlaybackState playbackState() const { return playbackState_; }
    bool isPreparedToPlay() const { return preparedToPlay_; }
    // Prepares once; a player that should play by itself starts playing.
    void prepareToPlay();
    void play();
    // Nothing unless playing.
    void pause();
    // Back to the start, stopped; no notification, as on the device.
    void stop();

    // Playback ends for a reason: stopped, and the notification is posted.
    // With repeat mode One the end of the stream starts it over instead.
    void finishPlayback(MPMovieFinishReason reason);

private:
    std::string contentURL_;
    Ref<UIView> view_;
    MPMovieControlStyle controlStyle_ = MPMovieControlStyle::Embedded;
    MPMovieRepeatMode repeatMode_ = MPMovieRepeatMode::None;
    bool shouldAutoplay_ = true;
    bool allowsAirPlay_ = false;
    bool preparedToPlay_ = false;
    MPMoviePlaybackState playbackState_ = MPMoviePlaybackState::Stopped;
};
