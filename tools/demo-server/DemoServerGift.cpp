// Gifts and charm ("7-1" to "7-8", the team contributors "12-5"), all read
// from the one gift ledger (DemoGiftLedger): the catalogue, each signed-in
// player's points and flowers, the charm every player and team received in
// each period with the givers behind it, the ranking and the gift orders.
// "7-1" checks the request signature with the settings' salt and refuses a
// send above the points or the flowers left, a count out of bounds, a gift to
// oneself (as a user or as a team) and one to a uid that is no player (a
// user) or no team account (a team).
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/Value.h"
#include "demo-server/DemoGiftLedger.h"
#include "demo-server/DemoServer.h"
#include "foundation/Crypto.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

const testsupport::CommunityRule kGiftSignedIn{true, {}, nullptr};

Value giftOk(Value data) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }
Value giftRefused(std::int64_t code, const std::string& msg) {
    return Value{{"code", code}, {"msg", msg}, {"data", nullptr}};
}

std::int64_t giftIntParam(const Value& params, const char* key) {
    const Value& value = params.value(key, Value());
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // A text that is no whole number ("3abc") reads as none: 0, which every
    // handler refuses or treats as absent.
    if (value.is_string()) return str::wholeNumber<std::int64_t>(value.get_ref<const std::string&>()).value_or(0);
    return 0;
}

std::string giftTextParam(const Value& params, const char* key) {
    const Value& value = params.value(key, Value());
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The charm pages' "type": 2 this month, 3 this week, anything else all time.
std::int64_t giftPeriodParam(const Value& params) {
    const auto period = giftIntParam(params, "type");
    return period == DemoGiftLedger::kMonth || period == DemoGiftLedger::kWeek ? period : DemoGiftLedger::kTotal;
}

Value giftPage(const Value& rows, const Value& params) {
    const auto start = std::max<std::int64_t>(0, giftIntParam(params, "start"));
    const auto limit = std::max<std::int64_t>(0, giftIntParam(params, "limit"));
    Value page = Value::array();
    for (std::int64_t i = start; i < static_cast<std::int64_t>(rows.size()) && i < start + limit; ++i) {
        page.push_back(rows[static_cast<std::size_t>(i)]);
    }
    return page;
}

}  // namespace

std::pair<std::string, std::string> DemoServer::giftFaceOf(std::int64_t uid) const {
    // Every reply names a uid as the community knows it: a team account under
    // its team's name and picture, a uid it does not know with neither.
    const DemoPlayer face = communityUser(uid).value_or(DemoPlayer{uid, "", ""});
    return {face.name, face.avatarPath.empty() ? std::string() : imageURL(face.avatarPath)};
}

std::int64_t DemoServer::charmOf(std::int64_t uid) const { return gifts_.charm(uid, DemoGiftLedger::kTotal, now()); }

Value DemoServer::charmRowsJSON(const std::vector<DemoGiftLedger::Standing>& standings) const {
    Value rows = Value::array();
    std::int64_t place = 1;
    for (const auto& standing : standings) {
        const auto [name, avatar] = giftFaceOf(standing.uid);
        rows.push_back(Value{{"uid", standing.uid}, {"no", place}, {"nickname", name}, {"avatar", avatar},
                             {"charm", standing.charm}, {"medal", Value::array({place % 2 == 0 ? 20 : 16})}});
        ++place;
    }
    return rows;
}

void DemoServer::routeGifts() {
    std::vector<std::int64_t> players;
    for (const auto& player : content_.players()) players.push_back(player.uid);
    for (const auto& player : namedPlayers()) players.push_back(player.uid);
    gifts_.seed(config_.seed, players, clanAccountUids(), now());

    // Gifts go to another player, or to a team account.
    auto receiverRefusal = [this](std::int64_t giver, std::int64_t receiver,
                                  std::int64_t kind) -> std::optional<Value> {
        if (receiver == giver) return giftRefused(10000, "不能给自己送礼物");
        if (kind == DemoGiftLedger::kToPlayer && !isCommunityPlayer(receiver)) return giftRefused(10010, "用户不存在");
        if (kind == DemoGiftLedger::kToTeam && !isClanAccount(receiver)) return giftRefused(10004, "战队不存在");
        return std::nullopt;
    };

    community_->on("V2", "7-2", [this](const testsupport::CommunityRequest&) {
        Value gifts = Value::array();
        for (const auto& gift : DemoGiftLedger::catalogue()) {
            gifts.push_back(Value{{"id", gift.id}, {"name", gift.name}, {"icon", imageURL(gift.picture)},
                                  {"charm", gift.charm}, {"diamond_num", gift.price}, {"remark", ""}});
        }
        return giftOk(gifts);
    });
    community_->on("V2", "7-8", kGiftSignedIn, [this](const testsupport::CommunityRequest& request) {
        const auto left = gifts_.balance(request.uid);
        return giftOk(Value{{"credits", left.points}, {"flowers", left.flowers}, {"diamonds", 0}});
    });
    community_->on("V2", "7-1", kGiftSignedIn, [this, receiverRefusal](const testsupport::CommunityRequest& request) {
        const Value& p = request.params;
        const std::string expected =
            Crypto::md5Hex(DeploymentSettings::shared().string("kGiftSignSalt") + std::to_string(request.uid) +
                           giftTextParam(p, "longitude") + giftTextParam(p, "latitude"));
        if (giftTextParam(p, "signature") != expected) return giftRefused(10020, "签名错误");
        const auto receiver = giftIntParam(p, "to_uid");
        const auto kind = giftIntParam(p, "type");
        if (receiver <= 0 || (kind != DemoGiftLedger::kToPlayer && kind != DemoGiftLedger::kToTeam)) {
            return giftRefused(10000, "参数非法");
        }
        if (auto refusal = receiverRefusal(request.uid, receiver, kind)) return *refusal;
        // The ledger refuses a gift it does not know and a count out of bounds.
        const auto giftId = giftIntParam(p, "gift_id");
        const auto number = giftIntParam(p, "gift_num");
        if (auto refusal = gifts_.give(request.uid, receiver, kind, giftId, number, now())) {
            return giftRefused(refusal->code, refusal->message);
        }
        const auto charm = DemoGiftLedger::giftOf(giftId)->charm * number;
        return giftOk(Value{{"extraMessage", "赠送成功，魅力+" + std::to_string(charm)}});
    });
    // The givers behind a player's charm ("7-3") and a team's ("12-5").
    community_->on("V2", "7-3", [this](const testsupport::CommunityRequest& request) {
        const auto uid = giftIntParam(request.params, "uid");
        return giftOk(giftPage(charmRowsJSON(gifts_.contributors(uid, giftPeriodParam(request.params), now())),
                               request.params));
    });
    community_->on("V2", "12-5", [this](const testsupport::CommunityRequest& request) {
        const auto uid = giftIntParam(request.params, "uid");
        if (!isClanAccount(uid)) return giftRefused(10004, "战队不存在");
        return giftOk(giftPage(charmRowsJSON(gifts_.contributors(uid, giftPeriodParam(request.params), now())),
                               request.params));
    });
    community_->on("V2", "7-6", [this](const testsupport::CommunityRequest& request) {
        return giftOk(giftPage(charmRowsJSON(gifts_.ranking(giftPeriodParam(request.params), now())), request.params));
    });
    community_->on("V2", "7-5", [this](const testsupport::CommunityRequest& request) {
        const auto uid = giftIntParam(request.params, "uid");
        const double at = now();
        Value out = Value::object();
        for (const auto& [period, name] : {std::pair{DemoGiftLedger::kTotal, "total"},
                                           std::pair{DemoGiftLedger::kMonth, "month"},
                                           std::pair{DemoGiftLedger::kWeek, "week"}}) {
            out[std::string(name) + "_charm"] = gifts_.charm(uid, period, at);
            out[std::string(name) + "_rank"] = gifts_.rank(uid, period, at);
        }
        return giftOk(out);
    });
    auto ordersPage = [this](const std::vector<DemoGiftLedger::Record>& records, const Value& params) {
        Value rows = Value::array();
        for (const auto& record : records) {
            const auto* gift = DemoGiftLedger::giftOf(record.giftId);
            if (!gift) continue;
            rows.push_back(Value{{"gift_name", gift->name}, {"icon", imageURL(gift->picture)}, {"charm", gift->charm},
                                 {"snd_time", static_cast<std::int64_t>(record.time)}, {"gift_num", record.count},
                                 {"recv_name", giftFaceOf(record.receiver).first}});
        }
        return giftOk(giftPage(rows, params));
    };
    // What one giver sent to the viewer (or to the team account the viewer
    // is): the receiver is the session's player, whatever "own_uid" says.
    community_->on("V2", "7-4", kGiftSignedIn, [this, ordersPage](const testsupport::CommunityRequest& request) {
        if (giftIntParam(request.params, "own_uid") != request.uid) return giftRefused(10013, "无权查看");
        return ordersPage(gifts_.given(giftIntParam(request.params, "uid"), request.uid,
                                       giftIntParam(request.params, "type"), now()),
                          request.params);
    });
    community_->on("V2", "7-7", kGiftSignedIn, [this, ordersPage](const testsupport::CommunityRequest& request) {
        return ordersPage(gifts_.given(request.uid, 0, 0, now()), request.params);
    });
}

std::vector<std::pair<std::string, std::string>> DemoServer::giftPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& gift : DemoGiftLedger::catalogue()) pictures.emplace_back(gift.picture, gift.name);
    return pictures;
}

}  // namespace demo
