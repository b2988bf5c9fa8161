#pragma once
// The device's one audio session: the microphone (present or not, the
// user's permission, what it hears), the category and activation, the
// headset, and interruptions such as an incoming call. Tests and the
// simulator set these; the recorder and the player read them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NSObject.h"

class AudioSource;
class NSError;

class AudioSession {
public:
    enum class RecordPermission { Undetermined, Denied, Granted };
    using SourceFactory = std::function<std::unique_ptr<AudioSource>()>;

    static constexpr const char* kErrorDomain = "AudioSessionErrorDomain";
    static constexpr const char* kCategoryPlayAndRecord = "PlayAndRecord";
    static constexpr const char* kCategoryPlayback = "Playback";
    // Posted on the default centre without an object.
    static constexpr const char* kInterruptionBeganNotification = "AudioSessionInterruptionBegan";
    static constexpr const char* kInterruptionEndedNotification = "AudioSessionInterruptionEnded";

    static AudioSession& shared();

    bool inputAvailable() const { return inputAvailable_; }
    void setInputAvailable(bool available) { inputAvailable_ = available; }
    // Undetermined counts as granted when recording: the person would be asked.
    RecordPermission recordPermission() const { return permission_; }
    void setRecordPermission(RecordPermission permission) { permission_ = permission; }
    // The permission request: the answer comes on the main queue, for a
    // decided permission at once. An undetermined one asks the person, who
    // agrees unless the answer is held (tests, the simulator): then it waits
    // for answerPermissionRequests, which also decides the permission.
    using PermissionAnswer = std::function<void(bool granted)>;
    void requestRecordPermission(PermissionAnswer answer);
    void setHoldsPermissionRequests(bool hold) { holdsPermissionRequests_ = hold; }
    void answerPermissionRequests(bool granted);
    std::size_t pendingPermissionRequests() const { return pendingPermissionAnswers_.size(); }
    // A new source for every recording; a 440 Hz tone by default.
    void setInputSourceFactory(SourceFactory factory) { sourceFactory_ = std::move(factory); }
    std::unique_ptr<AudioSource> makeInputSource() const;
    // Chooses a WAV file ("tone" or empty restores the tone); false when the
    // file cannot be read, and nothing changes.
    bool useInputFile(const std::string& pathOrTone);

    bool setCategory(const std::string& category, Ref<NSError>* error = nullptr);
    const std::string& category() const { return category_; }
    bool setActive(bool active, Ref<NSError>* error = nullptr);
    bool isActive() const { return active_; }
    // Makes the next setActive(true) fail (another app holds the device).
    void failNextActivation() { failNextActivation_ = true; }

    bool headphonesPlugged() const { return headphonesPlugged_; }
    void setHeadphonesPlugged(bool plugged) { headphonesPlugged_ = plugged; }
    bool outputToSpeaker() const { return outputToSpeaker_; }
    void overrideOutputToSpeaker(bool speaker) { outputToSpeaker_ = speaker; }

    void beginInterruption();
    void endInterruption();

    void resetForTesting();

private:
    AudioSession() = default;

    bool inputAvailable_ = true;
    RecordPermission permission_ = RecordPermission::Undetermined;
    bool holdsPermissionRequests_ = false;
    std::vector<PermissionAnswer> pendingPermissionAnswers_;
    SourceFactory sourceFactory_;
    std::string category_;
    bool active_ = false;
    bool failNextActivation_ = false;
    bool headphonesPlugged_ = false;
    bool outputToSpeaker_ = false;
};
