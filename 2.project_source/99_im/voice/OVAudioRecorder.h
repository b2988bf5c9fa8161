#pragma once
// The shared post-voice recorder: one clip at a time, 8000 Hz mono 16-bit
// WAV in the temporary folder "AudioTmp", at least minimumDuration (1 s) and
// at most maximumDuration (120 s). On request it converts the clip to AMR-NB
// while it grows (a live conversion with a switch of its own) and hands the
// AMR file to a block when the recording has ended.
//
// While the microphone permission is undecided the recorder waits for the
// person's answer and starts only on a yes. A recording that reaches the
// maximum stops by itself and is kept for the next stopRecordWithCompletion
// (which then hands it over as a finished clip); readyToDeliver() tells the
// owner that it is waiting. A clip that is too short, cancelled or
// superseded has its file removed, so no stray file stays behind.
#include <functional>
#include <optional>
#include <string>

#include "99_im/voice/AudioFileConverter.h"
#include "core/NSObject.h"

class AudioRecorder;
class NSError;
class OVAudioRecorderDelegate;

class OVAudioRecorder : public NSObject {
public:
    static constexpr const char* kErrorDomain = "com.wq.OVAudioRecordErrorDomain";
    enum ErrorCode {
        kNoMicrophone = 0,
        kNotAllowed = 1,
        kAlreadyRecording = 2,
        kFileNotCreated = 3,
        kConverting = 4,
        kTooShort = 5,
    };
    static constexpr const char* kFolderName = "AudioTmp";

    // (success, length in seconds or none, file path or empty)
    using StopCompletion = std::function<void(bool success, std::optional<double> length, const std::string& path)>;
    // The AMR file, or none with the converter's error.
    using ConversionComplete = std::function<void(const std::optional<std::string>& amrPath, const Ref<NSError>& error)>;

    static Ref<OVAudioRecorder> sharedInstance();
    static void resetForTesting();
    // The folder of the clips (made when missing).
    static std::string recordFolder();
    static Ref<NSError> errorWithCode(ErrorCode code);

    ~OVAudioRecorder() override;

    bool recordWithError(Ref<NSError>* error = nullptr) { return recordWithError(error, nullptr); }
    bool recordWithError(Ref<NSError>* error, ConversionComplete conversionComplete);
    bool isRecording() const;
    // Holds the recording (its time stands still); resume() records on into
    // the same clip. stop() and the completions treat a held clip as running.
    void pause();
    bool resume(Ref<NSError>* error = nullptr);
    bool isPaused() const;
    bool isWaitingForPermission() const { return waitingForPermission_; }
    bool isConverting() const { return isConverting_; }
    double currentTime() const;
    // Average power of the last 50 ms in dB.
    double averagePower() const;
    // Ends the running recording and keeps its clip for stopRecordWithCompletion.
    void stop();
    // A clip that ended by itself at the maximum and is not handed over yet.
    bool readyToDeliver() const { return pendingLength_.has_value(); }
    // Calls the completion before returning (see the class comment).
    void stopRecordWithCompletion(const StopCompletion& completion);
    void deleteRecordWithCompletion(const std::function<void(bool deleted)>& completion);
    // Stops and removes the clip.
    void cancel();

    double minimumDuration() const { return minimumDuration_; }
    // Values below 1 s are ignored.
    void setMinimumDuration(double seconds);
    double maximumDuration() const { return maximumDuration_; }
    // Values below the minimum are ignored.
    void setMaximumDuration(double seconds);
    const std::string& latestFilePath() const { return latestFilePath_; }
    std::shared_ptr<OVAudioRecorderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<OVAudioRecorderDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    void didInit() override;

private:
    bool startRecorder(Ref<NSError>* error, ConversionComplete conversionComplete);
    void permissionAnswered(bool granted);
    void finishedByItself();
    // Recording or paused: a clip that stop() still has to end.
    bool clipInProgress() const;
    void startLiveConversion(ConversionComplete conversionComplete);

    Ref<AudioRecorder> recorder_;
    bool everStarted_ = false;
    bool waitingForPermission_ = false;
    ConversionComplete waitingConversion_;
    std::optional<double> pendingLength_;
    double lengthAtStop_ = 0;
    double minimumDuration_ = 1.0;
    double maximumDuration_ = 120.0;
    bool isConverting_ = false;
    AudioFileConverter::LiveSwitch liveSwitch_;
    std::string latestFilePath_;
    std::weak_ptr<OVAudioRecorderDelegate> delegate_;
};
