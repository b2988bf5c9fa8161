// The chat settings of one peer: the block switch against the esports fake's
// block list, clearing the conversation's history in the chat store, and the
// uid a link names.
#include <gtest/gtest.h>

#include <utility>

#include "99_im/OVChatMessageManager.h"
#include "99_im/msgcenter/OVChatSettingVC.h"
#include "MsgCentreTestSupport.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVAppInnerJumpHelper.h"
#include "support/servers/EsportsFake.h"
#include "uikit/UISwitch.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"

class ChatSettingTest : public msgcentretest::MsgCentreTest {
protected:
    void SetUp() override {
        msgcentretest::MsgCentreTest::SetUp();
        signInPlayer();
    }
    Ref<OVChatSettingVC> showSettings(std::int64_t uid, int* cleared = nullptr) {
        auto screen = New<OVChatSettingVC>();
        screen->setUid(uid);
        if (cleared) screen->setClearChatCompelete([cleared] { ++*cleared; });
        show(screen);
        pump();
        driver.wait(2);  // the HUDs of the query go
        return screen;
    }
    // The user flips the switch; the answer comes in.
    void flip(const Ref<OVChatSettingVC>& screen) {
        ASSERT_TRUE(driver.tap(screen->chatSwitch()));
        pump();
    }
    // The block-list requests the fake saw, as "field:uid".
    std::vector<std::string> blockRequests() {
        std::vector<std::string> seen;
        for (const auto& request : testsupport::EsportsFake::shared().requests()) {
            if (request.value("listener", "") != "block") continue;
            for (const auto& field : request["fields"]) {
                const auto& args = field["args"];
                const auto uid = args.contains("blockedUid") ? args["blockedUid"] : args.value("unblockUid", Value());
                seen.push_back(field.value("name", "") + ":" + uid.dump());
            }
        }
        return seen;
    }
    UITestDriver driver;
};


TEST_F(ChatSettingTest, TwoRowsTheSwitchFollowsTheServerAndTheUsersChanges) {
    auto screen = showSettings(20001);
    EXPECT_EQ(screen->title(), "聊天设置");
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(driver.findByText("屏蔽"));
    EXPECT_TRUE(driver.findByText("清空聊天记录"));
    EXPECT_FALSE(screen->chatSwitch()->isOn());

    flip(screen);
    EXPECT_TRUE(driver.findByText("屏蔽成功"));
    EXPECT_TRUE(screen->chatSwitch()->isOn());

    // A new screen asks the server and finds the peer blocked.
    auto again = showSettings(20001);
    EXPECT_TRUE(again->chatSwitch()->isOn());
    flip(again);
    EXPECT_TRUE(driver.findByText("解除屏蔽成功"));
    EXPECT_FALSE(again->chatSwitch()->isOn());
    EXPECT_EQ(blockRequests(), (std::vector<std::string>{"blacklist:20001", "blockUser:20001", "blacklist:20001",
                                                         "unblockUser:20001"}));
}

TEST_F(ChatSettingTest, ARefusedBlockPutsTheSwitchBack) {
    auto screen = showSettings(msgcentretest::kPlayerUid);
    flip(screen);
    EXPECT_TRUE(driver.findByText("操作失败"));
    EXPECT_FALSE(screen->chatSwitch()->isOn());
}

TEST_F(ChatSettingTest, WithoutTheServerTheQueryAndTheChangesSaySoAndTheSwitchGoesBack) {
    // A port nothing listens on.
    auto& settings = DeploymentSettings::shared();
    for (const int env : {-1, 0, 1, 2, 3}) settings.setString(env, "kEsportPlainApiUrl", "http://127.0.0.1:9/api/graphql");
    auto screen = New<OVChatSettingVC>();
    screen->setUid(20001);
    show(screen);
    pump();
    EXPECT_TRUE(driver.findByText("请求屏蔽状态失败"));
    EXPECT_FALSE(screen->chatSwitch()->isOn());
    driver.wait(2);
    flip(screen);
    EXPECT_TRUE(driver.findByText("请求失败"));
    EXPECT_FALSE(screen->chatSwitch()->isOn());
}

TEST_F(ChatSettingTest, AnAnswerAfterTheUserLeftStillSetsTheSwitch) {
    auto screen = showSettings(20001);
    Weak<OVChatSettingVC> weak = screen;
    ASSERT_TRUE(driver.tap(screen->chatSwitch()));
    window.reset();
    screen.reset();
    ASSERT_FALSE(weak.expired()) << "the request holds the screen";
    pump();
    EXPECT_TRUE(weak.expired()) << "and lets it go once answered";
    EXPECT_EQ(blockRequests().back(), "blockUser:20001");
}

TEST_F(ChatSettingTest, ClearingReportsWhatTheStoreDidAndRunsTheBlockOnce) {
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("a2", 20001, 1001, "在吗"));
    int cleared = 0;
    auto screen = showSettings(20001, &cleared);
    int heard = 0;
    struct Listener : OVChatMessageManagerDelegate {
        int* heard;
        void removeChatHistoryForSession(const std::string& session) override { *heard += session == "20001"; }
    };
    auto listener = std::make_shared<Listener>();
    listener->heard = &heard;
    OVChatMessageManager::instance()->addDelegate(listener);

    // Cancel clears nothing.
    ASSERT_TRUE(driver.tapText("清空聊天记录"));
    driver.wait(0.5);
    ASSERT_TRUE(driver.tapText("取消"));
    pump();
    EXPECT_EQ(unread("20001"), 2);
    EXPECT_EQ(cleared, 0);

    ASSERT_TRUE(driver.tapText("清空聊天记录"));
    driver.wait(0.5);
    ASSERT_TRUE(driver.tapText("清空聊天记录"));  // the sheet's destructive button, now in front
    pump();
    EXPECT_TRUE(driver.findByText("清除成功"));
    EXPECT_EQ(unread("20001"), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(screen->navigationController()->topViewController(), screen) << "the screen stays";
}

TEST_F(ChatSettingTest, AFailedClearSaysSoAndNoPeerClearsNothing) {
    int cleared = 0;
    auto nobody = showSettings(0, &cleared);
    ASSERT_TRUE(driver.tapText("清空聊天记录"));
    driver.wait(0.5);
    ASSERT_TRUE(driver.tapText("清空聊天记录"));
    pump();
    EXPECT_FALSE(driver.findByText("清除成功"));
    EXPECT_FALSE(driver.findByText("清除失败"));

    auto screen = showSettings(20001, &cleared);
    store()->closeCurrentUserDB();
    ASSERT_TRUE(driver.tapText("清空聊天记录"));
    driver.wait(0.5);
    ASSERT_TRUE(driver.tapText("清空聊天记录"));
    pump();
    EXPECT_TRUE(driver.findByText("清除失败"));
    EXPECT_FALSE(driver.findByText("清除成功"));
    EXPECT_EQ(cleared, 0);
}

TEST(ChatSettingLinkTest, TheLinksUidIsTheWholeNumberOrNoPeer) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"3202", 3202}, {"3abc", 0}, {"", 0}, {"-1", 0}, {"0", 0}, {"99999999999999999999", 0},
        {" 3202", 0},   {"3202 ", 0}, {"+3202", 0}, {"3202.0", 0},
    };
    for (const auto& [text, uid] : cases) {
        auto screen = std::dynamic_pointer_cast<OVChatSettingVC>(
            OVAppInnerJumpHelper::screenFor({"OVChatSettingVC", {{"uid", text}}, {}, {}}));
        ASSERT_TRUE(screen) << text;
        EXPECT_EQ(screen->uid(), uid) << "\"" << text << "\"";
    }
}
