// Gifts and charm ("7-1" to "7-8"): the catalogue (a free flower and paid
// gifts), each signed-in player's points and flowers, the charm every player
// and team received with the givers behind it, and the gift orders. "7-1"
// checks the request signature with the settings' salt and refuses a send
// above the points or the flowers left, a count out of bounds, a gift to
// oneself (as a user or as a team) and one to a uid that is no player (a
// user) or no team account (a team).
#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "foundation/Crypto.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

const testsupport::CommunityRule kGiftSignedIn{true, {}, nullptr};
// The most of one gift a single send carries; price times count stays far
// inside 64 bits.
constexpr std::int64_t kMaxGiftCount = 9999;

struct DemoGift {
    std::int64_t id;
    const char* name;
    std::int64_t price;
    std::int64_t charm;
    const char* picture;
};

const std::vector<DemoGift>& demoGifts() {
    static const std::vector<DemoGift> gifts{
        {1, "鲜花", 0, 1, "/gift/flower.png"},   {2, "奶茶", 5, 5, "/gift/tea.png"},
        {3, "战旗", 20, 25, "/gift/flag.png"},   {4, "火箭", 100, 120, "/gift/rocket.png"},
        {5, "皇冠", 500, 666, "/gift/crown.png"}, {6, "星舰", 1000, 1400, "/gift/ship.png"},
    };
    return gifts;
}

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

}  // namespace

struct DemoGiftLedger {
    struct Order {
        std::int64_t giver;
        std::int64_t receiver;
        std::int64_t type;
        std::int64_t giftId;
        std::int64_t number;
        double time;
    };
    std::mutex mutex;
    std::map<std::int64_t, std::int64_t> points;
    std::map<std::int64_t, std::int64_t> flowers;
    std::vector<Order> orders;
};

void DemoServer::routeGifts() {
    auto ledger = std::make_shared<DemoGiftLedger>();
    const double now = config_.now;
    const auto& players = content_.players();
    // Seeded orders so that every home has givers behind its charm.
    for (std::size_t i = 0; i < players.size(); ++i) {
        for (std::size_t j = 0; j < players.size(); ++j) {
            if (i == j || (i + j) % 3 == 0) continue;
            ledger->orders.push_back({players[j].uid, players[i].uid, 1, 2 + static_cast<std::int64_t>((i + j) % 5),
                                      static_cast<std::int64_t>(1 + (i * 7 + j) % 9), now - 3600.0 * (1 + i + j)});
        }
    }
    auto giftOf = [](std::int64_t id) -> const DemoGift* {
        for (const auto& gift : demoGifts()) {
            if (gift.id == id) return &gift;
        }
        return nullptr;
    };
    auto pointsOf = [ledger](std::int64_t uid) -> std::int64_t& {
        return ledger->points.emplace(uid, 5000).first->second;
    };
    auto flowersOf = [ledger](std::int64_t uid) -> std::int64_t& {
        return ledger->flowers.emplace(uid, 10).first->second;
    };
    // Every reply names a uid as the community knows it: a team account under
    // its team's name and picture, a uid it does not know with neither.
    auto faceOf = [this](std::int64_t uid) {
        const DemoPlayer face = communityUser(uid).value_or(DemoPlayer{uid, "", ""});
        return std::make_pair(face.name, face.avatarPath.empty() ? std::string() : imageURL(face.avatarPath));
    };
    // Charm each giver gave `receiver` (type 1 user, 2 team) since `since`, most first.
    auto givers = [ledger, giftOf, faceOf](std::int64_t receiver, std::int64_t type, double since) {
        std::map<std::int64_t, std::int64_t> byGiver;
        for (const auto& order : ledger->orders) {
            if (order.time < since || (receiver != 0 && (order.receiver != receiver || order.type != type))) continue;
            const auto* gift = giftOf(order.giftId);
            byGiver[receiver != 0 ? order.giver : order.receiver] += gift ? gift->charm * order.number : 0;
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> sorted(byGiver.begin(), byGiver.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        Value rows = Value::array();
        std::int64_t place = 1;
        for (const auto& [uid, charm] : sorted) {
            const auto [name, avatar] = faceOf(uid);
            rows.push_back(Value{{"uid", uid}, {"no", place++}, {"nickname", name}, {"avatar", avatar},
                                 {"charm", charm}, {"medal", Value::array({place % 2 == 0 ? 16 : 20})}});
        }
        return rows;
    };
    // Gifts go to another player, or to a team account.
    auto receiverRefusal = [this](std::int64_t giver, std::int64_t receiver,
                                  std::int64_t type) -> std::optional<Value> {
        if (receiver == giver) return giftRefused(10000, "不能给自己送礼物");
        if (type == 1 && !isCommunityPlayer(receiver)) return giftRefused(10010, "用户不存在");
        if (type == 2 && !isClanAccount(receiver)) return giftRefused(10004, "战队不存在");
        return std::nullopt;
    };
    auto sinceOf = [now](std::int64_t period) { return period == 3 ? now - 7 * 86400.0 : period == 2 ? now - 30 * 86400.0 : 0.0; };
    auto pageOf = [](const Value& rows, const Value& params) {
        const auto start = std::max<std::int64_t>(0, giftIntParam(params, "start"));
        const auto limit = std::max<std::int64_t>(0, giftIntParam(params, "limit"));
        Value page = Value::array();
        for (std::int64_t i = start; i < static_cast<std::int64_t>(rows.size()) && i < start + limit; ++i) {
            page.push_back(rows[static_cast<std::size_t>(i)]);
        }
        return page;
    };

    community_->on("V2", "7-2", [this](const testsupport::CommunityRequest&) {
        Value gifts = Value::array();
        for (const auto& gift : demoGifts()) {
            gifts.push_back(Value{{"id", gift.id}, {"name", gift.name}, {"icon", imageURL(gift.picture)},
                                  {"charm", gift.charm}, {"diamond_num", gift.price}, {"remark", ""}});
        }
        return giftOk(gifts);
    });
    community_->on("V2", "7-8", kGiftSignedIn, [ledger, pointsOf, flowersOf](const testsupport::CommunityRequest& request) {
        std::lock_guard lock(ledger->mutex);
        return giftOk(Value{{"credits", pointsOf(request.uid)}, {"flowers", flowersOf(request.uid)}, {"diamonds", 0}});
    });
    community_->on("V2", "7-1", kGiftSignedIn,
                   [ledger, giftOf, pointsOf, flowersOf, receiverRefusal](const testsupport::CommunityRequest& request) {
                       const Value& p = request.params;
                       const std::string expected = Crypto::md5Hex(
                           DeploymentSettings::shared().string("kGiftSignSalt") + std::to_string(request.uid) +
                           giftTextParam(p, "longitude") + giftTextParam(p, "latitude"));
                       if (giftTextParam(p, "signature") != expected) return giftRefused(10020, "签名错误");
                       const auto* gift = giftOf(giftIntParam(p, "gift_id"));
                       const auto number = giftIntParam(p, "gift_num");
                       const auto receiver = giftIntParam(p, "to_uid");
                       const auto type = giftIntParam(p, "type");
                       if (!gift || number < 1 || number > kMaxGiftCount || receiver <= 0 || (type != 1 && type != 2)) {
                           return giftRefused(10000, "参数非法");
                       }
                       if (auto refusal = receiverRefusal(request.uid, receiver, type)) return *refusal;
                       std::lock_guard lock(ledger->mutex);
                       if (gift->price == 0) {
                           auto& left = flowersOf(request.uid);
                           if (number > left) return giftRefused(10041, "鲜花不足");
                           left -= number;
                       } else {
                           auto& left = pointsOf(request.uid);
                           if (gift->price * number > left) return giftRefused(10040, "积分不足");
                           left -= gift->price * number;
                       }
                       ledger->orders.push_back({request.uid, receiver, type, gift->id, number,
                                                 static_cast<double>(std::time(nullptr))});
                       return giftOk(Value{{"extraMessage", "赠送成功，魅力+" + std::to_string(gift->charm * number)}});
                   });
    // Team contributors ("12-5") are served with the team homes.
    auto contributors = [ledger, givers, sinceOf, pageOf](std::int64_t type) {
        return [ledger, givers, sinceOf, pageOf, type](const testsupport::CommunityRequest& request) {
            std::lock_guard lock(ledger->mutex);
            const Value rows = givers(giftIntParam(request.params, "uid"), type, sinceOf(giftIntParam(request.params, "type")));
            return giftOk(pageOf(rows, request.params));
        };
    };
    community_->on("V2", "7-3", contributors(1));
    community_->on("V2", "7-6", [ledger, givers, sinceOf, pageOf](const testsupport::CommunityRequest& request) {
        std::lock_guard lock(ledger->mutex);
        return giftOk(pageOf(givers(0, 1, sinceOf(giftIntParam(request.params, "type"))), request.params));
    });
    community_->on("V2", "7-5", [ledger, givers, sinceOf](const testsupport::CommunityRequest& request) {
        const auto uid = giftIntParam(request.params, "uid");
        std::lock_guard lock(ledger->mutex);
        Value out = Value::object();
        const char* periods[] = {"total", "month", "week"};
        for (std::int64_t period = 1; period <= 3; ++period) {
            std::int64_t mine = 0;
            for (const auto& row : givers(uid, 1, sinceOf(period))) mine += row["charm"].get<std::int64_t>();
            std::int64_t rank = 0;
            for (const auto& row : givers(0, 1, sinceOf(period))) {
                if (row["uid"] == uid) rank = row["no"].get<std::int64_t>();
            }
            out[std::string(periods[period - 1]) + "_charm"] = mine;
            out[std::string(periods[period - 1]) + "_rank"] = rank;
        }
        return giftOk(out);
    });
    auto ordersPage = [this, ledger, giftOf, faceOf, pageOf](std::int64_t giver, std::int64_t receiver,
                                                                 std::int64_t type, const Value& params) {
        Value rows = Value::array();
        for (auto it = ledger->orders.rbegin(); it != ledger->orders.rend(); ++it) {
            if (it->giver != giver || (receiver != 0 && (it->receiver != receiver || it->type != type))) continue;
            const auto* gift = giftOf(it->giftId);
            if (!gift) continue;
            rows.push_back(Value{{"gift_name", gift->name}, {"icon", imageURL(gift->picture)}, {"charm", gift->charm},
                                 {"snd_time", static_cast<std::int64_t>(it->time)}, {"gift_num", it->number},
                                 {"recv_name", faceOf(it->receiver).first}});
        }
        return giftOk(pageOf(rows, params));
    };
    // What one giver sent to the viewer (or to the team account the viewer
    // is): the receiver is the session's player, whatever "own_uid" says.
    community_->on("V2", "7-4", kGiftSignedIn, [ledger, ordersPage](const testsupport::CommunityRequest& request) {
        if (giftIntParam(request.params, "own_uid") != request.uid) return giftRefused(10013, "无权查看");
        std::lock_guard lock(ledger->mutex);
        return ordersPage(giftIntParam(request.params, "uid"), request.uid, giftIntParam(request.params, "type"),
                          request.params);
    });
    community_->on("V2", "7-7", kGiftSignedIn, [ledger, ordersPage](const testsupport::CommunityRequest& request) {
        std::lock_guard lock(ledger->mutex);
        return ordersPage(request.uid, 0, 0, request.params);
    });
}

std::vector<std::pair<std::string, std::string>> DemoServer::giftPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& gift : demoGifts()) pictures.emplace_back(gift.picture, gift.name);
    return pictures;
}

}  // namespace demo
