/*
 * Saves the shared keyboard manager's two settings before forcing both on, and writes them back
 * once; restore() does nothing unless turnOn() ran before it.
 */
#include "social/corps/OVCorpsKeyboardSwitch.h"

#include "uikit/KeyboardManager.h"

void OVCorpsKeyboardSwitch::turnOn() {
    auto manager = KeyboardManager::sharedManager();
    wasEnabled_ = manager->isEnabled();
    wasAutoToolbarEnabled_ = manager->isEnableAutoToolbar();
    manager->setEnable(true);
    manager->setEnableAutoToolbar(true);
    on_ = true;
}

void OVCorpsKeyboardSwitch::restore() {
    if (!on_) return;
    auto manager = KeyboardManager::sharedManager();
    manager->setEnable(wasEnabled_);
    manager->setEnableAutoToolbar(wasAutoToolbarEnabled_);
    on_ = false;
}
