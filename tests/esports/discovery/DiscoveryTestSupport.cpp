/*
 * Sets up and clears away the surroundings of the discovery screen tests. SetUp starts from the
 * base fixture, waits for the loopback community server, points the post address at it and only
 * then signs a user in. A test then opens its screen with show and moves requests and timers on
 * with pump. The window is kept in the fixture, so the screen stays on display until TearDown,
 * which ends with the base fixture.
 */
#include "DiscoveryTestSupport.h"

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/location/CLLocationManager.h"
#include "network/settings/DeploymentSettings.h"
#include "social/city/OVCitySelectedVC.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace discoverytest {

DiscoveryTest::DiscoveryTest() : community(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}

void DiscoveryTest::SetUp() {
    EsportsFakeTest::SetUp();
    CLLocationManager::resetForTesting();
    community.http().waitUntilServing();
    auto& settings = DeploymentSettings::shared();
    // Covers the environments -1 to 3, so the address holds whichever of these is current. The
    // endpoint is read after waitUntilServing has returned.
    for (int env = -1; env <= 3; ++env) settings.setString(env, "kPostApiUrl", community.endpointURL());
    community.on("V2", "1-9", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    community.on("V1.2", "25-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    signInCommunityOnly(42, "青锋");
}

void DiscoveryTest::TearDown() {
    // Gives up the fixture's hold on the window, and the screen in it, before the state below is
    // reset.
    window = nullptr;
    CLLocationManager::resetForTesting();
    EsportsFakeTest::TearDown();
}

Ref<UINavigationController> DiscoveryTest::show(const Ref<UIViewController>& screen) {
    auto nav = New<UINavigationController>(screen);
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // Runs only what is already due; time moves on in pump.
    RunLoop::main().runDue();
    return nav;
}

void DiscoveryTest::pump(double seconds) {
    // Settles on both sides of the time step, the second time for work that the advanced timers
    // have started.
    testenv::settle();
    RunLoop::main().advance(seconds);
    testenv::settle();
}

void DiscoveryTest::pickCity(const std::string& cityId, const std::string& name, bool announce) {
    NSUserDefaults::standardUserDefaults()->setObject(OVCitySelectedVC::kSelectedCityKey,
                                                      Value{{"_id", cityId}, {"name", name}});
    if (announce) NSNotificationCenter::defaultCenter().post(OVCitySelectedVC::kCityChangeNotification);
}

std::vector<Value> DiscoveryTest::fakeRequestsFor(const std::string& field) {
    std::vector<Value> found;
    const Value all = requests();
    if (!all.is_array()) return found;
    for (const auto& request : all) {
        const Value* fields = request.is_object() && request.contains("fields") ? &request["fields"] : nullptr;
        if (!fields || !fields->is_array()) continue;
        for (const auto& entry : *fields) {
            if (entry.is_object() && entry.contains("name") && entry["name"] == field) {
                // A matching field without arguments still counts, as an empty Value. The break
                // keeps it to one entry for each request, even if a document names the field
                // twice.
                found.push_back(entry.contains("args") ? entry["args"] : Value());
                break;
            }
        }
    }
    return found;
}

}  // namespace discoverytest
