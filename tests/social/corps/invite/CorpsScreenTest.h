#pragma once
// The base of the team screen tests: the esports fake, a signed-in player,
// a window with a navigation controller, and the driver that touches it.
#include <cstdint>
#include <string>

#include "esports/core/EsportsFakeTest.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace corpstest {

class CorpsScreenTest : public esportstest::EsportsFakeTest {
protected:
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

    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    UITestDriver driver;
};

}  // namespace corpstest
