#pragma once
// Listener of the press-to-talk control; every method is optional.
#include <string>

#include "core/NSObject.h"

class AudioRecordView;
class NSError;

class AudioRecordViewDelegate {
public:
    virtual ~AudioRecordViewDelegate() = default;
    virtual void recordViewRecordStarted(AudioRecordView& view) {}
    // 0 while the finger is inside the control, 1 outside.
    virtual void recordViewTouchStateChanged(AudioRecordView& view, int touchState) {}
    virtual void recordViewVolume(AudioRecordView& view, double volume) {}
    virtual void recordViewRecordFinished(AudioRecordView& view, const std::string& file, double duration) {}
    virtual void recordViewRecordErr(AudioRecordView& view, const Ref<NSError>& error) {}
};
