/*
 * Registers one reset hook during static initialisation, by running a lambda as a constant's
 * initialiser; the hook restores the generated resources path and resets the audio state.
 */
#include "support/TestEnvironment.h"

#include "99_im/voice/AudioManager.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "device/audio/AudioSession.h"
#include "platform/uikit/ControllerTestSupport.h"

namespace {
const bool chatInputResetRegistered = [] {
    testenv::addResetHook([] {
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        AudioManager::resetForTesting();
        AudioSession::shared().resetForTesting();
    });
    return true;
}();
}  // namespace
