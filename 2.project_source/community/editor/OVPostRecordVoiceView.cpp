/*
 * Paints the panel and tells whether a recorded clip can be used.
 */
#include "community/editor/OVPostRecordVoiceView.h"

#include <filesystem>

#include "6_util/UIColor+HexString.h"

OVPostRecordVoiceView::OVPostRecordVoiceView(const CGRect& frame) : OVView(frame) {}

void OVPostRecordVoiceView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
}

bool OVPostRecordVoiceView::hasVoice() const {
    std::error_code error;
    // The error code overload returns false on a failed lookup instead of throwing.
    return !recordPath_.empty() && std::filesystem::exists(recordPath_, error);
}
