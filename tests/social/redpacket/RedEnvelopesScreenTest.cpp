// The red-packet screen against the esports fake and the signed-in player's
// chat store: the amount filter and checks, the wish limit, a send that
// stores the sender's copy and hands it back once, refusals that store
// nothing, and the packet id.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "99_im/entity/OVChatMessageEntity.h"
#include "MsgCentreTestSupport.h"
#include "social/redpacket/OVRedEnvelopesVC.h"
#include "social/redpacket/OVRedPacketMessages.h"
#include "support/TestEnvironment.h"
#include "support/servers/EsportsFake.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "widgets/OVTextView.h"

namespace {

// The player the packets go to. The send test expects this uid in the server's record, and as both
// the receiver and the session of the sender's stored copy.
constexpr std::int64_t kPacketReceiver = 91002;
// The fake's balance of the signed-in player: the seed's 1000, less the
// seeded stakes, plus what the seeded settlements paid.
constexpr std::int64_t kPlayerSoulGold = 1160;

// Opens the packet screen for a fixed receiver and drives it through its real fields. Results are
// read from three places: the messages handed back, the fake's records and the chat store.
class RedEnvelopesScreenTest : public msgcentretest::MsgCentreTest {
protected:
    void SetUp() override {
        MsgCentreTest::SetUp();
        signInPlayer();
    }

    // Passing false returns before the balance is waited for, which leaves the screen in its
    // first-in state. The test for early typing needs that; the others let the balance arrive
    // first.
    Ref<OVRedEnvelopesVC> open(bool settleBalance = true) {
        screen = New<OVRedEnvelopesVC>();
        screen->setToUid(kPacketReceiver);
        // Keeps every message handed back, so the tests can count the calls. A call with success
        // false fails the test on the spot, which also means a refused send must not come through
        // here.
        screen->setTapToSendRedPacket([this](const Ref<OVChatMessageEntity>& message, bool success) {
            handedBack.push_back(message);
            EXPECT_TRUE(success);
        });
        show(screen);
        if (settleBalance) settle();
        return screen;
    }
    // Drains pending work, lets 1.2 of driver time pass for moves and delayed steps, then drains
    // again, since those steps may have started new work.
    void settle() {
        pump();
        testenv::settle();
        driver.wait(1.2);
        testenv::settle();
    }
    void typeAmount(const std::string& text) {
        ASSERT_TRUE(screen->moneyField()->becomeFirstResponder());
        ASSERT_TRUE(driver.typeText(text));
    }
    // Deletes one character per byte of the text. That is exact because the amount field holds
    // digits, which take one byte each.
    void clearAmount() {
        screen->moneyField()->becomeFirstResponder();
        driver.deleteBackward(static_cast<int>(screen->moneyField()->text().size()));
    }
    // Checks the button first, because a tap on a disabled button would send nothing and the
    // failure would only show up later as a missing message.
    void send() {
        ASSERT_TRUE(screen->sendButton()->isEnabled());
        ASSERT_TRUE(driver.tap(screen->sendButton()));
        settle();
    }
    // The sent packets the fake recorded.
    std::vector<Value> sentAtFake() {
        // The fake's records are kept across sends, so callers in a loop look at back() for the
        // latest packet or compare the whole count.
        std::vector<Value> sent;
        const Value all = testsupport::EsportsFake::shared().records();
        for (const auto& event : all["events"]) {
            if (event["kind"] == "redpacket-send") sent.push_back(event["detail"]);
        }
        return sent;
    }
    // Looks a message up by its local id and turns the store's callback into a return value. The
    // result is null when the store has no such message.
    Ref<OVChatMessageEntity> storedCopy(const std::string& localId) {
        Ref<OVChatMessageEntity> found;
        bool done = false;
        store()->loadMessageWithLocalMessageId(localId, [&](const Ref<OVChatMessageEntity>& message) {
            found = message;
            done = true;
        });
        // The callback writes to this function's locals by reference, so the function must wait
        // for it before returning.
        EXPECT_TRUE(testenv::waitFor([&] { return done; }));
        return found;
    }

    UITestDriver driver;
    Ref<OVRedEnvelopesVC> screen;
    std::vector<Ref<OVChatMessageEntity>> handedBack;
};

// One call of checkAmount: the amount, the balance it is held against, the expected warning (empty
// for none) and whether sending is allowed.
struct AmountCheckCase {
    std::int64_t amount;
    std::int64_t balance;
    const char* warning;
    bool enabled;
};

// Shows the order of the checks. 2001 of 1000 breaks both the balance and the upper limit, and the
// balance text wins; 2001 of 5000 gets the limit text. Both limits are inclusive: 10 and 2000
// pass, 9 and 2001 do not. Zero is refused without a warning, as nothing has been entered yet.
TEST(RedEnvelopesAmountCheck, BalanceFirstThenTheLimits) {
    const std::vector<AmountCheckCase> cases{
        {0, 1000, "", false},
        {5, 1000, "单个红包金额不少于10魂币", false},
        {9, 1000, "单个红包金额不少于10魂币", false},
        {10, 1000, "", true},
        {10, 9, "魂币不足", false},
        {2000, 5000, "", true},
        {2001, 5000, "单个红包金额不能超过2000魂币", false},
        {2001, 1000, "魂币不足", false},
        {1001, 1000, "魂币不足", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " of " + std::to_string(c.balance));
        const auto check = OVRedEnvelopesVC::checkAmount(c.amount, c.balance);
        EXPECT_EQ(check.warning, c.warning);
        EXPECT_EQ(check.enabled, c.enabled);
    }
}

// The field and the display are listed apart because they differ when nothing is left: the field
// is then empty while the large label shows "0".
struct TypedAmountCase {
    const char* name;
    std::vector<std::string> typed;  // typed pieces; "paste:" pastes the rest
    const char* field;
    const char* display;
    bool tipShown;
    bool enabled;
};

// The filter acts on each piece as it arrives. "0" then "5" gives "5", as the leading zero is
// replaced. "1234" then "5" stays "1234", and the tip shows because 1234 is above the balance of
// 1160. A refused paste leaves the field as it was, here empty.
TEST_F(RedEnvelopesScreenTest, TypedAmountsAreFilteredAndChecked) {
    const std::vector<TypedAmountCase> cases{
        {"a lone zero", {"0"}, "0", "0", false, false},
        {"zero then five", {"0", "5"}, "5", "5", true, false},
        {"nine", {"9"}, "9", "9", true, false},
        {"ten", {"10"}, "10", "10", false, true},
        {"within the balance", {"999"}, "999", "999", false, true},
        {"above the balance", {"1161"}, "1161", "1161", true, false},
        {"a fifth digit", {"1234", "5"}, "1234", "1234", true, false},
        {"a pasted zero point", {"paste:0."}, "", "0", false, false},
        {"a pasted long number", {"paste:0123456"}, "", "0", false, false},
        {"letters", {"a"}, "", "0", false, false},
    };
    open();
    ASSERT_FALSE(screen->isFirstIn());
    EXPECT_EQ(screen->soulGold(), kPlayerSoulGold);
    EXPECT_EQ(screen->currentMoney()->text(), std::to_string(kPlayerSoulGold));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one screen, so each must start from nothing. valueChanged is called
        // directly to bring the label, tip and button in line with the empty field, even when
        // there was nothing to delete.
        clearAmount();
        screen->valueChanged();
        for (const auto& piece : c.typed) {
            screen->moneyField()->becomeFirstResponder();
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. The prefix is six characters long, which is what substr(6) skips.
            if (piece.rfind("paste:", 0) == 0) {
                driver.pasteText(piece.substr(6));
            } else {
                driver.typeText(piece);
            }
        }
        EXPECT_EQ(screen->moneyField()->text(), c.field);
        EXPECT_EQ(screen->pushMoneyLabel()->text(), c.display);
        EXPECT_EQ(screen->isTipShown(), c.tipShown);
        EXPECT_EQ(screen->sendButton()->isEnabled(), c.enabled);
    }
}

// The field takes the digits at once, but the label and the button stay as they were until the
// balance is known.
TEST_F(RedEnvelopesScreenTest, TypingBeforeTheBalanceArrivesChangesNothing) {
    open(false);
    ASSERT_TRUE(screen->isFirstIn());
    typeAmount("50");
    EXPECT_EQ(screen->pushMoneyLabel()->text(), "0");
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    settle();
    EXPECT_FALSE(screen->isFirstIn());
    // The field still holds "50" from before, so one more digit makes it 500. That is above 10 and
    // within the balance, so this edit updates the label and enables the button.
    typeAmount("0");
    EXPECT_EQ(screen->pushMoneyLabel()->text(), "500");
    EXPECT_TRUE(screen->sendButton()->isEnabled());
}

TEST_F(RedEnvelopesScreenTest, WishIsCutToTenCharactersButNotWhileComposingNorInsideAnEmoji) {
    open();
    struct WishCase {
        const char* typed;
        const char* kept;
    };
    // The limit counts an emoji as two. Nine characters and an emoji make eleven, and the emoji is
    // dropped whole instead of being split. Eight and an emoji make exactly ten, so the emoji
    // stays and the character after it goes.
    const std::vector<WishCase> cases{
        {"恭喜发财大吉大利万事如意", "恭喜发财大吉大利万事"},
        {"abcdefghijk", "abcdefghij"},
        {"一二三四五六七八九😀", "一二三四五六七八九"},
        {"一二三四五六七八😀十", "一二三四五六七八😀"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(OVRedEnvelopesVC::limitedWish(c.typed, false), c.kept);
    }
    // With the composing flag set, all twelve characters come back. Cutting during composition
    // would disturb text the input method is still working on.
    EXPECT_EQ(OVRedEnvelopesVC::limitedWish("恭喜发财大吉大利万事如意", true), "恭喜发财大吉大利万事如意");

    ASSERT_TRUE(screen->wishView()->becomeFirstResponder());
    driver.typeText("恭喜发财大吉大利万事");
    // The field already holds ten characters. The unfinished "ru" may stand beyond the limit, and
    // the cut happens on commit, when the eleventh character is dropped.
    driver.composeText("ru");
    EXPECT_EQ(screen->wishView()->text().find("恭喜发财大吉大利万事"), 0u);
    EXPECT_GT(screen->wishView()->text().size(), std::string("恭喜发财大吉大利万事").size());
    driver.commitComposition("如");
    EXPECT_EQ(screen->wishView()->text(), "恭喜发财大吉大利万事");
    // The return key ends editing instead of breaking the line.
    EXPECT_FALSE(screen->textViewShouldChangeTextInRange(*screen->wishView(), NSRange{0, 0}, "\n"));
    // Refusing the line break is half of the behaviour; the same call must also have given up the
    // focus.
    EXPECT_FALSE(screen->wishView()->isFirstResponder());
}

TEST_F(RedEnvelopesScreenTest, SendStoresTheSendersCopyAndHandsItBackOnce) {
    struct SendCase {
        const char* name;
        const char* wish;
        const char* expected;
    };
    const std::vector<SendCase> cases{
        {"no wish", "", OVRedEnvelopesVC::kDefaultWish},
        {"quote and backslash", "他说\"好\"\\", "他说\"好\"\\"},
    };
    std::int64_t spent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each round, so that a size of 1 after the send means this packet was handed
        // back exactly once.
        handedBack.clear();
        open();
        typeAmount("100");
        // Tests the first character, which is the terminator for an empty string. In that case the
        // wish view is left alone and the default wish must be sent.
        if (*c.wish) {
            screen->wishView()->becomeFirstResponder();
            driver.typeText(c.wish);
        }
        send();
        spent += 100;
        ASSERT_EQ(handedBack.size(), 1u);
        const auto message = handedBack[0];
        EXPECT_EQ(message->msgType, OVChatMessageEntity::kTypeRedPacket);
        EXPECT_EQ(OVChatMessageEntity::text(message->msgContent), c.expected);
        EXPECT_EQ(message->money, 100);
        EXPECT_EQ(message->state, OVChatMessageEntity::kStateSent);
        EXPECT_EQ(message->isRead, 0);
        // The session is the receiver's uid, not the sender's: the copy belongs to the
        // conversation with the other player.
        EXPECT_EQ(OVChatMessageEntity::text(message->sessionId), std::to_string(kPacketReceiver));
        EXPECT_EQ(OVChatMessageEntity::text(message->toUserID), std::to_string(kPacketReceiver));
        EXPECT_EQ(OVChatMessageEntity::text(message->senderId), std::to_string(msgcentretest::kPlayerUid));
        EXPECT_EQ(OVChatMessageEntity::text(message->userName), "云岚");
        EXPECT_TRUE(std::regex_match(OVChatMessageEntity::text(message->md5), std::regex("[0-9a-f]{32}")));
        // The same object, not an equal one: the screen keeps the message it handed back.
        EXPECT_EQ(screen->message(), message);

        const auto sent = sentAtFake();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()["message"], c.expected);
        // The md5 ties the copies together. The server's record, the message handed back and the
        // stored row must carry the same value, or a later query by it would miss the packet.
        EXPECT_EQ(sent.back()["md5"], OVChatMessageEntity::text(message->md5));
        EXPECT_EQ(sent.back()["money"], 100);
        EXPECT_EQ(sent.back()["toUid"], kPacketReceiver);

        // Reads the row back from the store by its local id, which shows that the copy was written
        // and does not merely exist in memory.
        const auto stored = storedCopy(OVChatMessageEntity::text(message->localMessageId));
        ASSERT_TRUE(stored);
        EXPECT_EQ(OVChatMessageEntity::text(stored->md5), OVChatMessageEntity::text(message->md5));
        EXPECT_EQ(stored->money, 100);
        EXPECT_EQ(OVChatMessageEntity::text(stored->msgContent), c.expected);
    }
    EXPECT_EQ(spent, 200);
}

// The first 600 fits into 1160 and leaves 560 at the server, so the second 600 must be refused
// there. The button still allows it because the screen keeps comparing with the 1160 it loaded.
// One message and one record remain, and the server's text appears in an alert.
TEST_F(RedEnvelopesScreenTest, RefusedSendStoresNothingAndShowsTheServersText) {
    open();
    typeAmount("600");
    send();
    ASSERT_EQ(handedBack.size(), 1u);
    // The screen still believes the first balance; the server knows better.
    send();
    EXPECT_EQ(handedBack.size(), 1u);
    EXPECT_TRUE(driver.isAlertShown());
    EXPECT_TRUE(driver.findByText("魂币不足"));
    EXPECT_EQ(sentAtFake().size(), 1u);
}

// All fifty calls use the same sender, receiver, amount and time, so the difference between the
// ids cannot come from the arguments. A repeated id would leave the set with fewer than 50
// entries.
TEST(RedPacketId, ThirtyTwoHexDigitsAndNeverTheSameTwice) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const auto id = OVRedPacketMessages::redPacketId(10006, 91002, 100, 1700000000);
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}

}  // namespace
