#pragma once
// What the start-up tests share: a clean world of every service singleton,
// a fake community server wired into the environment table, loopback
// esports and game-update servers, the main window, and helpers to put a
// community user in place or run the launch.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/HttpTestServer.h"

class UIWindow;
class OVPostLoginUserInfo;

namespace starttest {

class StartTest : public ::testing::Test {
protected:
    StartTest();
    void SetUp() override;

    // The stored host account (open id, nickname, avatar).
    void storeAccount(const std::string& openId = "open-1");
    // A community user as if the sign-in had answered.
    Ref<OVPostLoginUserInfo> putCommunityUser(std::int64_t uid = 42, std::int64_t isMainGroup = 0,
                                              std::int64_t isfirstLogin = 0);
    // The main window the host would make (key and visible).
    Ref<UIWindow> makeMainWindow();
    // The host's launch: the main window, then the framework's launch.
    Ref<UIWindow> launch(const Value& options = Value::object());
    // Unread chat rows of the signed-in user's chat database (real SQLite),
    // then the chat store opens it.
    void writeUnreadChatMessages(std::int64_t uid, int unread, int read = 0);
    // Runs the main queue until nothing is due now.
    void pump();

    testsupport::FakeCommunityServer community;
    testsupport::HttpTestServer esports;
    testsupport::HttpTestServer updates;
};

}  // namespace starttest
