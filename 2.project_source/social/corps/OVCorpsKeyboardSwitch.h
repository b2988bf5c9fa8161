#pragma once
// Switches the app's keyboard manager (and its automatic toolbar) on while a
// team form shows, and back to what it was when the form goes.
class OVCorpsKeyboardSwitch {
public:
    void turnOn();
    void restore();

private:
    bool wasEnabled_ = false;
    bool wasAutoToolbarEnabled_ = false;
    bool on_ = false;
};
