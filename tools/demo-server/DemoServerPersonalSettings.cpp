// The personal centre's half of the community methods: the daily sign-in
// ("12-1", 5 points a day on the gift ledger, 10060 when done) and its month masks ("12-2":
// every third day before today ticked, plus the days signed here), the
// player's game areas ("20-1": areas 1 and 9), the default area ("20-2": one
// of those) and the player's roles in them ("18-1").
#include <ctime>

#include "core/Value.h"
#include "demo-server/DemoDailyQuota.h"
#include "demo-server/DemoServer.h"
#include "foundation/WholeNumber.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

const testsupport::CommunityRule kPersonalSignedIn{true, {}, nullptr};
constexpr std::int64_t kPersonalSignReward = 5;

Value personalOk(Value data) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }


// "yyyy-MM" with a real month; the year and month, or nothing.
bool personalMonthOf(const Value& text, int& year, int& month) {
    if (!text.is_string()) return false;
    const std::string month_text = text.get<std::string>();
    if (month_text.size() != 7 || month_text[4] != '-') return false;
    const auto y = str::wholeNumber<int>(std::string_view(month_text).substr(0, 4), 0, 9999);
    const auto m = str::wholeNumber<int>(std::string_view(month_text).substr(5), 1, 12);
    if (!y || !m) return false;
    year = *y;
    month = *m;
    return true;
}

const Value& personalAreas() {
    static const Value areas{{"1", DemoServer::demoAreaName(1)}, {"9", DemoServer::demoAreaName(9)}};
    return areas;
}

}  // namespace

void DemoServer::routePersonalSettings() {
    community_->on("V1.2", "12-2", kPersonalSignedIn, [this](const testsupport::CommunityRequest& request) {
        int year = 0;
        int month = 0;
        if (!personalMonthOf(request.params.value("date", Value()), year, month)) {
            return Value{{"code", 10000}, {"msg", "参数非法"}, {"data", nullptr}};
        }
        const std::tm today = DemoDailyQuota::dateOf(now(), config_.serviceZoneSeconds);
        const bool thisMonth = year == today.tm_year + 1900 && month == today.tm_mon + 1;
        const bool past = year < today.tm_year + 1900 || (year == today.tm_year + 1900 && month < today.tm_mon + 1);
        std::uint64_t mask = 0;
        for (int day = 1; day <= 31; ++day) {
            const bool before = past || (thisMonth && day < today.tm_mday);
            if (before && day % 3 == 1) mask |= std::uint64_t{1} << (day - 1);
        }
        world_.with([&](DemoWorld::State& state) {
            for (int day = 1; day <= 31; ++day) {
                if (state.signedDays[request.uid].count(DemoDailyQuota::dayText(year, month, day))) {
                    mask |= std::uint64_t{1} << (day - 1);
                }
            }
        });
        char monthText[8];
        std::snprintf(monthText, sizeof monthText, "%04d-%02d", year, month);
        return personalOk(Value{{"detail", mask}, {"signdate", monthText}});
    });
    community_->on("V1.2", "12-1", kPersonalSignedIn, [this](const testsupport::CommunityRequest& request) {
        // The service's day on its clock, in its zone (Config::serviceZoneSeconds):
        // on a machine in UTC the machine's day and the service's differ from
        // 16:00 to midnight, and the app would ask for a sign-in the server has
        // already counted.
        const std::string day = DemoDailyQuota::dayOf(now(), config_.serviceZoneSeconds);
        bool already = false;
        world_.with([&](DemoWorld::State& state) {
            already = !state.signedDays[request.uid].insert(day).second;
            // Earned with the day, under the same lock: a second sign-in of the day earns nothing.
            if (!already) gifts_.movePoints(request.uid, kPersonalSignReward);
        });
        if (already) return Value{{"code", 10060}, {"msg", "今天已签到"}, {"data", nullptr}};
        return personalOk(Value{{"signReward", kPersonalSignReward}, {"currentExperience", 265}, {"nextExp", 500}});
    });
    community_->on("V1.2", "20-1", kPersonalSignedIn,
                    [](const testsupport::CommunityRequest&) { return personalOk(personalAreas()); });
    community_->on("V1.2", "20-2", testsupport::CommunityRule{true, {"areaId"}, nullptr},
                   [this](const testsupport::CommunityRequest& request) {
                       const Value& area = request.params["areaId"];
                       const std::string key = area.is_number_integer() ? std::to_string(area.get<std::int64_t>()) : "";
                       if (key.empty() || !personalAreas().contains(key)) {
                           return Value{{"code", 10006}, {"msg", "没有在该区服创建角色"}, {"data", nullptr}};
                       }
                       world_.with([&](DemoWorld::State& state) {
                           state.defaultAreas[request.uid] = area.get<std::int64_t>();
                       });
                       return personalOk(nullptr);
                   });
    // The roles of the session's player: an ended or unknown session gets none.
    community_->on("V1.2", "18-1", testsupport::CommunityRule{true, {}, nullptr}, [](const testsupport::CommunityRequest& request) {
        Value roles = Value::array();
        for (const auto& [role, area] : demoRolesOf(request.uid)) roles.push_back({{"role_id", role}, {"area_id", area}});
        return personalOk(roles);
    });
}

}  // namespace demo
