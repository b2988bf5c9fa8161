#pragma once
// The voice panel of the thread editor in its least form: the recorder and
// its faces are not built yet, so it holds no clip. The editor and the
// toolbar already call what they need of it.
#include <functional>
#include <string>

#include "base/OVView.h"

class OVPostRecordVoiceView : public OVView {
public:
    explicit OVPostRecordVoiceView(const CGRect& frame = CGRect());

    // The accepted clip's WAV file; empty when there is none.
    const std::string& recordPath() const { return recordPath_; }
    double recordLong() const { return recordLong_; }
    // A clip is held and its file still exists.
    bool hasVoice() const;
    void setRecordPathChanged(std::function<void()> block) { recordPathChanged_ = std::move(block); }

    void stopRecordVoice() {}
    void stopPlayVoice() {}
    void manualDealPalyRelease() {}

protected:
    void didInit() override;

private:
    std::string recordPath_;
    double recordLong_ = 0;
    std::function<void()> recordPathChanged_;
};
