// The amateur match detail's section model: which rows each state, date,
// own team, reward, news, guest and comment combination gives, in order; the
// rank line; the per-date caches; the start time on the 24-hour clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Value.h"
#include "esports/amateur/OVEsportMatchDetailCellModel.h"
#include "esports/amateur/OVEsportMatchDetailDataModel.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/NSTimeZone.h"
#include "news/OVInformationModel.h"

namespace {
using Row = OVEsportMatchDetailCellModel;
using Model = OVEsportMatchDetailDataModel;

// A row as a short code: the type and, where it tells the rows apart, a text.
std::string code(const Ref<Row>& row) {
    // Texts are added where two rows of one type could be mixed up. A type without a case becomes
    // "?", so an unexpected row shows up in the comparison instead of vanishing.
    switch (row->type) {
        case Row::Intro: return "intro";
        case Row::InfoLine: return "line:" + row->title + row->info;
        case Row::MyClan: return "mine";
        case Row::Reward: return "reward";
        case Row::JoinClan: return "team";
        case Row::News: return "news";
        case Row::Guest: return "guest";
        case Row::Comment: return "comment";
        case Row::PlayTimes: return "dates";
        case Row::JoinNum: return "count:" + row->info + "/" + row->value.dump();
        case Row::NoData: return "note:" + row->title;
        case Row::WatchMore: return "more:" + row->value.dump();
        case Row::JoinPerson: return "people:" + row->info;
        // The ">" stands for a title that has showFullInfo set.
        case Row::SectionTitle: return "title:" + row->title + (row->showFullInfo ? ">" : "");
        case Row::Space: return "-";
        case Row::DayJoinClanTitle: return "day";
        case Row::BracketMatch: return "bracket";
        default: return "?";
    }
}

// Flattens the sections into one list and closes each with "|", so a row that slips into the
// neighbouring section fails the comparison even if the order of the rows is right.
std::vector<std::string> codes(const Model& model) {
    std::vector<std::string> out;
    for (const auto& section : model.dataArray()) {
        for (const auto& row : section) out.push_back(code(row));
        out.push_back("|");
    }
    return out;
}

// A match with the fields of the basic section filled in. Its limit of 9 teams differs from the 4
// and 8 of the play dates, so the count row reveals which source was used.
Ref<OVEsportMatchDetailModel> match(std::int64_t state) {
    auto m = New<OVEsportMatchDetailModel>();
    m->id_ = "xh-cup";
    m->title = "星火校园杯";
    m->description_ = "高校五人赛";
    m->state = state;
    m->startTime = 1798250400;  // 2026-12-26 02:00 UTC
    m->placeBelong = Value{{"address", "学府路 1 号"}};
    m->hoster = "电竞社";
    m->telephone = "0731";
    m->teamsNumber = 9;
    m->attendPeopleNumber = 25;
    return m;
}

Ref<OVEsportMatchMyJoinClanModelDataRsp> myTeam(const std::string& id) {
    auto mine = New<OVEsportMatchMyJoinClanModelDataRsp>();
    mine->team = New<OVEsportTeamModel>();
    mine->team->teamId = id;
    return mine;
}

// The entries are empty; the cache test looks at how many there are.
std::vector<Ref<OVEsportMatchDayJoinClanModel>> teams(int count) {
    std::vector<Ref<OVEsportMatchDayJoinClanModel>> out;
    for (int i = 0; i < count; ++i) out.push_back(New<OVEsportMatchDayJoinClanModel>());
    return out;
}

// The limits come in three forms: a number, a number given as text, and none.
const Value kDates = Value::parse(R"([{"playTime": "2026-12-26", "todayTeamsNumber": 4},
                                    {"playTime": "2026-12-27", "todayTeamsNumber": "8"},
                                    {"playTime": "2027-01-03"}])");

class MatchDetailDataModelTest : public ::testing::Test {
protected:
    // The start time is written in the default time zone, which is shared by the process. It is
    // fixed here and put back afterwards, so the results depend neither on the machine nor on test
    // order.
    void SetUp() override { NSTimeZone::setDefaultTimeZone("Asia/Shanghai"); }
    void TearDown() override { NSTimeZone::resetDefaultTimeZone(); }
};

// Nine codes, the first two sections with their "|" marks. Whatever a state adds begins at index
// 9.
const std::vector<std::string> kIntroAndInfo = {"intro", "|", "-", "title:基本信息>", "line:比赛时间：12月26日 10:00",
                                                "line:比赛地方：学府路 1 号", "line:比赛举办方：电竞社",
                                                "line:联系电话：0731", "|"};
// The comment section stays even without comments and then holds a note. It closes each expected
// list of the section tests.
const std::vector<std::string> kNoComments = {"-", "title:评论", "note:暂无评论", "-", "|"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// State 0 adds nothing, even with dates set. State 1 adds the enrolment rows, with the date strip
// if there are dates; the limit then comes from the first date (4) and not from the match (9).
// States 2, 3 and 4 keep just the count. The own team brings its section and a rank line, whose
// title is 比赛结果 in state 3 and 比赛奖励 in the unknown state.
TEST_F(MatchDetailDataModelTest, SectionsByStateDatesAndOwnTeam) {
    struct Case {
        const char* name;
        std::int64_t state;
        bool dates;
        bool mine;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"not started", 0, true, false, join({kIntroAndInfo, kNoComments})},
        {"open, no dates: the match's total", 1, false, false,
         join({kIntroAndInfo, {"-", "count:0/9", "day", "note:暂无战队报名", "more:0", "|"}, kNoComments})},
        {"open with dates: the first is selected", 1, true, false,
         join({kIntroAndInfo, {"-", "dates", "count:0/4", "day", "note:暂无战队报名", "more:0", "|"}, kNoComments})},
        {"in progress", 2, true, false, join({kIntroAndInfo, {"count:0/9", "|"}, kNoComments})},
        {"ended with my team: rank line", 3, false, true,
         join({kIntroAndInfo, {"count:0/9", "|"}, {"-", "title:我的参赛战队", "mine", "|"},
               {"-", "title:比赛结果", "line:我的战队排名：-", "|"}, kNoComments})},
        {"enrolment closed", 4, false, false, join({kIntroAndInfo, {"count:0/9", "|"}, kNoComments})},
        {"unknown state", -1, true, true,
         join({kIntroAndInfo, {"-", "title:我的参赛战队", "mine", "|"}, {"-", "title:比赛奖励", "line:我的战队排名：-", "|"},
               kNoComments})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = match(c.state);
        if (c.dates) m->playTimeArray = kDates;
        Model model;
        model.setMatchDetail(m);
        // Set after the match detail, so the rows must take in data that arrives later.
        if (c.mine) model.setMyJoinClan(myTeam("t1"));
        EXPECT_EQ(codes(model), c.expected);
    }
}

TEST_F(MatchDetailDataModelTest, OptionalSectionsAppearInOrder) {
    auto m = match(3);
    // The own team t1 is in the second reward, so the rank line takes that rank, 亚军. The third
    // reward has no team and must not upset the search. In the section table, where no reward
    // matches, the line shows "-".
    m->reward = Value::parse(R"([{"rank": "冠军", "team": {"id": "t9"}}, {"rank": "亚军", "team": {"id": "t1"}},
                                 {"rank": "季军"}])");
    m->guest = Value::parse(R"([{"guestName": "星河"}, {"guestName": "听潮"}])");
    m->unprofessionalMatch = {New<OVEsportMatchModel>(), New<OVEsportMatchModel>()};
    Model model;
    model.setMatchDetail(m);
    model.setMyJoinClan(myTeam("t1"));
    model.setMatchNews({New<OVInformationModel>()});
    std::vector<Ref<OVEsportGuessCommentModel>> comments;
    // Five comments are followed by a row that leads to more, ahead of the closing space.
    for (int i = 0; i < 5; ++i) comments.push_back(New<OVEsportGuessCommentModel>());
    model.setDataComment(comments);
    EXPECT_EQ(codes(model),
              join({kIntroAndInfo, {"count:0/9", "|"}, {"-", "title:赛事进程>", "bracket", "bracket", "|"},
                    {"-", "title:我的参赛战队", "mine", "|"},
                    {"-", "title:比赛结果", "line:我的战队排名：亚军", "reward", "reward", "reward", "|"},
                    {"-", "title:比赛资讯>", "news", "|"}, {"-", "title:特邀嘉宾", "guest", "guest", "|"},
                    {"-", "title:评论", "comment", "comment", "comment", "comment", "comment", "more:1", "-", "|"}}));
}

// An empty organiser or telephone drops its line, but the place keeps its line with an empty text,
// whether the address is missing or is a number.
TEST_F(MatchDetailDataModelTest, EdgeTexts) {
    struct Case {
        const char* name;
        std::string hoster, telephone;
        Value place;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"empty organiser and telephone are left out", "", "", Value{{"address", "A"}},
         {"line:比赛时间：12月26日 10:00", "line:比赛地方：A"}},
        {"a place that is no text shows the empty text", "电竞社", "", Value{{"address", 5}},
         {"line:比赛时间：12月26日 10:00", "line:比赛地方：", "line:比赛举办方：电竞社"}},
        {"no place at all", "", "1", Value(), {"line:比赛时间：12月26日 10:00", "line:比赛地方：", "line:联系电话：1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = match(0);
        m->hoster = c.hoster;
        m->telephone = c.telephone;
        m->placeBelong = c.place;
        Model model;
        model.setMatchDetail(m);
        std::vector<std::string> lines;
        // Section 0 is the intro, section 1 the basic information; the spacer and title in it are
        // skipped.
        for (const auto& row : model.dataArray()[1]) {
            if (row->type == Row::InfoLine) lines.push_back(code(row));
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(MatchDetailDataModelTest, StartTimeUsesTheTwentyFourHourClock) {
    EXPECT_EQ(Model::startTimeText(1798250400), "12月26日 10:00");
    // Eight hours after 10:00 is 18:00. A twelve-hour clock would print 06:00, which the morning
    // time alone could not reveal.
    EXPECT_EQ(Model::startTimeText(1798250400 + 8 * 3600), "12月26日 18:00");
    // Zero is not treated as missing: it is midnight UTC on the first of January 1970, 08:00 in
    // Shanghai.
    EXPECT_EQ(Model::startTimeText(0), "1月1日 08:00");
}

// Just the id is set. The start time falls back to zero, the organiser and telephone lines drop
// out, and no count row appears.
TEST_F(MatchDetailDataModelTest, BareModelGivesIntroInfoAndComments) {
    auto bare = New<OVEsportMatchDetailModel>();
    bare->id_ = "xh-cup";
    Model model;
    model.setMatchDetail(bare);
    EXPECT_EQ(codes(model), join({{"intro", "|", "-", "title:基本信息>", "line:比赛时间：1月1日 08:00", "line:比赛地方：", "|"},
                                  kNoComments}));
}

TEST_F(MatchDetailDataModelTest, DateCachesRestoreTeamsAndCount) {
    auto m = match(1);
    m->playTimeArray = kDates;
    Model model;
    model.setMatchDetail(m);
    // Setting the match selects the first date by itself.
    ASSERT_EQ(model.seletedTime(), "2026-12-26");
    // No value means that the date's teams are not loaded yet, which is different from a loaded
    // but empty list.
    EXPECT_FALSE(model.joinClans().has_value());

    // Both setters also file their value under the date selected at that moment, so a reply has to
    // be stored while its own date is still selected.
    model.setAlreadyJoinClanNum(4);
    model.setJoinClans(teams(4));
    EXPECT_EQ(model.joinClansCache().at("2026-12-26").size(), 4u);
    EXPECT_EQ(model.joinClanNumCache().at("2026-12-26"), 4);

    // A date never loaded: no teams, count 0, its limit given as text.
    model.setSelectedPlayTime(kDates[1]);
    EXPECT_FALSE(model.joinClans().has_value());
    EXPECT_EQ(model.alreadyJoinClanNum(), 0);
    // Index 9 is the spacer, 10 the date strip and 11 the count row. The limit 8 comes from the
    // second date, where it was given as text.
    EXPECT_EQ(codes(model)[10 + 1], "count:0/8");

    // Different numbers from the first date's, so that a mix-up between the two would be noticed
    // on the way back.
    model.setAlreadyJoinClanNum(1);
    model.setJoinClans(teams(1));
    // Back to the first date: its teams and count without a request.
    model.setSelectedPlayTime(kDates[0]);
    ASSERT_TRUE(model.joinClans().has_value());
    EXPECT_EQ(model.joinClans()->size(), 4u);
    EXPECT_EQ(model.alreadyJoinClanNum(), 4);
    // A reload of a date replaces its entries.
    model.setAlreadyJoinClanNum(3);
    model.setJoinClans(teams(3));
    EXPECT_EQ(model.joinClansCache().at("2026-12-26").size(), 3u);
    EXPECT_EQ(model.joinClanNumCache().at("2026-12-26"), 3);

    // A date without a "playTime" text: no key, no cache entry, no failure.
    model.setSelectedPlayTime(kDates[2]);
    EXPECT_EQ(model.seletedTime(), "2027-01-03");
    // Replaces a selected date that did have a key; the old key must not remain, or the teams set
    // next would be filed under 2027-01-03.
    model.setSelectedPlayTime(Value{{"todayTeamsNumber", 3}});
    EXPECT_EQ(model.seletedTime(), "");
    model.setJoinClans(teams(2));
    // The two entries are 2026-12-26 and 2026-12-27. The third date was selected but got no teams,
    // and the teams set without a key were not filed.
    EXPECT_EQ(model.joinClansCache().size(), 2u);
}

TEST_F(MatchDetailDataModelTest, ParticipantsRowOnlyWithParticipants) {
    auto m = match(1);
    Model model;
    model.setMatchDetail(m);
    // One participant is loaded, yet the row says 25: the number comes from the match's
    // attendPeopleNumber, and the list decides whether the row exists.
    model.setJoinUsers({New<OVEsportMatchJoinUserModel>()});
    const auto rows = codes(model);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "people:25"), rows.end());
    model.setJoinUsers({});
    const auto without = codes(model);
    // Searching for the prefix at position 0 finds the row whatever number it carries, so the
    // check does not hang on the 25.
    EXPECT_EQ(std::find_if(without.begin(), without.end(), [](const std::string& c) { return c.rfind("people", 0) == 0; }),
              without.end());
}

}  // namespace
