#pragma once
// A loopback fake of the game's two record hosts: one listener per host, each
// serving its areas under their own port folders (host A: area 1 "8001/",
// 7 "8002/", 13 "8003/"; host B: 3 "8001/", 9 "8002/", 5 "8003/", 11
// "8004/"), so that every area has its own base. Records are seeded per area,
// query and role; a POST whose body is {"userId": decimal text} (plus a
// numeric "gameMode" for the per-mode query) gets the seeded answer, an
// unknown role {"code":1}, anything else 400. Replies can be scripted per
// area and query (hostile bodies, statuses, content types, held replies),
// and every request is logged. With TLS on, both hosts speak https with a
// certificate authority made at construction.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "support/servers/HttpTestServer.h"

namespace testsupport {

struct RecordRequest {
    std::int64_t areaId = 0;  // 0: a path outside every area folder
    std::string query;        // "queryProfileAndHistory", or the path as sent
    RecordedRequest request;
};

class FakeRecordServer {
public:
    struct Options {
        bool tls = false;
        // Where the certificates go when `tls` (a fresh folder of the sandbox).
        std::string certificateFolder;
        int portA = 0;
        int portB = 0;
    };

    // The record queries a host answers ("query/<name>/").
    static const std::vector<std::string>& queries();
    // The area's port folder ("8002/"), and whether host B serves it; none for
    // an area not served.
    static std::optional<std::pair<bool, std::string>> placeOf(std::int64_t areaId);

    FakeRecordServer();
    explicit FakeRecordServer(const Options& options);
    ~FakeRecordServer();
    FakeRecordServer(const FakeRecordServer&) = delete;
    FakeRecordServer& operator=(const FakeRecordServer&) = delete;

    HttpTestServer& hostA() { return *hostA_; }
    HttpTestServer& hostB() { return *hostB_; }
    // "http(s)://127.0.0.1:PORT/", the values of "recordHostA"/"recordHostB".
    std::string baseA() const;
    std::string baseB() const;
    // The CA file clients trust with TLS on ("" otherwise).
    std::string caFile() const;
    // Points the deployment settings "recordHostA"/"recordHostB" here.
    void install() const;

    // The answer of `query` ("queryProfileAndHistory") for a role in an area.
    void setRecord(std::int64_t areaId, const std::string& query, std::int64_t roleId, Value answer);
    // Answers what no record was set for (the demo backend makes its players'
    // records this way); none falls through to {"code":1}.
    using RecordSource = std::function<std::optional<Value>(std::int64_t areaId, const std::string& query,
                                                            std::int64_t roleId, const Value& body)>;
    void setRecordSource(RecordSource source);
    // Replaces every answer of `query` in the area, whatever the role.
    void script(std::int64_t areaId, const std::string& query, CannedReply reply);
    void clearScripts();
    // Replies held at either host, and releasing them.
    std::size_t heldCount() const;
    void release();

    std::vector<RecordRequest> requests() const;
    void clearRequests();
    void setRecording(bool recording);

private:
    CannedReply answer(std::int64_t areaId, const std::string& query, const RecordedRequest& request);
    void route(HttpTestServer& host, bool isB);
    std::vector<RecordRequest> classified(const HttpTestServer& host, bool isB) const;

    std::unique_ptr<HttpTestServer> hostA_;
    std::unique_ptr<HttpTestServer> hostB_;
    mutable std::mutex mutex_;
    std::map<std::tuple<std::int64_t, std::string, std::int64_t>, Value> records_;
    std::map<std::pair<std::int64_t, std::string>, CannedReply> scripts_;
    RecordSource source_;
};

}  // namespace testsupport
