#pragma once
// Listener of the chat voice recorder and player; every method is optional
// and gets the manager first.
#include <string>

#include "core/NSObject.h"

class AudioManager;
class NSError;

class AudioManagerDelegate {
public:
    virtual ~AudioManagerDelegate() = default;
    virtual void didAudioPlayStarted(AudioManager& manager) {}
    // true only when the clip played to its end.
    virtual void didAudioPlayStoped(AudioManager& manager, bool successfully) {}
    virtual void didAudioPlayErr(AudioManager& manager, const Ref<NSError>& error) {}
    virtual void didAudioRecordStarted(AudioManager& manager) {}
    // Level 0 to 1, every 0.1 s while recording.
    virtual void didAudioRecording(AudioManager& manager, double volume) {}
    virtual void didAudioRecordStoped(AudioManager& manager, const std::string& file, double duration,
                                      bool successfully) {}
    // Recording could not start, or was too short ("录音时间过短").
    virtual void didAudioRecordErr(AudioManager& manager, const Ref<NSError>& error) {}
};
