/*
 * Serves seeded game records over two loopback HTTP listeners and logs what clients ask of them.
 * Construction builds both listeners and registers a handler for each pairing of an area and a
 * query, so the path and the listener alone decide which area a request belongs to. Each handler
 * ends in one answer method, which tries scripted replies, then seeded records, then the record
 * source. The scripts, records and source share one mutex, so a test can change them while
 * requests are served. The request log stays with the listeners and is sorted into areas only when
 * read.
 */
#include "support/fakes/FakeRecordServer.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "core/JsonReader.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "support/servers/TestCertificates.h"

namespace testsupport {

namespace {

// One row ties an area id to its listener and its folder. Folder names repeat across the two
// hosts, so a folder identifies an area only together with hostB.
struct FakeRecordArea {
    std::int64_t id;
    bool hostB;
    const char* folder;
};

// The record service's own layout of its areas.
constexpr std::array<FakeRecordArea, 7> kFakeRecordAreas = {{
    {1, false, "8001/"},
    {7, false, "8002/"},
    {13, false, "8003/"},
    {3, true, "8001/"},
    {9, true, "8002/"},
    {5, true, "8003/"},
    {11, true, "8004/"},
}};

CannedReply fakeRecordJson(int status, const Value& body) { return {status, "application/json", body.dump()}; }

// The role of a well-formed body: {"userId": positive decimal text}, plus a
// numeric "gameMode" exactly when the query is the per-mode one.
std::optional<std::int64_t> fakeRecordRoleOf(const std::string& query, const std::string& bodyText) {
    // Each failed check ends in an empty result, which the caller answers with 400.
    const auto body = JsonReader::parse(bodyText);
    if (!body || !body->is_object()) return std::nullopt;
    const bool perMode = query == "queryDataInGameMode";
    // The exact size turns down extra fields: {"userId":"5","gameMode":1} has two members, so it
    // passes for queryDataInGameMode and fails for queryProfile.
    if (body->size() != (perMode ? 2u : 1u)) return std::nullopt;
    const auto user = body->find("userId");
    if (user == body->end() || !user->is_string()) return std::nullopt;
    const std::string text = user->get<std::string>();
    const auto userId = str::wholeNumber<std::int64_t>(text, 0, std::numeric_limits<std::int64_t>::max());
    if (!userId) return std::nullopt;
    if (perMode) {
        const auto mode = body->find("gameMode");
        // Only the presence and integer type of the mode are checked here; its value reaches the
        // record source through the body.
        if (mode == body->end() || !mode->is_number_integer()) return std::nullopt;
    }
    return userId;
}

}  // namespace

const std::vector<std::string>& FakeRecordServer::queries() {
    static const std::vector<std::string> names = {
        "queryProfile",     "queryGroup",           "queryLegion",          "queryHeroList",
        "queryHeroSkin",    "queryHistory",         "queryUsedMostHeroList", "queryGameStatData",
        "queryProfileAndHistory", "queryDataInGameMode", "queryRPGData",
    };
    return names;
}

// Area 9 gives {true, "8002/"}, while area 2 is in no row and gives an empty result.
std::optional<std::pair<bool, std::string>> FakeRecordServer::placeOf(std::int64_t areaId) {
    for (const auto& area : kFakeRecordAreas) {
        if (area.id == areaId) return std::make_pair(area.hostB, std::string(area.folder));
    }
    return std::nullopt;
}

FakeRecordServer::FakeRecordServer() : FakeRecordServer(Options{}) {}

FakeRecordServer::FakeRecordServer(const Options& options) {
    if (options.tls) {
        // One set of certificates serves both listeners, so a client needs a single CA file. It is
        // written before either listener exists, and a failure throws with none started.
        TestCertificates certificates;
        std::filesystem::create_directories(options.certificateFolder);
        if (!TestCertificates::write(options.certificateFolder, &certificates)) {
            throw std::runtime_error("FakeRecordServer: cannot make certificates");
        }
        hostA_ = std::make_unique<HttpTestServer>(options.portA, certificates);
        hostB_ = std::make_unique<HttpTestServer>(options.portB, certificates);
    } else {
        hostA_ = std::make_unique<HttpTestServer>(options.portA);
        hostB_ = std::make_unique<HttpTestServer>(options.portB);
    }
    // Routes need the listeners, so they are added only after both have been created.
    route(*hostA_, false);
    route(*hostB_, true);
}

FakeRecordServer::~FakeRecordServer() = default;

std::string FakeRecordServer::baseA() const { return hostA_->baseURL() + "/"; }
std::string FakeRecordServer::baseB() const { return hostB_->baseURL() + "/"; }
std::string FakeRecordServer::caFile() const { return hostA_->caFile(); }

// The addresses hold the real ports, so this works only on a constructed server, and the settings
// keep pointing here until they are set again.
void FakeRecordServer::install() const {
    DeploymentSettings::shared().setString(-1, "recordHostA", baseA());
    DeploymentSettings::shared().setString(-1, "recordHostB", baseB());
}

void FakeRecordServer::route(HttpTestServer& host, bool isB) {
    for (const auto& area : kFakeRecordAreas) {
        if (area.hostB != isB) continue;
        for (const auto& query : queries()) {
            // Area 7 with queryGroup gives "/8002/query/queryGroup/".
            const std::string path = std::string("/") + area.folder + "query/" + query + "/";
            // The id and the query name are captured by value because the handler outlives this
            // loop; this is captured as a pointer, which is why the class cannot be copied.
            host.handle("*", path, [this, id = area.id, query](const RecordedRequest& request) {
                return answer(id, query, request);
            });
        }
    }
}

// The mutex stays held for the whole answer, including the call to the record source, so a source
// must not call the setters of this object.
CannedReply FakeRecordServer::answer(std::int64_t areaId, const std::string& query, const RecordedRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A script comes before the method and body checks, so it answers a GET or a malformed body as
    // well.
    if (const auto scripted = scripts_.find({areaId, query}); scripted != scripts_.end()) return scripted->second;
    if (request.method != "POST") return {405, "text/plain", "POST only"};
    const auto role = fakeRecordRoleOf(query, request.body);
    if (!role) return fakeRecordJson(400, Value{{"code", 400}, {"msg", "bad request"}});
    const auto found = records_.find({areaId, query, *role});
    if (found != records_.end()) return fakeRecordJson(200, found->second);
    if (source_) {
        // The source gets the parsed body too, since for the per-mode query the role alone does
        // not tell which mode was asked for.
        const auto body = JsonReader::parse(request.body);
        if (auto made = source_(areaId, query, *role, body ? *body : Value())) return fakeRecordJson(200, *made);
    }
    // An unknown role is an application error, so the HTTP status stays 200 and only the code
    // differs.
    return fakeRecordJson(200, Value{{"code", 1}, {"msg", "no such role"}});
}

void FakeRecordServer::setRecord(std::int64_t areaId, const std::string& query, std::int64_t roleId, Value answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    records_[{areaId, query, roleId}] = std::move(answer);
}

void FakeRecordServer::setRecordSource(RecordSource source) {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = std::move(source);
}

void FakeRecordServer::script(std::int64_t areaId, const std::string& query, CannedReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[{areaId, query}] = std::move(reply);
}

void FakeRecordServer::clearScripts() {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_.clear();
}

std::size_t FakeRecordServer::heldCount() const { return hostA_->heldCount() + hostB_->heldCount(); }

void FakeRecordServer::release() {
    hostA_->release();
    hostB_->release();
}

std::vector<RecordRequest> FakeRecordServer::classified(const HttpTestServer& host, bool isB) const {
    std::vector<RecordRequest> out;
    for (const auto& request : host.requests()) {
        RecordRequest entry;
        // Starts as the raw path with area 0, and both are replaced only if an area's folder
        // matches.
        entry.query = request.path;
        entry.request = request;
        for (const auto& area : kFakeRecordAreas) {
            const std::string prefix = std::string("/") + area.folder + "query/";
            // On host B, "/8002/query/queryGroup/" has the prefix of area 9 and becomes area 9
            // with "queryGroup"; the isB test keeps area 7 of host A from matching.
            if (area.hostB != isB || request.path.rfind(prefix, 0) != 0) continue;
            std::string name = request.path.substr(prefix.size());
            if (!name.empty() && name.back() == '/') name.pop_back();
            entry.areaId = area.id;
            entry.query = name;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// All of host A's requests come before host B's, so the order across the two hosts does not show
// which came first.
std::vector<RecordRequest> FakeRecordServer::requests() const {
    auto all = classified(*hostA_, false);
    auto fromB = classified(*hostB_, true);
    all.insert(all.end(), fromB.begin(), fromB.end());
    return all;
}

void FakeRecordServer::clearRequests() {
    hostA_->clearRequests();
    hostB_->clearRequests();
}

void FakeRecordServer::setRecording(bool recording) {
    hostA_->setRecording(recording);
    hostB_->setRecording(recording);
}

}  // namespace testsupport
