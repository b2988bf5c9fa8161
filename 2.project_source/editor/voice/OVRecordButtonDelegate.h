/*
 * Callbacks with empty default bodies, so an owner overrides just those it needs; each receives
 * the button itself, and the end and tick callbacks also carry a time, the end one a path too.
 */
#pragma once
// What the press-to-record button tells its owner; every method is optional.
#include <string>

class OVRecordButton;

class OVRecordButtonDelegate {
public:
    virtual ~OVRecordButtonDelegate() = default;
    virtual void beginRecord(OVRecordButton& button) {}
    virtual void endRecord(OVRecordButton& button, const std::string& resourcePath, double recordTime) {}
    virtual void cancelRecord(OVRecordButton& button) {}
    virtual void prepareForCancelRecord(OVRecordButton& button) {}
    virtual void recordButton(OVRecordButton& button, double recordTime) {}
    virtual void reverseRecord(OVRecordButton& button) {}
    virtual void tooShortRecord(OVRecordButton& button) {}
};
