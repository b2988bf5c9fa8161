/*
 * Gives each test its loopback servers, a signed-in player and a window, and collects what the
 * code under test sends and posts. SetUp() writes the server addresses into the deployment
 * settings, so ordinary client code reaches the fakes. A test signs in, calls show() to build the
 * window and only then push(), which uses the navigation controller show() made. Afterwards
 * sent(), lastParams(), shows(), posted and uploadedKeys tell what happened.
 */
#pragma once
// The base of the profile editor tests: the esports fake, a community fake
// and an object store on loopback, a signed-in player, a window with a
// navigation controller and the driver that touches it.
#include <cstdint>
#include <string>
#include <vector>

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSNotificationCenter.h"
#include "esports/core/EsportsFakeTest.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/KeyboardManager.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace personaltest {

class PersonalEditorTest : public esportstest::EsportsFakeTest {
protected:
    // The salt is read from the settings rather than repeated here, and this happens in the
    // constructor, before SetUp() runs.
    PersonalEditorTest() : community(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}

    void SetUp() override {
        // The base goes first, and both servers must be serving before their addresses are put
        // into the settings.
        EsportsFakeTest::SetUp();
        community.http().waitUntilServing();
        storage.waitUntilServing();
        DeploymentSettings::shared().setString(3, "kPostApiUrl", community.endpointURL());
        DeploymentSettings::shared().setString(-1, "objectStorageUploadUrl", storage.url("/"));
        Reachability::shared()->resetForTesting();
        KeyboardManager::resetForTesting();
        for (const char* name : {messageTypeOfModifyPersonalInfo, messageTypeOfModifyPersonalInfoEsportPossLogin}) {
            // The name is captured by value because the loop variable is gone by the time a
            // notification arrives.
            NSNotificationCenter::defaultCenter().addObserver(this, name, [this, name](const NSNotification&) {
                posted.emplace_back(name);
            });
        }
    }
    void TearDown() override {
        // The observer's block writes to posted through this, so it has to be removed before the
        // fixture is destroyed.
        NSNotificationCenter::defaultCenter().removeObserver(this);
        Reachability::shared()->resetForTesting();
        EsportsFakeTest::TearDown();
    }

    // A community user without a request; `renames` made so far.
    void signInPlayer(std::int64_t uid = 42, std::int64_t renames = 0) {
        signInCommunityOnly(uid, "青锋");
        OVPostApiData::sharedInstance()->userInfo()->nameTimes = renames;
    }
    // "10-1" hands out a key; the store keeps every upload (`failUploads`: refuses them).
    void acceptUploads() {
        community.on("V1.2", "10-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"key", "avatar/p1.jpg"}, {"token", "tok"}}}});
        storage.handle("POST", "/", [this](const testsupport::RecordedRequest& r) {
            const auto* key = r.part("key");
            // The key is recorded before the refusal is decided, so a failed upload counts in
            // uploadedKeys too. failUploads is read on each request, which lets a test switch it
            // between two saves.
            uploadedKeys.push_back(key ? key->content : "");
            if (failUploads) return testsupport::CannedReply{500, "application/json", "{}", 0, {}};
            return testsupport::CannedReply{200, "application/json", Value{{"key", uploadedKeys.back()}}.dump(), 0, {}};
        });
    }

    Ref<UINavigationController> show(const Ref<UIViewController>& screen) {
        nav = New<UINavigationController>(screen);
        window = New<UIWindow>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
        return nav;
    }
    void push(const Ref<UIViewController>& screen) {
        nav->pushViewController(screen, true);
        settle();
    }
    // Lets replies arrive and transitions and HUDs finish their moves.
    void settle() {
        testenv::settle();
        driver.wait(0.4);
        // The second pass handles work that the 0.4 seconds of driver time set going.
        testenv::settle();
    }
    std::size_t sent(const std::string& method) { return community.count("V1.2", method); }
    Value lastParams(const std::string& method) {
        auto request = community.last("V1.2", method);
        // A method that was not requested gives an empty Value instead of a null dereference.
        return request ? request->params : Value();
    }
    bool shows(const std::string& text) { return driver.findByText(text) != nullptr; }

    testsupport::FakeCommunityServer community;
    testsupport::HttpTestServer storage;
    std::vector<std::string> uploadedKeys;
    bool failUploads = false;
    std::vector<std::string> posted;
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    UITestDriver driver;
};

}  // namespace personaltest
