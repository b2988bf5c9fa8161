#pragma once
// The shared post-voice recorder: one clip at a time, 8000 Hz mono 16-bit
// WAV in the temporary folder "AudioTmp", at least 1 s and at most 120 s.
//
// A recording that reaches the maximum stops by itself and is kept for the
// next stopRecordWithCompletion (which then hands it over as a finished
// clip); readyToDeliver() tells the owner that it is waiting. A clip that
// is too short, cancelled or superseded has its file removed, so no stray
// file stays behind.
#include <functional>
#include <optional>
#include <string>

#include "core/NSObject.h"

class AudioRecorder;
class NSError;

class OVAudioRecorder : public NSObject {
public:
    static constexpr const char* kErrorDomain = "OVAudioRecorderErrorDomain";
    enum ErrorCode { kNoMicrophone = 0, kNotAllowed = 1, kAlreadyRecording = 2, kFileNotCreated = 3, kConverting = 4 };
    static constexpr double kMinRecordTime = 1.0;
    static constexpr double kMaxRecordTime = 120.0;
    static constexpr const char* kFolderName = "AudioTmp";

    // (success, length in seconds or none, file path or empty)
    using StopCompletion = std::function<void(bool success, std::optional<double> length, const std::string& path)>;

    static Ref<OVAudioRecorder> sharedInstance();
    static void resetForTesting();
    // The folder of the clips (made when missing).
    static std::string recordFolder();

    bool recordWithError(Ref<NSError>* error = nullptr);
    bool isRecording() const;
    double currentTime() const;
    // Ends the running recording and keeps its clip for stopRecordWithCompletion.
    void stop();
    // A clip that ended by itself at the maximum and is not handed over yet.
    bool readyToDeliver() const { return pendingLength_.has_value(); }
    // Calls the completion before returning (see the class comment).
    void stopRecordWithCompletion(const StopCompletion& completion);
    void deleteRecordWithCompletion(const std::function<void(bool deleted)>& completion);

private:
    void finishedByItself();

    Ref<AudioRecorder> recorder_;
    bool everStarted_ = false;
    std::optional<double> pendingLength_;
    double lengthAtStop_ = 0;
};
