#pragma once
// The one recorder and player of chat voice messages. It records 8 kHz mono
// 16-bit PCM into a temporary CAF file ("AudioRecord" in tmp), reports the
// level every 0.1 s, and at the end converts the recording to AMR-NB
// ("AudioConvert") for its delegate; it plays WAV files. Starting either a
// recording or a playback first stops both. One delegate at a time, held
// weakly; `validator` names the clip last asked to play, so bubbles can
// recognise their own playback after reuse.
#include <optional>
#include <string>

#include "core/NSObject.h"

class AudioManagerDelegate;
class AudioPlayer;
class AudioRecorder;
class NSTimer;

class AudioManager : public NSObject {
public:
    static constexpr const char* kTooShortDomain = "录音时间过短";
    static constexpr long kTooShortCode = 200;
    static constexpr const char* kRecordFolder = "AudioRecord";
    static constexpr double kMeterInterval = 0.1;

    static Ref<AudioManager> shared();
    static void resetForTesting();
    // A new temporary recording path; makes the folder.
    static std::string tmpFile();
    // The level for an average power in dB: 0 below -80, 1 from 0.
    static double levelForPower(float decibels);

    void record();
    void stopRecord() { stopRecord(true); }
    void stopRecord(bool successfully);
    void startUpdateMeter();
    void stopUpdateMeter();
    void updateMeter();

    void play(const std::string& path, const std::optional<std::string>& validator);
    void stopPlay() { stopPlay(false); }
    void stopPlay(bool successfully);
    void stopAll();

    bool isPlaying() const { return isPlaying_; }
    bool isRecording() const { return isRecording_; }
    const Ref<AudioPlayer>& audioPlayer() const { return audioPlayer_; }
    const Ref<AudioRecorder>& audioRecorder() const { return audioRecorder_; }
    double minRecordDuration() const { return minRecordDuration_; }
    void setMinRecordDuration(double seconds) { minRecordDuration_ = seconds; }
    double maxRecordDuration() const { return maxRecordDuration_; }
    void setMaxRecordDuration(double seconds) { maxRecordDuration_ = seconds; }
    std::shared_ptr<AudioManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AudioManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::optional<std::string>& validator() const { return validator_; }
    void setValidator(std::optional<std::string> validator) { validator_ = std::move(validator); }
    const std::optional<std::string>& currentTmpFile() const { return tmpFile_; }

    ~AudioManager() override;

protected:
    void didInit() override;

private:
    void permissionAnswered(const Ref<AudioRecorder>& recorder, bool granted);
    void recorderFinishedByItself();
    void interruptionBegan();

    bool isPlaying_ = false;
    bool isRecording_ = false;
    Ref<AudioPlayer> audioPlayer_;
    Ref<AudioRecorder> audioRecorder_;
    double minRecordDuration_ = 1.0;
    double maxRecordDuration_ = 60.0;
    std::weak_ptr<AudioManagerDelegate> delegate_;
    std::optional<std::string> validator_;
    std::optional<std::string> tmpFile_;
    Ref<NSTimer> meterTimer_;
    // The length of a recording that stopped by itself at the limit.
    std::optional<double> finishedLength_;
};
