#pragma once
// Turns the keyboard manager and its automatic toolbar on while an editing
// screen shows (call turnOn from viewWillAppear) and puts back what was
// there before (restore from viewWillDisappear).
class KeyboardManagerSwitch {
public:
    void turnOn();
    void restore();

private:
    bool wasEnabled_ = false;
    bool wasAutoToolbarEnabled_ = false;
    bool on_ = false;
};
