// Mapping a 1.65 MB reply (2,000 thread-like models) against parsing the same
// bytes alone, and the checked parse plus mapping (from the text, and through
// a Value) against the bare parse of the fastest parser we have. Results are recorded in docs/platform-network.md.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <ctime>

#include "core/JsonDocument.h"
#include "core/JsonReader.h"
#include "core/SlotHeap.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"

namespace {

class BenchUser : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    std::int32_t rank = 0;
    std::string rankName;
    static const ModelMapping<BenchUser>& mapping();
};

const ModelMapping<BenchUser>& BenchUser::mapping() {
    using M = BenchUser;
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("lvinfo.rank", &M::rank)
                                  .field("lvinfo.rankname", &M::rankName);
    return table;
}

class BenchThread : public NSObject {
public:
    std::int64_t tid = 0, fid = 0, authorid = 0, views = 0, replies = 0, recommendAdd = 0;
    std::int32_t displayorder = 0, digest = 0;
    bool isTop = false;
    double dateline = 0, lastpost = 0;
    std::string author, subject, lastposter, fname;
    std::vector<std::string> message;
    std::vector<Ref<BenchUser>> praisers;
    Ref<BenchUser> user;
    Value medal;
    static const ModelMapping<BenchThread>& mapping();
};

const ModelMapping<BenchThread>& BenchThread::mapping() {
    using M = BenchThread;
    static const auto table = ModelMapping<M>()
                                  .field("tid", &M::tid)
                                  .field("fid", &M::fid)
                                  .field("authorid", &M::authorid)
                                  .field("views", &M::views)
                                  .field("replies", &M::replies)
                                  .field("recommend_add", &M::recommendAdd)
                                  .field("displayorder", &M::displayorder)
                                  .field("digest", &M::digest)
                                  .field("is_top", &M::isTop)
                                  .field("dateline", &M::dateline)
                                  .field("lastpost", &M::lastpost)
                                  .field("author", &M::author)
                                  .field("subject", &M::subject)
                                  .field("lastposter", &M::lastposter)
                                  .field("fname", &M::fname)
                                  .field("message", &M::message)
                                  .field("praisers", &M::praisers)
                                  .field("user", &M::user)
                                  .field("medal", &M::medal);
    return table;
}

class BenchReply : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<BenchThread>> data;
    static const ModelMapping<BenchReply>& mapping();
};

const ModelMapping<BenchReply>& BenchReply::mapping() {
    static const auto table = ModelMapping<BenchReply>()
                                  .field("code", &BenchReply::code)
                                  .field("msg", &BenchReply::msg)
                                  .field("data", &BenchReply::data);
    return table;
}

Value user(int i) {
    return Value{{"uid", 100000 + i},
                 {"nickname", "玩家" + std::to_string(i)},
                 {"avatar", "http://127.0.0.1:18089/avatar/" + std::to_string(i) + ".jpg"},
                 {"lvinfo", {{"rank", std::to_string(i % 30)}, {"rankname", "见习骑士"}}}};
}

// About 1 MB: 2,000 threads of roughly 520 bytes, numbers partly sent as texts.
const std::string& replyText() {
    static const std::string text = [] {
        Value data = Value::array();
        for (int i = 0; i < 2000; ++i) {
            data.push_back(Value{{"tid", std::to_string(500000 + i)},
                                 {"fid", 12},
                                 {"authorid", 100000 + i},
                                 {"author", "作者" + std::to_string(i)},
                                 {"subject", "今天的比赛谁会赢？第" + std::to_string(i) + "帖"},
                                 {"dateline", 1700000000 + i * 37},
                                 {"lastpost", "1700009999"},
                                 {"lastposter", "回复者"},
                                 {"views", i * 13},
                                 {"replies", std::to_string(i % 97)},
                                 {"recommend_add", i % 11},
                                 {"displayorder", 0},
                                 {"digest", i % 2},
                                 {"is_top", i % 50 == 0},
                                 {"fname", "综合讨论"},
                                 {"message", {"正文第一段|text", "http://127.0.0.1:18089/img/" + std::to_string(i) + ".jpg|imgUrl"}},
                                 {"praisers", {user(i), user(i + 1)}},
                                 {"user", user(i)},
                                 {"medal", {1, "2", 3}}});
        }
        return Value{{"code", 0}, {"msg", ""}, {"data", data}}.dump();
    }();
    return text;
}

// The reply as the response serialiser hands it over: its text leaves room
// for the parser's padding (JsonDocument::paddedCopy), so it is read in place.
const std::string& paddedReplyText() {
    static const std::string text = JsonDocument::paddedCopy(replyText());
    return text;
}

Value checkedParse(const std::string& text) {
    auto parsed = JsonReader::parse(text);
    return parsed ? std::move(*parsed) : Value();
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = replyText();
    for (auto _ : state) {
        Value parsed = checkedParse(text);
        if (!parsed.is_object()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_MapOnly(benchmark::State& state) {
    const Value parsed = checkedParse(replyText());
    for (auto _ : state) {
        auto reply = ModelMapper::modelOfClass<BenchReply>(parsed);
        if (!reply || reply->data.size() != 2000) state.SkipWithError("mapping failed");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_MapOnly)->Unit(benchmark::kMillisecond);

void BM_ParseAndMap(benchmark::State& state) {
    const std::string& text = replyText();
    for (auto _ : state) {
        auto reply = ModelMapper::modelOfClass<BenchReply>(checkedParse(text));
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndMap)->Unit(benchmark::kMillisecond);

// The mapper's reply path: the checked parse read in place, no Value built.
void BM_ParseAndMapFromText(benchmark::State& state) {
    const std::string& text = paddedReplyText();
    for (auto _ : state) {
        auto reply = ModelMapper::modelOfJSONText<BenchReply>(text);
        if (!reply || reply->data.size() != 2000) state.SkipWithError("parse and map failed");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndMapFromText)->Unit(benchmark::kMillisecond);

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// All in every iteration, so that they see the same machine load: the bare
// parse (a reused parser on bytes already padded, so its best case), the
// mapper's reply path (checked parse of the padded text read in place, models made, freed) and
// the checked parse into a Value mapped from there. Counters: MB/s of each by
// the thread's CPU time (wall time on a shared machine is mostly other
// people's work) and how many times longer than the bare parse each takes.
void BM_ParseAndMapAgainstBareParse(benchmark::State& state) {
    const std::string& text = replyText();
    const simdjson::padded_string padded(text);
    const std::string& paddedText = paddedReplyText();
    simdjson::dom::parser parser;
    double bareSeconds = 0, oursSeconds = 0, viaValueSeconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        auto bare = parser.parse(padded);
        if (bare.error() != simdjson::SUCCESS) state.SkipWithError("bare parse failed");
        benchmark::DoNotOptimize(bare);
        const double t1 = threadSeconds();
        auto reply = ModelMapper::modelOfJSONText<BenchReply>(paddedText);
        if (!reply || reply->data.size() != 2000) state.SkipWithError("parse and map failed");
        benchmark::DoNotOptimize(reply);
        reply = nullptr;  // freeing the models is part of the work
        const double t2 = threadSeconds();
        reply = ModelMapper::modelOfClass<BenchReply>(checkedParse(text));
        if (!reply || reply->data.size() != 2000) state.SkipWithError("parse and map through a Value failed");
        benchmark::DoNotOptimize(reply);
        reply = nullptr;
        const double t3 = threadSeconds();
        bareSeconds += t1 - t0;
        oursSeconds += t2 - t1;
        viaValueSeconds += t3 - t2;
    }
    const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(text.size()) / 1e6;
    state.counters["bare_MBps"] = megabytes / bareSeconds;
    state.counters["parse_map_MBps"] = megabytes / oursSeconds;
    state.counters["ratio"] = oursSeconds / bareSeconds;
    state.counters["via_value_MBps"] = megabytes / viaValueSeconds;
    state.counters["via_value_ratio"] = viaValueSeconds / bareSeconds;
    state.counters["reply_MB"] = static_cast<double>(text.size()) / 1e6;
    // The fields' slots ever cut: about one reply's worth whatever the
    // number of iterations, as freed slots are reused.
    state.counters["field_slots_made"] = static_cast<double>(SlotHeap::slotsMade());
}
BENCHMARK(BM_ParseAndMapAgainstBareParse)->Unit(benchmark::kMillisecond);

void BM_ReverseMap(benchmark::State& state) {
    auto reply = ModelMapper::modelOfClass<BenchReply>(checkedParse(replyText()));
    for (auto _ : state) {
        Value written = ModelMapper::JSONDictionaryFromModel(*reply);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_ReverseMap)->Unit(benchmark::kMillisecond);

}  // namespace
