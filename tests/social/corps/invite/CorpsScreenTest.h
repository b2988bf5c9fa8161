#pragma once
// The base of the team screen tests: the esports fake, a signed-in player,
// a window with a navigation controller, and the driver that touches it.
#include <cstdint>
#include <string>

#include "esports/core/EsportsFakeTest.h"
#include "network/settings/DeploymentSettings.h"
#include "support/fakes/FakeCommunityServer.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace corpstest {

class CorpsScreenTest : public esportstest::EsportsFakeTest {
protected:
    CorpsScreenTest() : community(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}

    // The community server answers the follow list ("1-5") with `page`.
    void serveFollows(const Value& page) {
        community.http().waitUntilServing();
        DeploymentSettings::shared().setString(3, "kPostApiUrl", community.endpointURL());
        community.on("V2", "1-5", page);
    }
    // A "1-5" reply of these nicknames, uids 90001 on.
    static Value followPage(const std::vector<std::string>& nicknames) {
        Value data = Value::array();
        std::int64_t uid = 90001;
        for (const auto& name : nicknames) {
            data.push_back(Value{{"uid", uid++}, {"nickname", name}, {"avatar", ""}, {"sign", "一起上分"},
                                 {"followtype", 1}, {"medal", Value::array()}});
        }
        return Value{{"code", 0}, {"msg", ""}, {"data", data}};
    }

    // Puts the screen on top of a navigation controller in the key window
    // and lets its first load answer.
    Ref<UINavigationController> show(const Ref<UIViewController>& screen) {
        nav = New<UINavigationController>(screen);
        window = New<UIWindow>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
        return nav;
    }
    // Lets replies arrive and transitions and HUDs finish their moves.
    void settle() {
        testenv::settle();
        driver.wait(0.4);
        testenv::settle();
    }
    // The arguments the fake read for the last request with that root field.
    Value lastArgsOf(const std::string& field) {
        Value found;
        for (const auto& request : requests()) {
            if (!request.contains("fields")) continue;
            for (const auto& f : request["fields"]) {
                if (f["name"] == field) found = f["args"];
            }
        }
        return found;
    }
    int countOf(const std::string& field) {
        int count = 0;
        for (const auto& request : requests()) {
            if (!request.contains("fields")) continue;
            for (const auto& f : request["fields"]) count += f["name"] == field ? 1 : 0;
        }
        return count;
    }

    testsupport::FakeCommunityServer community;
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    UITestDriver driver;
};

}  // namespace corpstest
