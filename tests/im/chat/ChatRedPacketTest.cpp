// Red packets in the conversation against the esports fake: a tap asks the
// packet's state (0 waiting, 1 taken, 2 and 4 expired) and opens the detail
// page or the open overlay; opening claims it and leaves the taken notice a
// second later; the notice's tap shows the detail. Another player's packet
// is not shown.
#include <gtest/gtest.h>

#include <string>

#include "99_im/chat/OVChatMainVC.h"
#include "99_im/chat/OVChatRedPacketCell.h"
#include "99_im/chat/OVTapImageView.h"
#include "99_im/chat/OVRedPacketOpenView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/input/OVMessageInputView.h"
#include "MsgCentreTestSupport.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVUnservedLinkViewController.h"
#include "support/TestEnvironment.h"
#include "support/servers/EsportsFake.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"

namespace {

constexpr std::int64_t kPacketSender = 91002;

class ChatRedPacketTest : public msgcentretest::MsgCentreTest {
protected:
    void SetUp() override {
        MsgCentreTest::SetUp();
        signInPlayer();
        // What the chat hands the detail page, read off its least form.
        OVAppInnerJumpHelper::setScreenBuilder("OVRedEnvelopDetailVC", [](const OVJumpScreenRequest& request) {
            return New<OVUnservedLinkViewController>(request);
        });
    }
    void TearDown() override {
        OVAppInnerJumpHelper::setScreenBuilder("OVRedEnvelopDetailVC", {});
        MsgCentreTest::TearDown();
    }

    void openWithPacket(const std::string& md5, bool own = false, std::uint64_t time = 5000) {
        auto packet = chat("p-" + md5, kPacketSender, time, "恭喜发财", own, OVChatMessageEntity::kTypeRedPacket);
        packet->md5 = md5;
        store(packet);
        screen = New<OVChatMainVC>();
        screen->setUid(kPacketSender);
        nav = show(New<UIViewController>());
        nav->pushViewController(screen, false);
        pump();
        testenv::settle();
    }

    void tapPacket() {
        // The oldest row may sit above what the list shows over the input bar.
        screen->myTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top,
                                                      false);
        screen->myTableView()->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<OVChatRedPacketCell>(
            screen->myTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(cell);
        UITestDriver driver;
        ASSERT_TRUE(driver.tap(cell->redPacktView()));
        pump();
        testenv::settle();
        driver.wait(0.5);
    }

    Ref<OVUnservedLinkViewController> detailPage() const {
        auto top = std::dynamic_pointer_cast<OVUnservedLinkViewController>(nav->topViewController());
        return top && top->screen() == "OVRedEnvelopDetailVC" ? top : nullptr;
    }

    Ref<OVRedPacketOpenView> overlay() const {
        UITestDriver driver;
        return driver.findKind<OVRedPacketOpenView>();
    }

    Ref<OVChatMainVC> screen;
    Ref<UINavigationController> nav;
};

TEST_F(ChatRedPacketTest, StatesOfAPacketFromThePeer) {
    struct Case {
        std::string md5;
        std::string outcome;
    };
    const Case cases[] = {
        {"a0000000000000000000000000000000", "open"},
        {"a1000000000000000000000000000000", "detail 1"},
        {"a2000000000000000000000000000000", "expired"},
        {"a4000000000000000000000000000000", "expired"},
    };
    std::uint64_t time = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.md5);
        // Each case's packet is the oldest, in the first row.
        openWithPacket(c.md5, false, time -= 100);
        tapPacket();
        std::string outcome;
        if (auto page = detailPage()) {
            outcome = "detail " + page->request().text("status");
            EXPECT_EQ(page->request().text("isSendForMe"), "1");
        } else if (auto view = overlay()) {
            outcome = view->isOutOfDate() ? "expired" : "open";
            UITestDriver driver;
            EXPECT_EQ(view->isOutOfDate(), driver.findByText(OVRedPacketOpenView::kOutOfDateText) != nullptr);
        }
        EXPECT_EQ(outcome, c.outcome);
        window.reset();
        TearDown();
        SetUp();
    }
}

TEST_F(ChatRedPacketTest, OwnPacketOpensTheDetailWhateverItsState) {
    openWithPacket("a0000000000000000000000000000000", true);
    tapPacket();
    auto page = detailPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->request().text("isSendForMe"), "0");
    EXPECT_EQ(page->request().text("status"), "0");
}

TEST_F(ChatRedPacketTest, ClaimAcceptedShowsTakenDetailAndTheNoticeASecondLater) {
    // The conversation learns its partner from the partner's home.
    server.on("V2", "0-3", Value::parse(R"({"code":0,"data":{"nickname":"林听雨","avatar":"","followtype":1,"sign":"","medal":[]}})"));
    openWithPacket("a0000000000000000000000000000000");
    tapPacket();
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityIdentifier(OVRedPacketOpenView::kOpenButtonId)));
    pump();
    testenv::settle();
    driver.wait(0.5);
    auto page = detailPage();
    ASSERT_TRUE(page);
    // Taken now, not what the query said before the claim.
    EXPECT_EQ(page->request().text("status"), "1");
    // The partner goes with the message: the page names who sent the packet.
    auto shown = std::dynamic_pointer_cast<OVChatMessageEntity>(page->request().model);
    ASSERT_TRUE(shown && shown->userInfo);
    EXPECT_EQ(shown->userInfo->uid, kPacketSender);
    EXPECT_EQ(screen->dataList().size(), 1u);
    driver.wait(1.0);
    ASSERT_EQ(screen->dataList().size(), 2u);
    const auto& notice = screen->dataList().front();
    EXPECT_EQ(notice->msgType, OVChatMessageEntity::kTypeRedPacketTaken);
    EXPECT_EQ(OVChatMessageEntity::text(notice->md5), "a0000000000000000000000000000000");
    // Delivered by the server, so nothing is left pending for the chat to publish.
    EXPECT_EQ(notice->state, OVChatMessageEntity::kStateSent);
    EXPECT_EQ(notice->isRead, 1);
    EXPECT_EQ(OVChatMessageEntity::text(notice->sessionId), std::to_string(kPacketSender));
    // Asking again: taken.
    nav->popViewControllerAnimated(false);
    pump();
    auto packetCell = std::dynamic_pointer_cast<OVChatRedPacketCell>(
        screen->myTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(packetCell);
    ASSERT_TRUE(driver.tap(packetCell->redPacktView()));
    pump();
    testenv::settle();
    driver.wait(0.5);
    ASSERT_TRUE(detailPage());
    EXPECT_EQ(detailPage()->request().text("status"), "1");
}

TEST_F(ChatRedPacketTest, AnotherPlayersPacketIsNeitherShownNorClaimed) {
    // A packet of another player, shown in this conversation as if from the
    // peer: the server tells its state only to its sender and receiver.
    openWithPacket("b0000000000000000000000000000000");
    tapPacket();
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("请求异常!"));
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(detailPage());
    for (const auto& request : testsupport::EsportsFake::shared().requests()) {
        for (const auto& field : request.value("fields", Value::array())) {
            EXPECT_NE(field.value("name", std::string()), "ReceiveRedPacket");
        }
    }
    EXPECT_EQ(screen->dataList().size(), 1u);
}

TEST_F(ChatRedPacketTest, TheCardOpensOnceAndABackgroundTapClosesItWithoutARequest) {
    struct CardCase {
        const char* name;
        int openTaps;
        int claims;
    };
    for (const auto& c : {CardCase{"tap beside the card", 0, 0}, CardCase{"two open taps", 2, 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest());
        signInPlayer();
        openWithPacket("a0000000000000000000000000000000");
        tapPacket();
        UITestDriver driver;
        ASSERT_TRUE(overlay());
        if (c.openTaps == 0) {
            ASSERT_TRUE(driver.tapPoint(CGPoint{5, 600}));
            driver.wait(1.0);
            EXPECT_FALSE(overlay());
        }
        for (int i = 0; i < c.openTaps; ++i) {
            driver.tap(driver.findByAccessibilityIdentifier(OVRedPacketOpenView::kOpenButtonId));
        }
        pump();
        testenv::settle();
        driver.wait(0.5);
        int claims = 0;
        const Value requests = testsupport::EsportsFake::shared().requests();
        for (const auto& request : requests) {
            for (const auto& field : request.value("fields", Value::array())) {
                claims += field.value("name", std::string()) == "ReceiveRedPacket" ? 1 : 0;
            }
        }
        EXPECT_EQ(claims, c.claims);
        nav->popToRootViewControllerAnimated(false);
        pump();
    }
}

}  // namespace
