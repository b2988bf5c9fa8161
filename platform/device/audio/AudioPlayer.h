#pragma once
// The stand-in player: loads a WAV or AMR-NB file (decoded in full, so a
// broken file fails to load), and "plays" it on the run loop's clock: the
// position moves with the clock and the finish callback runs when the clip
// has played to its end. An interruption of the session stops playback.
#include <functional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/RunLoop.h"
#include "device/audio/WavFile.h"

class NSError;

class AudioPlayer : public NSObject {
public:
    static constexpr const char* kErrorDomain = "AudioPlayerErrorDomain";

    // Null with an error when the file is missing or is neither format.
    static Ref<AudioPlayer> withContentsOfFile(const std::string& path, Ref<NSError>* error = nullptr);
    // The same for a clip already in memory (WAV or AMR-NB).
    static Ref<AudioPlayer> withData(const Bytes& bytes, Ref<NSError>* error = nullptr);

    explicit AudioPlayer(PcmAudio audio);
    ~AudioPlayer() override;

    // Plays from the current position (the start after a stop or the end).
    bool play();
    // Starts playing when the device clock reaches `time` (deviceCurrentTime
    // and later); a time already past plays at once. False as play().
    bool playAtTime(double time);
    // Holds the position; play() continues from it.
    void pause();
    // Stops and rewinds to the start.
    void stop();
    // Moves the position, clamped to the clip; a playing clip plays on from there.
    void setCurrentTime(double seconds);
    // The clock playAtTime counts on: the run loop's.
    static double deviceCurrentTime() { return RunLoop::main().now(); }
    bool isPlaying() const { return playing_; }
    double duration() const { return audio_.duration(); }
    double currentTime() const;
    const PcmAudio& audio() const { return audio_; }

    std::function<void(bool success)> didFinishPlaying;
    std::function<void()> beginInterruption;
    std::function<void()> endInterruption;

protected:
    void didInit() override;

private:
    void finished();
    void cancelTasks();
    void scheduleEnd();

    PcmAudio audio_;
    bool playing_ = false;
    double startedAt_ = 0;
    double offset_ = 0;
    RunLoop::TaskId endTask_ = 0;
    RunLoop::TaskId startTask_ = 0;
};
