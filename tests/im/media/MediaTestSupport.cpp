/*
 * Registers one hook that resets the chat file manager, the voice manager and the audio session
 * these tests share.
 */
#include "support/TestEnvironment.h"

#include "99_im/file/OVChat_FileManager.h"
#include "99_im/voice/AudioManager.h"
#include "device/audio/AudioSession.h"

namespace {
const bool chatMediaResetRegistered = [] {
    testenv::addResetHook([] {
        OVChat_FileManager::resetForTesting();
        AudioManager::resetForTesting();
        AudioSession::shared().resetForTesting();
    });
    return true;
}();
}  // namespace
