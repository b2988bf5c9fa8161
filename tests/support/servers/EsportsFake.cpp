/*
 * Runs a Node.js script as a child server for tests and drives it over a control port guarded by a
 * secret. start makes a temporary folder, passes the script its options and waits for a file
 * naming three ports; the addresses and control requests depend on those until stop clears them.
 * prepareForTest readies the shared instance: it starts it if needed, sets its clock, resets it
 * and points the deployment settings at it. The other calls wrap control, whose empty result they
 * turn into false, a null or empty value, or an empty string.
 */
#include "support/servers/EsportsFake.h"

#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/BuildPaths.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/AtomicFile.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/ServerTokenKey.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {

// Writes the control port's secret where only this user can read it (the
// file has its mode before it has its name); false when it cannot be made.
bool writeEsportsControlSecret(const std::string& path, const std::string& secret) {
    return storage::replaceFile(path, toBytes(secret + "\n"), false, nullptr, 0600);
}

// The players' zone, UTC+8, as seconds east of UTC.
constexpr std::int64_t kEsportsFakePlayersZone = 8 * 3600;

}  // namespace

EsportsFake::~EsportsFake() { stop(); }

EsportsFake& EsportsFake::shared() {
    // One process serves the tests that share it; the destructor of this static stops it when the
    // program exits.
    static EsportsFake fake;
    return fake;
}

FakeCommunityServer& EsportsFake::communityServer() {
    // Never destroyed: the shared fake may ask it until the process ends.
    static auto* server = new FakeCommunityServer(kCommunitySalt);
    return *server;
}

CommunitySessions& EsportsFake::communitySessions() { return communityServer().sessions(); }

std::string EsportsFake::scriptPath() {
    return (fs::path(buildpaths::sourceDir()) / "tools" / "esports-fake" / "server.js").string();
}

std::string EsportsFake::log() const {
    return folder_.empty() ? "" : ChildProcess::readFile((fs::path(folder_) / "fake.log").string());
}

bool EsportsFake::start(std::string* whyNot) { return start(whyNot, Options()); }

bool EsportsFake::start(std::string* whyNot, const Options& options, double startTimeout) {
    auto refuse = [whyNot](const std::string& reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    // A fake that already runs is kept as it is, and the options given here are not looked at.
    if (isRunning()) return true;
    const std::string node = ChildProcess::findExecutable("node");
    if (node.empty()) return refuse("node is not installed (scripts/setup installs it)");
    std::string pattern = (fs::temp_directory_path() / "ovesports-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name of a folder open to
    // this user only.
    if (!::mkdtemp(pattern.data())) return refuse("cannot create a temporary folder");
    folder_ = pattern;
    const std::string portFile = (fs::path(folder_) / "ports.json").string();
    if (ServerTokenKey::file().empty()) return refuse("cannot write the servers' token key");
    // A new secret per start, from the OS: only this process may drive the fake.
    const Bytes secret = Crypto::randomBytes(32);
    controlSecret_ = hexEncode(asStringView(secret));
    // The secret travels in a file because other users can often read a process's arguments.
    const std::string secretFile = (fs::path(folder_) / "control-secret").string();
    if (!writeEsportsControlSecret(secretFile, controlSecret_)) return refuse("cannot write the control secret");
    // A larger young generation: the start (loading the GraphQL modules,
    // seeding, building the schema) otherwise spends a sixth of its CPU in
    // scavenges, and tests start the fake some sixty times a run.
    std::vector<std::string> args{node,
                                  "--max-semi-space-size=16",
                                  scriptPath(),
                                  "--port-file",
                                  portFile,
                                  "--token-key-file",
                                  ServerTokenKey::file(),
                                  "--control-secret-file",
                                  secretFile,
                                  "--token-lifetime",
                                  std::to_string(options.tokenLifetime),
                                  "--community",
                                  options.communityURL.empty() ? communityServer().sessionCheckURL()
                                                               : options.communityURL,
                                  "--picture-base",
                                  options.pictureBase};
    // TLS needs both files; with only one of them the fake is started plain. url and blockListUrl
    // take their scheme from tls_.
    tls_ = !options.certFile.empty() && !options.keyFile.empty();
    if (tls_) {
        args.insert(args.end(), {"--cert", options.certFile, "--key", options.keyFile});
    }
    if (options.chatPort > 0) {
        args.insert(args.end(), {"--chat-port", std::to_string(options.chatPort), "--chat-user", options.chatUser,
                                 "--chat-password-file", options.chatPasswordFile});
        if (!options.chatCaFile.empty()) args.insert(args.end(), {"--chat-ca", options.chatCaFile});
    }
    if (!options.clockFile.empty()) args.insert(args.end(), {"--clock-file", options.clockFile});
    // NODE_PATH adds a folder where Node looks for modules, here the one that distribution
    // packages install into.
    if (!process_.start(args, (fs::path(folder_) / "fake.log").string(), {"NODE_PATH=/usr/share/nodejs"})) {
        return refuse("cannot start node");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(startTimeout);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(portFile)) {
            const auto ports = JsonReader::parse(ChildProcess::readFile(portFile));
            // A file still being written fails to parse or lacks a port, which then reads as -1,
            // so it only means another look 10 ms later.
            if (ports && ports->is_object()) {
                port_ = ports->value("esports", -1);
                blockPort_ = ports->value("esportsblock", -1);
                controlPort_ = ports->value("esportscontrol", -1);
                if (port_ > 0 && blockPort_ > 0 && controlPort_ > 0) return true;
            }
        }
        // A script that fails at once is reported with its log now rather than after the whole
        // timeout.
        if (process_.exited()) return refuse("the esports fake exited at start: " + log());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Read before stop, which removes the folder that holds the log.
    const std::string output = log();
    stop();
    return refuse("the esports fake did not listen in time: " + output);
}

void EsportsFake::stop() {
    // The process ends first, since it may still be writing its log into the folder removed next.
    process_.stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
    }
    // With its port at -1, control returns empty without trying to connect.
    port_ = blockPort_ = controlPort_ = -1;
    controlSecret_.clear();
}

bool EsportsFake::prepareForTest(std::string* whyNot) {
    auto& fake = shared();
    if (!fake.start(whyNot)) return false;
    // The seed follows the clock it is made on: the test's clock, before and after.
    const double now = RunLoop::main().now();
    // The chain ends at the first request that fails, and the log tells why.
    if (!fake.setClock(now) || !fake.reset() || !fake.setClock(now)) {
        if (whyNot) *whyNot = "the esports fake does not answer its control requests: " + fake.log();
        return false;
    }
    // The addresses carry the ports of the current start, so they are written again for each test.
    fake.pointSettings();
    return true;
}

// Of use only while the fake runs, since port_ is -1 otherwise.
std::string EsportsFake::url() const {
    return std::string(tls_ ? "https" : "http") + "://" + kLoopbackHost + ":" + std::to_string(port_) + "/api/graphql";
}

std::string EsportsFake::blockListUrl() const {
    return std::string(tls_ ? "https" : "http") + "://" + kLoopbackHost + ":" + std::to_string(blockPort_) +
           "/api/graphql";
}

// Empty unless the answer is a 200, whether the fake is down, times out or rejects the request.
// Any method other than GET is sent as POST, and a GET ignores body.
std::optional<std::string> EsportsFake::control(const std::string& method, const std::string& path,
                                                const std::string& body) const {
    if (controlPort_ <= 0) return std::nullopt;
    // The control port is spoken to in plain HTTP, even when tls_ is set.
    httplib::Client client(kLoopbackHost, controlPort_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_bearer_token_auth(controlSecret_);
    auto result = method == "GET" ? client.Get(path) : client.Post(path, body, "application/json");
    if (!result || result->status != 200) return std::nullopt;
    return result->body;
}

std::string EsportsFake::recordedSecret(const std::string& value) const {
    const Bytes mac = Crypto::hmacSha256(controlSecret_, value);
    return "secret:" + hexEncode(asStringView(mac)).substr(0, 16);
}

Value EsportsFake::records() const {
    const auto body = control("GET", "/records", "");
    if (!body) return Value();
    return JsonReader::parse(*body).value_or(Value());
}

Value EsportsFake::requests(std::size_t from) const {
    const auto body = control("GET", "/records?from=" + std::to_string(from), "");
    const Value all = body ? JsonReader::parse(*body).value_or(Value()) : Value();
    // A failed request gives an empty array as well, so the result alone does not tell it from
    // having no requests.
    return all.is_object() && all.contains("requests") ? all["requests"] : Value::array();
}

bool EsportsFake::reset() { return control("POST", "/reset", "{}").has_value(); }

bool EsportsFake::setClock(double seconds) {
    // The fraction is cut off: 12.9 is sent as 12.
    return control("POST", "/clock", Value{{"seconds", static_cast<std::int64_t>(seconds)}}.dump()).has_value();
}

bool EsportsFake::reseedAt(double seedClock) {
    // The order matters: reset seeds from the clock set just before it, and only then does the
    // clock move to the run loop's time. If reset fails, the clock stays at seedClock.
    return setClock(seedClock) && reset() && setClock(RunLoop::main().now());
}

std::string EsportsFake::seasonDay(const std::string& demoDay) const {
    std::tm day{};
    if (std::sscanf(demoDay.c_str(), "%d-%d-%d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3) return "";
    constexpr std::int64_t kPlayHour = 10 * 3600;
    // tm counts years from 1900 and months from 0. For "2024-03-01", timegm gives midnight UTC;
    // adding 10 hours and taking off 8 gives 02:00 UTC, which is 10:00 in the players' zone.
    day.tm_year -= 1900;
    day.tm_mon -= 1;
    // 10:00 of the day in the players' zone, moved, then read in that zone.
    const std::int64_t start = static_cast<std::int64_t>(timegm(&day)) + kPlayHour - kEsportsFakePlayersZone;
    return seasonDayOf(static_cast<double>(start));
}

std::string EsportsFake::playersDay(std::int64_t seconds) {
    // The zone is added first and the sum read as UTC, so the machine's own zone plays no part:
    // 17:00 UTC on 1 March becomes 01:00 on 2 March.
    const auto local = static_cast<std::time_t>(seconds + kEsportsFakePlayersZone);
    std::tm parts{};
    gmtime_r(&local, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

std::string EsportsFake::seasonDayOf(double demoTime) const {
    const Value all = records();
    if (!all.is_object() || !all.contains("seasonShift") || !all["seasonShift"].is_number_integer()) return "";
    // The shift is in seconds, so 86400 gives the day after demoTime's.
    return playersDay(static_cast<std::int64_t>(demoTime) + all["seasonShift"].get<std::int64_t>());
}

Value EsportsFake::controlGuess(const Value& body) const {
    const auto answer = control("POST", "/guess", body.dump());
    if (!answer) return Value();
    auto parsed = JsonReader::parse(*answer);
    return parsed ? *parsed : Value();
}

bool EsportsFake::announceRedPacket(const std::string& md5) const {
    // Without an md5 an empty object is sent, not an empty md5 field.
    const Value body = md5.empty() ? Value::object() : Value{{"md5", md5}};
    const auto answer = control("POST", "/redpacket/announce", body.dump());
    const auto parsed = answer ? JsonReader::parse(*answer) : std::nullopt;
    // A 200 is not enough: the answer must also carry "ok" as true.
    return parsed && parsed->is_object() && parsed->value("ok", false);
}

// Adds the two public ports to an existing ports file and keeps its other entries. False when the
// file is no JSON object or the fake has no port.
bool EsportsFake::addPortsTo(const std::string& portFile) const {
    auto ports = JsonReader::parse(ChildProcess::readFile(portFile));
    if (!ports || !ports->is_object() || port_ <= 0) return false;
    (*ports)["esports"] = port_;
    (*ports)["esportsblock"] = blockPort_;
    const std::string temporary = portFile + ".esports";
    {
        // The block closes the stream before the rename; otherwise a reader could meet a file
        // whose last bytes are still buffered. Renaming within one folder replaces the old file in
        // one step.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ports->dump();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temporary, portFile, ec);
    return !ec;
}

void EsportsFake::pointSettings() const {
    auto& settings = DeploymentSettings::shared();
    // Each listed env gets the same two addresses, so a test that switches between them still
    // reaches this fake.
    for (const int env : {-1, 0, 1, 2, 3}) {
        settings.setString(env, "kEsportApiUrl", url());
        settings.setString(env, "kEsportPlainApiUrl", blockListUrl());
    }
}

}  // namespace testsupport
