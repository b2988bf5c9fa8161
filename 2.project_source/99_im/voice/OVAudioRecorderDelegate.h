#pragma once
// Listener of the shared post-voice recorder; every method is optional.
#include <optional>
#include <string>

#include "core/NSObject.h"

class NSError;
class OVAudioRecorder;

class OVAudioRecorderDelegate {
public:
    virtual ~OVAudioRecorderDelegate() = default;
    virtual void audioRecorderDidBeginRecord(OVAudioRecorder& recorder) {}
    // The file when the recorder finished writing it; the error (too short,
    // permission refused) or null.
    virtual void audioRecorderDidFinishRecording(OVAudioRecorder& recorder, const std::optional<std::string>& file,
                                                 const Ref<NSError>& error) {}
    virtual void audioRecorderDidBeginInterruption(OVAudioRecorder& recorder) {}
    virtual void audioRecorderDidEndInterruption(OVAudioRecorder& recorder) {}
};
