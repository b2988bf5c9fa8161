// The rows that show a player or a team by the medal rule: the circle's
// administrator row, the team header and the rank model of league teams.
#include <gtest/gtest.h>

#include "6_util/UIColor+HexString.h"
#include "community/model/OVBattleModel.h"
#include "core/Value.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapper.h"
#include "gamedata/OVClansRankModel.h"
#include "gamedata/OVClansRankModelRsp.h"
#include "social/circle/OVCircleAdminCell.h"
#include "social/clan/OVClanHeaderView.h"
#include "social/clan/OVClanMedalMark.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// Checks how medals, missing data and reply keys turn into what a row shows. The medal rule is
// tested on its own through markOf, and the administrator row and the team header are then filled
// directly and read back through their labels and hidden flags. The rank model is mapped from a
// reply value, without a server. Fill order matters in the administrator row: setUser writes the
// texts, while setNullData switches between the tip and the avatar.
TEST(ClanMedalMarkTest, BadgeAndColourByTheFirstIdsThatGiveThem) {
    struct Case {
        std::vector<std::int64_t> medals;
        std::string badge;
        const char* colour;
    };
    // Badge and colour are looked up independently: {16, 1} and {1, 16} give the same pair, and
    // {19, 21} gives a colour with no badge. An empty badge or a null colour means the medals
    // supply none.
    const Case cases[] = {
        {{}, "", nullptr},
        {{1}, OVClanMedalMark::kBlueBadge, nullptr},
        {{16, 1}, OVClanMedalMark::kBlueBadge, "0x3eb370"},
        {{1, 16}, OVClanMedalMark::kBlueBadge, "0x3eb370"},
        {{19, 21}, "", "0x36a6fa"},
    };
    for (const auto& c : cases) {
        const auto mark = OVClanMedalMark::markOf(c.medals);
        EXPECT_EQ(mark.badge, c.badge) << c.medals.size();
        if (c.colour) {
            ASSERT_TRUE(mark.nameColour);
            EXPECT_TRUE(mark.nameColour->isEqual(*UIColor_HexString::colorWithHexString(c.colour)));
        } else {
            EXPECT_FALSE(mark.nameColour);
        }
    }
}

TEST(CircleAdminCellTest, EmptyRowShowsTheTipAndAReusedRowComesBack) {
    auto cell = New<OVCircleAdminCell>(UITableViewCellStyle::Default, "admin");
    auto admin = New<OVEsportUserModel>();
    admin->name = "顾清和";
    admin->zk = "88001";
    admin->telephone = "13800000000";
    cell->setUser(admin);
    cell->setNullData(false);
    cell->showMetaInfo({1});
    EXPECT_EQ(cell->zkLabel()->text(), "联系人 ZK: 88001 ");
    EXPECT_EQ(cell->phoneLabel()->text(), "联系人电话: 13800000000 ");
    EXPECT_FALSE(cell->vImageView()->isHidden());
    // Clearing the user empties the labels, but the tip appears through setNullData, so an empty
    // row needs both calls.
    cell->setUser(nullptr);
    cell->setNullData(true);
    EXPECT_EQ(cell->nameLabel()->text(), "");
    EXPECT_EQ(cell->zkLabel()->text(), "");
    EXPECT_FALSE(cell->tipLabel()->isHidden());
    EXPECT_TRUE(cell->avatarView()->isHidden());
    // Undoes the empty look by itself, with no new user set, as happens when a reused row is
    // prepared.
    cell->setNullData(false);
    EXPECT_TRUE(cell->tipLabel()->isHidden());
    EXPECT_FALSE(cell->avatarView()->isHidden());
}

// A contact the administrator has not given shows no caption at all.
TEST(CircleAdminCellTest, AMissingContactShowsNoCaption) {
    struct Case {
        const char* zk;
        const char* telephone;
        const char* zkLine;
        const char* phoneLine;
    };
    auto cell = New<OVCircleAdminCell>(UITableViewCellStyle::Default, "admin");
    // One cell serves the three cases in turn, so the last also proves that the ZK line of the
    // case before is wiped. The trailing space belongs to the caption.
    for (const Case& c : {Case{"", "", "", ""}, Case{"88001", "", "联系人 ZK: 88001 ", ""},
                          Case{"", "13800000000", "", "联系人电话: 13800000000 "}}) {
        SCOPED_TRACE(std::string(c.zk) + "/" + c.telephone);
        auto admin = New<OVEsportUserModel>();
        admin->name = "顾清和";
        admin->zk = c.zk;
        admin->telephone = c.telephone;
        cell->setUser(admin);
        EXPECT_EQ(cell->zkLabel()->text(), c.zkLine);
        EXPECT_EQ(cell->phoneLabel()->text(), c.phoneLine);
    }
}

// The team carries a uid and nothing more. Missing counts read as 0, and the badge and the message
// button stay hidden.
TEST(ClanHeaderViewTest, AnUnloadedTeamShowsZerosAndTheWhiteName) {
    auto header = New<OVClanHeaderView>();
    auto team = New<OVBattleModel>();
    team->uid = 900;
    header->displayData(team);
    EXPECT_EQ(header->nameLabel()->text(), "");
    EXPECT_EQ(header->fansLabel()->text(), "粉丝:0 |");
    EXPECT_EQ(header->charmLabel()->text(), " 魅力值: 0");
    EXPECT_TRUE(header->vImageView()->isHidden());
    EXPECT_TRUE(header->messageBtn()->isHidden());
}

TEST(ClansRankModelTest, ScoresAndLogoFromTheirKeys) {
    auto reply = ModelMapper::modelOfClass<OVClansRankModelRsp>(
        Value{{"code", 0}, {"data", Value::array({Value{{"id", 3}, {"name", "霜刃战队"}, {"logo_id", 12}, {"score", 30},
                                                        {"quarter_score", 9}}})}});
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->data.size(), 1u);
    // The names cross over: the key "score" fills quarter_score with 30, and the key
    // "quarter_score" fills quarter_score_season with 9. Mapping by equal names would swap in the
    // wrong figure.
    EXPECT_EQ(reply->data[0]->quarter_score, 30);
    EXPECT_EQ(reply->data[0]->quarter_score_season, 9);
    const std::string logo = reply->data[0]->logoIdUrl();
    // "/12.png" is seven characters long, so this compares the end of the address and leaves the
    // host open.
    EXPECT_EQ(logo.substr(logo.size() - 7), "/12.png");
    // A reply without "data" still maps, to an empty list and not to null.
    auto empty = ModelMapper::modelOfClass<OVClansRankModelRsp>(Value{{"code", 0}});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.empty());
}
