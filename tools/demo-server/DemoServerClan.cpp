// Team accounts: the registered teams ("12-1"), one team's detail ("12-3"),
// members ("12-4"), timeline ("12-2"), honours
// ("12-8"), the teams a player follows ("12-9") and the professional clubs'
// one timeline ("12-10"); follow types of several players ("1-9") and their
// medals (V1.2 "25-4"). The first two team accounts are the player team 星火
// and the league team 霜刃战队 of the esports fake; three more clubs carry the
// badges "官方", their own "新锐" and none ("推荐" on the strip); the fake's
// other league teams with a home page follow. Each club posts its own texts.
// Players follow 星火 (uid divisible by 3) unless they leave it; a team's
// fans count moves with every follow and unfollow made here ("1-1", "1-3").
#include <optional>
#include <algorithm>
#include <array>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "core/Value.h"
#include "demo-server/DemoContent.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoServer.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {
// A member uid that stands for the content's live host (its second player),
// whose uid the content's seed picks.
constexpr std::int64_t kDemoClanLiveHost = 0;

struct DemoClanAccount {
    std::int64_t uid;
    const char* name;
    const char* info;
    std::int64_t fans;
    std::vector<std::int64_t> memberUids;
    const char* logo;
    std::int64_t sort;
    // The club's own posts, in timeline order (pinned first): a club speaks
    // of itself, not in a player's words.
    std::array<const char*, 5> posts;
};

const std::vector<DemoClanAccount>& demoClanAccounts() {
    static const std::vector<DemoClanAccount> accounts{
        {60000, "星火", "星火成立于临江，三名主力都来自临江理工大学。\n周末固定训练，冲击城市赛冠军。", 12680,
         {70001, 70002, 70003, 12345, kDemoClanLiveHost}, "", 5,
         {"星火周末训练赛开打，三名主力全部到齐", "城市赛小组赛两连胜，合影留念", "队长语音复盘：这局的转线节奏",
          "星火招新：临江本地、会玩辅助优先", "临江网咖训练日，录了一段团战"}},
        {60100, "霜刃战队", "霜刃战队是星穹职业联赛的老牌劲旅，以稳健的运营著称。", 8800, {kDemoClanLiveHost, 12345}, "官方", 9,
         {"冬季赛备战中，全队封闭训练", "小组赛三战全胜，截图纪念", "教练语音：我们为什么选择稳健运营",
          "霜刃战队青训营招募开启", "冬季赛现场，粉丝应援太热情了"}},
        {60200, "赤焰俱乐部", "赤焰俱乐部由三届城市赛冠军组建，青训营常年招募。", 15200, {70004, 70005}, "官方", 8,
         {"青训营第三期招募，欢迎报名试训", "城市赛冠军奖杯合影", "主教练谈新版本打法，语音分享",
          "赤焰俱乐部公告：本周六开放训练基地参观", "青训营对抗赛精彩集锦"}},
        {60400, "青岚电竞", "青岚电竞专注高校选手培养，今年首次征战职业联赛。", 4200, {70006, 70007}, "新锐", 3,
         {"首次征战职业联赛，感谢母校的支持", "高校选手的第一张职业合照", "新人选手自我介绍，语音版",
          "青岚电竞招募高校数据分析师", "校园见面会现场"}},
        {60500, "夜航星", "夜航星是一支由主播组建的娱乐俱乐部，每周直播训练赛。", 6900, {70008}, "", 1,
         {"今晚八点直播训练赛，来弹幕互动", "主播们的新皮肤开箱", "训练赛翻车现场，语音吐槽",
          "夜航星周边开售预告", "线下水友赛录像"}},
        // The esports fake's league teams with a home page of their own
        // (content/league2-schedule.js): its matches name them by these uids.
        {78003, "星陨之刃", "星陨之刃以团战见长，冬季赛小组赛 C 组头名出线。", 7300, {}, "", 0,
         {"小组赛 C 组头名出线，感谢支持", "全队合影，冬季赛加油", "指挥语音：八强赛的决胜团",
          "星陨之刃招募替补中单", "主场观赛日现场"}},
        {78006, "雷鸣之翼", "雷鸣之翼来自北方赛区，打法凶猛，擅长前期入侵。", 5100, {}, "", 0,
         {"冬季赛之旅止步八强，明年再来", "雷鸣之翼全员合影", "队长语音：感谢一路陪伴的粉丝",
          "雷鸣之翼休赛期试训开启", "粉丝见面会现场"}},
        {78013, "寒星战队", "寒星战队是今年新晋职业联赛的队伍，队员平均年龄十九岁。", 2300, {}, "", 0,
         {"第一次打进职业联赛小组赛，收获很多", "寒星战队新队服亮相", "教练复盘语音：小组赛的得与失",
          "寒星战队招募上单选手", "训练基地日常"}},
    };
    return accounts;
}

// The esports fake's players among the clubs' members (its content/teams.js
// names them): the clubs name them as the fake does, each with a face of its
// own, rather than after a player of the content they are not.
struct DemoClanFakeMember {
    std::int64_t uid;
    const char* name;
};
constexpr std::array<DemoClanFakeMember, 8> kDemoClanFakeMembers{{
    {70001, "林一舟"}, {70002, "周远山"}, {70003, "沈景行"}, {70004, "陆听雨"},
    {70005, "顾南风"}, {70006, "许星河"}, {70007, "苏知秋"}, {70008, "叶思源"},
}};

// A club's members by uid, the live host's as the content names it.
std::vector<std::int64_t> demoClanMembers(const DemoClanAccount& account, const DemoContent& content) {
    std::vector<std::int64_t> uids;
    for (const std::int64_t uid : account.memberUids) {
        if (uid != kDemoClanLiveHost) {
            uids.push_back(uid);
        } else if (content.players().size() > 1) {
            uids.push_back(content.players()[1].uid);
        }
    }
    return uids;
}

const DemoClanFakeMember* demoClanFakeMemberOf(std::int64_t uid) {
    for (const auto& member : kDemoClanFakeMembers) {
        if (member.uid == uid) return &member;
    }
    return nullptr;
}

std::string demoClanFakeMemberPicturePath(std::int64_t uid) { return "/esports/avatars/" + std::to_string(uid) + ".png"; }

const DemoClanAccount* demoClanOf(const Value& uid) {
    if (!uid.is_number_integer()) return nullptr;
    for (const auto& account : demoClanAccounts()) {
        if (account.uid == uid.get<std::int64_t>()) return &account;
    }
    return nullptr;
}

std::string demoClanPicturePath(std::int64_t uid) { return "/clan/" + std::to_string(uid) + ".png"; }

Value demoClanRefusal() { return testsupport::FakeCommunityServer::refusal(10004, "战队不存在"); }

std::vector<std::int64_t> demoUidsOfParam(const Value& text) {
    std::vector<std::int64_t> uids;
    if (!text.is_string()) return uids;
    for (const auto& part : str::components(text.get<std::string>(), "|")) {
        if (const auto uid = str::wholeNumber<std::int64_t>(part, 1)) uids.push_back(*uid);
    }
    return uids;
}
}  // namespace

std::optional<DemoPlayer> DemoServer::clanAccount(std::int64_t uid) {
    const auto* clan = demoClanOf(Value(uid));
    if (!clan) return std::nullopt;
    return DemoPlayer{clan->uid, clan->name, demoClanPicturePath(clan->uid)};
}

std::optional<DemoPlayer> DemoServer::clanEsportsMember(std::int64_t uid) {
    const auto* member = demoClanFakeMemberOf(uid);
    if (!member) return std::nullopt;
    return DemoPlayer{member->uid, member->name, demoClanFakeMemberPicturePath(member->uid)};
}

std::vector<std::pair<std::string, std::string>> DemoServer::clanPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& account : demoClanAccounts()) pictures.emplace_back(demoClanPicturePath(account.uid), account.name);
    for (const auto& member : kDemoClanFakeMembers) pictures.emplace_back(demoClanFakeMemberPicturePath(member.uid), member.name);
    return pictures;
}

std::vector<std::int64_t> DemoServer::clanAccountUids() {
    std::vector<std::int64_t> uids;
    for (const auto& account : demoClanAccounts()) uids.push_back(account.uid);
    return uids;
}

bool DemoServer::isClanAccount(std::int64_t uid) { return demoClanOf(Value(uid)) != nullptr; }

const char* DemoServer::clanPost(std::int64_t uid, int index) {
    const auto* clan = demoClanOf(Value(uid));
    if (!clan || index < 0 || static_cast<std::size_t>(index) >= clan->posts.size()) return nullptr;
    return clan->posts[static_cast<std::size_t>(index)];
}

bool DemoServer::isClanMember(std::int64_t uid) const {
    return std::any_of(demoClanAccounts().begin(), demoClanAccounts().end(), [&](const DemoClanAccount& account) {
        const auto members = demoClanMembers(account, content_);
        return std::find(members.begin(), members.end(), uid) != members.end();
    });
}

Value DemoServer::clanJSON(std::int64_t uid) const {
    for (const auto& account : demoClanAccounts()) {
        if (account.uid != uid) continue;
        return Value{{"uid", account.uid},
                     {"username", account.name},
                     {"icon", imageURL(demoClanPicturePath(account.uid))},
                     {"fans", account.fans + followChanges(account.uid, true)},
                     {"follow", 0},
                     {"charm", charmOf(account.uid)},
                     {"info", account.info},
                     {"logo", account.logo},
                     {"members", static_cast<std::int64_t>(demoClanMembers(account, content_).size())},
                     {"add_time", 1450000000},
                     {"medal", Value::array({1, 19})},
                     {"sort", account.sort}};
    }
    return Value();
}

void DemoServer::routeClan() {
    community_->on("V2", "12-1", [this](const testsupport::CommunityRequest& request) {
        Value teams = Value::array();
        for (const auto& account : demoClanAccounts()) teams.push_back(clanJSON(account.uid));
        return demoListPage(teams, request.params);
    });
    community_->on("V2", "12-3", [this](const testsupport::CommunityRequest& request) {
        const auto* clan = demoClanOf(demoParamOf(request.params, "uid"));
        if (!clan) return demoClanRefusal();
        return Value{{"code", 0}, {"msg", ""}, {"data", clanJSON(clan->uid)}};
    });
    community_->on("V2", "12-4", [this](const testsupport::CommunityRequest& request) {
        const auto* clan = demoClanOf(demoParamOf(request.params, "uid"));
        if (!clan) return demoClanRefusal();
        static const char* const kRemarks[] = {"队长 · 打野，指挥全队节奏", "中单，擅长法师", "射手", "辅助，视野担当",
                                               "上单，替补"};
        Value members = Value::array();
        const auto uids = demoClanMembers(*clan, content_);
        for (std::size_t i = 0; i < uids.size(); ++i) {
            // Named and pictured as the member's home ("0-3") shows them.
            const Value profile = profileOf(uids[i]);
            members.push_back(Value{{"uid", uids[i]},
                                    {"nickname", profile["username"]},
                                    {"avatar", profile["photourl"]},
                                    {"remark", kRemarks[i % 5]}});
        }
        return demoListPage(members, request.params);
    });
    community_->on("V2", "12-2", [this](const testsupport::CommunityRequest& request) {
        const auto* clan = demoClanOf(demoParamOf(request.params, "uid"));
        if (!clan) return demoClanRefusal();
        Value entries = Value::array();
        for (int i = 0; i < 5; ++i) entries.push_back(tweetJSON(clan->uid, i));
        return demoListPage(entries, request.params, 10);
    });
    // The clubs' posts, newest first: three of each club, pages of ten.
    community_->on("V2", "12-10", [this](const testsupport::CommunityRequest& request) {
        Value entries = Value::array();
        for (int index = 1; index <= 3; ++index) {
            for (const auto& account : demoClanAccounts()) {
                Value entry = tweetJSON(account.uid, index);
                // Posted by the club account: its own name and face.
                entry["nickname"] = account.name;
                entry["avatar"] = imageURL(demoClanPicturePath(account.uid));
                entries.push_back(std::move(entry));
            }
        }
        return demoListPage(entries, request.params, 10);
    });
    community_->on("V2", "12-8", [](const testsupport::CommunityRequest& request) {
        const auto* clan = demoClanOf(demoParamOf(request.params, "uid"));
        if (!clan) return demoClanRefusal();
        Value honours = Value::array({Value{{"id", 1}, {"gid", 3}, {"htime", "2026-06"}, {"gamename", "临江城市赛"}, {"prize", "冠军"}},
                                      Value{{"id", 2}, {"gid", 4}, {"htime", "2026-03"}, {"gamename", "云梦高校联赛"}, {"prize", "亚军"}}});
        return demoListPage(honours, request.params);
    });
    community_->on("V2", "12-9", testsupport::CommunityRule{true, {}, nullptr},
                   [this](const testsupport::CommunityRequest& request) {
                       Value followed = Value::array();
                       for (const auto& account : demoClanAccounts()) {
                           if (follows(request.uid, account.uid)) followed.push_back(account.uid);
                       }
                       return Value{{"code", 0}, {"msg", ""}, {"data", followed}};
                   });
    community_->on("V2", "1-9", testsupport::CommunityRule{true, {"uid"}, nullptr},
                   [this](const testsupport::CommunityRequest& request) {
                       Value types = Value::array();
                       for (const auto uid : demoUidsOfParam(demoParamOf(request.params, "uid"))) {
                           const bool mine = follows(request.uid, uid);
                           const bool theirs = follows(uid, request.uid);
                           types.push_back(Value{{"uid", uid}, {"followtype", mine ? (theirs ? 2 : 1) : (theirs ? 3 : 0)}});
                       }
                       return Value{{"code", 0}, {"msg", ""}, {"data", types}};
                   });
    community_->on("V1.2", "25-4", testsupport::CommunityRule{false, {"uid"}, nullptr},
                   [](const testsupport::CommunityRequest& request) {
                       Value medals = Value::array();
                       for (const auto uid : demoUidsOfParam(demoParamOf(request.params, "uid"))) {
                           medals.push_back(Value{{"uid", uid}, {"medal", uid % 4 == 0 ? Value::array({1, 19})
                                                                                        : Value::array({16})}});
                       }
                       return Value{{"code", 0}, {"msg", ""}, {"data", medals}};
                   });
}

}  // namespace demo
