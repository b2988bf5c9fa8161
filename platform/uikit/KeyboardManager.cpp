/*
 * Keeps the shared manager in a function-local static, created on first use and replaced whole on
 * reset.
 */
#include "uikit/KeyboardManager.h"

namespace {
Ref<KeyboardManager>& slot() {
    static Ref<KeyboardManager> manager = New<KeyboardManager>();
    return manager;
}
}  // namespace

Ref<KeyboardManager> KeyboardManager::sharedManager() { return slot(); }

void KeyboardManager::resetForTesting() { slot() = New<KeyboardManager>(); }
