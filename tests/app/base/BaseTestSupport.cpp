// Process-wide state of the framework base starts clean in every test.
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"

namespace {
const bool registered = [] {
    testenv::addResetHook([] {
        DeploymentSettings::shared().reload();
        OVAppConstant::sharedInstance().reset();
        OVSession::sharedInstance()->resetForTesting();
        OVSession::setPostUserIdProvider(nullptr);
    });
    return true;
}();
}  // namespace
