// The demo's charm and gifts as the app reads them: every figure (a home's
// charm, the charm page, the rankings, the contributors of each period, the
// gift notices and the givers' records) agrees with every other, at several
// clocks around the periods' ends; a gift sent through the app moves them all
// by its charm, and a gift its giver may not send moves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DemoServerTestSupport.h"
#include "community/OVTweetApiClient.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "network/settings/DeploymentSettings.h"

namespace {

using demotest::demoActAs;
using demotest::demoServer;

// The codes double as the requests' period argument: 1 is the total, 2 the month, 3 the week.
constexpr std::int64_t kCharmPeriods[] = {1, 2, 3};
// The names are also key prefixes: charmFaults builds "week_charm" and "week_rank" from them to
// read the charm page, so a changed name makes those fields read as 0. Any code but 2 and 3 gives
// "total".
const char* charmPeriodName(std::int64_t period) { return period == 2 ? "month" : period == 3 ? "week" : "total"; }

// Returns the whole answer, so the caller picks "data" or "code" from it. The request goes out as
// whoever demoActAs last chose, which matters for methods whose parameters name no uid.
Value charmCall(const Value& params, const char* method) {
    return demotest::demoRawCall(
        [&](auto ok, auto failed) { OVTweetApiClient::basePostWithParam(params, method, ModelClass(), ok, failed); });
}

// A missing key, a value of another type and a non-object all read as 0, so an absent figure is
// compared as no charm or no rank instead of stopping the check.
std::int64_t charmInt(const Value& object, const char* key) {
    if (!object.is_object()) return 0;
    const Value& value = object.value(key, Value());
    return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

std::string charmText(const Value& object, const char* key) {
    if (!object.is_object()) return "";
    const Value& value = object.value(key, Value());
    return value.is_string() ? value.get<std::string>() : "";
}

// Everything the screens show of charm and gifts, read through the app's requests.
struct CharmFigures {
    std::map<std::string, Value> catalogue;  // "7-2", by gift name
    std::set<std::int64_t> teams;            // "12-1"
    std::map<std::int64_t, std::int64_t> home;  // a player's "0-3" or a team's "12-3"
    std::map<std::int64_t, std::string> names;  // the name on that home
    std::map<std::int64_t, Value> page;         // "7-5"
    std::map<std::int64_t, Value> ranking;      // "7-6", by period
    std::map<std::pair<std::int64_t, std::int64_t>, Value> contributors;  // "7-3" or "12-5", by uid and period
    std::map<std::int64_t, Value> notices;      // "6-9" of each receiver
    std::map<std::int64_t, Value> given;        // "7-7" of each giver
    // Compares all nine maps, and a field added later joins by itself. The refusal test relies on
    // this to show that nothing moved.
    friend bool operator==(const CharmFigures&, const CharmFigures&) = default;
};

// Finds the list without inserting into the map, as a const map has no operator[]. A uid or period
// that was not read counts as an empty list. The reference points into the caller's map, which
// must outlive it.
const Value& charmListOf(const std::map<std::pair<std::int64_t, std::int64_t>, Value>& lists, std::int64_t uid,
                         std::int64_t period) {
    // Static, because the function returns a reference to it.
    static const Value none = Value::array();
    const auto it = lists.find({uid, period});
    return it == lists.end() ? none : it->second;
}

// The pointer points into `rows`, so pass a value that outlives its use, not a temporary. Null
// means the uid has no row, which callers treat as charm 0 and rank 0.
const Value* charmRowOf(const Value& rows, std::int64_t uid) {
    for (const auto& row : rows) {
        if (charmInt(row, "uid") == uid) return &row;
    }
    return nullptr;
}

// Reads every figure: of the content's players, the team accounts and
// whoever else the rankings name, and the records of everyone who gave.
CharmFigures readCharmFigures() {
    CharmFigures f;
    const Value catalogue = charmCall(OVTweetApiClient::buildV2_7_2Params(), "7-2")["data"];
    // Keyed by name because notices and records are looked up in the catalogue by their gift name.
    for (const auto& gift : catalogue) f.catalogue[charmText(gift, "name")] = gift;
    const Value teams = charmCall(OVTweetApiClient::buildV2_12_1ParamWithStart(0, 100, 0), "12-1")["data"];
    for (const auto& team : teams) f.teams.insert(charmInt(team, "uid"));
    std::set<std::int64_t> receivers(f.teams);
    for (const auto& player : demoServer().content().players()) receivers.insert(player.uid);
    for (const auto period : kCharmPeriods) {
        f.ranking[period] = charmCall(OVTweetApiClient::buildV2_7_6ParamsWithStart(0, 1000, period), "7-6")["data"];
        // A set, so a player or team that is also ranked is read once. Taking in the ranked uids
        // gives each of them a home entry, which charmFaults requires of every ranking row.
        for (const auto& row : f.ranking[period]) receivers.insert(charmInt(row, "uid"));
    }
    std::set<std::int64_t> givers;
    for (const auto uid : receivers) {
        // Team accounts and players answer to different requests, 12-3 and 12-5 against 0-3 and
        // 7-3, and carry their name under different keys. The rows are kept in the same maps, so
        // the checks need not tell them apart.
        const bool team = f.teams.count(uid) > 0;
        const Value home = team ? charmCall(OVTweetApiClient::buildV2_12_3ParamWithUid(uid), "12-3")["data"]
                                : charmCall(OVTweetApiClient::buildV2_0_3ParamsWithuid(uid, 0), "0-3")["data"];
        f.home[uid] = charmInt(home, "charm");
        f.names[uid] = charmText(home, team ? "username" : "nickname");
        f.page[uid] = charmCall(OVTweetApiClient::buildV2_7_5ParamsWithUid(uid), "7-5")["data"];
        for (const auto period : kCharmPeriods) {
            const Value rows =
                team ? charmCall(OVTweetApiClient::buildV2_12_5ParamWithUid(uid, 0, 1000, period), "12-5")["data"]
                     : charmCall(OVTweetApiClient::buildV2_7_3ParamsWithUid(uid, 0, 1000, period), "7-3")["data"];
            // Gathered over all receivers and periods, so someone who gave to several of them is
            // still asked for records once.
            for (const auto& row : rows) givers.insert(charmInt(row, "uid"));
            f.contributors[{uid, period}] = rows;
        }
        // The parameters of 6-9 carry no uid: the notices are those of the acting user, so the app
        // must act as each receiver in turn.
        demoActAs(uid);
        f.notices[uid] = charmCall(OVTweetApiClient::buildV2_6_9ParamsWithStart(0, 1000), "6-9")["data"];
    }
    for (const auto giver : givers) {
        // Likewise 7-7 names nobody, and must be sent as the giver whose records are wanted.
        demoActAs(giver);
        f.given[giver] = charmCall(OVTweetApiClient::buildV2_7_7ParamsWithStart(0, 1000), "7-7")["data"];
    }
    return f;
}

// What does not add up among the figures; none when they all agree.
std::vector<std::string> charmFaults(const CharmFigures& f) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    // A list's rows: places from 1, charm above 0 and falling, each uid once.
    auto checkRows = [&](const std::string& list, const Value& rows) {
        std::set<std::int64_t> seen;
        std::int64_t place = 1;
        // The largest value lets the first row through whatever its charm. Equal charms in
        // neighbouring rows are accepted, only a rise is a fault.
        std::int64_t last = INT64_MAX;
        for (const auto& row : rows) {
            const auto charm = charmInt(row, "charm");
            // The expected place moves on with each row even after a mismatch, so with places 1,
            // 3, 4 both the second and the third row are reported.
            if (charmInt(row, "no") != place++) fault(list + ": places skip");
            if (charm <= 0 || charm > last) fault(list + ": charm out of order");
            if (!seen.insert(charmInt(row, "uid")).second) fault(list + ": a uid twice");
            last = charm;
        }
    };
    auto sumOf = [](const Value& rows) {
        std::int64_t sum = 0;
        for (const auto& row : rows) sum += charmInt(row, "charm");
        return sum;
    };
    // `charm` is that of a single gift, not multiplied by the count: a row for two rockets must
    // still say 120. An unknown name returns at once, as there is no entry to compare with.
    auto checkGift = [&](const std::string& list, const std::string& name, std::int64_t charm, const std::string& icon) {
        const auto gift = f.catalogue.find(name);
        if (gift == f.catalogue.end()) return fault(list + ": " + name + " is no gift of the catalogue");
        if (charmInt(gift->second, "charm") != charm || charmText(gift->second, "icon") != icon) {
            fault(list + ": " + name + " unlike the catalogue's");
        }
    };
    // Uses count and at because operator[] cannot be used on the const figures. A period without a
    // ranking counts as an empty one.
    auto rankingOf = [&](std::int64_t period) -> const Value& {
        static const Value none = Value::array();
        return f.ranking.count(period) ? f.ranking.at(period) : none;
    };
    for (const auto period : kCharmPeriods) {
        const Value& ranking = rankingOf(period);
        checkRows(std::string("ranking ") + charmPeriodName(period), ranking);
        for (const auto& row : ranking) {
            if (!f.home.count(charmInt(row, "uid"))) fault("ranked without a home: " + row.dump());
        }
    }
    std::set<std::string> names;
    for (const auto& [uid, homeCharm] : f.home) {
        const std::string who = std::to_string(uid);
        // Names must be unique because the givers' records tell the receiver by name only. Two
        // receivers sharing one would have their records mixed in `recordsTo` below.
        if (!names.insert(f.names.at(uid)).second) fault(who + ": a name two receivers have");
        const Value page = f.page.count(uid) ? f.page.at(uid) : Value();
        for (const auto period : kCharmPeriods) {
            const std::string name = charmPeriodName(period);
            const Value& rows = charmListOf(f.contributors, uid, period);
            checkRows(who + " contributors " + name, rows);
            // The contributors' sum is the yardstick of each period: the charm page and the
            // ranking must both equal it, and for period 1 the home too. A change to any one of
            // them alone therefore shows.
            const auto sum = sumOf(rows);
            if (charmRowOf(rows, uid)) fault(who + ": gave itself");
            if (period == 1 && homeCharm != sum) {
                fault(who + ": home " + std::to_string(homeCharm) + ", contributors " + std::to_string(sum));
            }
            if (charmInt(page, (name + "_charm").c_str()) != sum) fault(who + ": charm page " + name + " unlike its contributors");
            const Value* ranked = charmRowOf(rankingOf(period), uid);
            // Having no row counts as 0, so whoever received charm in the period must be ranked.
            // Whoever received none must not be, since checkRows refuses a row with charm 0.
            if ((ranked ? charmInt(*ranked, "charm") : 0) != sum) fault(who + ": ranking " + name + " unlike its contributors");
            // The page must show rank 0 for a receiver the ranking leaves out.
            if (charmInt(page, (name + "_rank").c_str()) != (ranked ? charmInt(*ranked, "no") : 0)) {
                fault(who + ": charm page's " + name + " rank unlike the ranking");
            }
        }
    }
    for (auto a = f.teams.begin(); a != f.teams.end(); ++a) {
        for (auto b = std::next(a); b != f.teams.end(); ++b) {
            // Compares whole lists, with uids, places and charm, each pair of teams once. Two
            // empty lists are equal too, so at most one team may be without contributors.
            if (charmListOf(f.contributors, *a, 1) == charmListOf(f.contributors, *b, 1)) {
                fault(std::to_string(*a) + " and " + std::to_string(*b) + " have the same contributors");
            }
        }
    }
    // Every gift given is one of the catalogue; every notice is one of its
    // giver's records, every record to a receiver one of its notices, and
    // what each giver's notices bring is that giver's contribution.
    using Gift = std::tuple<std::int64_t, std::string, std::int64_t, std::int64_t>;  // giver, name, count, time
    // Filled from all givers before any notice is looked at, because one receiver's notices may
    // come from several of them.
    std::map<std::string, std::multiset<Gift>> recordsTo;
    for (const auto& [giver, rows] : f.given) {
        for (const auto& row : rows) {
            checkGift(std::to_string(giver) + " gave", charmText(row, "gift_name"), charmInt(row, "charm"),
                      charmText(row, "icon"));
            recordsTo[charmText(row, "recv_name")].insert(
                {giver, charmText(row, "gift_name"), charmInt(row, "gift_num"), charmInt(row, "snd_time")});
        }
    }
    for (const auto& [reader, rows] : f.notices) {
        const std::string who = std::to_string(reader);
        std::multiset<Gift> noticed;
        std::map<std::int64_t, std::int64_t> byGiver;
        for (const auto& row : rows) {
            checkGift(who + " notices", charmText(row, "gift_name"), charmInt(row, "gift_charm"), charmText(row, "gift_img"));
            noticed.insert({charmInt(row, "snd_uid"), charmText(row, "gift_name"), charmInt(row, "gift_num"),
                            charmInt(row, "stime")});
            // A notice gives the charm of one gift and the count apart, so it brings their
            // product: two rockets in one notice are 2 * 120 = 240.
            byGiver[charmInt(row, "snd_uid")] += charmInt(row, "gift_charm") * charmInt(row, "gift_num");
        }
        // For a receiver nobody gave to, operator[] creates an empty multiset, which equals its
        // empty notices.
        if (noticed != recordsTo[f.names.count(reader) ? f.names.at(reader) : ""]) {
            fault(who + ": notices unlike the givers' records");
        }
        std::map<std::int64_t, std::int64_t> contributed;
        for (const auto& row : charmListOf(f.contributors, reader, 1)) contributed[charmInt(row, "uid")] = charmInt(row, "charm");
        // Notices are not split by period, so they are held against the total list. Comparing the
        // maps also catches a giver found on one side only.
        if (byGiver != contributed) fault(who + ": notices unlike the contributors");
    }
    return faults;
}

std::string charmFaultText(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& fault : faults) text += fault + "\n";
    return text;
}

class DemoCharmLedgerTest : public ::testing::Test {
protected:
    // An ASSERT that fails inside the helper only leaves the helper, so HasFatalFailure is asked
    // before going on to sign in. The uids come from the content by position, and at() throws if
    // it has fewer than five players.
    void SetUp() override {
        demotest::startOnFreshWorld("demo-open-charm");
        if (HasFatalFailure()) return;
        demotest::signInAs("demo-open-charm");
        giver_ = demoServer().content().players().at(1).uid;
        player_ = demoServer().content().players().at(4).uid;
    }
    // Runs even after an ASSERT has ended the test body, so the shared settings are reloaded in
    // either case.
    void TearDown() override { DeploymentSettings::shared().reload(); }

    // One gift through the request the gift screen sends, by `from`.
    static Value give(std::int64_t from, std::int64_t to, std::int64_t gift, std::int64_t count, std::int32_t kind) {
        demoActAs(from);
        return charmCall(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(to, gift, count, kind, 0, 0, 0), "7-1");
    }
    // 7-8 takes no uid, so the balance is read by acting as its owner, who stays the acting user
    // afterwards.
    static Value balanceOf(std::int64_t uid) {
        demoActAs(uid);
        return charmCall(OVTweetApiClient::buildV2_7_8Params(), "7-8")["data"];
    }

    std::int64_t giver_ = 0;
    std::int64_t player_ = 0;
    static constexpr std::int64_t kTeam = 60100;
    static constexpr std::int64_t kRocket = 4;  // 100 points, charm 120
};

// The clocks share one world, so gifts pile up: two rockets at each of five clocks take 10 * 100 =
// 1000 of the giver's points. The second part alters copies of the first clock's figures to show
// that charmFaults notices each change.
TEST_F(DemoCharmLedgerTest, EveryFigureAgreesWithTheOthersAtSeveralClocksAndTheCheckCatchesEachMutation) {
    // Each clock a few seconds from a week's or a month's end in UTC+8 (Sunday
    // 4 and Saturday 31 January 2026, midnight), with a gift just given.
    struct Clock {
        const char* name;
        // Unix seconds. 1767542390 is 23:59:50 on Sunday 4 January in UTC+8 and 1767542410 is
        // twenty seconds later, on Monday. The other pair straddles the midnight before 1 February
        // in the same way.
        double at;
    };
    const Clock clocks[] = {{"the start", RunLoop::main().now()},
                            {"a week's last seconds", 1767542390},
                            {"the next week's first", 1767542410},
                            {"a month's last seconds", 1769875190},
                            {"the next month's first", 1769875210}};
    CharmFigures first;
    for (const auto& clock : clocks) {
        // The clock is only moved forward, so the entries must be in rising order and the world
        // must start before the first fixed one.
        ASSERT_GE(clock.at, RunLoop::main().now()) << clock.name;
        RunLoop::main().advance(clock.at - RunLoop::main().now());
        ASSERT_EQ(give(giver_, player_, kRocket, 1, 1)["code"], 0) << clock.name;
        ASSERT_EQ(give(giver_, kTeam, kRocket, 1, 2)["code"], 0) << clock.name;
        const CharmFigures figures = readCharmFigures();
        EXPECT_EQ(charmFaultText(charmFaults(figures)), "") << clock.name;
        // An empty `home` means nothing is kept yet, so only the first clock's figures stay for
        // the mutations.
        if (first.home.empty()) first = figures;
        // Only the rocket of this clock is of a new period; the one of the clock before is not.
        const std::string name = clock.name;
        // One rocket is 120, so 240 would mean that the one given twenty seconds earlier was still
        // counted. At the month's turn only the month is asserted, because 1 February is the
        // Sunday of the same week and the week goes on.
        for (const auto uid : {player_, kTeam}) {
            if (name == "the next week's first") {
                EXPECT_EQ(charmInt(figures.page.at(uid), "week_charm"), 120) << uid;
            }
            if (name == "the next month's first") {
                EXPECT_EQ(charmInt(figures.page.at(uid), "month_charm"), 120) << uid;
            }
        }
    }
    // The seeded ledger has something in every period and a place for everyone.
    for (const auto period : kCharmPeriods) EXPECT_GE(first.ranking.at(period).size(), 2u) << period;
    EXPECT_GE(first.home.size(), demoServer().content().players().size() + first.teams.size());

    // The check fails on each of these changes of the figures.
    const auto somePlayer = demoServer().content().players().at(0).uid;
    // Each entry spoils one kind of figure and leaves the others as they were, so the fault must
    // come from comparing them. The fixed numbers only have to differ from the true ones. Setting
    // gift_num to 3 on a one-rocket notice, for instance, matches no record and adds 240 charm
    // that the contributors lack.
    const std::vector<std::pair<const char*, std::function<void(CharmFigures&)>>> mutations = {
        {"a home off by one", [&](CharmFigures& f) { f.home[somePlayer] += 1; }},
        {"a team home's constant", [](CharmFigures& f) { f.home[60000] = 25600; }},
        {"a charm page's week off", [&](CharmFigures& f) { f.page[player_]["week_charm"] = 13994; }},
        {"a charm page's rank not the ranking's", [&](CharmFigures& f) { f.page[player_]["total_rank"] = 99; }},
        {"the ranking without its first", [](CharmFigures& f) { f.ranking[1].erase(0); }},
        {"the ranking out of order", [](CharmFigures& f) { f.ranking[2][1]["charm"] = charmInt(f.ranking[2][0], "charm") + 1; }},
        {"a month contributor dropped", [&](CharmFigures& f) { f.contributors[{player_, 2}].erase(0); }},
        {"a place skipped", [&](CharmFigures& f) { f.contributors[{kTeam, 1}][0]["no"] = 2; }},
        {"every team with the same contributors",
         [](CharmFigures& f) {
             // Team 60000 is among the teams and simply gets its own lists again. Homes, pages and
             // rankings keep the old figures.
             for (const auto team : f.teams) {
                 for (const auto period : kCharmPeriods) f.contributors[{team, period}] = f.contributors[{60000, period}];
             }
         }},
        {"a notice of a gift the catalogue lacks", [&](CharmFigures& f) { f.notices[player_][0]["gift_name"] = "玫瑰"; }},
        {"a notice with the catalogue's name and another charm", [&](CharmFigures& f) { f.notices[player_][0]["gift_charm"] = 10; }},
        {"a notice no record stands for", [&](CharmFigures& f) { f.notices[player_][0]["gift_num"] = 3; }},
        {"a notice from another giver", [&](CharmFigures& f) { f.notices[player_][0]["snd_uid"] = somePlayer; }},
        {"a giver's record missing", [&](CharmFigures& f) { f.given[giver_].erase(0); }},
    };
    // Without this a fault already in the untouched figures would make every mutation below look
    // caught.
    ASSERT_EQ(charmFaultText(charmFaults(first)), "");
    for (const auto& [name, mutate] : mutations) {
        // A fresh copy each time, so no mutation can be hidden or caught by an earlier one.
        CharmFigures changed = first;
        mutate(changed);
        EXPECT_NE(charmFaultText(charmFaults(changed)), "") << name;
    }
}

// Compares complete readings from before and after each gift, so the figures must agree with each
// other and also have moved by the right amount. The second case's first reading already includes
// the gift of the first.
TEST_F(DemoCharmLedgerTest, AGiftSentThroughTheAppMovesEveryFigureByItsCharmAndTheGiverPaysForIt) {
    struct Case {
        const char* name;
        std::int64_t receiver;
        std::int32_t kind;
    };
    for (const auto& c : {Case{"to a player", player_, 1}, Case{"to a team account", kTeam, 2}}) {
        const CharmFigures before = readCharmFigures();
        const Value paid = balanceOf(giver_);
        ASSERT_EQ(give(giver_, c.receiver, kRocket, 1, c.kind)["data"]["extraMessage"], "赠送成功，魅力+120") << c.name;
        const CharmFigures after = readCharmFigures();
        EXPECT_EQ(charmFaultText(charmFaults(after)), "") << c.name;
        EXPECT_EQ(after.home.at(c.receiver), before.home.at(c.receiver) + 120) << c.name;
        for (const auto period : kCharmPeriods) {
            const std::string name = charmPeriodName(period);
            EXPECT_EQ(charmInt(after.page.at(c.receiver), (name + "_charm").c_str()),
                      charmInt(before.page.at(c.receiver), (name + "_charm").c_str()) + 120)
                << c.name << " " << name;
            // Reads 0 for a receiver not yet ranked, so the rise of 120 is also right when the
            // gift is what brings it into the ranking.
            auto rankedCharm = [&](const CharmFigures& f) {
                const Value* row = charmRowOf(f.ranking.at(period), c.receiver);
                return row ? charmInt(*row, "charm") : 0;
            };
            EXPECT_EQ(rankedCharm(after), rankedCharm(before) + 120) << c.name << " " << name;
            // Works the same way for a giver whose first gift to this receiver in the period is
            // the one just sent.
            auto contributed = [&](const CharmFigures& f) {
                const Value* row = charmRowOf(charmListOf(f.contributors, c.receiver, period), giver_);
                return row ? charmInt(*row, "charm") : 0;
            };
            EXPECT_EQ(contributed(after), contributed(before) + 120) << c.name << " " << name;
        }
        // An ASSERT, because the next line reads row 0. The newest notice is expected there, as is
        // the newest record in the giver's list.
        ASSERT_EQ(after.notices.at(c.receiver).size(), before.notices.at(c.receiver).size() + 1) << c.name;
        const Value& notice = after.notices.at(c.receiver)[0];
        EXPECT_EQ(notice["gift_name"], "火箭") << c.name;
        EXPECT_EQ(notice["snd_uid"], giver_) << c.name;
        const Value& record = after.given.at(giver_)[0];
        EXPECT_EQ(record["gift_name"], "火箭") << c.name;
        EXPECT_EQ(record["recv_name"], after.names.at(c.receiver)) << c.name;
        // The giver pays the price, 100 points, while the receiver gains the charm, 120: the two
        // numbers must not be confused. The flowers stay untouched by a gift paid in points.
        EXPECT_EQ(balanceOf(giver_)["credits"], charmInt(paid, "credits") - 100) << c.name;
        EXPECT_EQ(balanceOf(giver_)["flowers"], paid["flowers"]) << c.name;
    }
}

// The giver is first left without points but with flowers, so each refusal below has a single
// cause. The figures to compare with are read after that purchase, as its charm counts.
TEST_F(DemoCharmLedgerTest, AGiftTheGiverCannotPayForOrToNobodyIsRefusedAndMovesNothing) {
    // Five ships spend every point the giver had; the flowers stay.
    const Value start = balanceOf(giver_);
    ASSERT_EQ(charmInt(start, "credits"), 5000);
    // Gift 6 costs 1000 points, so five of them take exactly the 5000 and show that a balance may
    // be spent down to 0.
    ASSERT_EQ(give(giver_, player_, 6, 5, 1)["code"], 0);
    EXPECT_EQ(charmInt(balanceOf(giver_), "credits"), 0);
    const CharmFigures before = readCharmFigures();
    struct Case {
        const char* name;
        std::int64_t receiver;
        std::int64_t gift;
        std::int64_t count;
        std::int32_t kind;
        std::int64_t code;
    };
    // Points lacking give 10040 and flowers lacking 10041. The two cases with a wrong receiver
    // send one flower, which the giver can still pay for, so the code they get is about the
    // receiver and not the balance.
    const Case refused[] = {
        {"a tea without the points", player_, 2, 1, 1, 10040},
        {"a rocket to a team without the points", kTeam, kRocket, 1, 2, 10040},
        {"more flowers than are left", player_, 1, charmInt(start, "flowers") + 1, 1, 10041},
        {"a flower to a uid that is no player", 987654321, 1, 1, 1, 10010},
        {"a flower to a team account that is none", 60001, 1, 1, 2, 10004},
        {"a gift the catalogue lacks", player_, 7, 1, 1, 10000},
    };
    for (const auto& c : refused) EXPECT_EQ(give(giver_, c.receiver, c.gift, c.count, c.kind)["code"], c.code) << c.name;
    // Compares the whole balance object, so a refusal that took flowers or touched the diamonds
    // would show as well.
    EXPECT_EQ(balanceOf(giver_), (Value{{"credits", 0}, {"flowers", start["flowers"]}, {"diamonds", 0}}));
    EXPECT_TRUE(readCharmFigures() == before) << "a refused gift moves no figure";
    // The flowers it has left still go.
    EXPECT_EQ(give(giver_, player_, 1, charmInt(start, "flowers"), 1)["code"], 0);
    EXPECT_EQ(charmInt(balanceOf(giver_), "flowers"), 0);
}

}  // namespace
