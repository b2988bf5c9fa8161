/*
 * Answers signed JSON envelopes posted to one path with the handler registered for their version
 * and method, and session checks on a second path. answer() decodes and records a request, then
 * refuses it or runs its handler; the checks have a fixed order, so the first that fails decides
 * the code. Routes, records and the clock are shared with the test's thread under mutex_, which is
 * let go before a handler, an owner lookup or the clock is called. Both paths look a "sid" up in
 * the same sessions.
 */
#include "support/fakes/FakeCommunityServer.h"

#include <cmath>
#include <cstdlib>

#include "core/JsonReader.h"
#include "foundation/Crypto.h"

namespace testsupport {

namespace {
// Equal size and every key present together rule out extra members, provided the listed keys
// differ: three expected keys plus a stray one make size 4 and fail.
bool hasExactly(const Value& object, std::initializer_list<const char*> keys) {
    if (!object.is_object() || object.size() != keys.size()) return false;
    for (const char* key : keys) {
        if (!object.contains(key)) return false;
    }
    return true;
}

// Refusals go out with HTTP status 200 too; their outcome is in the body's "code".
CannedReply json(const Value& reply, bool held = false) { return CannedReply{200, "application/json", reply.dump(), held, {}}; }
}  // namespace

FakeCommunityServer::FakeCommunityServer(std::string salt, std::string path, int port)
    : salt_(std::move(salt)), path_(std::move(path)), http_(port) {
    http_.handle("POST", path_, [this](const RecordedRequest& request) { return answer(request); });
    http_.handle("POST", kSessionCheckPath, [this](const RecordedRequest& request) {
        const auto body = JsonReader::parse(request.body);
        // Without an object body this is a default iterator, which must not be compared with
        // end(); the next condition tests is_object() first for that reason.
        const auto sid = body && body->is_object() ? body->find("sid") : Value::const_iterator();
        const auto uid = body && body->is_object() && sid != body->end() && sid->is_string()
                             ? sessions_.uidOf(sid->get<std::string>())
                             : std::nullopt;
        // A failed check is held like a successful one, so holding does not depend on the session.
        if (!uid) return CannedReply{404, "application/json", R"({"uid":null})", holdSessionChecks_, {}};
        // The player's name and face as this server keeps them: the other
        // servers show no other.
        Value answer{{"uid", *uid}};
        const Value profile = sessions_.profileOf(*uid);
        for (const char* key : {"userName", "photoUrl"}) {
            if (profile.is_object() && profile.contains(key) && profile[key].is_string()) answer[key] = profile[key];
        }
        return json(answer, holdSessionChecks_);
    });
}

// Fills the result step by step and returns at the first mismatch with both flags still false, so
// a malformed request can be recorded with whatever was read. A body that does not parse gives an
// empty request.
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
    // A method that is not a string was left empty above, and so fails here.
    out.envelopeOk = out.system["from"] == "ios" && !out.method.empty();
    const std::string time = out.system["time"].get<std::string>();
    // The signature covers the time text exactly as sent, so "1.5" and "1.50" need different
    // signatures.
    out.signatureOk = out.system["sign"].get<std::string>() == Crypto::md5Hex(salt + time);
    return out;
}

CannedReply FakeCommunityServer::answer(const RecordedRequest& request) {
    CommunityRequest decoded = decode(request.body, salt_);
    const auto sid = decoded.params.is_object() ? decoded.params.find("sid") : decoded.params.end();
    if (decoded.params.is_object() && sid != decoded.params.end() && sid->is_string()) {
        // An unknown "sid" becomes 0, which checkRule() takes as no session. This is set before
        // recording, so requests() shows the uid as well.
        decoded.uid = sessions_.uidOf(sid->get<std::string>()).value_or(0);
    }
    Route route;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (recording_) received_.push_back(decoded);
        const auto it = routes_.find({decoded.version, decoded.method});
        // The route is copied so that its handler runs without the lock: it may call on() or
        // count() without deadlock, and replacing the route meanwhile does no harm. An unknown
        // pair leaves the handler empty.
        if (it != routes_.end()) route = it->second;
    }
    if (!decoded.envelopeOk || !decoded.signatureOk) return json(refusal(10034, "抱歉，登入签名验证失败"));
    if (!timeInWindow(decoded)) return json(refusal(10030, "登入校验失败，请重新登入"));
    if (!route.handler) return json(refusal(10026, "未定义操作"));
    if (Value refused = checkRule(route.rule, decoded); !refused.is_null()) return json(refused);
    // C++ does not fix which argument is evaluated first, so holdOf must not rely on the handler
    // having run.
    return json(route.handler(decoded), route.holdOf && route.holdOf(decoded));
}

Value FakeCommunityServer::refusal(int code, const std::string& message) {
    return Value{{"code", code}, {"msg", message}, {"data", nullptr}};
}

Value FakeCommunityServer::checkRule(const CommunityRule& rule, const CommunityRequest& request) {
    // The session comes first, then the parameters, then the owner, so an owner lookup can count
    // on the parameters its rule requires. If the owner is 7 and the session's uid is 9, the
    // refusal carries notOwnerCode.
    if (rule.session && request.uid == 0) return refusal(10029, "登入过期");
    for (const auto& key : rule.required) {
        const auto found = request.params.find(key);
        if (found == request.params.end() || found->is_null()) return refusal(10000, "参数非法");
    }
    if (rule.owner) {
        const auto owner = rule.owner(request);
        if (!owner) return refusal(10006, "抱歉，指定的主题不存在或已被删除或正在被审核");
        if (*owner != request.uid) return refusal(rule.notOwnerCode, rule.notOwnerMessage);
    }
    // A null value means the request may go on to its handler.
    return Value();
}

bool FakeCommunityServer::timeInWindow(const CommunityRequest& request) const {
    std::function<double()> clock;
    double window = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        clock = clock_;
        window = window_;
    }
    // Until setClock() is called, any time text passes.
    if (!clock) return true;
    return timeWithin(request.system.value("time", std::string()), clock(), window);
}

bool FakeCommunityServer::timeWithin(const std::string& text, double now, double window) {
    char* end = nullptr;
    const double sent = std::strtod(text.c_str(), &end);
    // The whole text must be a finite number: "12x" stops strtod before the end, and "inf" and
    // "nan" parse but are refused.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(sent)) return false;
    // The limits are included. With now 1000 and window 60, times from 940 to 1060 pass and 1060.5
    // does not.
    return std::fabs(sent - now) <= window;
}

void FakeCommunityServer::setClock(std::function<double()> now, double window) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied here and moved only below; the other way round clock_ could end up empty, which
    // switches the time check off.
    clock_ = now;
    window_ = window;
    sessions_.setClock(std::move(now));
}

void FakeCommunityServer::on(const std::string& version, const std::string& method, Value reply) {
    // The reply is captured by value, so each call returns the same one whatever the caller does
    // with its own.
    on(version, method, [reply](const CommunityRequest&) { return reply; });
}

void FakeCommunityServer::on(const std::string& version, const std::string& method, Handler handler) {
    on(version, method, CommunityRule{}, std::move(handler));
}

void FakeCommunityServer::on(const std::string& version, const std::string& method, CommunityRule rule,
                             Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces the whole earlier route of this pair, its hold and rule included: on() after
    // onHeld() answers at once.
    routes_[{version, method}] = Route{std::move(handler), nullptr, std::move(rule)};
}

void FakeCommunityServer::onHeld(const std::string& version, const std::string& method, Value reply) {
    onHeld(version, method, [reply](const CommunityRequest&) { return reply; },
           [](const CommunityRequest&) { return true; });
}

void FakeCommunityServer::onHeld(const std::string& version, const std::string& method, Handler handler,
                                 HoldOf holdOf) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A held route has an empty rule, so it asks for no session, parameters or owner.
    routes_[{version, method}] = Route{std::move(handler), std::move(holdOf), CommunityRule{}};
}

void FakeCommunityServer::setRecording(bool recording) {
    http_.setRecording(recording);
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = recording;
    // Earlier requests go as well, so counts start from zero when recording is turned on again.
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
    // Refused requests count too, since answer() records before it checks; one whose envelope was
    // malformed has an empty version and matches no real pair.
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
    // Searches from the newest back, so the first match is the latest request of that pair.
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
        if (it->version == version && it->method == method) return *it;
    }
    return std::nullopt;
}

}  // namespace testsupport
