// The recent-chat row: digests by message kind, the time, the partner's name
// colour and V badge from the medals, and rows reused for another session.
#include <gtest/gtest.h>

#include <regex>

#include "99_im/msgcenter/OVChatNoReadBadge.h"
#include "99_im/msgcenter/OVChatRecentMsgCell.h"
#include "MsgCentreTestSupport.h"
#include "community/OVPostApiData.h"
#include "foundation/NSDate.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

using msgcentretest::kPlayerUid;

// Tests the row through three entrances. digestOfMessage is a static function of a message and the
// partner's name; setContent paints from an entity that already carries its user info; setMessage
// gets a bare message and looks up the rest, so its results appear only after a pump. recentOf
// builds time-0 entities of session 20001 for the first two, while the last one reads contacts and
// messages stored beforehand.
Ref<OVChatMessageEntity> recentOf(std::uint64_t type, const std::string& content, const std::string& sender) {
    return New<OVChatMessageEntity>(0, type, 0, std::string("20001"), sender, content,
                                    std::to_string(kPlayerUid));
}


class RecentCellTest : public msgcentretest::MsgCentreTest {};


TEST_F(RecentCellTest, DigestsByMessageKind) {
    auto own = New<OVEsportUserModel>();
    own->uid = kPlayerUid;
    // The red packet digests compare the sender with the signed-in player, so the player must be
    // set before the first digest is taken.
    OVPostApiData::sharedInstance()->setEsportUserInfo(own);
    const std::string me = std::to_string(kPlayerUid);
    struct Case {
        std::uint64_t type;
        std::string content;
        std::string sender;
        std::string digest;
    };
    // Kinds 1 and 4 hide their address behind a label, and 5 puts its label before the text. Kind
    // 6 turns on who opened the packet. Kind 7 shows "from" out of its JSON and falls back to
    // empty for null or unreadable content. Kind 9999 is silent, while 2, 3 and 8 get the
    // unknown-message text.
    const std::vector<Case> cases = {
        {0, "晚上开黑吗", "20001", "晚上开黑吗"},
        {1, "http://127.0.0.1/a.png", "20001", "[图片]"},
        {4, "http://127.0.0.1/a.amr", "20001", "[语音]"},
        {5, "恭喜发财", "20001", "[魂币红包]恭喜发财"},
        {6, "", me, "你领取了墨离的红包"},
        {6, "", "20001", "墨离领取了你的红包"},
        {7, R"({"from": "来自战队主页", "title": "夜枭战队"})", "20001", "来自战队主页"},
        {7, R"({"from": null})", "20001", ""},
        {7, "not json", "20001", ""},
        {9999, "", "20001", ""},
        {2, "x", "20001", "未知消息"},
        {3, "x", "20001", "未知消息"},
        {8, "x", "20001", "未知消息"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVChatRecentMsgCell::digestOfMessage(*recentOf(c.type, c.content, c.sender), "墨离"), c.digest)
            << c.type << " " << c.content;
    }
}

TEST_F(RecentCellTest, TimeNameColourAndVBadge) {
    auto cell = New<OVChatRecentMsgCell>(UITableViewCellStyle::Default, OVChatRecentMsgCell::kReuseIdentifier);
    auto message = recentOf(0, "在吗", "20001");
    // Medals 19 and 1 bring the badge and the blue name here; medal 5, set further down, brings
    // neither.
    message->userInfo = New<OVChatUserInfoEntity>(20001, std::string(), 0, std::string("墨离"), std::string(),
                                                  std::vector<std::int64_t>{19, 1});
    cell->setContent(message);
    EXPECT_EQ(cell->titleLabel()->text(), "墨离");
    EXPECT_EQ(cell->timeLabel()->text(), "") << "time 0 shows nothing";
    EXPECT_FALSE(cell->vImageView()->isHidden());
    EXPECT_EQ(cell->vImageView()->image()->name(), "OrvynFrameworks.bundle/user_medal_vb.png");
    EXPECT_TRUE(cell->titleLabel()->textColor()->isEqual(*UIColor::colorWithRed(0x36 / 255.0, 0xa6 / 255.0, 0xfa / 255.0, 1)));

    // Today by the device's clock: hours and minutes; over a year ago: the year.
    const auto now = static_cast<std::uint64_t>(NSDate::now().timeIntervalSince1970());
    message->msgTime = now;
    message->userInfo->medals = {5};
    cell->setContent(message);
    EXPECT_TRUE(std::regex_match(cell->timeLabel()->text(), std::regex("[0-2][0-9]:[0-5][0-9]")))
        << cell->timeLabel()->text();
    // 400 days is longer than even a leap year, so the date falls in an earlier calendar year
    // whatever day the test runs.
    message->msgTime = now - 400 * 86400;
    cell->setContent(message);
    EXPECT_TRUE(std::regex_match(cell->timeLabel()->text(), std::regex("[0-9]{4}"))) << cell->timeLabel()->text();
    // The same cell showed the badge and the blue name before, so setContent has to take both back
    // and not merely leave them unset.
    EXPECT_TRUE(cell->vImageView()->isHidden());
    EXPECT_TRUE(cell->titleLabel()->textColor()->isEqual(*UIColor::blackColor()));
}

TEST_F(RecentCellTest, AReusedRowForgetsItsFormerSessionAndLateAnswersPaintNothing) {
    signInPlayer();
    storeContact(20001, "墨离");
    // Both messages go into the store as well, since the digest and the unread badge are looked up
    // there and not taken from the argument alone.
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("b1", 20002, 1100, "晚上开黑"));
    auto cell = New<OVChatRecentMsgCell>(UITableViewCellStyle::Default, OVChatRecentMsgCell::kReuseIdentifier);
    cell->setMessage(chat("a1", 20001, 1000, "早上好"));
    // A full round first, so the row really holds 20001's name and badge before it is reused.
    pump();
    EXPECT_EQ(cell->titleLabel()->text(), "墨离");
    EXPECT_FALSE(cell->noReadBadge()->isHidden());

    // The same row now shows 20002, unknown everywhere: nothing of 20001
    // stays, and the lookups started for 20001 paint nothing when they land.
    cell->setMessage(chat("a1", 20001, 1000, "早上好"));
    cell->setMessage(chat("b1", 20002, 1100, "晚上开黑"));
    // Checked before any pump: the old texts must go at the moment of the switch, not when the new
    // lookups answer.
    EXPECT_EQ(cell->titleLabel()->text(), "");
    EXPECT_EQ(cell->detailMsg()->text(), "");
    pump();
    EXPECT_EQ(cell->titleLabel()->text(), "");
    EXPECT_EQ(cell->detailMsg()->text(), "");
    // The count is that of 20002 alone, its one unread message, which shows that the new session's
    // lookup did land.
    EXPECT_EQ(cell->noReadBadge()->countLabel()->text(), "1");
}

}  // namespace
