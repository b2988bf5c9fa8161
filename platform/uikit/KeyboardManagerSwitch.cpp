/*
 * Saves the shared manager's two switches before forcing them on, and later writes them back;
 * restore without a preceding turnOn changes nothing.
 */
#include "uikit/KeyboardManagerSwitch.h"

#include "uikit/KeyboardManager.h"

void KeyboardManagerSwitch::turnOn() {
    auto keyboard = KeyboardManager::sharedManager();
    wasEnabled_ = keyboard->isEnabled();
    wasAutoToolbarEnabled_ = keyboard->isEnableAutoToolbar();
    keyboard->setEnable(true);
    keyboard->setEnableAutoToolbar(true);
    on_ = true;
}

void KeyboardManagerSwitch::restore() {
    if (!on_) return;
    auto keyboard = KeyboardManager::sharedManager();
    keyboard->setEnable(wasEnabled_);
    keyboard->setEnableAutoToolbar(wasAutoToolbarEnabled_);
    // Keeps a second restore from overwriting later changes.
    on_ = false;
}
