#include "support/fakes/FakeCommunityServer.h"

#include "core/JsonReader.h"
#include "foundation/Crypto.h"

namespace testsupport {

namespace {
bool hasExactly(const Value& object, std::initializer_list<const char*> keys) {
    if (!object.is_object() || object.size() != keys.size()) return false;
    for (const char* key : keys) {
        if (!object.contains(key)) return false;
    }
    return true;
}

CannedReply json(const Value& reply, bool held = false) { return CannedReply{200, "application/json", reply.dump(), held, {}}; }
}  // namespace

FakeCommunityServer::FakeCommunityServer(std::string salt, std::string path, int port)
    : salt_(std::move(salt)), path_(std::move(path)), http_(port) {
    http_.handle("POST", path_, [this](const RecordedRequest& request) { return answer(request); });
}

CommunityRequest FakeCommunityServer::decode(const std::string& body, const std::string& salt) {
    CommunityRequest out;
    auto parsed = JsonReader::parse(body);
    if (!parsed) return out;
    out.body = std::move(*parsed);
    const Value& b = out.body;
    if (!hasExactly(b, {"system", "method", "params"})) return out;
    out.system = b["system"];
    out.params = b["params"];
    if (b["method"].is_string()) out.method = b["method"].get<std::string>();
    if (!hasExactly(out.system, {"version", "from", "time", "sign"}) || !out.params.is_object()) return out;
    for (const char* key : {"version", "from", "time", "sign"}) {
        if (!out.system[key].is_string()) return out;
    }
    out.version = out.system["version"].get<std::string>();
    out.envelopeOk = out.system["from"] == "ios" && !out.method.empty();
    const std::string time = out.system["time"].get<std::string>();
    out.signatureOk = out.system["sign"].get<std::string>() == Crypto::md5Hex(salt + time);
    return out;
}

CannedReply FakeCommunityServer::answer(const RecordedRequest& request) {
    CommunityRequest decoded = decode(request.body, salt_);
    std::pair<Handler, HoldOf> route;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (recording_) received_.push_back(decoded);
        const auto it = routes_.find({decoded.version, decoded.method});
        if (it != routes_.end()) route = it->second;
    }
    if (!decoded.envelopeOk || !decoded.signatureOk) {
        return json(Value{{"code", 10034}, {"msg", "抱歉，登入签名验证失败"}, {"data", nullptr}});
    }
    if (!route.first) return json(Value{{"code", 10026}, {"msg", "未定义操作"}, {"data", nullptr}});
    return json(route.first(decoded), route.second && route.second(decoded));
}

void FakeCommunityServer::on(const std::string& version, const std::string& method, Value reply) {
    on(version, method, [reply](const CommunityRequest&) { return reply; });
}

void FakeCommunityServer::on(const std::string& version, const std::string& method, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[{version, method}] = {std::move(handler), nullptr};
}

void FakeCommunityServer::onHeld(const std::string& version, const std::string& method, Value reply) {
    onHeld(version, method, [reply](const CommunityRequest&) { return reply; },
           [](const CommunityRequest&) { return true; });
}

void FakeCommunityServer::onHeld(const std::string& version, const std::string& method, Handler handler,
                                 HoldOf holdOf) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[{version, method}] = {std::move(handler), std::move(holdOf)};
}

void FakeCommunityServer::setRecording(bool recording) {
    http_.setRecording(recording);
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = recording;
    if (!recording) received_.clear();
}

std::vector<CommunityRequest> FakeCommunityServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t FakeCommunityServer::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

std::size_t FakeCommunityServer::count(const std::string& version, const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : received_) n += (r.version == version && r.method == method) ? 1 : 0;
    return n;
}

std::optional<CommunityRequest> FakeCommunityServer::last() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (received_.empty()) return std::nullopt;
    return received_.back();
}

std::optional<CommunityRequest> FakeCommunityServer::last(const std::string& version,
                                                          const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
        if (it->version == version && it->method == method) return *it;
    }
    return std::nullopt;
}

}  // namespace testsupport
