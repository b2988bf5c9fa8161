// The nearby players list against loopback servers (stale replies, the city
// id, follow replies) and the player row (heights, icons, a clean refill,
// distances).
#include <gtest/gtest.h>

#include <atomic>

#include "UserListTestSupport.h"
#include "6_util/OVLocateTool.h"
#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserAttendingGameModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/nearby/OVLocalCommunityVC.h"
#include "social/nearby/OVLocalFriendsCell.h"
#include "social/nearby/OVLocalHeaderView.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

// Checks the nearby players page through its requests and replies, and the header and the row by
// direct calls. Page tests register their server replies first, show the page, pump, and then read
// the players or the follow types it holds. Player lists come from usersReply, which numbers uids
// upwards from firstUid, so a uid tells which reply filled the page. The row tests need no server,
// but those about distance depend on the process-wide location manager and locating tool, which
// are reset before and after.
std::string usersReply(std::int64_t firstUid, int count) {
    std::string users;
    for (int i = 0; i < count; ++i) {
        if (i) users += ",";
        users += R"({"uid":)" + std::to_string(firstUid + i) + R"(,"name":"玩家)" + std::to_string(i) +
                 R"(","location":[28.2,112.9],"latestLoginTime":1765000000,"section":0})";
    }
    return R"({"data":{"users":[)" + users + "]}}";
}

class NearbyPlayersTest : public userhometest::UserListTest {
protected:
    // Both community calls succeed with an empty array, so nothing but a test's own steps puts a
    // follow type into the page.
    void SetUp() override {
        UserListTest::SetUp();
        signInCommunity(42);
        server.on("V2", "1-9", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
        server.on("V1.2", "25-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    }
    // Other queries go to the same GraphQL address, so requests are told apart by the "users(" in
    // their body.
    std::vector<std::string> userQueries() {
        std::vector<std::string> bodies;
        for (const auto& request : esports.requests()) {
            if (request.body.find("users(") != std::string::npos) bodies.push_back(request.body);
        }
        return bodies;
    }
};

// Builds one attendance entry. The members are blank because the row uses just their number, and
// without a match UnprofessionalGame stays null, which the row has to cope with.
Ref<OVEsportUserModel> playerWithAttendance(std::size_t members, bool withMatch) {
    auto player = New<OVEsportUserModel>();
    player->uid = 7;
    player->name = "青锋";
    auto entry = New<OVEsportUserAttendingGameModel>();
    entry->team = New<OVEsportClanModel>();
    entry->team->name = "星火";
    for (std::size_t i = 0; i < members; ++i) entry->team->members.push_back(New<OVEsportUserModel>());
    if (withMatch) {
        entry->UnprofessionalGame = New<OVEsportMatchDetailModel>();
        entry->UnprofessionalGame->title = "临江城市赛";
    }
    player->attendingUnprofessionalGame.push_back(entry);
    return player;
}


TEST_F(NearbyPlayersTest, NoChosenCitySendsAnEmptyIdAndNoPrivateFields) {
    esports.reply("POST", "/api/graphql", {200, "application/json", usersReply(100, 3)});
    auto page = New<OVLocalCommunityVC>();
    show(page);
    pump();
    const auto queries = userQueries();
    ASSERT_EQ(queries.size(), 1u);
    // The query text sits inside a JSON string, so its quotes arrive escaped; the raw literal
    // matches those backslashes.
    EXPECT_NE(queries[0].find(R"(cityId:\"\")"), std::string::npos) << queries[0];
    // Plain substring checks over the whole body, so a harmless new field whose name contains one
    // of these words would fail here too.
    for (const char* field : {"token", "openid", "realName", "birthday", "email", "stuCard", "AIDCard", "BIDCard"}) {
        EXPECT_EQ(queries[0].find(field), std::string::npos) << field;
    }
    EXPECT_EQ(page->players().size(), 3u);
}

TEST_F(NearbyPlayersTest, RepliesForAnOlderFilterAreDropped) {
    std::atomic<int> asked{0};
    esports.handle("POST", "/api/graphql", [&](const testsupport::RecordedRequest& request) {
        // Queries of another kind get an empty object and are not counted, as asked must number
        // the player queries alone.
        if (request.body.find("users(") == std::string::npos) return testsupport::CannedReply{200, "application/json", "{}"};
        // The first (all players) answer waits; the second (male) one comes at once.
        const bool first = asked++ == 0;
        // The replies differ in size and uids, 5 players from 100 and 2 from 200, so the page
        // shows at a glance which one it kept. The last argument holds the first reply back.
        return testsupport::CannedReply{200, "application/json", usersReply(first ? 100 : 200, first ? 5 : 2), first};
    });
    auto page = New<OVLocalCommunityVC>();
    show(page);
    // The first query must have reached the server before the filter changes; otherwise the male
    // query could be counted as first and be the one held.
    testenv::waitFor([&] { return esports.heldCount() == 1; });
    page->localHeaderViewTapForHandsome(*page->headerView());
    testenv::waitFor([&] { return page->players().size() == 2; });
    // The old reply lands after the new one. Were it accepted, the page would go back to 5 players
    // starting at uid 100.
    esports.release();
    pump();
    ASSERT_EQ(page->players().size(), 2u);
    EXPECT_EQ(page->players()[0]->uid, 200);
    EXPECT_EQ(page->sexType(), 1u);
}

TEST_F(NearbyPlayersTest, AFollowReplySetsTheTypeEvenBeforeTheBatch) {
    esports.reply("POST", "/api/graphql", {200, "application/json", usersReply(300, 1)});
    server.on("V2", "1-1", Value{{"code", 0}, {"msg", ""}});
    auto page = New<OVLocalCommunityVC>();
    show(page);
    pump();
    ASSERT_EQ(page->players().size(), 1u);
    // Still empty after loading, so the entry found later can come from the follow reply alone.
    EXPECT_TRUE(page->followTypeDic().empty());
    auto cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, "row");
    // The row has to know its follow type and its player before the tap, because the page is
    // handed the cell and not the player.
    cell->showFollTypeWithType(3);
    cell->showInfoWithUserModel(page->players()[0], false);
    page->tapEachStarImageAtLocalFriendsCell(*cell, 3);
    pump();
    ASSERT_EQ(page->followTypeDic().count("300"), 1u);
    // Entries are keyed by the uid as text. The accepted reply turns the tapped type 3 into 2.
    EXPECT_EQ(page->followTypeDic().at("300"), 2);
}

// Types 0 to 3 pass and the rest become -1. The value 1 << 40 guards the order of work: its low 32
// bits are zero, so narrowing before the range check would turn it into the valid type 0.
TEST(NearbyFollowTypeTest, OnlyTheFourTypesPass) {
    const std::pair<std::int64_t, std::int32_t> cases[] = {{-2, -1}, {-1, -1}, {0, 0}, {3, 3}, {4, -1}, {1LL << 40, -1}};
    for (const auto& [given, expected] : cases) EXPECT_EQ(OVLocalCommunityVC::getFollowType(given), expected) << given;
}

TEST(LocalHeaderTest, OnlyANewChoiceReachesTheDelegate) {
    struct Recorder : LocalHeaderViewDelegate {
        std::vector<int> calls;
        void localHeaderViewTapForAllPeople(OVLocalHeaderView&) override { calls.push_back(0); }
        void localHeaderViewTapForHandsome(OVLocalHeaderView&) override { calls.push_back(1); }
        void localHeaderViewTapForBeuty(OVLocalHeaderView&) override { calls.push_back(2); }
    };
    auto recorder = std::make_shared<Recorder>();
    auto header = New<OVLocalHeaderView>(CGRect{0, 0, 375, 53});
    header->setDelegate(recorder);
    // "All" is the choice the header starts with, so this tap reports nothing, just like the
    // second tap on the woman button. Four taps therefore leave two calls.
    header->tapForAll(*header->allBtn());
    header->tapForMan(*header->manBtn());
    header->tapForBeauty(*header->womanBtn());
    header->tapForBeauty(*header->womanBtn());
    EXPECT_EQ(recorder->calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(header->womanBtn()->isSelected());
    EXPECT_FALSE(header->manBtn()->isSelected());
    EXPECT_FALSE(header->allBtn()->isSelected());
}

// An attended match adds 50 to the plain height of 86. With the second argument true the same
// player needs 108.
TEST(LocalFriendsCellTest, HeightsFollowTheAttendance) {
    auto plain = New<OVEsportUserModel>();
    EXPECT_EQ(OVLocalFriendsCell::cellHeightWithModel(plain, false), 86);
    EXPECT_EQ(OVLocalFriendsCell::cellHeightWithModel(playerWithAttendance(7, true), false), 136);
    EXPECT_EQ(OVLocalFriendsCell::cellHeightWithModel(playerWithAttendance(7, true), true), 108);
}

// The argument is in metres. Exactly 100000 still prints as a number; one metre more switches to
// the fixed text.
TEST(LocalFriendsCellTest, DistanceTextsAroundOneHundredKilometres) {
    EXPECT_EQ(OVLocalFriendsCell::distanceText(0), "0.00 KM /");
    EXPECT_EQ(OVLocalFriendsCell::distanceText(100000), "100.00 KM /");
    EXPECT_EQ(OVLocalFriendsCell::distanceText(100001), "100KM以外 /");
}

// A row shows a distance only where one is known: the device's fix and the
// player's position, in both forms of the row.
TEST(LocalFriendsCellTest, NoDistanceIsShownWhereNoneIsKnown) {
    CLLocationManager::resetForTesting();
    OVLocateTool::resetForTesting();
    // Creates the tool while no fix exists, and runDue() finishes the work that creation queued,
    // so the first case really starts without a position.
    OVLocateTool::instance();
    RunLoop::main().runDue();
    auto placed = New<OVEsportUserModel>();
    // Latitude first, then longitude. As given, this is roughly 1.5 km from the fix delivered
    // below.
    placed->location = {Value(28.21), Value(112.95)};
    auto unplaced = New<OVEsportUserModel>();
    auto cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, "row");
    struct Case {
        const char* name;
        bool fix;
        Ref<OVEsportUserModel> player;
        bool known;
    };
    // The case without a fix has to come first: a delivered position stays known for the cases
    // after it.
    for (const Case& c : {Case{"no fix", false, placed, false}, Case{"no position", true, unplaced, false},
                          Case{"both", true, placed, true}}) {
        SCOPED_TRACE(c.name);
        if (c.fix) {
            // The horizontal accuracy of 10 makes this a valid fix, while the negative values mark
            // vertical accuracy, course and speed as unknown.
            CLLocationManager::deliverLocations(
                {New<CLLocation>(CLLocationCoordinate2D{28.2, 112.94}, 0, 10, -1, -1, -1, NSDate::now())});
            RunLoop::main().runDue();
        }
        cell->showInfoWithUserModel(c.player, false);
        EXPECT_EQ(cell->distanceLabel()->text().find("KM") != std::string::npos, c.known) << cell->distanceLabel()->text();
        // The other form of the row puts the distance into the time label, so the same rule is
        // checked there. The next round's showInfoWithUserModel call comes before the distance
        // label is read again.
        cell->setIsFromCollegs(true);
        EXPECT_EQ(cell->timeLabel()->text().find("KM") != std::string::npos, c.known) << cell->timeLabel()->text();
    }
    OVLocateTool::resetForTesting();
    CLLocationManager::resetForTesting();
}

TEST(LocalFriendsCellTest, ARefillForAnotherPlayerStartsClean) {
    auto cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, "row");
    auto first = New<OVEsportUserModel>();
    first->uid = 1;
    // Set before the player, and it survives the first fill of a fresh cell. Moving on to a player
    // with another uid is what clears it.
    cell->showFollTypeWithType(1);
    cell->showInfoWithUserModel(first, false);
    cell->showMetaInfo({1, 19});
    EXPECT_FALSE(cell->vImageView()->isHidden());
    EXPECT_FALSE(cell->eachImg()->isHidden());
    // The next player comes before the list knows his medals or follow type.
    auto second = New<OVEsportUserModel>();
    second->uid = 2;
    cell->showInfoWithUserModel(second, false);
    EXPECT_TRUE(cell->vImageView()->isHidden());
    EXPECT_TRUE(cell->eachImg()->isHidden());
    // Unknown, not one of the four real types, so the row claims nothing about a player whose type
    // has not arrived.
    EXPECT_EQ(cell->type(), OVLocalFriendsCell::kFollowTypeUnknown);
}

// The count is the team's members out of 7 and does not depend on a match. Without a match the
// caption stands alone and matchDetail is null; refilling the same cell then has to set both.
TEST(LocalFriendsCellTest, TeamCountAndMatchLine) {
    auto cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, "row");
    cell->showInfoWithUserModel(playerWithAttendance(7, false), false);
    EXPECT_EQ(cell->gameLabel()->text(), "报名赛事: ");
    EXPECT_FALSE(cell->matchDetail());
    EXPECT_EQ(cell->teamCountLabel()->text(), "7/7");
    cell->showInfoWithUserModel(playerWithAttendance(6, true), false);
    EXPECT_EQ(cell->gameLabel()->text(), "报名赛事:  临江城市赛");
    ASSERT_TRUE(cell->matchDetail());
    EXPECT_EQ(cell->teamCountLabel()->text(), "6/7");
}

}  // namespace
