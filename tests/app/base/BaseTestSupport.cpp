// Process-wide state of the framework base starts clean in every test.
#include "8_db/dbManager/OVDbManager.h"
#include "device/push/PushClient.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"

namespace {
// The lambda runs while this file's statics are initialised, so the hook is registered without any
// test calling it; the bool only gives that call a place.
const bool registered = [] {
    testenv::addResetHook([] {
        DeploymentSettings::shared().reload();
        OVAppConstant::sharedInstance().reset();
        NSUserDefaults::resetStandardUserDefaults();
        OVSession::sharedInstance()->resetForTesting();
        // Tests install lambdas that capture their fixture or locals, so both are dropped here
        // before they can outlive them.
        OVSession::setPostUserProvider(nullptr);
        OVSession::setGuessReminderRemover(nullptr);
        PushClient::shared()->resetForTesting();
        OVDbManager::resetSharedInstance();
    });
    return true;
}();
}  // namespace
