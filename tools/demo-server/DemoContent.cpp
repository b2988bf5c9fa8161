/*
 * Generates the whole demo data set in the constructor, from a seed and a moment: advertisement,
 * news, players, boards, news channels and live rooms. The random choices advance one shared state
 * in program order, so a draw added, dropped or moved changes what is generated after it. Dates
 * are counted from the given moment rather than read from a clock. The lookups afterwards only
 * read the finished lists, and two static helpers turn a time into text and a level into a title.
 */
#include "demo-server/DemoContent.h"

#include "demo-server/DemoSeason.h"

#include <cstdio>
#include <ctime>


namespace demo {
namespace {

// Every text is invented for the demo.
const std::vector<std::string> kDemoFamilyNames = {"云", "风", "夜", "星", "墨", "霜", "林", "焰", "岚", "溪"};
const std::vector<std::string> kDemoGivenNames = {"行者", "听雨", "无名", "追光", "晚舟", "小白", "长歌", "青柠",
                                                   "半夏", "星河", "北辰", "南乔"};
const std::vector<std::string> kDemoBoardNames = {"综合讨论", "英雄攻略", "赛事前线", "同人创作", "新手问答", "组队大厅"};
const std::vector<std::string> kDemoEvents = {"星陨杯", "山海联赛", "风暴邀请赛", "群星挑战赛", "高校精英赛"};
const std::vector<std::string> kDemoTeams = {"赤焰", "苍狼", "银翼", "玄武", "流萤", "雷鸣", "青鸾", "破晓"};
const std::vector<std::string> kDemoHeadlineForms = {
    "%s：%s战队逆转取胜，晋级八强",   "%s小组赛首日：%s战队全胜开局", "%s决赛前瞻：%s战队能否卫冕",
    "%s观赛指南：%s战队赛程一览",     "%s精彩集锦：%s战队五杀名场面", "%s赛后采访：%s战队教练谈战术"};
const std::vector<std::string> kDemoLeads = {"一场跌宕起伏的比赛，让现场观众直呼过瘾。",
                                             "新版本改动后的第一场大赛，阵容选择出人意料。",
                                             "双方鏖战五十分钟，最终在高地前决出胜负。",
                                             "本周末的比赛将在线上同步直播，敬请关注。"};
constexpr int kDemoNewsCount = 12;
// The news tab's list channels: two pages each, so that a list loads more once and then ends.
const std::vector<std::string> kDemoListChannels = {"133600", "133603", "133602", "133599"};
// Has to be one of the list channels above, since the constructor places the picture article while
// it builds that channel.
constexpr const char* kDemoPictureArticleChannel = "133599";
constexpr const char* kDemoCarouselChannel = "135358";
// The kdid of the amateur match news (the esports fake's newsId of 星火校园杯).
constexpr const char* kDemoMatchNewsKdid = "xhcup2026";
// Newest first, each at its moment of the fake's season (days from its
// start): the guests named, the first play date full once its fourth team
// enrolled, the enrolment opened.
const std::vector<std::pair<std::string, double>> kDemoMatchNews = {
    {"星火校园杯特邀解说阵容公布", 6.0}, {"星火校园杯首个比赛日名额已满", -4.0 + 3.0 / 24}, {"星火校园杯报名开启：三个比赛日等你来战", -5.0}};
constexpr int kDemoChannelNewsCount = 24;
// Must not exceed the number of carousel titles, which are indexed by this count.
constexpr int kDemoCarouselCount = 3;
constexpr int kDemoLiveRoomCount = 24;
const std::vector<std::string> kDemoLiveTitles = {"高分段排位冲分中", "新英雄连招教学", "深夜娱乐局，欢迎来玩",
                                                  "赛事复盘：决赛名场面", "五黑开黑，缺一辅助", "一局一个新套路"};
const std::vector<std::string> kDemoNoticeForms = {"%s报名公告：%s赛区名额开放", "%s赛程调整说明（%s组）",
                                                   "关于%s直播时间的公告：%s战队场次顺延",
                                                   "%s规则更新：%s赛区新增替补席位"};
// The PVE guide's banner channel.
constexpr const char* kDemoRaidBannerChannel = "139978";
const std::vector<std::string> kDemoRaidBannerTitles = {"冥火浪涌开启：守住祭坛赢宝箱", "荣誉商店上新：军衔专属奖励",
                                                        "迷雾残垣限时双倍荣誉点"};
const std::vector<std::string> kDemoCarouselTitles = {"新赛季开幕：全英雄限时体验", "%s总决赛门票今日开售",
                                                      "每周签到领好礼，连签七天送皮肤"};
constexpr int kDemoPlayerCount = 8;
// Content is dated in the players' time zone (UTC+8).
constexpr double kDemoZoneOffset = 8 * 3600;

std::string demoDate(double when) { return DemoContent::dateText(when); }

// Fills the two "%s" in order: the form "%s决赛前瞻：%s战队能否卫冕" with 星陨杯 and 赤焰 gives
// "星陨杯决赛前瞻：赤焰战队能否卫冕". The form must hold two marks, because replace throws std::out_of_range when
// find has found none. The second search starts from the front again, so the first text must not
// contain "%s" itself.
std::string fillHeadline(const std::string& form, const std::string& a, const std::string& b) {
    std::string out = form;
    out.replace(out.find("%s"), 2, a);
    out.replace(out.find("%s"), 2, b);
    return out;
}

}  // namespace

// A zero seed is swapped for a fixed non-zero state, because xorshift never leaves zero and each
// draw would then be 0. seed_ keeps the seed as given for the ids derived from it.
DemoContent::DemoContent(std::uint32_t seed, double now) : seed_(seed), state_(seed ? seed : 0x9e3779b9u) {
    // Drawn once and kept, so that the advertisement and the carousel title below name the same
    // event.
    const std::string event = pick(kDemoEvents);
    advertisement_ = {"ad-" + std::to_string(seed_ % 1000), "「" + event + "」今晚开战，为你的主队加油",
                      "全程直播，竞猜赢好礼", demoDate(now), "/ad/launch.png"};
    // Whole minutes back from now, newest first.
    double when = now;
    for (int i = 0; i < kDemoNewsCount; ++i) {
        // Each item is 20 to 259 minutes older than the one before it.
        when -= 60.0 * (20 + next() % 240);
        const std::string& form = pick(kDemoHeadlineForms);
        const std::string& eventName = pick(kDemoEvents);
        const std::string& team = pick(kDemoTeams);
        const std::string& lead = pick(kDemoLeads);
        // Steps of 37 keep the ids distinct, and the seed shifts them all by 0 to 96: with seed
        // 100 the third item gets 100000 + 74 + 3 = 100077. The highest possible is 100503, clear
        // of the channel ids that start at 200000.
        const std::string id = std::to_string(100000 + i * 37 + static_cast<int>(seed_ % 97));
        news_.push_back({id, fillHeadline(form, eventName, team), lead, demoDate(when), "/news/" + id + ".png"});
    }
    for (int i = 0; i < kDemoPlayerCount; ++i) {
        // The random part stays below the step of 101, so uids rise and never repeat: the first
        // lies in 10000 to 10099, the second in 10101 to 10200, the last in 10707 to 10806. All
        // stay below the chat player's own 12345.
        const std::int64_t uid = 10000 + i * 101 + static_cast<std::int64_t>(next() % 100);
        players_.push_back({uid, pick(kDemoFamilyNames) + pick(kDemoGivenNames), "/avatar/" + std::to_string(uid) + ".png"});
    }
    boards_ = kDemoBoardNames;
    for (std::size_t c = 0; c < kDemoListChannels.size(); ++c) {
        // This channel takes the notice forms; their second mark is still filled with a team name.
        const bool notice = kDemoListChannels[c] == "133602";
        std::vector<DemoNewsItem> items;
        double at = now;
        for (int i = 0; i < kDemoChannelNewsCount; ++i) {
            at -= 60.0 * (15 + next() % 180);
            const std::string& form = pick(notice ? kDemoNoticeForms : kDemoHeadlineForms);
            const std::string& eventName = pick(kDemoEvents);
            const std::string& team = pick(kDemoTeams);
            // Each channel has a block of 1000 ids, so the sixth item of the third channel is
            // 202005. The picture path is made from the id, so overlapping blocks would make two
            // items share a picture.
            const std::string id = std::to_string(200000 + static_cast<int>(c) * 1000 + i);
            items.push_back({id, fillHeadline(form, eventName, team), pick(kDemoLeads), demoDate(at), "/news/" + id + ".png"});
        }
        if (kDemoListChannels[c] == kDemoPictureArticleChannel) {
            // The news channel opens with a picture article, shown natively rather than as a web page.
            DemoNewsItem& article = items.front();
            // Only the texts and body are replaced; the id, date and cover drawn for the newest
            // item stay, and the body pictures take their names from that id.
            article.title = kDemoPictureArticleTitle;
            article.lead = "决胜局的三波团战，一图一图看回来";
            article.bodyParagraphs = {"第一波团战在中路爆发，赤焰的辅助一记开团打乱了对面的阵型。",
                                      "第二波围绕远古巨龙展开，双方拉扯了整整一分钟。",
                                      "最后一波，赤焰推平高地，捧起了星陨杯。"};
            article.bodyPicturePaths = {"/news/" + article.id + "-1.png", "/news/" + article.id + "-2.png"};
        }
        channels_.emplace_back(kDemoListChannels[c], std::move(items));
    }
    std::vector<DemoNewsItem> carousel;
    for (int i = 0; i < kDemoCarouselCount; ++i) {
        std::string title = kDemoCarouselTitles[static_cast<std::size_t>(i)];
        // Titles without the mark are used as they stand.
        if (auto at = title.find("%s"); at != std::string::npos) title.replace(at, 2, event);
        const std::string id = std::to_string(300000 + i);
        // These pictures are numbered by position from 1, not by id: item 300000 shows
        // "/ads/1.png".
        carousel.push_back({id, title, "活动详情请见正文", demoDate(now), "/ads/" + std::to_string(i + 1) + ".png"});
    }
    channels_.emplace_back(kDemoCarouselChannel, std::move(carousel));
    std::vector<DemoNewsItem> raidBanner;
    for (std::size_t i = 0; i < kDemoRaidBannerTitles.size(); ++i) {
        const std::string id = std::to_string(310000 + i);
        raidBanner.push_back({id, kDemoRaidBannerTitles[i], "副本活动详情请见正文", demoDate(now),
                              "/ads/raid-" + std::to_string(i + 1) + ".png"});
    }
    channels_.emplace_back(kDemoRaidBannerChannel, std::move(raidBanner));
    // The news of the amateur match 星火校园杯, under the esports fake's newsId,
    // dated where the fake's season stands.
    const DemoSeason matchSeason(now);
    std::vector<DemoNewsItem> matchNews;
    for (std::size_t i = 0; i < kDemoMatchNews.size(); ++i) {
        const std::string id = std::to_string(320000 + i);
        // The second of each pair counts days and may be a fraction: -4.0 + 3.0 / 24 is -3.875,
        // three hours after day -4 begins. The table's own order is kept, with no sorting here.
        const double when = matchSeason.at(DemoSeason::kAmateurSeason + DemoSeason::kDay * kDemoMatchNews[i].second);
        matchNews.push_back({id, kDemoMatchNews[i].first, "星火校园杯赛事动态", demoDate(when), "/news/" + id + ".png"});
    }
    channels_.emplace_back(kDemoMatchNewsKdid, std::move(matchNews));
    // The draws that invented league teams once took, so that the rooms after them stay as they were.
    for (std::size_t k = 0; k < 1 + 2 * kDemoTeams.size(); ++k) next();
    // Both lists draw from the same sequence, so this order decides which rooms each one gets. The
    // ids run from 5000 and from 7000, which also keeps the "/live/" pictures of the two apart.
    for (auto* rooms : {&pluRooms_, &douyuRooms_}) {
        const bool plu = rooms == &pluRooms_;
        for (int i = 0; i < kDemoLiveRoomCount; ++i) {
            const std::string id = std::to_string((plu ? 5000 : 7000) + i);
            const std::string host = pick(kDemoFamilyNames) + pick(kDemoGivenNames);
            // A room started 0 to 299 minutes before now; unlike the news, the rooms are not in
            // order of time.
            rooms->push_back({id, pick(kDemoLiveTitles) + " · " + host, host, "/live/" + id + ".png",
                              now - 60.0 * static_cast<double>(next() % 300)});
        }
    }
}

// An unknown code gets the general news instead of an empty list. The reference points into this
// object and must not outlive it.
const std::vector<DemoNewsItem>& DemoContent::newsOfChannel(const std::string& code) const {
    for (const auto& [channel, items] : channels_) {
        if (channel == code) return items;
    }
    return news_;
}

// Codes come in the order the constructor added them: the list channels, the carousel, the raid
// banner, the match news. The general news has no code and is not named here.
std::vector<std::string> DemoContent::newsChannels() const {
    std::vector<std::string> codes;
    for (const auto& entry : channels_) codes.push_back(entry.first);
    return codes;
}

std::uint32_t DemoContent::next() {
    // xorshift32: the same sequence on every platform, unlike the standard distributions.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// An FNV-1a hash of the seat's bytes, wrapping at 32 bits, picks the player, so one seat gets the
// same player each time for the same content. Reading the bytes as unsigned matters for non-ASCII
// seats, where a negative char would change the hash. The constructor always fills players_, so
// the modulo has no zero divisor.
const DemoPlayer& DemoContent::playerForAccount(const std::string& seat) const {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : seat) hash = (hash ^ c) * 16777619u;
    return players_[hash % players_.size()];
}

// Gathers the paths from each list that holds pictures, body pictures included; a new kind of
// picture has to be added here to be listed.
std::vector<std::string> DemoContent::picturePaths() const {
    std::vector<std::string> paths{advertisement_.picturePath};
    for (const auto& item : news_) paths.push_back(item.picturePath);
    for (const auto& player : players_) paths.push_back(player.avatarPath);
    for (const auto& entry : channels_) {
        for (const auto& item : entry.second) {
            paths.push_back(item.picturePath);
            paths.insert(paths.end(), item.bodyPicturePaths.begin(), item.bodyPicturePaths.end());
        }
    }
    for (const auto* rooms : {&pluRooms_, &douyuRooms_}) {
        for (const auto& room : *rooms) paths.push_back(room.picturePath);
    }
    return paths;
}

std::string DemoContent::dateText(double when) {
    // Shifting the time by eight hours and then formatting it as UTC gives UTC+8 whatever the
    // host's zone: 0 becomes "1970-01-01 08:00:00". Fractions of a second are cut off.
    const std::time_t seconds = static_cast<std::time_t>(when + kDemoZoneOffset);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string DemoContent::rankTitle(std::int64_t level) {
    // Levels up to each bound share a title; 18 is the highest.
    static const std::vector<std::pair<std::int64_t, const char*>> kDemoRankTitles = {
        {4, "新兵"}, {8, "斥候"}, {12, "先锋"}, {15, "统领"}, {16, "将军"}, {17, "元帅"}, {18, "传说"}};
    // The first bound not below the level wins, so the bounds must stay ascending: 9 passes 4 and
    // 8 and stops at 12, 先锋. Zero and negative levels get the first title.
    for (const auto& [last, title] : kDemoRankTitles) {
        if (level <= last) return title;
    }
    // Levels above 18 keep the highest title.
    return kDemoRankTitles.back().second;
}

}  // namespace demo
