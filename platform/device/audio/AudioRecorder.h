#pragma once
// The stand-in recorder: takes samples from the session's microphone source
// as the run loop's clock moves (so a virtual clock records in no real time)
// and writes them as 8000 Hz mono 16-bit PCM while it records (every 0.1 s
// of the clock), so a converter can read the file as it grows; the header's
// sizes are filled in when it stops. A path ending in ".caf" gets a CAF file
// (chunks "desc", "free", "data"), any other a WAV file.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/RunLoop.h"

class AudioSource;
class NSError;

class AudioRecorder : public NSObject {
public:
    static constexpr const char* kErrorDomain = "AudioRecorderErrorDomain";
    enum ErrorCode { kNoInput = 0, kNotAllowed = 1, kFileNotCreated = 3 };
    // Decibels of full scale that meters report for silence.
    static constexpr float kSilencePower = -160;

    explicit AudioRecorder(std::string path);
    ~AudioRecorder() override;

    const std::string& path() const { return path_; }
    // Creates the (empty) file; false with kFileNotCreated when it cannot.
    bool prepareToRecord(Ref<NSError>* error = nullptr);
    // Starts, or continues a paused recording in the same file. Fails without
    // a microphone or with permission denied.
    bool record(Ref<NSError>* error = nullptr);
    // Holds a running recording: the file stays open, the time stands still
    // and record() continues where it stopped; nothing when not recording.
    void pause();
    bool isPaused() const { return paused_; }
    // As record(), stopping by itself after `seconds` of recording (paused
    // time does not count).
    bool recordForDuration(double seconds, Ref<NSError>* error = nullptr);
    // Writes the file and reports through didFinishRecording; nothing when idle.
    void stop();
    bool isRecording() const { return recording_; }
    // Seconds recorded so far (run-loop clock, paused time left out); 0 once stopped.
    double currentTime() const;
    // Removes the file; stops first when recording. False when nothing to remove.
    bool deleteRecording();

    void setMeteringEnabled(bool enabled) { metering_ = enabled; }
    bool isMeteringEnabled() const { return metering_; }
    void updateMeters();
    float averagePower() const { return averagePower_; }
    float peakPower() const { return peakPower_; }

    // Runs after stop() (also the timed one) with whether the file was written.
    std::function<void(bool success)> didFinishRecording;

private:
    void pullSamples();
    bool openFile(Ref<NSError>* error);
    void appendPulled();
    void closeFile();
    void scheduleFlush();
    void scheduleLimit();
    void cancelTimers();
    double recordedSeconds() const;

    std::string path_;
    std::unique_ptr<AudioSource> source_;
    std::vector<std::int16_t> samples_;
    bool recording_ = false;
    bool paused_ = false;
    double limit_ = 0;  // seconds of recording after which it stops; 0 for none
    bool metering_ = false;
    double startedAt_ = 0;
    std::uint64_t pulled_ = 0;
    float averagePower_ = kSilencePower;
    float peakPower_ = kSilencePower;
    RunLoop::TaskId limitTask_ = 0;
    RunLoop::TaskId flushTask_ = 0;
    std::FILE* file_ = nullptr;
    std::size_t written_ = 0;
};
