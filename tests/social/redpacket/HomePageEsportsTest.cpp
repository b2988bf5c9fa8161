// The home page where it meets the esports server, against the community
// fake, the esports fake and the player's chat store. Somebody else's page:
// the talk button opens the conversation with the partner's profile (or goes
// back to the conversation the page came from), a gift adds its charm to the
// strip, and a sent red packet leaves the conversation above the page. The
// Me tab brings the esports account's server area to the home's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "99_im/chat/OVChatMainVC.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "MsgCentreTestSupport.h"
#include "community/model/OVTweetGiftModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "support/servers/EsportsFake.h"
#include "device/location/CLLocationManager.h"
#include "social/gift/OVGiftViewController.h"
#include "social/redpacket/OVRedEnvelopesVC.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "userhome/home/OVTweetHomeCategoryCell.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/host/OVTweetFavorGiftView.h"

namespace {

// A player the esports fake knows, so that red packets to him go out.
constexpr std::int64_t kHomeBarPeer = 91002;
// The charm in the home reply. The gift test expects this plus 6, so the value may change here
// without touching that test.
constexpr std::int64_t kHomeBarCharm = 120;

// Builds the success reply that the tests script for "0-3". The area id is the one field that
// varies between callers. Nickname, avatar, sign, follow type and medals are repeated as literals
// in expectPartner, so a change on one side needs the same change on the other.
Value homeReply(std::int64_t areaid) {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"nickname", "夜航者"}, {"avatar", "http://127.0.0.1:1/avatars/91002.png"}, {"type", 0},
                   {"followtype", 2}, {"sign", "今晚上分"}, {"medal", Value::array({3, 12})}, {"follow", 12},
                   {"fans", 5}, {"charm", kHomeBarCharm}, {"areaid", areaid}}}};
}

// Scripts the community replies a home page needs and opens the page on a navigation stack of
// known depth, so that the tests can judge the result by controller position and identity.
class HomePageEsportsTest : public msgcentretest::MsgCentreTest {
protected:
    // The base fixture goes first because the sign-in and the server object come from it. The
    // replies must be in place before a page is shown, since showing the page starts its load.
    // "0-3" answers with area 0 here, and the Me tab test replaces that reply later.
    void SetUp() override {
        MsgCentreTest::SetUp();
        signInPlayer();
        CLLocationManager::resetForTesting();
        // The location switch is static and outlives one test. It is reset before use and again in
        // TearDown, so neither an earlier test's setting nor this one leaks onward.
        CLLocationManager::setLocationServicesEnabled(false);
        server.on("V2", "0-3", homeReply(0));
        // The gift list holds a single gift with charm 2 and a price of 10 diamonds. Sending three
        // of it is worth 2 * 3 = 6 charm, the number the gift test adds to the page's total.
        server.on("V2", "7-2",
                  Value{{"code", 0},
                        {"msg", ""},
                        {"data", Value::array({Value{{"id", 2}, {"name", "火箭"}, {"icon", ""}, {"charm", 2},
                                                     {"diamond_num", 10}, {"remark", ""}}})}});
        server.on("V2", "7-8", Value{{"code", 0}, {"msg", ""}, {"data", {{"credits", 100}, {"flowers", 0}, {"diamonds", 0}}}});
        // Sending a gift succeeds with null data. The reply carries no new charm total, so the
        // increase on the page has to come from the gift and its count.
        server.on("V2", "7-1", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    }
    void TearDown() override {
        CLLocationManager::resetForTesting();
        MsgCentreTest::TearDown();
    }
    // The peer's page, on top of a stand-in for the conversation when it
    // was opened from there.
    void open(bool fromChat) {
        // The factory's result is cast to the home page type. If it returned another kind of
        // controller the cast would give null, and the check below would report it.
        home = std::dynamic_pointer_cast<OVTweetHomeVC>(OVTweetHomeVC::getUserOrClanHomeVCWithUid(kHomeBarPeer, fromChat));
        ASSERT_TRUE(home);
        conversation = New<UIViewController>();
        nav = show(conversation);
        nav->pushViewController(home, false);
        // A model that is not null means the "0-3" reply has been taken in. The buttons need the
        // partner's data from it, so no test taps before this point.
        ASSERT_TRUE(testenv::waitFor([&] { return home->userHomeModel() != nullptr; }));
        pump();
    }
    // Sends the touch event straight to the button, without finding it on the screen. The wait and
    // the pump afterwards let the navigation move and its requests finish before the caller looks
    // at the stack.
    void tap(const Ref<UIButton>& button) {
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);
        driver.wait(1);
        pump();
    }
    // Checks that the conversation was opened with the profile from homeReply and not just with a
    // uid. The two ASSERTs stand before the first use of each pointer, so a missing controller or
    // profile ends the helper instead of being dereferenced.
    static void expectPartner(const Ref<OVChatMainVC>& chat) {
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->uid(), kHomeBarPeer);
        EXPECT_TRUE(chat->isFromTweetHome());
        const auto& partner = chat->userInfoEntity();
        ASSERT_TRUE(partner) << "the conversation gets the partner's profile";
        EXPECT_EQ(partner->uid, kHomeBarPeer);
        EXPECT_EQ(partner->nickname, std::optional<std::string>("夜航者"));
        EXPECT_EQ(partner->avatar, std::optional<std::string>("http://127.0.0.1:1/avatars/91002.png"));
        EXPECT_EQ(partner->followtype, 2);
        EXPECT_EQ(partner->sign, std::optional<std::string>("今晚上分"));
        // Compares the vectors element by element, so the medals must also keep the order of the
        // reply: 3, then 12.
        EXPECT_EQ(partner->medals, (std::vector<std::int64_t>{3, 12}));
    }

    UITestDriver driver;
    Ref<OVTweetHomeVC> home;
    Ref<UIViewController> conversation;
    Ref<UINavigationController> nav;
};

// Runs the same tap with both origins. From elsewhere a chat is pushed on top of the page. From
// the conversation the page is left, so that no second chat for the same partner is stacked above
// the first.
TEST_F(HomePageEsportsTest, TalkOpensTheConversationWithThePartnersProfileOrGoesBackToIt) {
    for (const bool fromChat : {false, true}) {
        SCOPED_TRACE(fromChat ? "from the conversation" : "from elsewhere");
        open(fromChat);
        tap(home->favorGiftView()->talkButton());
        if (fromChat) {
            EXPECT_EQ(nav->topViewController(), conversation);
            continue;
        }
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        EXPECT_EQ(nav->viewControllers()[1], home);
        expectPartner(std::dynamic_pointer_cast<OVChatMainVC>(nav->topViewController()));
    }
}

// Follows a gift from the button to the strip: the gift screen must know the receiver, one request
// must go out, and both the model and the visible charm label must change without a reload of the
// page.
TEST_F(HomePageEsportsTest, AGiftAddsItsCharmToTheStrip) {
    open(false);
    tap(home->favorGiftView()->giftButton());
    auto gifts = std::dynamic_pointer_cast<OVGiftViewController>(nav->topViewController());
    ASSERT_TRUE(gifts);
    EXPECT_EQ(gifts->toUid(), kHomeBarPeer);
    EXPECT_EQ(gifts->sendType(), OVGiftViewController::kSendTypeUser);
    ASSERT_EQ(gifts->giftsArray().size(), 1u);
    // Confirms the gift directly with a count of 3, skipping the selection on the screen. With
    // charm 2 a piece, the page goes from 120 to 126.
    gifts->confirmGift(gifts->giftsArray().front(), 3);
    pump();
    ASSERT_EQ(server.count("V2", "7-1"), 1u);
    EXPECT_EQ(server.last("V2", "7-1")->params.value("to_uid", Value()), Value(kHomeBarPeer));
    EXPECT_EQ(home->userHomeModel()->charm_num, kHomeBarCharm + 6);
    auto charm = home->categorycCell()->numberLabelOfItem(OVTweetHomeCategoryCell::kCharmItemTag);
    ASSERT_TRUE(charm);
    // The expected text comes from the cell's own formatter, so this checks that the label was
    // refreshed to 126 and leaves the number format to the formatter.
    EXPECT_EQ(charm->text(), OVTweetHomeCategoryCell::formattedCount(kHomeBarCharm + 6, true));
}

TEST_F(HomePageEsportsTest, ASentRedPacketLeavesTheConversationAboveThePage) {
    for (const bool fromChat : {false, true}) {
        SCOPED_TRACE(fromChat ? "from the conversation" : "from elsewhere");
        open(fromChat);
        tap(home->favorGiftView()->redButton());
        auto packets = std::dynamic_pointer_cast<OVRedEnvelopesVC>(nav->topViewController());
        ASSERT_TRUE(packets);
        EXPECT_EQ(packets->toUid(), kHomeBarPeer);
        // The packet screen needs its opening move finished and the balance loaded. An amount
        // typed before the balance arrives does not enable the send button.
        driver.wait(1.2);
        testenv::settle();
        ASSERT_TRUE(packets->moneyField()->becomeFirstResponder());
        ASSERT_TRUE(driver.typeText("100"));
        ASSERT_TRUE(packets->sendButton()->isEnabled());
        ASSERT_TRUE(driver.tap(packets->sendButton()));
        pump();
        testenv::settle();
        driver.wait(1.2);
        testenv::settle();
        const auto stack = nav->viewControllers();
        if (fromChat) {
            ASSERT_EQ(stack.size(), 2u);
            EXPECT_EQ(stack.back(), home) << "back on the page, above the conversation it came from";
            continue;
        }
        ASSERT_EQ(stack.size(), 3u);
        EXPECT_EQ(stack[1], home);
        expectPartner(std::dynamic_pointer_cast<OVChatMainVC>(stack.back()));
    }
}

TEST_F(HomePageEsportsTest, TheMeTabBringsTheAccountsServerAreaToTheHomes) {
    // Collects the arguments of every updateUserInformation call among the fake's recorded
    // requests. Entries without "fields" are skipped. The list grows over the whole test, so its
    // size is a running total and not the count of the latest step.
    auto updates = [this] {
        std::vector<Value> sent;
        for (const auto& request : testsupport::EsportsFake::shared().requests()) {
            if (!request.contains("fields")) continue;
            for (const auto& field : request["fields"]) {
                if (field["name"] == "updateUserInformation") sent.push_back(field["args"]);
            }
        }
        return sent;
    };
    home = New<OVTweetHomeVC>();
    // The mode and the user type are set before the page is shown, because showing it starts the
    // load that depends on them.
    home->setIsMainHome(true);
    home->setUserType(0);
    nav = show(home);
    ASSERT_TRUE(testenv::waitFor([&] { return home->userHomeModel() != nullptr; }));
    pump();
    ASSERT_TRUE(home->esportUserInfo()) << "the account row was read";
    // The starting area is read from the account instead of being written down, so the cases below
    // hold whatever area the fake gives it.
    const std::int64_t known = home->esportUserInfo()->section;
    EXPECT_TRUE(updates().empty()) << "a home without an area asks nothing";

    // The updates field is the total expected so far. That is why the unchanged area must come
    // first: it leaves the total at 0, and known + 4 then raises it to 1.
    struct Case {
        std::int64_t areaid;
        std::size_t updates;
    };
    // The area the account has, then another one.
    const Case cases[] = {{known, 0}, {known + 4, 1}};
    for (const auto& c : cases) {
        server.on("V2", "0-3", homeReply(c.areaid));
        home->loadUserHomeInfo();
        // The model is already there from the first load, so waiting for it to be non-null would
        // pass at once. Waiting for the new area id proves that this round's reply has arrived.
        ASSERT_TRUE(testenv::waitFor([&] { return home->userHomeModel()->areaid == c.areaid; }));
        pump();
        const auto sent = updates();
        ASSERT_EQ(sent.size(), c.updates) << c.areaid;
        if (!sent.empty()) {
            EXPECT_EQ(sent.back()["section"], c.areaid);
        }
    }
    // Reads the account again, so the section checked next reflects what the update changed on the
    // server and not a value the page set for itself.
    home->loadUserInfo();
    pump();
    EXPECT_EQ(home->esportUserInfo()->section, known + 4) << "the account now has the home's area";
}

}  // namespace
