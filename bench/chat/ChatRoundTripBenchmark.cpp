// Round trip of one chat message over TLS on the chat broker (tokens, ACL):
// the engine of user A sends (stored, published), a peer B in a process of its
// own (bench_chat_echo_peer) echoes it, and A's engine takes the echo
// (redelivery check, stored, counted, announced).
// Reference: the same trip with the broker's command-line clients,
// `mosquitto_pub -l` feeding lines and `mosquitto_sub` reading them, B's echo a
// `mosquitto_sub | sed | mosquitto_pub -l` pipe. Each reports its median and
// 99th percentile (p50_ms, p99_ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/select.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManager.h"
#include "99_im/OVChatMessageManagerDelegate.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/BackgroundWork.h"
#include "core/BuildPaths.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "esports/api/OVMatchApiClient.h"
#include "foundation/Crypto.h"
#include "foundation/WholeNumber.h"
#include "mqtt/MQTTSessionManager.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/BackgroundFileWriter.h"
#include "storage/NSBundle.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/MosquittoBroker.h"
#include "support/servers/ServerTokenKey.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kBenchOwnUid = 5101;
constexpr std::int64_t kBenchPeerUid = 5202;
constexpr std::int64_t kBenchRefA = 6101;
constexpr std::int64_t kBenchRefB = 6202;

// A token as the esports server issues it, valid for a day of the broker's clock.
std::string benchToken(std::int64_t uid) {
    return testsupport::ServerTokenKey::sign(uid, static_cast<std::int64_t>(std::time(nullptr)) + 24 * 3600);
}

// OV_BENCH_CHAT_GAP_US: microseconds of idle before each round trip, untimed
// (0 by default: back to back), so that each starts as a chat message does,
// with every thread and process of both sides asleep.
int benchGapMicros() {
    const char* gap = std::getenv("OV_BENCH_CHAT_GAP_US");
    return str::wholeNumber<int>(gap ? gap : "", 0, 1000000).value_or(0);
}

void reportPercentiles(benchmark::State& state, std::vector<double> millis) {
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}

// The engine's sandbox for one run of its benchmark, removed at the end (TMPDIR
// may be memory) once the store is closed and the files written in the
// background have landed.
struct BenchChatSandbox {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ovbench-chat-" + std::to_string(::getpid()));
    BenchChatSandbox() { Sandbox::setRoot(root); }
    ~BenchChatSandbox() {
        OVChatDatabaseUtil::instance()->closeCurrentUserDB();
        BackgroundWork::waitUntilIdle(std::chrono::seconds(2));
        BackgroundFileWriter::waitForAll();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    BenchChatSandbox(const BenchChatSandbox&) = delete;
    BenchChatSandbox& operator=(const BenchChatSandbox&) = delete;
};

// One broker for the whole run.
testsupport::MosquittoBroker& benchBroker() {
    static testsupport::MosquittoBroker broker;
    static bool started = [] {
        NSBundle::setMainBundlePath(buildpaths::resourcesDir());
        RunLoop::main().useRealClock();
        std::string why;
        if (!broker.startChat(&why)) {
            std::fprintf(stderr, "bench_chat: no chat broker: %s\n", why.c_str());
            return false;
        }
        return true;
    }();
    static_cast<void>(started);
    return broker;
}

// A shell command in its own process group, with pipes to its stdin and/or from its stdout.
struct BenchProcess {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    BenchProcess(const std::string& command, bool writeIn, bool readOut) {
        int inPipe[2] = {-1, -1};
        int outPipe[2] = {-1, -1};
        if (writeIn && ::pipe(inPipe) != 0) return;
        if (readOut && ::pipe(outPipe) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::setpgid(0, 0);
            if (writeIn) ::dup2(inPipe[0], 0);
            if (readOut) ::dup2(outPipe[1], 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (writeIn) {
            ::close(inPipe[0]);
            in = inPipe[1];
        }
        if (readOut) {
            ::close(outPipe[1]);
            out = outPipe[0];
        }
    }
    ~BenchProcess() {
        if (in >= 0) ::close(in);
        if (out >= 0) ::close(out);
        if (pid > 0) {
            ::kill(-pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Whether a line (or the end) can be read within `seconds`.
    bool readable(double seconds) const {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(out, &fds);
        const auto whole = static_cast<time_t>(seconds);
        timeval wait{whole, static_cast<suseconds_t>((seconds - static_cast<double>(whole)) * 1e6)};
        return ::select(out + 1, &fds, nullptr, nullptr, &wait) > 0;
    }
    bool readLine(std::string* line) {
        line->clear();
        char c = 0;
        while (::read(out, &c, 1) == 1) {
            if (c == '\n') return true;
            *line += c;
        }
        return false;
    }
};

struct BenchChatListener : OVChatMessageManagerDelegate {
    int received = 0;
    void didReceiveMessage(const Ref<OVChatMessageEntity>&) override { ++received; }
};

void BM_EngineRoundTrip(benchmark::State& state) {
    const BenchChatSandbox sandbox;
    auto& broker = benchBroker();
    if (!broker.isRunning()) {
        state.SkipWithError("no chat broker");
        return;
    }
    auto& settings = DeploymentSettings::shared();
    settings.setString(-1, "chatBrokerPort", std::to_string(broker.port()));
    settings.setString(-1, "chatBrokerTls", "1");
    settings.setString(-1, "chatBrokerCaFile", broker.caFile());
    for (int type = 0; type <= 3; ++type) settings.setString(type, "kChatServerHost", testsupport::kLoopbackHost);

    auto user = New<OVPostLoginUserInfo>();
    user->uid = kBenchOwnUid;
    user->userName = "Bench";
    OVPostApiData::sharedInstance()->setUserInfo(user);
    // The token the esports sign-in would hand out.
    OVPostApiData::sharedInstance()->setEsportToken(benchToken(kBenchOwnUid));
    OVChatDatabaseUtil::instance()->openCurrentUserDB();
    auto engine = OVChatMessageManager::instance();
    auto listener = std::make_shared<BenchChatListener>();
    engine->addDelegate(listener);
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);

    // B runs in a process of its own, as the command-line clients' echo does.
    const auto peerProgram = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_chat_echo_peer";
    BenchProcess peer("exec '" + peerProgram.string() + "' " + std::to_string(broker.port()) + " '" +
                          broker.caFile() + "' " + std::to_string(kBenchPeerUid) + " " + std::to_string(kBenchOwnUid),
                      true, true);
    const std::string peerToken = benchToken(kBenchPeerUid) + "\n";
    std::string line;
    const bool peerReady = ::write(peer.in, peerToken.data(), peerToken.size()) ==
                               static_cast<ssize_t>(peerToken.size()) &&
                           peer.readable(10.0) && peer.readLine(&line) && line == "ready";
    const auto engineSubscribed = [&] {
        return engine->manager() && engine->manager()->isSubscribed(std::to_string(kBenchOwnUid));
    };
    if (!peerReady || !RunLoop::main().runUntil(engineSubscribed, 10.0)) {
        state.SkipWithError("the engine or the peer did not connect");
        return;
    }

    std::vector<double> millis;
    std::vector<double> outbound;
    const std::string peerText = std::to_string(kBenchPeerUid);
    const int gapMicros = benchGapMicros();
    for (auto _ : state) {
        if (gapMicros > 0) {
            state.PauseTiming();
            RunLoop::main().runUntil([] { return false; }, gapMicros / 1e6);
            state.ResumeTiming();
        }
        auto message = New<OVChatMessageEntity>(0, 0, static_cast<std::uint64_t>(RunLoop::main().now()),
                                                peerText, std::to_string(kBenchOwnUid), "ping", peerText);
        message->localMessageId = Crypto::uuidString();
        const int before = listener->received;
        const auto start = Clock::now();
        auto store = OVChatDatabaseUtil::instance();
        store->insertMessages({message}, [] {}, [](const std::string&) {});
        store->insertRecentMessage({message}, [] {}, [](const std::string&) {});
        engine->sendMessage(message);
        if (!RunLoop::main().runUntil([&] { return listener->received > before; }, 10.0)) {
            state.SkipWithError("an echo did not come back");
            break;
        }
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // When B took it, on the same steady clock.
        const auto seen = peer.readLine(&line) ? str::wholeNumber<std::int64_t>(line) : std::nullopt;
        if (!seen) {
            state.SkipWithError("the peer did not say when it took a message");
            break;
        }
        const Clock::time_point seenAt{std::chrono::nanoseconds(*seen)};
        outbound.push_back(std::chrono::duration<double, std::milli>(seenAt - start).count());
    }
    reportPercentiles(state, millis);
    std::sort(outbound.begin(), outbound.end());
    if (!outbound.empty()) state.counters["out_p50_ms"] = outbound[outbound.size() / 2];
    NSNotificationCenter::defaultCenter().post("OrvynLogoutNotificationName");
}
BENCHMARK(BM_EngineRoundTrip)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string benchClientArgs(const testsupport::MosquittoBroker& broker, std::int64_t uid) {
    const std::string id = std::to_string(uid);
    return " -h 127.0.0.1 -p " + std::to_string(broker.port()) + " --cafile '" + broker.caFile() + "' -V mqttv311" +
           " -q 1 -u " + id + " -P " + benchToken(uid) + " -i " + id;
}

void BM_CommandLineClientsRoundTrip(benchmark::State& state) {
    auto& broker = benchBroker();
    if (!broker.isRunning()) {
        state.SkipWithError("no chat broker");
        return;
    }
    // The broker lets one connection per uid in, and each publishes only as
    // itself: A writes as aOut to bIn's topic, B echoes as bOut to aIn's topic.
    const std::string aOut = std::to_string(kBenchRefA);
    const std::string bIn = std::to_string(kBenchRefB);
    const std::string bOut = std::to_string(kBenchRefB + 1);
    const std::string aIn = std::to_string(kBenchRefA + 1);
    BenchProcess echo("mosquitto_sub" + benchClientArgs(broker, kBenchRefB) + " -t " + bIn +
                          " | sed -u 's/\"fromUid\":\"" + aOut + "\",\"toUid\":\"" + bIn + "\"/\"fromUid\":\"" +
                          bOut + "\",\"toUid\":\"" + aIn + "\"/' | mosquitto_pub -l" +
                          benchClientArgs(broker, kBenchRefB + 1) + " -t " + aIn,
                      false, false);
    BenchProcess reader("mosquitto_sub" + benchClientArgs(broker, kBenchRefA + 1) + " -t " + aIn, false, true);
    BenchProcess writer("mosquitto_pub -l" + benchClientArgs(broker, kBenchRefA) + " -t " + bIn, true, false);
    auto line = [&](int n) {
        return "{\"fromUid\":\"" + aOut + "\",\"toUid\":\"" + bIn + "\",\"n\":" + std::to_string(n) + "}\n";
    };
    // Warm-up: until the pipe carries a line both ways (the subscribers start in their own time).
    std::string got;
    bool ready = false;
    for (int attempt = 0; attempt < 100 && !ready; ++attempt) {
        const std::string text = line(-1);
        if (::write(writer.in, text.data(), text.size()) < 0) break;
        if (reader.readable(0.1)) ready = reader.readLine(&got);
    }
    if (!ready) {
        state.SkipWithError("the command-line clients did not connect");
        return;
    }
    // Drain the warm-up lines still on their way.
    while (reader.readable(0.3) && reader.readLine(&got)) {
    }
    std::vector<double> millis;
    int n = 0;
    const int gapMicros = benchGapMicros();
    for (auto _ : state) {
        if (gapMicros > 0) {
            state.PauseTiming();
            ::usleep(static_cast<useconds_t>(gapMicros));
            state.ResumeTiming();
        }
        const std::string text = line(n);
        const std::string expect = "\"n\":" + std::to_string(n) + "}";
        ++n;
        const auto start = Clock::now();
        if (::write(writer.in, text.data(), text.size()) < 0) break;
        bool back = false;
        while (reader.readLine(&got)) {
            if (got.find(expect) != std::string::npos) {
                back = true;
                break;
            }
        }
        if (!back) {
            state.SkipWithError("a line did not come back");
            break;
        }
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, millis);
}
BENCHMARK(BM_CommandLineClientsRoundTrip)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
