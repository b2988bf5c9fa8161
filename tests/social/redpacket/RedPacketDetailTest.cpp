// The red-packet detail page in its two modes and the currency bill against
// the esports fake: the texts of each side and state, who the page names when
// the signed-in user is neither side, the one name colour, the refresh only
// in chat mode, the avatar's uid, and the bill's lines and "查看".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "6_util/UIColor+HexString.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportRedDetailModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "social/corps/invite/CorpsScreenTest.h"
#include "social/redpacket/OVRedEnvelopDetailVC.h"
#include "social/redpacket/OVRedPacketMessages.h"
#include "social/redpacket/OVSoulGoldBillVC.h"
#include "gamedata/record/rows/OVSoulGoldRecordCell.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// The signed-in viewer and the other player. Which of them is the sender or the receiver changes
// from case to case.
constexpr std::int64_t kDetailMe = 10006;
constexpr std::int64_t kDetailPeer = 91002;

// Builds the chat message that the chat mode reads its amount and wish from. The md5 is the one
// chatPage also gives to the page.
Ref<OVChatMessageEntity> detailPacketMessage(std::int64_t money, const std::string& wish) {
    auto message = New<OVChatMessageEntity>();
    message->msgType = OVChatMessageEntity::kTypeRedPacket;
    message->money = money;
    message->msgContent = wish;
    message->md5 = std::string("a0000000000000000000000000000000");
    return message;
}

// Builds the server's view of a packet of 66. The collected amount is 66 for status 1 and 0
// otherwise. Each name ends in its uid, so an expected text shows which of the two users the page
// picked.
Ref<OVEsportRedDetailModel> serverDetail(std::int64_t from, std::int64_t to, std::int64_t status) {
    auto detail = New<OVEsportRedDetailModel>();
    detail->fromUid = from;
    detail->toUid = to;
    detail->status = status;
    detail->payMoney = 66;
    detail->collectMoney = status == 1 ? 66 : 0;
    detail->message = "恭喜";
    detail->fromUser = New<OVEsportUserModel>();
    detail->fromUser->name = "发的人" + std::to_string(from);
    detail->toUser = New<OVEsportUserModel>();
    detail->toUser->name = "收的人" + std::to_string(to);
    return detail;
}

// Samples one character of the name. In " 云岚 的红包" the blank is at 0 and the name starts at 1; in
// "来自 暮雪 的红包" the blank is at 2 and the name starts at 3. A label without attributed text, or a
// character without a colour, counts as a mismatch.
bool nameColourIs(const UILabel& label, const char* hex) {
    const auto text = label.attributedText();
    if (!text) return false;
    // The name sits between the blanks.
    const auto attributes = text->attributesAtIndex(text->string().find(' ') == 0 ? 1 : 3);
    return attributes.foregroundColor &&
           attributes.foregroundColor->isEqual(*UIColor_HexString::colorWithHexString(hex));
}

// Builds detail pages in either mode for a viewer who is signed in to the community but has no
// esports profile, unless a test signs in as someone else.
class RedPacketDetailTest : public corpstest::CorpsScreenTest {
protected:
    void SetUp() override {
        CorpsScreenTest::SetUp();
        signInCommunityOnly(kDetailMe, "云岚");
    }
    // Builds a page from a chat message, with the other player as the partner. Passing true for
    // isSendForMe means that the viewer is the receiver, which is how the cases below use it.
    Ref<OVRedEnvelopDetailVC> chatPage(bool isSendForMe, std::int64_t status) {
        auto page = New<OVRedEnvelopDetailVC>();
        page->setMd5String("a0000000000000000000000000000000");
        page->setInfoWithMessage(detailPacketMessage(100, "大吉大利"),
                                 New<OVChatUserInfoEntity>(kDetailPeer, std::string(), 1, std::string("暮雪"),
                                                           std::string(), std::vector<std::int64_t>{}),
                                 isSendForMe, status);
        return page;
    }
    // Builds a page from the server's detail, as the bill does. The bill flag is set before the
    // info is filled in, and hideLink decides whether the page offers the way to the bill.
    Ref<OVRedEnvelopDetailVC> serverPage(const Ref<OVEsportRedDetailModel>& detail, bool hideLink = false) {
        auto page = New<OVRedEnvelopDetailVC>();
        page->setIsFromBill(true);
        page->setInfoWithRedDetai(detail, detail->status, hideLink);
        return page;
    }
};

struct ChatStateCase {
    bool receiver;
    std::int64_t status;
    const char* stateLine;
    const char* tipLine;
};

// Statuses 1 and 3 read as taken, 2 and 4 as expired and returned, and 0 as waiting, but only for
// the sender. The receiver gets the same tip for each status tried and no state line.
TEST_F(RedPacketDetailTest, ChatModeTextsBySideAndState) {
    const std::vector<ChatStateCase> cases{
        {false, 0, "红包金额100,等待对方领取", "未领取,跳转查看魂币余额"},
        {false, 1, "红包金额100,已被暮雪领取", "已领取,跳转查看魂币余额"},
        {false, 2, "该红包超过24小时未被领取,已退回魂币账户.", "已过期,跳转查看魂币余额"},
        {false, 3, "红包金额100,已被暮雪领取", "已领取,跳转查看魂币余额"},
        {false, 4, "该红包超过24小时未被领取,已退回魂币账户.", "已过期,跳转查看魂币余额"},
        {true, 0, "", "已领取,跳转查看魂币余额"},
        {true, 1, "", "已领取,跳转查看魂币余额"},
        {true, 2, "", "已领取,跳转查看魂币余额"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.receiver ? "receiver " : "sender ") + std::to_string(c.status));
        auto page = chatPage(c.receiver, c.status);
        EXPECT_EQ(page->stateLabel()->text(), c.stateLine);
        EXPECT_EQ(page->tipLabel()->text(), c.tipLine);
        EXPECT_EQ(page->moneyLabel()->text(), "100");
        EXPECT_EQ(page->wishLabel()->text(), "大吉大利");
        // The sender's line has no leading word but keeps its blank, and nameColourIs relies on
        // that blank to find the name.
        EXPECT_EQ(page->fromLabel()->text(), c.receiver ? "来自 暮雪 的红包" : " 云岚 的红包");
        EXPECT_EQ(page->nameLabel()->text(), c.receiver ? "暮雪" : "云岚");
        EXPECT_TRUE(nameColourIs(*page->fromLabel(), OVRedEnvelopDetailVC::kNameColour));
        EXPECT_TRUE(UIScrollView_Refresh::header(*page->scrollView()));
        EXPECT_FALSE(page->billLink()->isHidden());
    }
}

// One packet as the server describes it: the uids of both sides, and the line, amount and avatar
// uid the page must derive from them for the signed-in viewer.
struct ServerSideCase {
    const char* name;
    std::int64_t from;
    std::int64_t to;
    const char* fromLine;
    const char* money;
    std::int64_t avatarUid;
};

// The viewer counts as the receiver or the sender only if his uid is on that side. The status is 0
// here, so the receiver sees the collected amount, 0, while the sender and an outsider see the
// paid 66.
TEST_F(RedPacketDetailTest, ServerModeDecidesTheSideByBothUids) {
    const std::vector<ServerSideCase> cases{
        {"received", kDetailPeer, kDetailMe, "来自 发的人91002 的红包", "0", kDetailPeer},
        {"sent", kDetailMe, kDetailPeer, " 云岚 的红包", "66", kDetailMe},
        // Neither side: the packet's own sender, never the viewer's name.
        {"neither", 91001, kDetailPeer, "来自 发的人91001 的红包", "66", 91001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = serverPage(serverDetail(c.from, c.to, 0), true);
        EXPECT_EQ(page->fromLabel()->text(), c.fromLine);
        EXPECT_EQ(page->moneyLabel()->text(), c.money);
        EXPECT_TRUE(nameColourIs(*page->fromLabel(), OVRedEnvelopDetailVC::kNameColour));
        // A page filled from the server's detail has no pull-to-refresh, in contrast to the chat
        // mode above.
        EXPECT_FALSE(UIScrollView_Refresh::header(*page->scrollView()));
        EXPECT_TRUE(page->billLink()->isHidden());
        // Without an esports profile the own avatar opens the community uid.
        EXPECT_EQ(page->avatarUid(), c.avatarUid);
    }
    // With status 1 the state line names the receiver from the packet itself, and without hideLink
    // the way to the bill stays visible.
    auto collected = serverPage(serverDetail(kDetailMe, kDetailPeer, 1));
    EXPECT_EQ(collected->stateLabel()->text(), "红包金额66,已被收的人91002领取");
    EXPECT_FALSE(collected->billLink()->isHidden());
}

// Goes through the whole path: a packet is sent through the API, the bill loads its line, and the
// line's button opens the detail page in server mode.
TEST_F(RedPacketDetailTest, TheBillListsLinesAndOpensThePacketBehindARedPacketLine) {
    // Signs in at the esports fake as the sender, because both the send and the bill depend on the
    // account that asks.
    ASSERT_TRUE(signIn(kDetailPeer, "暮雪"));
    bool sent = false;
    OVMatchApiClient::sendRedPacketToUid(
        91001, "恭喜", OVRedPacketMessages::redPacketId(kDetailPeer, 91001, 120, 0), 120,
        [&](bool ok, const std::optional<std::string>&) { sent = ok; }, [] {});
    // The send answers through a callback that writes to a local, so it has to be settled before
    // the flag is read and before the bill loads.
    testenv::settle();
    ASSERT_TRUE(sent);

    auto bill = New<OVSoulGoldBillVC>();
    show(bill);
    // Exactly one line is expected, and row 0 must exist before its cell is asked for.
    ASSERT_EQ(bill->dataArray().size(), 1u);
    auto cell = std::dynamic_pointer_cast<OVSoulGoldRecordCell>(
        bill->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    // A sent packet is spending for this account, so the amount carries a minus sign.
    EXPECT_EQ(cell->incomeLabel()->text(), "-120");
    EXPECT_FALSE(cell->moreBtn()->isHidden());
    ASSERT_TRUE(driver.tap(cell->moreBtn()));
    settle();
    auto detail = std::dynamic_pointer_cast<OVRedEnvelopDetailVC>(nav->topViewController());
    ASSERT_TRUE(detail);
    // The detail opened from the bill hides its link to the bill, since that is the screen
    // directly beneath it.
    EXPECT_TRUE(detail->billLink()->isHidden());
    EXPECT_EQ(detail->moneyLabel()->text(), "120");
    EXPECT_EQ(detail->stateLabel()->text(), "红包金额120,等待对方领取");
}

// This player has no currency movements at the fake, so the list stays empty.
TEST_F(RedPacketDetailTest, AnEmptyBillShowsTheNoDataView) {
    ASSERT_TRUE(signIn(91001, "青锋"));
    auto bill = New<OVSoulGoldBillVC>();
    show(bill);
    EXPECT_TRUE(bill->dataArray().empty());
    // Having a superview shows that the view was really put on the screen and not just created.
    ASSERT_TRUE(bill->noDataView()->superview());
    EXPECT_EQ(bill->noDataView()->tip1()->text(), "暂时没有魂币流水哦~");
}

}  // namespace
