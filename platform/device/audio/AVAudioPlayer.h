#pragma once
// The device's audio player, as a stand-in: it really reads the WAV clip it
// is given (a broken file gives no player and an error), and keeps its play
// state, position and end on the main run loop's clock. Nothing is heard.
#include <cstdint>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/RunLoop.h"
#include "device/audio/WavAudio.h"

class AVAudioPlayer;
class NSError;

inline constexpr const char* kAVAudioPlayerErrorDomain = "AVAudioPlayerErrorDomain";

class AVAudioPlayerDelegate {
public:
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AVAudioPlayer& /*player*/, bool /*successfully*/) {}
};

class AVAudioPlayer : public NSObject {
public:
    // Null (and `error` set when given) for bytes that are not a PCM WAV clip.
    static Ref<AVAudioPlayer> playerWithData(const Bytes& data, Ref<NSError>* error = nullptr);
    explicit AVAudioPlayer(WavInfo info) : info_(info) {}
    ~AVAudioPlayer() override;

    double duration() const { return info_.duration; }
    const WavInfo& format() const { return info_; }
    double currentTime() const;
    bool isPlaying() const { return playing_; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    Ref<AVAudioPlayerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<AVAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

    // From the current position; the delegate hears of the end.
    bool play();
    // Keeps the position.
    void pause();
    // Back to the start, without a delegate call.
    void stop();

    // How many players are playing now, in the whole process (tests).
    static int playingCount();

private:
    void finished();
    void halt();

    WavInfo info_;
    Weak<AVAudioPlayerDelegate> delegate_;
    float volume_ = 1;
    bool playing_ = false;
    double position_ = 0;
    double startedAt_ = 0;
    RunLoop::TaskId endTask_ = 0;
};
