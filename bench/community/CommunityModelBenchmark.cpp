// Mapping a realistic page of community replies onto models: 100 forum
// threads ("4-1") and 100 micro-blog entries ("0-4"), from the reply text and
// from the parsed reply, and the way back to JSON that list caches take.
#include <benchmark/benchmark.h>

#include <string>

#include "community/model/OVPostListApiModel.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"

namespace {
// Entries in each generated page. The size checks and the items-per-second figures rely on both
// page builders using this same count.
constexpr int kPageSize = 100;

// Builds the same forum page on every call, as values depend only on the index, so runs stay
// comparable. Field types are mixed on purpose of the mapping work: replies is a text beside the
// numeric views, medal holds a number and a text, and dateline has a fraction. Each message array
// carries one text part and two image parts, marked by the suffix after the bar.
Value threadPage() {
    Value data = Value::array();
    for (int i = 0; i < kPageSize; ++i) {
        const std::string id = std::to_string(10000 + i);
        Value thread = {
            {"tid", 10000 + i},
            {"fid", 3},
            {"author", "暗影刺客" + std::to_string(i)},
            {"authorid", 88000 + i},
            {"subject", "新版本打野路线分享，四级前抓下路的节奏 #" + id},
            {"dateline", 1700000000.5 + i},
            {"lastpost", 1700003600 + i},
            {"lastposter", "小苹果"},
            {"views", 2301 + i},
            {"displayorder", i < 3 ? 1 : 0},
            {"digest", i % 7 == 0 ? 1 : 0},
            {"closed", 0},
            {"recommend_add", i * 3},
            {"heats", 320},
            {"status", 0},
            {"replies", std::to_string(i)},  // some servers send counts as texts
            {"message", Value::array({"先刷红再刷蓝，四级前去下路抓一波[kelat=88002]@小苹果[/kelat] 稳住别浪|text",
                                      "https://img.ov.example/t/" + id + "/1.jpg|imgUrl",
                                      "https://img.ov.example/t/" + id + "/2.jpg|imgUrl"})},
            {"photoUrl", "https://img.ov.example/avatar/" + id + ".png"},
            {"isRcommend", i % 2},
            {"favid", 0},
            {"heatThread", i % 5 == 0 ? 1 : 0},
            {"medal", Value::array({1, "7"})},
            {"location", "30.5728,104.0668"},
            {"address", "成都·天府广场"},
            {"specail", 0},
            {"pollInfo", nullptr},
        };
        // Every tenth thread (0, 10, ... 90) swaps its null pollInfo for a nested poll with two
        // options, so one page exercises both the absent and the filled case: 90 nulls and 10
        // polls.
        if (i % 10 == 0) {
            thread["pollInfo"] = {{"tid", 10000 + i},
                                  {"multiple", 0},
                                  {"maxchoices", 1},
                                  {"isimage", 0},
                                  {"expiration", 7},
                                  {"voters", 120},
                                  {"allowVote", 1},
                                  {"pollOption", Value::array({{{"polloptionid", 1}, {"polloption", "剑圣"}},
                                                               {{"polloptionid", 2}, {"polloption", "盲僧"}}})}};
        }
        data.push_back(std::move(thread));
    }
    return {{"code", 0}, {"msg", "成功"}, {"data", std::move(data)}};
}

// The micro-blog counterpart of threadPage(), equally repeatable. Its entries are flat apart from
// medal, and url packs four media items into one comma-separated text, three ending in "|i" and
// one in "|v". comment_num arrives as a text from "0" to "8", while praise_num is a number.
Value tweetPage() {
    Value data = Value::array();
    for (int i = 0; i < kPageSize; ++i) {
        const std::string id = std::to_string(5500 + i);
        data.push_back({
            {"id", 5500 + i},
            {"uid", 88000 + i},
            {"content", "今天五连胜！和兄弟们开黑太爽了 #上分# " + id},
            {"url", "https://img.ov.example/w/" + id + "/1.jpg|i,https://img.ov.example/w/" + id +
                        "/2.jpg|i,https://img.ov.example/w/" + id + "/3.jpg|i,https://v.ov.example/w/" + id + ".mp4|v"},
            {"location", "30.5728,104.0668"},
            {"address", "成都·春熙路"},
            {"praise_num", 12 + i},
            {"comment_num", std::to_string(i % 9)},
            {"pub_time", 1700000000 + i},
            {"nickname", "暗影刺客" + std::to_string(i)},
            {"avatar", "https://img.ov.example/a/" + id + ".png"},
            {"medal", Value::array({1, "7"})},
            {"is_top", i == 0 ? 1 : 0},
            {"show_top_btn", 1},
            {"src_name", ""},
            {"src_link", ""},
        });
    }
    return {{"code", 0}, {"msg", ""}, {"data", std::move(data)}};
}

template <class Reply>
void mapFromText(benchmark::State& state, const Value& page) {
    // Dumped before the loop, where the timer is not yet running, so building and writing the page
    // costs nothing in the result.
    const std::string text = page.dump();
    for (auto _ : state) {
        // Parsing belongs to the timed work here; the gap to mapFromValue() on the same page is
        // roughly the cost of Value::parse.
        auto reply = ModelMapper::modelOfClass<Reply>(Value::parse(text));
        // Guards against timing a mapping that failed or dropped entries. It compares the count
        // alone, so a wrongly mapped field would not show here.
        if (!reply || reply->data.size() != kPageSize) state.SkipWithError("page did not map");
        benchmark::DoNotOptimize(reply);
    }
    // Counts page entries rather than pages: 50 iterations report 5000 items, which makes the rate
    // one of threads or tweets per second.
    state.SetItemsProcessed(state.iterations() * kPageSize);
    // Adds a throughput figure based on the length of the JSON text; the variants without input
    // text have no such figure.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Maps the same already parsed page on each pass. It is taken by const reference and never
// rebuilt, so the loop times the mapping and the release of the resulting model, without any
// parsing.
template <class Reply>
void mapFromValue(benchmark::State& state, const Value& page) {
    for (auto _ : state) {
        auto reply = ModelMapper::modelOfClass<Reply>(page);
        if (!reply || reply->data.size() != kPageSize) state.SkipWithError("page did not map");
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations() * kPageSize);
}

template <class Reply>
void writeBack(benchmark::State& state, const Value& page) {
    // Mapped once, outside the timing. The loop then reads this one model again and again.
    const auto reply = ModelMapper::modelOfClass<Reply>(page);
    for (auto _ : state) {
        // Times both steps of the way back together: model to JSON value, then value to text.
        auto json = ModelMapper::JSONDictionaryFromModel(*reply).dump();
        benchmark::DoNotOptimize(json);
    }
    state.SetItemsProcessed(state.iterations() * kPageSize);
}

// The page is a temporary that lives until the helper returns, so references to it hold for the
// whole loop. The library may call a benchmark several times while it settles on an iteration
// count; each call builds a fresh page before its timing starts.
void BM_ThreadPageFromText(benchmark::State& state) { mapFromText<OVPostListApiModel>(state, threadPage()); }
void BM_ThreadPageFromParsedReply(benchmark::State& state) { mapFromValue<OVPostListApiModel>(state, threadPage()); }
void BM_ThreadPageToJSONText(benchmark::State& state) { writeBack<OVPostListApiModel>(state, threadPage()); }
void BM_TweetPageFromText(benchmark::State& state) { mapFromText<OVTweetUserDynamicModelRsp>(state, tweetPage()); }
void BM_TweetPageFromParsedReply(benchmark::State& state) {
    mapFromValue<OVTweetUserDynamicModelRsp>(state, tweetPage());
}
void BM_TweetPageToJSONText(benchmark::State& state) { writeBack<OVTweetUserDynamicModelRsp>(state, tweetPage()); }
}  // namespace

// No iteration count is fixed, so the library chooses one for each benchmark. The unit affects
// only how times are shown.
BENCHMARK(BM_ThreadPageFromText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreadPageFromParsedReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreadPageToJSONText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweetPageFromText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweetPageFromParsedReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweetPageToJSONText)->Unit(benchmark::kMicrosecond);
