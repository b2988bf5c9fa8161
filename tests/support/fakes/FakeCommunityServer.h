#pragma once
// A loopback fake of the community server: one JSON endpoint that takes the
// signed envelope {"system", "method", "params"}, checks the envelope and its
// signature with the salt it was given, and answers per protocol version and
// method code (the same code means different things in "V1.2" and "V2").
// Unrouted methods answer code 10026; a bad envelope or signature 10034.
// With a clock set, an envelope whose time lies outside the window around it
// is refused (10030), so a captured request cannot be replayed later.
//
// A route may ask for a session, parameters and ownership (CommunityRule):
// the server checks them in one place before the handler runs and answers the
// community's refusals, so the tests' fakes and the demo backend refuse alike.
//
//     testsupport::FakeCommunityServer server(salt);
//     server.on("V1.2", "4-4", Value{{"code", 0}, {"msg", ""}, {"data", ...}});
//     server.on("V2", "0-16", CommunityRule{true, {"id"}, ownerOfEntry}, deleteEntry);
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "support/fakes/CommunitySessions.h"
#include "support/servers/HttpTestServer.h"

namespace testsupport {

struct CommunityRequest {
    std::string version;
    std::string method;
    Value system;
    Value params;
    Value body;         // the whole envelope as received
    bool envelopeOk = false;  // exactly "system", "method", "params" and the four system members
    bool signatureOk = false;
    // The player of the request's "sid" when sessions() handed it out; 0 otherwise.
    std::int64_t uid = 0;
};

// What a route asks of a request before its handler sees it.
struct CommunityRule {
    // A "sid" that sessions() handed out; else 10029 "登入过期".
    bool session = false;
    // Parameters that must be present (not null); else 10000 "参数非法".
    std::vector<std::string> required;
    // The owner of what the request changes: nullopt when it does not exist
    // (10006), a uid other than the session's is refused with the code below.
    std::function<std::optional<std::int64_t>(const CommunityRequest&)> owner;
    int notOwnerCode = 10010;
    std::string notOwnerMessage = "抱歉，您没有权限使用管理功能";
};

class FakeCommunityServer {
public:
    using Handler = std::function<Value(const CommunityRequest&)>;
    // Whether a request's reply is held at the server until http().release().
    using HoldOf = std::function<bool(const CommunityRequest&)>;

    explicit FakeCommunityServer(std::string salt, std::string path = "/agorix.php/api", int port = 0);

    std::string endpointURL() const { return http_.url(path_); }
    // Where other servers ask whose a session is (the esports server's
    // sign-in): POST {"sid"} answers {"uid", "userName", "photoUrl"} (the
    // player's name and face as this server keeps them, when it has them),
    // or 404 for a session it did not hand out or that ended. Servers ask it
    // over loopback; the app never does.
    static constexpr const char* kSessionCheckPath = "/server/session";
    std::string sessionCheckURL() const { return http_.url(kSessionCheckPath); }
    // While on, session checks' replies are held until http().release(), so
    // the other server's sign-in waits where a test wants it.
    void holdSessionChecks(bool hold) { holdSessionChecks_ = hold; }
    HttpTestServer& http() { return http_; }

    void on(const std::string& version, const std::string& method, Value reply);
    void on(const std::string& version, const std::string& method, Handler handler);
    void on(const std::string& version, const std::string& method, CommunityRule rule, Handler handler);
    // Replies held at the server until http().release().
    void onHeld(const std::string& version, const std::string& method, Value reply);
    void onHeld(const std::string& version, const std::string& method, Handler handler, HoldOf holdOf);

    // Off: nothing is kept of what arrived (a long-running demo backend).
    void setRecording(bool recording);
    // Envelope times are checked against `now` (Unix seconds), `window`
    // seconds either way; sessions end by the same clock.
    void setClock(std::function<double()> now, double window);
    // The sessions that sign-ins open and rules check.
    CommunitySessions& sessions() { return sessions_; }

    // A reply of the community's {"code", "msg", "data": null} form.
    static Value refusal(int code, const std::string& message);
    // Whether an envelope's time text ("%f" of Unix seconds) lies within `window` seconds of `now`.
    static bool timeWithin(const std::string& text, double now, double window);

    std::vector<CommunityRequest> requests() const;
    std::size_t count() const;
    std::size_t count(const std::string& version, const std::string& method) const;
    std::optional<CommunityRequest> last() const;
    std::optional<CommunityRequest> last(const std::string& version, const std::string& method) const;

    static CommunityRequest decode(const std::string& body, const std::string& salt);

private:
    struct Route {
        Handler handler;
        HoldOf holdOf;
        CommunityRule rule;
    };
    CannedReply answer(const RecordedRequest& request);
    // The refusal of a request that misses what its route asks; null when it asks nothing more.
    static Value checkRule(const CommunityRule& rule, const CommunityRequest& request);
    bool timeInWindow(const CommunityRequest& request) const;

    std::string salt_;
    std::string path_;
    CommunitySessions sessions_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Route> routes_;
    std::vector<CommunityRequest> received_;
    bool recording_ = true;
    std::function<double()> clock_;
    double window_ = 0;
    std::atomic<bool> holdSessionChecks_{false};
    // Last, so it is stopped before the routes and the record go.
    HttpTestServer http_;
};

}  // namespace testsupport
