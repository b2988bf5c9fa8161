// The rounds, honours, participants and teams pages against a loopback
// stand-in of the esports server: rows and bye rows per round, honour
// sentences with missing parts, the join button by team size, the paging
// footer after full pages only, and the empty states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/ValueObject.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"
#include "esports/amateur/OVEsportGloryCell.h"
#include "esports/amateur/OVEsportMatchByeClanCell.h"
#include "esports/amateur/OVEsportMatchJoinUserVC.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/amateur/OVEsportMyGloryVC.h"
#include "esports/amateur/OVEsportUnpMatchScheduleVC.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserAttendingGameModel.h"
#include "esports/model/OVEsportUserGloryModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "network/mapping/ModelMapper.h"
#include "social/corps/OVCropsDetailVC.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// Builds one team the way the esports server replies it. The status stays 1 unless a test passes
// another value; the bye row test passes 2 for the team whose badge must open nothing.
Value team(const std::string& id, const std::string& name, int status = 1) {
    return {{"id", id}, {"name", name}, {"logo", ""}, {"status", status}};
}

// Builds an unplayed match: state 0, both scores 0 and a null winner. The times are strings
// holding seconds, here 7200 apart, so the match lasts two hours. Both teams are nested whole, as
// the cell needs their names without a second request.
Value match(const std::string& id, const Value& left, const Value& right) {
    return {{"id", id},       {"BORound", 3},        {"startTime", "1765000000"}, {"endTime", "1765007200"},
            {"videoURL", ""}, {"liveURL", ""},       {"leftTeam", left},          {"rightTeam", right},
            {"state", 0},     {"leftTeamScore", 0},  {"rightTeamScore", 0},       {"winnerTeam", nullptr}};
}

// Builds one round, which the page shows as one table section. Matches and bye teams travel in
// separate arrays: each match becomes a row, while all the byes share a single row after them.
// Either array may be empty, and the id is derived from the name so that rounds with different
// names stay distinct.
Value roundOf(const std::string& name, Value matches, Value byes) {
    return {{"id", "r-" + name}, {"name", name}, {"type", 1}, {"startTime", "1765000000"},
            {"endTime", "1765086400"}, {"unprofessionalMatch", std::move(matches)}, {"luckyTeams", std::move(byes)}};
}

// The key under data is the name of the queried field, and the tests queue the reply under that
// same name.
Value rounds(Value list) { return {{"data", {{"unprofessionalSchedules", std::move(list)}}}}; }

// Makes a reply in which just the number of rounds matters, for the paging test: 20 stands for a
// full page and 0 for an empty one. A count of 0 still yields an empty array, which is a different
// reply from null data.
Value manyRounds(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) list.push_back(roundOf("第" + std::to_string(i + 1) + "轮", Value::array(), Value::array()));
    return rounds(list);
}

class AmateurPagesTest : public communitytest::CommunityTest {
protected:
    // The base fixture goes first, since the community server and the sign-in used below come from
    // it. The signed-in player is 42, which is why the tests use 42 for the player's own row and
    // own team list.
    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        esports = std::make_unique<betinfotest::GraphQLStandIn>();
        esports->use();
        signInCommunity(42, "sid-42");
        // This call and the one below get a plain success with an empty array, so that pages which
        // make them are not held up by an unanswered request.
        server.on("V1.2", "25-4", [](const testsupport::CommunityRequest&) {
            return Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}};
        });
        server.on("V1.2", "1-9", [](const testsupport::CommunityRequest&) {
            return Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}};
        });
    }
    void TearDown() override {
        window.reset();
        navigation.reset();
        testenv::settle();
        esports.reset();
        OVPostApiData::resetSharedInstanceForTesting();
    }
    // Alternates between finishing requests and moving the run loop's clock, because a reply can
    // start a timer and a timer can start another request. Four rounds of 0.3 seconds move the
    // clock by 1.2 seconds in all.
    void pump() {
        for (int i = 0; i < 4; ++i) {
            testenv::settle();
            RunLoop::main().advance(0.3);
        }
    }
    // Shows the page as the root of a new navigation controller and lets its first load finish.
    // Replies for that load must be queued before this call, and so must any page property that
    // the load or the layout reads. As the page is the root, a count of 1 in the navigation means
    // that nothing was pushed.
    void open(const Ref<UIViewController>& page) {
        navigation = New<UINavigationController>(page);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        pump();
    }

    std::unique_ptr<betinfotest::GraphQLStandIn> esports;
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

// ---- rounds ----

TEST_F(AmateurPagesTest, RoundsShowTheirMatchesAndAByeRowLast) {
    // Four rounds cover each mix of rows: matches with byes, byes alone, matches alone, and
    // neither.
    Value list = Value::array();
    list.push_back(roundOf("第一轮",
                         Value::array({match("m1", team("t1", "云岚疾风"), team("t2", "青禾浪花")),
                                       match("m2", team("t3", "雾山剑客"), team("t4", "霜桥残雪"))}),
                         Value::array({team("t5", "钟鸣山谷"), team("t6", "长河船夫", 2)})));
    list.push_back(roundOf("第二轮", Value::array(), Value::array({team("t7", "潮汐之子")})));
    list.push_back(roundOf("第三轮", Value::array({match("m3", team("t1", "云岚疾风"), team("t3", "雾山剑客"))}),
                         Value::array()));
    list.push_back(roundOf("决赛", Value::array(), Value::array()));
    esports->queueReply("unprofessionalSchedules", rounds(list));
    auto page = New<OVEsportUnpMatchScheduleVC>();
    page->setMatchId("am5");
    open(page);

    auto& table = *page->tableView();
    // Two matches plus one shared bye row give 3, a lone bye row gives 1, one match without byes
    // gives 1, and the final without either gives 0. An empty round keeps its section, so the
    // later indexes stay in step with the rounds.
    EXPECT_EQ(betinfotest::rowCounts(table), (std::vector<std::int64_t>{3, 1, 1, 0}));
    EXPECT_FALSE(page->moreFooter()) << "a short page ends the list";
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem()) << "no bracket without its address";
    EXPECT_FALSE(table.backgroundView());

    // In the first section rows 0 and 1 are the matches, so the bye row sits at index 2.
    EXPECT_TRUE(std::dynamic_pointer_cast<OVMatchSchedule8Cell>(betinfotest::cellAt(table, 0, 1)));
    auto bye = std::dynamic_pointer_cast<OVEsportMatchByeClanCell>(betinfotest::cellAt(table, 0, 2));
    ASSERT_TRUE(bye);
    ASSERT_EQ(bye->byeClans().size(), 2u);
    EXPECT_EQ(bye->byeClans()[0]->name, "钟鸣山谷");
    EXPECT_EQ(*page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(0, 2)), 75);

    // The second round has no matches, so its bye row is row 0. It is laid out before the frame of
    // its badge is read.
    auto lone = std::dynamic_pointer_cast<OVEsportMatchByeClanCell>(betinfotest::cellAt(table, 1, 0));
    ASSERT_TRUE(lone);
    lone->layoutIfNeeded();
    ASSERT_EQ(lone->clanView()->subviews().size(), 1u);
    const CGRect badge = lone->clanView()->subviews()[0]->frame();
    EXPECT_EQ(badge.origin.x, 10);
    EXPECT_EQ(badge.size.width, 67);

    // A dissolved team opens nothing; a live one its detail.
    bye->clanClick(OVEsportMatchByeClanCell::kBadgeTagBase + 1);
    pump();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // A badge's tag is kBadgeTagBase plus the team's index in byeClans. The base alone is
    // therefore team 0, 钟鸣山谷 with status 1, while the click with 1 added was 长河船夫 with status 2.
    bye->clanClick(OVEsportMatchByeClanCell::kBadgeTagBase);
    pump();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto detail = std::dynamic_pointer_cast<OVCropsDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
}

TEST_F(AmateurPagesTest, RoundsPageAfterFullRepliesAndShowTheEmptyState) {
    // Replies under one name are handed out in the order they were queued: the full page answers
    // the load on opening, the empty one answers the request for more.
    esports->queueReply("unprofessionalSchedules", manyRounds(20));
    esports->queueReply("unprofessionalSchedules", manyRounds(0));
    auto page = New<OVEsportUnpMatchScheduleVC>();
    page->setMatchId("am5");
    // Set before opening, as the bar button is there just for a page that has this address; the
    // test above leaves it out and finds no button.
    page->setAgainstPlanURL("https://esports.example/plan.html");
    open(page);
    EXPECT_EQ(page->rounds().size(), 20u);
    EXPECT_TRUE(page->moreFooter());
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItem());
    // False asks for the next page and true starts again from the top. The next page begins at the
    // number of rounds already held, so the second document asks for offset 20.
    page->getUnpMatchSchedules(false);
    pump();
    // An empty next page adds nothing and removes nothing; its one effect is that the footer goes.
    EXPECT_EQ(page->rounds().size(), 20u);
    EXPECT_FALSE(page->moreFooter());
    const auto asked = esports->documents("unprofessionalSchedules");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("offset:20"), std::string::npos) << asked[1];

    // A refresh answered without data empties the list.
    esports->queueReply("unprofessionalSchedules", Value{{"data", nullptr}});
    // Null data without an error mark counts as an empty answer here, so the refresh clears all 20
    // rounds. The honours test further down shows the contrast: a reply marked as an error leaves
    // the list as it was.
    page->getUnpMatchSchedules(true);
    pump();
    EXPECT_TRUE(page->rounds().empty());
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂时没有赛程哦~");
}

// ---- honours ----

Value glory(const std::string& id, const Value& rank, const Value& good, const Value& game) {
    // Builds one honour; rank, good and game may each be null to leave out a part of the sentence.
    // The dateTime is a number here, not a string, and is midnight UTC on 1 December 2025, which
    // is the date the cell is expected to show.
    return {{"id", id}, {"title", "t"}, {"rank", rank}, {"good", good}, {"uid", 91001},
            {"unprofessionalGame", game}, {"dateTime", 1764547200}};
}

TEST_F(AmateurPagesTest, HonourSentencesKeepWhatTheyHave) {
    const Value game = {{"id", "am5"}, {"title", "云岚秋季网吧赛"}};
    struct Row {
        Value reply;
        bool mine;
        std::string sentence;
    };
    // The sentence is put together from parts. It opens with 我 or TA depending on mine, a rank
    // adds the 获得 part, and a prize adds "! 奖金 : " before its amount, so the exclamation mark
    // shows up with a prize and not with a rank alone. A game without a title leaves just the
    // opening words, and a null game leaves the whole sentence empty even though rank and prize
    // are given.
    const std::vector<Row> rows = {
        {glory("g1", "冠军", "2000 元", game), true, "我参与 云岚秋季网吧赛 , 获得 冠军! 奖金 : 2000 元"},
        {glory("g1", "冠军", "2000 元", game), false, "TA参与 云岚秋季网吧赛 , 获得 冠军! 奖金 : 2000 元"},
        {glory("g2", nullptr, "500 元", game), true, "我参与 云岚秋季网吧赛! 奖金 : 500 元"},
        {glory("g3", "季军", nullptr, game), false, "TA参与 云岚秋季网吧赛 , 获得 季军"},
        {glory("g4", nullptr, nullptr, {{"id", "am9"}}), true, "我参与 "},
        {glory("g5", "冠军", "1 元", nullptr), true, ""},
    };
    for (const auto& row : rows) {
        // The model comes out of the mapper and is not filled by hand, so the JSON nulls go
        // through the same conversion as in a server reply.
        auto model = ModelMapper::modelOfClass<OVEsportUserGloryModel>(row.reply);
        ASSERT_TRUE(model) << row.reply.dump();
        auto cell = New<OVEsportGloryCell>(UITableViewCellStyle::Default, "OVEsportGloryCell");
        cell->setInfoWithModel(model, row.mine);
        // The label may hold no attributed text, and then its plain text is compared instead.
        const auto text = cell->gloryLabel()->attributedText();
        EXPECT_EQ(text ? text->string() : cell->gloryLabel()->text(), row.sentence) << row.reply.dump();
        EXPECT_EQ(cell->timeLabel()->text(), "2025-12-01") << row.reply.dump();
        // The height is 83 for each of these rows, however many parts the sentence has.
        EXPECT_EQ(OVEsportGloryCell::cellHeightWithModel(model), 83);
    }
}

// Makes a page of count honours with distinct ids, wrapped under the name of the queried field.
Value honours(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(glory("g" + std::to_string(i), "冠军", "100 元", {{"id", "am5"}, {"title", "周赛"}}));
    }
    return {{"data", {{"gloryUsers", list}}}};
}

TEST_F(AmateurPagesTest, HonoursPageAfterFullRepliesAndShowTheEmptyState) {
    // A full page of 20 keeps the footer. The 3 that follow are appended, which makes 23, and
    // being fewer than 20 they end the list.
    esports->queueReply("gloryUsers", honours(20));
    esports->queueReply("gloryUsers", honours(3));
    // The false marks the honours as another player's, which is why the first cell's sentence is
    // expected to open with TA.
    auto page = OVEsportMyGloryVC::getMyGloryControllerWithUid(91001, false);
    open(page);
    EXPECT_EQ(page->glories().size(), 20u);
    EXPECT_TRUE(page->moreFooter());
    page->loadMoreGlories();
    pump();
    EXPECT_EQ(page->glories().size(), 23u);
    EXPECT_FALSE(page->moreFooter());
    const auto asked = esports->documents("gloryUsers");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("uid:91001"), std::string::npos) << asked[0];
    EXPECT_NE(asked[1].find("offset:20"), std::string::npos) << asked[1];
    auto cell = std::dynamic_pointer_cast<OVEsportGloryCell>(betinfotest::cellAt(*page->tableView(), 0, 0));
    ASSERT_TRUE(cell);
    // A result of 0 from rfind with start position 0 means that the text begins with these words.
    EXPECT_EQ(cell->gloryLabel()->attributedText()->string().rfind("TA参与 ", 0), 0u);

    // An error reply changes nothing.
    esports->queueReply("gloryUsers", Value{{"error", 1}, {"data", nullptr}});
    // The old rows may be replaced only once a good reply has arrived. If the refresh cleared them
    // when it was sent, this failed request would leave an empty page.
    page->refreshMyGlories();
    pump();
    EXPECT_EQ(page->glories().size(), 23u);

    esports->queueReply("gloryUsers", honours(0));
    page->refreshMyGlories();
    pump();
    EXPECT_TRUE(page->glories().empty());
    page->tableView()->reloadData();
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂时没有获得荣誉哦,\n别灰心加油哈~");
}

// ---- participants ----

Value joinUser(std::int64_t uid, const std::string& teamId, int members) {
    // Builds one participant together with the team they entered with. The member count is what
    // the join button depends on; the members' own uids start at 80000 and so differ from the
    // participants' uids.
    Value memberList = Value::array();
    for (int i = 0; i < members; ++i) memberList.push_back({{"uid", 80000 + i}, {"name", "队员"}, {"avatar", ""}});
    return {{"user", {{"uid", uid}, {"name", "选手" + std::to_string(uid)}, {"avatar", ""}}},
            {"team", {{"id", teamId}, {"name", "战队" + teamId}, {"members", memberList}}}};
}

Value joinUsers(std::vector<Value> list) {
    Value out = Value::array();
    for (auto& entry : list) out.push_back(std::move(entry));
    return {{"data", {{"attendUnprofessionalGameUsers", out}}}};
}

// Looks for the button by its tag among the direct subviews of the content view. The result is
// null when the row has no button, and the caller treats that the same as a hidden one.
Ref<UIView> joinButtonOf(UITableViewCell& cell) {
    for (const auto& sub : cell.contentView()->subviews()) {
        if (sub->tag() == OVEsportMatchJoinUserVC::kJoinButtonTag) return sub;
    }
    return nullptr;
}

TEST_F(AmateurPagesTest, ParticipantsOfferToJoinTeamsWithRoom) {
    struct Row {
        bool hadJoinMatch;
        std::vector<bool> joinShown;  // own row, team of 6, team of 7
    };
    // A team of 6 still has room and a team of 7 has none, so the limit lies between rows 1 and 2.
    // The signed-in player's own row, with a team of 5, shows the button too. Once the player has
    // joined the match, no row offers it, whatever the team's size.
    for (const Row& row : {Row{false, {true, true, false}}, Row{true, {false, false, false}}}) {
        esports->queueReply("attendUnprofessionalGameUsers",
                            joinUsers({joinUser(42, "t1", 5), joinUser(91001, "t2", 6), joinUser(91002, "t3", 7)}));
        auto page = New<OVEsportMatchJoinUserVC>();
        page->setMatchId("am4");
        page->setHadJoinMatch(row.hadJoinMatch);
        open(page);
        ASSERT_EQ(page->joinUsers().size(), 3u);
        EXPECT_EQ(page->title(), "参与的人");
        for (std::int64_t i = 0; i < 3; ++i) {
            auto cell = betinfotest::cellAt(*page->tableView(), 0, i);
            ASSERT_TRUE(cell);
            auto join = joinButtonOf(*cell);
            const bool shown = join && !join->isHidden();
            EXPECT_EQ(shown, row.joinShown[static_cast<std::size_t>(i)]) << row.hadJoinMatch << " row " << i;
        }
        // The team hangs on the user before the row is measured.
        const auto entry = page->joinUsers()[1];
        // In the reply the team stands next to the user, but the page reads it through the user's
        // attending game. Row 1 must therefore have exactly one such game, holding the team of 6.
        ASSERT_EQ(entry->user->attendingUnprofessionalGame.size(), 1u);
        EXPECT_EQ(entry->user->attendingUnprofessionalGame[0]->team->members.size(), 6u);
    }
}

TEST_F(AmateurPagesTest, NoParticipantsShowTheEmptyStateAndNoFooter) {
    esports->queueReply("attendUnprofessionalGameUsers", joinUsers({}));
    auto page = New<OVEsportMatchJoinUserVC>();
    page->setMatchId("am4");
    open(page);
    EXPECT_TRUE(page->joinUsers().empty());
    EXPECT_FALSE(page->moreFooter());
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂时没有人参与哦~");
}

// ---- teams ----

Value userWithTeams(std::int64_t uid, std::vector<std::string> teamIds, std::int64_t leaderUid) {
    // Builds a player's profile with the given teams, each with its leader as the one member. The
    // leader's uid is passed separately from the player's, so a test can make the player the
    // leader of these teams or not.
    Value teams = Value::array();
    for (const auto& id : teamIds) {
        teams.push_back({{"id", id},
                         {"name", "战队" + id},
                         {"status", 1},
                         {"members", Value::array({{{"uid", leaderUid}, {"name", "队长"}}})},
                         {"leader", {{"uid", leaderUid}, {"name", "队长"}}}});
    }
    return {{"data", {{"user", {{"uid", uid}, {"name", "选手"}, {"teams", teams}}}}}};
}

TEST_F(AmateurPagesTest, ThePickerShowsItsBarAndTheEmptyState) {
    esports->queueReply("user", userWithTeams(42, {}, 42));
    // The second argument marks the list as the player's own, and the third turns it into the
    // picker for entering a match, with the hint and the 临时组队 button checked below.
    auto page = OVEsportMyClanVC::getMyClanControllerWithUid(42, true, true);
    page->setMatchName("星火校园杯");
    open(page);
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("您可以选择一支战队报名参赛，还可以重新组建战队参赛."));
    EXPECT_TRUE(driver.findByText("临时组队"));
    EXPECT_TRUE(driver.findByText("小贴士：也可以创建临时战队出战哦～"));
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    ASSERT_TRUE(driver.tapText("临时组队"));
    EXPECT_FALSE(page->createClanView()->isHidden());
    EXPECT_TRUE(driver.findByText("创建临时战队"));
}

TEST_F(AmateurPagesTest, TheOwnListDropsATeamLeftOrDisbandedElsewhere) {
    esports->queueReply("user", userWithTeams(42, {"t1", "t2"}, 42));
    auto page = OVEsportMyClanVC::getMyClanControllerWithUid(42, true);
    open(page);
    ASSERT_EQ(page->clans().size(), 2u);
    // Loading the own list stores the fresh profile.
    auto stored = OVPostApiData::sharedInstance()->esportUserInfo();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->teams.size(), 2u);

    // The notice carries the id of the team as a string in a ValueObject. An id that is not in the
    // list must remove nothing. The result is checked without a pump, so the page has to react
    // while the notice is being posted.
    NSNotificationCenter::defaultCenter().post(OVEsportMyClanVC::kDisbandLeaveTeamNotification,
                                               New<ValueObject>(Value("nothing")));
    EXPECT_EQ(page->clans().size(), 2u);
    NSNotificationCenter::defaultCenter().post(OVEsportMyClanVC::kDisbandLeaveTeamNotification,
                                               New<ValueObject>(Value("t1")));
    ASSERT_EQ(page->clans().size(), 1u);
    EXPECT_EQ(page->clans()[0]->clanId, "t2");
}

TEST_F(AmateurPagesTest, AnotherPlayersListLeavesTheStoredProfileAlone) {
    esports->queueReply("user", userWithTeams(91001, {"t9"}, 91001));
    auto page = OVEsportMyClanVC::getMyClanControllerWithUid(91001, false);
    open(page);
    ASSERT_EQ(page->clans().size(), 1u);
    // This relies on TearDown dropping the shared instance, as a profile stored by an earlier test
    // would still be here otherwise.
    EXPECT_FALSE(OVPostApiData::sharedInstance()->esportUserInfo());
    // Another player's list does not follow the own list's notices.
    NSNotificationCenter::defaultCenter().post(OVEsportMyClanVC::kDisbandLeaveTeamNotification,
                                               New<ValueObject>(Value("t9")));
    EXPECT_EQ(page->clans().size(), 1u);
}

TEST_F(AmateurPagesTest, LeavingFromTheOwnListDropsTheRowAndTellsTheOtherPages) {
    OVPostApiData::sharedInstance()->setEsportToken(std::string("tk-42"));
    // Both teams are led by 7, so player 42 is not their leader and can leave them.
    esports->queueReply("user", userWithTeams(42, {"t1", "t2"}, 7));
    esports->queueReply("leaveTeam", Value{{"data", {{"leaveTeam", {{"status", 0}, {"msg", "已退出"}}}}}});
    std::vector<std::string> told;
    // The lambda holds a reference to the local told, so the observer is removed further down,
    // before that variable goes out of scope.
    NSNotificationCenter::defaultCenter().addObserver(
        this, OVEsportMyClanVC::kDisbandLeaveTeamNotification, [&told](const NSNotification& note) {
            auto id = std::dynamic_pointer_cast<ValueObject>(note.object());
            // A notice without a string id is recorded as an empty string and not skipped, so it
            // still counts towards the total and fails the id check.
            told.push_back(id && id->value.is_string() ? id->value.get<std::string>() : "");
        });
    auto page = OVEsportMyClanVC::getMyClanControllerWithUid(42, true);
    open(page);
    ASSERT_EQ(page->clans().size(), 2u);
    UITestDriver driver;
    // Both rows carry a button with this text, and the test does not depend on which one the
    // driver taps. The checks below accept t1 or t2, but the id that was announced must also be
    // the one in the request.
    ASSERT_TRUE(driver.tapText("退出战队"));
    pump();
    EXPECT_TRUE(driver.findByText("确定要退出该战队?"));
    ASSERT_TRUE(driver.tapText("确认"));
    pump();
    NSNotificationCenter::defaultCenter().removeObserver(this);
    ASSERT_EQ(page->clans().size(), 1u);
    EXPECT_EQ(told.size(), 1u);
    const auto asked = esports->documents("leaveTeam");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(told[0] == "t1" || told[0] == "t2", true);
    EXPECT_NE(asked[0].find(told[0]), std::string::npos) << asked[0];
    // The stored profile has to lose the team together with the page, so that others reading it do
    // not still find the team there.
    EXPECT_EQ(OVPostApiData::sharedInstance()->esportUserInfo()->teams.size(), 1u);
}

}  // namespace
