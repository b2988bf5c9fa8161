// Restores the audio session's defaults before every test.
#include "device/audio/AudioSession.h"
#include "support/TestEnvironment.h"

namespace {
const bool audioTestHooksInstalled = [] {
    testenv::addResetHook([] { AudioSession::shared().resetForTesting(); });
    return true;
}();
}  // namespace
