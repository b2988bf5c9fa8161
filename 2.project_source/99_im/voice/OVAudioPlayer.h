#pragma once
// The shared post-voice player: one loaded clip (WAV or AMR-NB), played
// through the device's audio player; its delegate is held weakly.
#include <string>

#include "core/NSObject.h"

class AudioPlayer;
class NSError;
class OVAudioPlayerDelegate;

class OVAudioPlayer : public NSObject {
public:
    static constexpr const char* kErrorDomain = "OVAudioPlayerErrorDomain";

    static Ref<OVAudioPlayer> sharedInstance();
    static void resetForTesting();

    // Stops what plays, readies the session for playback (to the speaker
    // unless a headset is plugged in; never taking that override back) and
    // loads the file.
    bool setURL(const std::string& path, Ref<NSError>* error = nullptr);
    bool play();
    // setURL, then play when it loaded.
    bool playAudioWithURL(const std::string& path, Ref<NSError>* error = nullptr);
    // Play-and-record, then the loudspeaker (non-zero) or the default route
    // (0); the only way the override is removed.
    bool switchToOutputType(int type, Ref<NSError>* error = nullptr);
    // Starts at the device clock's `time` (AudioPlayer::deviceCurrentTime).
    bool playAtTime(double time);
    void pause();
    void stop();
    bool isPlaying() const;
    double duration() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    const std::string& url() const { return url_; }

    Ref<OVAudioPlayerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    Ref<AudioPlayer> player_;
    std::string url_;
    Weak<OVAudioPlayerDelegate> delegate_;
};
