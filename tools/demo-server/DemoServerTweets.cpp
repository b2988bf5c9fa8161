// Micro-blog timelines ("0-4": five entries per player, the first pinned, one
// with pictures, one with a voice clip, one with a source, one with a video,
// and the entries written in the app; the pinned entry first, then the
// newest), the collected entries ("4-4") and
// threads ("7-4"). Uncollecting an entry ("4-2") belongs to the detail page's handlers.
#include <algorithm>
#include <array>
#include <utility>

#include "core/Value.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/ToneAudioSource.h"
#include "device/audio/WavFile.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoPicture.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"
#include "uikit/MovieFile.h"

namespace demo {

namespace {

constexpr int kDemoTweetsPerPlayer = 5;

// Each player's own five entries (the pinned one, with pictures, with a voice
// clip, with a source, with a video): no two of the content's players write
// the same words. The first set is the demo account's, which the tour reads;
// the last two are for the uids the content does not hold (the chat player,
// the team accounts).
constexpr std::size_t kDemoTweetTextSets = 10;
constexpr std::size_t kDemoTweetOtherSets = 2;
const std::array<std::array<const char*, kDemoTweetsPerPlayer>, kDemoTweetTextSets> kDemoTweetTexts = {{
    {"本周车队招人，晚上九点开黑，会玩辅助的来", "今天的峡谷之夜三连胜，截图留念", "新版本的打野节奏变快了，大家怎么看？",
     "战队训练赛复盘：前期视野要再做好一点", "周末线下观赛，有一起的吗"},
    {"固定车队缺一个打野，每晚八点准时开", "终于拿到了限定皮肤，晒一下", "这把翻盘太刺激了，听听现场的欢呼",
     "战队公告：下周起每周三加练", "和朋友去网咖五黑，录了一段团战"},
    {"招募周末双排队友，会玩射手优先", "新赛季定级赛五连胜，纪念一下", "分享一个中路对线的小技巧，语音讲解",
     "战队周报：本周训练赛七胜三负", "城市赛现场，气氛超级好"},
    {"有没有一起练新英雄的，晚上十点见", "攒了三个月的战绩截图", "打野入门思路，录了段语音给新人",
     "战队招新：缺一名上单替补", "第一次去线下看总决赛，录了开场"},
    {"寻找长期开黑伙伴，语音沟通不急躁", "今天的五杀，截图为证", "辅助怎么做视野？说说我的习惯",
     "战队复盘：龙团决策太犹豫", "网吧联赛第一轮，我们赢了"},
    {"周末车队两缺一，要会玩坦克的", "峡谷里的日落真好看，截了几张", "连跪三把之后的心得，语音吐槽",
     "战队日常：今天练了四套阵容", "高校赛的决胜局，太紧张了"},
    {"晚上排位缺法师，段位不限", "和老队友重聚，合个影", "刚看完比赛，说说我对版本的理解",
     "战队公告：本周末休训一天", "第一次上大屏幕，录下来留念"},
    {"新手求带，会认真听指挥", "这局的数据面板，自己都不敢信", "录了段开黑语音，笑到停不下来",
     "战队训练赛：中期运营有进步", "冬日网吧赛，和队友一起拿了第三"},
    {"今晚直播间开黑，水友来报名", "直播间的截图，谢谢大家捧场", "直播回放里的高光，配了段解说",
     "战队通知：下周训练赛对手已定", "直播间抽奖现场，恭喜中奖的朋友"},
    {"队伍还差一人，来个会指挥的", "赛后合影，全员到齐", "赛前给自己打气，录了段语音",
     "战队动态：新队服到了", "训练营最后一天，记录一下"},
}};

std::string demoTweetPicturePath(std::int64_t uid, int index) {
    return "/tweet/" + std::to_string(uid) + "-" + std::to_string(index) + ".png";
}

std::string demoTweetVoicePath(std::int64_t uid) { return "/tweet/" + std::to_string(uid) + "-voice.amr"; }
std::string demoTweetVideoPath(std::int64_t uid) { return "/tweet/" + std::to_string(uid) + "-clip.mp4"; }

constexpr double kDemoVoiceSeconds = 3;
constexpr double kDemoVideoSeconds = 8;

// A short voice clip of a soft tone, as the app's voice rows play it (AMR-NB).
std::string demoVoiceClip(double frequency) {
    ToneAudioSource tone(frequency, 0.2);
    PcmAudio audio;
    audio.sampleRate = AmrCodec::kSampleRate;
    audio.samples = tone.read(static_cast<std::size_t>(kDemoVoiceSeconds * AmrCodec::kSampleRate));
    return toString(AmrCodec::encode(audio));
}

}  // namespace

std::size_t DemoServer::tweetTextSetOf(std::int64_t uid) const {
    // The content's players take the sets in turn from the demo account's;
    // any other uid one of the last two.
    const auto& players = content_.players();
    const auto at = [&](std::int64_t of) {
        return static_cast<std::size_t>(
            std::find_if(players.begin(), players.end(), [of](const DemoPlayer& p) { return p.uid == of; }) - players.begin());
    };
    const std::size_t seat = at(uid);
    const std::size_t ownSets = kDemoTweetTextSets - kDemoTweetOtherSets;
    if (seat == players.size()) return ownSets + static_cast<std::size_t>(uid) % kDemoTweetOtherSets;
    return (seat + players.size() - at(accountPlayer().uid)) % ownSets;
}

Value DemoServer::tweetJSON(std::int64_t uid, int index) const {
    const Value home = userHomeJSON(uid);
    std::string url;
    if (index == 1) {
        // A uid the community does not know shows the pictures of the player whose face it borrows.
        const std::int64_t pictureOwner = homePlayer(uid).uid;
        for (int p = 0; p < 2; ++p) url += (p ? "," : "") + imageURL(demoTweetPicturePath(pictureOwner, p)) + "|i";
    } else if (index == 2) {
        url = imageURL(demoTweetVoicePath(homePlayer(uid).uid)) + "|a";
    } else if (index == 4) {
        url = imageURL(demoTweetVideoPath(homePlayer(uid).uid)) + "|v";
    }
    const bool sourced = index == 3;
    const char* clubText = clanPost(uid, index);
    const char* text = clubText ? clubText : kDemoTweetTexts[tweetTextSetOf(uid)][static_cast<std::size_t>(index)];
    return Value{{"id", uid * 10 + index},
                 {"uid", uid},
                 {"content", text},
                 {"url", url},
                 {"address", index == 4 ? "江城 · 星港网咖" : ""},
                 {"praise_num", 3 + index * 2},
                 // The pinned entry has more comments than one page of its detail.
                 {"comment_num", index == 0 ? 12 : index},
                 {"pub_time", static_cast<std::int64_t>(config_.now) - 3600 * (index + 1)},
                 {"nickname", home["nickname"]},
                 {"avatar", home["avatar"]},
                 {"medal", home["medal"]},
                 {"is_top", index == 0 ? 1 : 0},
                 {"src_name", sourced ? "星港战队" : ""},
                 {"src_link", sourced ? "app://com.wq.orvyn/personal?uid=" + std::to_string(uid) : ""}};
}

void DemoServer::addPostedTweet(std::int64_t uid, Value tweet) {
    world_.with([&](DemoWorld::State& state) {
        auto& written = state.writtenEntries[uid];
        written.insert(written.begin(), std::move(tweet));
    });
}

Value DemoServer::entryJSON(std::int64_t id) const {
    return world_.with([&](const DemoWorld::State& state) -> Value {
        if (state.deletedEntries.count(id)) return Value();
        for (const auto& [writer, written] : state.writtenEntries) {
            for (const auto& tweet : written) {
                if (tweet["id"] == id) return tweet;
            }
        }
        // Timeline entries are numbered uid * 10 + index; the bound keeps uid * 10 in range.
        constexpr std::int64_t kLargestTimelineId = 1'000'000'000'000'000;
        if (id < 10 || id >= kLargestTimelineId || id % 10 >= kDemoTweetsPerPlayer) return Value();
        return tweetJSON(id / 10, static_cast<int>(id % 10));
    });
}

std::optional<std::int64_t> DemoServer::entryOwner(std::int64_t id) const {
    const Value entry = entryJSON(id);
    if (entry.is_null()) return std::nullopt;
    return entry["uid"].get<std::int64_t>();
}

Value DemoServer::entryAsSeen(Value entry) const {
    const std::int64_t id = entry["id"].get<std::int64_t>();
    const std::int64_t writer = entry["uid"].get<std::int64_t>();
    entry["comment_num"] = static_cast<std::int64_t>(commentsOf(id).size());
    entry["praise_num"] = static_cast<std::int64_t>(praisersOf(id).size());
    // A writer's pin stays on the content's first entry until they move or lift it.
    const std::int64_t pinned = world_.with([&](const DemoWorld::State& state) {
        const auto pin = state.pins.find(writer);
        return pin == state.pins.end() ? writer * 10 : pin->second;
    });
    entry["is_top"] = pinned == id ? 1 : 0;
    return entry;
}

std::size_t DemoServer::postedTweetCount(std::int64_t uid) const {
    return world_.with([&](const DemoWorld::State& state) {
        const auto posted = state.writtenEntries.find(uid);
        return posted == state.writtenEntries.end() ? std::size_t{0} : posted->second.size();
    });
}

void DemoServer::routeTweets() {
    std::vector<DemoPlayer> owners = content_.players();
    owners.insert(owners.end(), namedPlayers().begin(), namedPlayers().end());
    for (const auto& player : owners) {
        // Each player's voice clip and video (the movie player stand-in's own form).
        images_->reply("GET", demoTweetVoicePath(player.uid),
                       testsupport::CannedReply{200, "audio/amr", demoVoiceClip(392 + 20.0 * static_cast<double>(player.uid % 10)),
                                                0, {}});
        images_->reply(
            "GET", demoTweetVideoPath(player.uid),
            testsupport::CannedReply{200, "video/mp4",
                                     toString(MovieFile::dataWithFirstFramePNG(
                                         toBytes(DemoPicture::png(320, 180, static_cast<std::uint32_t>(player.uid * 11), "开黑集锦")),
                                         kDemoVideoSeconds)),
                                     0, {}});
        for (int p = 0; p < 2; ++p) {
            const std::string path = demoTweetPicturePath(player.uid, p);
            images_->reply("GET", path,
                           testsupport::CannedReply{200, "image/png",
                                                    DemoPicture::png(320, 240, static_cast<std::uint32_t>(player.uid * 7 + p),
                                                                     p ? "开黑" : "三连胜"),
                                                    0, {}});
        }
    }
    community_->on("V2", "0-4", [this](const testsupport::CommunityRequest& request) {
        const Value& uid = demoParamOf(request.params, "uid");
        if (!uid.is_number_integer() || uid.get<std::int64_t>() <= 0) {
            return Value{{"code", 10010}, {"msg", "用户不存在"}, {"data", nullptr}};
        }
        const std::int64_t writer = uid.get<std::int64_t>();
        std::vector<Value> entries;
        for (const auto& tweet : world_.with([&](const DemoWorld::State& state) {
                 const auto posted = state.writtenEntries.find(writer);
                 return posted == state.writtenEntries.end() ? std::vector<Value>{} : posted->second;
             })) {
            entries.push_back(tweet);
        }
        for (int i = 0; i < kDemoTweetsPerPlayer; ++i) entries.push_back(tweetJSON(writer, i));
        Value all = Value::array();
        for (auto& entry : entries) {
            if (entryJSON(entry["id"].get<std::int64_t>()).is_null()) continue;  // deleted
            all.push_back(entryAsSeen(std::move(entry)));
        }
        // The pinned entry leads, then the newest.
        std::stable_sort(all.begin(), all.end(), [](const Value& a, const Value& b) {
            if (a["is_top"] != b["is_top"]) return a["is_top"].get<std::int64_t>() > b["is_top"].get<std::int64_t>();
            return a["pub_time"].get<std::int64_t>() > b["pub_time"].get<std::int64_t>();
        });
        return demoListPage(all, request.params, 10);
    });
    community_->on("V2", "4-4", [this](const testsupport::CommunityRequest& request) {
        Value all = Value::array();
        const auto& players = content_.players();
        for (std::size_t i = 0; i < players.size() && i < 3; ++i) {
            const Value tweet = tweetJSON(players[i].uid, static_cast<int>(i) + 1);
            all.push_back(Value{{"id", tweet["id"]},
                                {"favid", 700 + static_cast<std::int64_t>(i)},
                                {"idtype", "tweet"},
                                {"msg", tweet["content"]},
                                {"createTime", tweet["pub_time"]},
                                {"attach_ids", tweet["url"]},
                                {"username", tweet["nickname"]},
                                {"photourl", tweet["avatar"]},
                                {"recommend_add", tweet["praise_num"]},
                                {"replies", tweet["comment_num"]},
                                {"src_name", tweet["src_name"]},
                                {"src_link", tweet["src_link"]}});
        }
        return demoListPage(all, request.params, 10);
    });
}

}  // namespace demo
