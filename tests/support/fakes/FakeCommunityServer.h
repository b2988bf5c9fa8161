#pragma once
// A loopback fake of the community server: one JSON endpoint that takes the
// signed envelope {"system", "method", "params"}, checks the envelope and its
// signature with the salt it was given, and answers per protocol version and
// method code (the same code means different things in "V1.2" and "V2").
// Unrouted methods answer code 10026; a bad envelope or signature 10034.
//
//     testsupport::FakeCommunityServer server(salt);
//     server.on("V1.2", "4-4", Value{{"code", 0}, {"msg", ""}, {"data", ...}});
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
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
};

class FakeCommunityServer {
public:
    using Handler = std::function<Value(const CommunityRequest&)>;
    // Whether a request's reply is held at the server until http().release().
    using HoldOf = std::function<bool(const CommunityRequest&)>;

    explicit FakeCommunityServer(std::string salt, std::string path = "/agorix.php/api", int port = 0);

    std::string endpointURL() const { return http_.url(path_); }
    HttpTestServer& http() { return http_; }

    void on(const std::string& version, const std::string& method, Value reply);
    void on(const std::string& version, const std::string& method, Handler handler);
    // Replies held at the server until http().release().
    void onHeld(const std::string& version, const std::string& method, Value reply);
    void onHeld(const std::string& version, const std::string& method, Handler handler, HoldOf holdOf);

    // Off: nothing is kept of what arrived (a long-running demo backend).
    void setRecording(bool recording);

    std::vector<CommunityRequest> requests() const;
    std::size_t count() const;
    std::size_t count(const std::string& version, const std::string& method) const;
    std::optional<CommunityRequest> last() const;
    std::optional<CommunityRequest> last(const std::string& version, const std::string& method) const;

    static CommunityRequest decode(const std::string& body, const std::string& salt);

private:
    CannedReply answer(const RecordedRequest& request);

    std::string salt_;
    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::pair<Handler, HoldOf>> routes_;
    std::vector<CommunityRequest> received_;
    bool recording_ = true;
    HttpTestServer http_;
};

}  // namespace testsupport
