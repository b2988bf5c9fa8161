// Process-wide network state starts clean in every test.
#include "network/Reachability.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"

namespace {
// Initialising this constant registers the hook before the tests run. The three singletons would
// otherwise carry one test's state into the next.
const bool registered = [] {
    testenv::addResetHook([] {
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
        Reachability::shared()->resetForTesting();
        DeploymentSettings::shared().reload();
    });
    return true;
}();
}  // namespace
