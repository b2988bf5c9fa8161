// The game's record hosts: every role of the demo players gets a profile,
// scores in four modes (none in 1107), a dozen games with the shipped
// database's heroes and items (wins, losses, an escape, PVE), radar values
// and most-used heroes per mode, PVE ranks and battle heroes, and owned
// heroes and skins (one code of each unknown to the database). Everything is
// made from the area and the role id, so answers are the same on every run.
#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeRecordServer.h"

namespace demo {

namespace {

struct DemoRecordArea {
    std::int64_t id;
    const char* name;
    // The roles' nicknames in this area (by role id).
    std::array<const char*, 4> nicknames;
    const char* legion;
    const char* clan;
    std::int64_t lookface;  // odd: male; the head icon is lookface / 10
    std::int64_t vip;
};

const std::array<DemoRecordArea, 3> kDemoRecordAreas{{
    {1, "1区·暮雨", {"暮雨行者", "听潮剑客", "青灯夜读", "北岭孤鸿"}, "雾隐公会", "北辰战队", 31, 5},
    {9, "9区·紫电", {"紫电游侠", "霜天晓角", "落星河", "长风破浪"}, "灯塔公会", "霜刃战队", 62, 7},
    {7, "7区·赤霄", {"赤霄孤狼", "烈火燎原", "南山有雪", "一苇渡江"}, "烽火公会", "夜枭战队", 51, 2},
}};

const DemoRecordArea& demoRecordAreaOf(std::int64_t areaId) {
    for (const auto& area : kDemoRecordAreas) {
        if (area.id == areaId) return area;
    }
    return kDemoRecordAreas[0];
}

// yyyyMMddHHmm of a moment (China time), as the record servers write times.
std::int64_t demoRecordDigits(double when) {
    const auto seconds = static_cast<std::time_t>(when) + 8 * 3600;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return ((((static_cast<std::int64_t>(parts.tm_year) + 1900) * 100 + parts.tm_mon + 1) * 100 + parts.tm_mday) * 100 +
            parts.tm_hour) * 100 + parts.tm_min;
}

// Each role goes by a name of its own in its area.
const char* demoRecordNickname(const DemoRecordArea& area, std::int64_t role) {
    return area.nicknames[(static_cast<std::uint64_t>(role) % 1000 + 3) % area.nicknames.size()];
}

Value demoRecordProfile(const DemoRecordArea& area, std::int64_t role) {
    return {{"NickName", demoRecordNickname(area, role)}, {"Level", 20 + role % 11}, {"Exp", 5200 + role % 97},
            {"City", 10},                {"Lookface", area.lookface}, {"Title", 2},
            {"Rank", 1 + role % 5},      {"VipLevel", area.vip},     {"Money", 91470 + role % 1000},
            {"Rmb", 2480 + role % 100},  {"PVEMoney", 360 + role % 50}};
}

Value demoRecordScores(std::int64_t role) {
    Value scores = Value::array();
    const std::array<std::array<std::int64_t, 4>, 4> modes{{
        // mode, games, wins, rating
        {1101, 128, 71, 1520},
        {1102, 64, 30, 1380},
        {1106, 15, 9, 1290},
        {1116, 42, 30, 2950},
    }};
    for (const auto& [mode, games, wins, rating] : modes) {
        scores.push_back({{"GameMode", mode}, {"TotalGames", games}, {"WonGames", wins}, {"AbortGames", 1},
                          {"Score", rating + role % 7}, {"MaxScore", rating + 180}, {"SAA", games * 6},
                          {"KEA", games / 2}, {"KSA", games * 41}, {"KHA", games * 4}, {"MVP", wins / 6},
                          {"PD", wins / 4}, {"PJ", wins / 5}, {"YL", wins / 8}, {"XS", games / 9},
                          {"PY", wins / 7}, {"FH", wins / 10}});
    }
    return scores;
}

// result, mode: wins, losses, an escape and two PVE games, in the order the
// tour's game page walks for the demo account.
using DemoRecordPlays = std::array<std::array<std::int64_t, 2>, 12>;
constexpr DemoRecordPlays kDemoAccountPlays{{
    {0, 1101}, {1, 1101}, {0, 1102}, {4, 1101}, {3, 1102}, {0, 1116},
    {1, 1106}, {0, 1101}, {5, 1102}, {1, 1116}, {0, 1106}, {9, 1101},
}};

// Another role's games: the same kinds of game in an order of its own, shuffled
// by a generator seeded with the role, so the same role always plays the same.
DemoRecordPlays demoRecordPlaysOf(std::int64_t role) {
    DemoRecordPlays plays = kDemoAccountPlays;
    std::uint32_t state = static_cast<std::uint32_t>(role) * 2654435761u + 12345u;
    for (std::size_t i = plays.size() - 1; i > 0; --i) {
        state = state * 1103515245u + 12345u;
        std::swap(plays[i], plays[(state >> 8) % (i + 1)]);
    }
    return plays;
}

// `accountRole`: a role of the demo account, whose games keep the tour's order.
Value demoRecordGames(std::int64_t role, double now, bool accountRole) {
    Value games = Value::array();
    const DemoRecordPlays plays = accountRole ? kDemoAccountPlays : demoRecordPlaysOf(role);
    // Another role's figures start elsewhere in the same cycles.
    const std::size_t offset = accountRole ? 0 : static_cast<std::size_t>(role % 97);
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const auto [result, mode] = plays[i];
        const std::size_t n = i + offset;
        const double start = now - 3600.0 * (3 + 7 * static_cast<double>(i));
        const double length = 60.0 * (18 + static_cast<double>((role + i * 5) % 30));
        const auto hero = static_cast<std::int64_t>(101 + (role + i * 3) % 32);
        const auto item = [&](std::size_t slot) { return static_cast<std::int64_t>(10001 + (role + i * 7 + slot * 11) % 60); };
        games.push_back({{"Id", role * 100 + static_cast<std::int64_t>(i)}, {"UserId", role}, {"Result", result},
                         {"HeroType", hero}, {"PlatType", 1}, {"PlatGold", 40 + static_cast<std::int64_t>(n % 60)},
                         {"GameGold", 9000 + 731 * static_cast<std::int64_t>(n % 60)},
                         {"Score", result == 0 || result == 4 ? 12 : -9}, {"Exp", 150 + 10 * static_cast<std::int64_t>(n % 60)},
                         {"EQ1", item(0)}, {"EQ2", item(1)}, {"EQ3", item(2)}, {"EQ4", item(3)}, {"EQ5", item(4)},
                         {"EQ6", item(5)}, {"KHA", 3 + static_cast<std::int64_t>(n % 9)}, {"SAA", 6 + static_cast<std::int64_t>(n % 5)},
                         {"KEA", static_cast<std::int64_t>(n % 4)}, {"KSA", 80 + static_cast<std::int64_t>(n * 13 % 90)},
                         {"KBA", static_cast<std::int64_t>(n % 3)}, {"KNA", 10 + static_cast<std::int64_t>(n % 6)},
                         {"SK", static_cast<std::int64_t>(n % 11)}, {"SM", static_cast<std::int64_t>(n % 6)},
                         {"OPD", 52000 + 1300 * static_cast<std::int64_t>(n % 60)}, {"SD", 31000 + 900 * static_cast<std::int64_t>(n % 60)},
                         {"DA", 2 + static_cast<std::int64_t>(n % 5)}, {"Map", 1}, {"HeroModel", hero},
                         {"GameTime", demoRecordDigits(start)}, {"EndTime", demoRecordDigits(start + length)},
                         {"EvaluateState", static_cast<std::int64_t>((n * 37) % 256)}, {"GameMode", mode}});
    }
    return games;
}

Value demoRecordMostUsed(std::int64_t role, std::int64_t mode) {
    Value heroes = Value::array();
    for (std::int64_t i = 0; i < 3; ++i) {
        heroes.push_back({{"HeroType", 101 + (role + mode + i * 5) % 32}, {"Amount", 30 - i * 8},
                          {"Wins", 18 - i * 5}, {"KHA", 120 - i * 30}, {"SAA", 160 - i * 35}});
    }
    return heroes;
}

std::optional<Value> demoRecordAnswer(std::int64_t areaId, const std::string& query, std::int64_t role,
                                      const Value& body, double now, bool accountRole) {
    const DemoRecordArea& area = demoRecordAreaOf(areaId);
    if (query == "queryProfileAndHistory") {
        return Value{{"code", 0},
                     {"data", {{"profile", demoRecordProfile(area, role)}, {"scores", demoRecordScores(role)},
                               {"history", demoRecordGames(role, now, accountRole)}, {"legions", Value::array({area.legion})},
                               {"clans", Value::array({area.clan})}}}};
    }
    if (query == "queryHistory") return Value{{"code", "0"}, {"historyList", demoRecordGames(role, now, accountRole)}};
    if (query == "queryDataInGameMode") {
        const std::int64_t mode = body.is_object() && body.value("gameMode", Value()).is_number_integer()
                                      ? body["gameMode"].get<std::int64_t>()
                                      : 1101;
        return Value{{"code", 0},
                     {"data", {{"radarData", {{"MVP", 0.62}, {"PD", 0.48}, {"PJ", 0.71}, {"YL", 0.35},
                                              {"XS", 0.56}, {"PY", 0.83}, {"FH", 0.44}}},
                               {"usedMostHeros", demoRecordMostUsed(role, mode)}}}};
    }
    if (query == "queryRPGData") {
        Value battle = Value::array();
        for (std::int64_t i = 0; i < 4; ++i) {
            battle.push_back({{"type", 101 + (role + i * 7) % 32}, {"lev", 30 - i * 4}, {"exp", 900 + i}, {"pos", i}});
        }
        return Value{{"code", 0},
                     {"data", {{"RPGScoresRank", {{"AverageScoreRank", 318}, {"MaxScoreRank", 0}}},
                               {"battleHeros", battle}, {"usedMostHeros", demoRecordMostUsed(role, 1116)},
                               {"title", 4}}}};
    }
    if (query == "queryHeroList") {
        // Codes as numbers and as texts, one twice and one the database lacks.
        return Value{{"code", "0"}, {"heroList", Value::array({101, "102", 105, 108, "111", 117, 124, 105, 999})}};
    }
    if (query == "queryHeroSkin") {
        return Value{{"code", "0"}, {"skinList", Value::array({10101, "10202", 10303, 10501, 99901})}};
    }
    if (query == "queryProfile" || query == "queryGameStatData") {
        const Value profile = demoRecordProfile(area, role);
        return Value{{"code", 0},
                     {"data", {{"profile", {{"TotalGames", 249}, {"WonGames", 140}, {"NickName", demoRecordNickname(area, role)},
                                            {"score", 1520}, {"max_score", 1700}, {"Level", profile["Level"]},
                                            {"VipLevel", area.vip}, {"Money", profile["Money"]}}},
                               {"legion", Value::array({area.legion})}, {"group", Value::array({area.clan})}}}};
    }
    if (query == "queryUsedMostHeroList") return Value{{"code", "0"}, {"heroList", demoRecordMostUsed(role, 1101)}};
    if (query == "queryGroup") return Value{{"code", 0}, {"data", Value::array({area.clan})}};
    if (query == "queryLegion") return Value{{"code", 0}, {"data", Value::array({area.legion})}};
    return std::nullopt;
}

}  // namespace

std::vector<std::pair<std::int64_t, std::int64_t>> DemoServer::demoRolesOf(std::int64_t uid) {
    if (uid == 12345) return {{7345, 7}};
    return {{3300 + uid % 1000, 1}, {9900 + uid % 1000, 9}};
}

std::string DemoServer::demoAreaName(std::int64_t areaId) {
    for (const auto& area : kDemoRecordAreas) {
        if (area.id == areaId) return area.name;
    }
    return std::string();
}

std::vector<std::int64_t> DemoServer::recordHeadIconIds() {
    std::vector<std::int64_t> ids;
    for (const auto& area : kDemoRecordAreas) ids.push_back(area.lookface / 10);
    return ids;
}

void DemoServer::routeRecords() {
    testsupport::FakeRecordServer::Options options;
    const auto portA = config_.ports.find(kRecordA), portB = config_.ports.find(kRecordB);
    options.portA = portA == config_.ports.end() ? 0 : portA->second;
    options.portB = portB == config_.ports.end() ? 0 : portB->second;
    records_ = std::make_unique<testsupport::FakeRecordServer>(options);
    records_->setRecording(false);
    const double now = config_.now;
    const auto accountRoles = demoRolesOf(accountPlayer().uid);
    records_->setRecordSource([now, accountRoles](std::int64_t areaId, const std::string& query, std::int64_t role,
                                                  const Value& body) -> std::optional<Value> {
        // Only the areas where demo players have roles answer records.
        bool known = false;
        for (const auto& area : kDemoRecordAreas) known = known || area.id == areaId;
        if (!known) return std::nullopt;
        const bool accountRole = std::any_of(accountRoles.begin(), accountRoles.end(),
                                             [role](const auto& owned) { return owned.first == role; });
        return demoRecordAnswer(areaId, query, role, body, now, accountRole);
    });
}

}  // namespace demo
