#pragma once
// A loopback HTTP server for tests: it listens on a free port of 127.0.0.1
// from construction to destruction, answers from a route table (canned
// replies or handlers that compute one), and records every request it gets.
// Unrouted requests get 404. A reply can be held at the server until the
// test releases it, so the test decides when the app hears back; stopping
// the server sends what is still held.
//
//     testsupport::HttpTestServer server;
//     server.reply("GET", "/api", {200, "application/json", R"({"code":0})"});
//     client->GET(server.url("/api"), ...);
//     EXPECT_EQ(server.lastRequest()->query, "page=1");
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One part of a multipart/form-data body, as the server read it.
struct FormPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;  // as sent, still percent-encoded; "" without one
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // empty for multipart bodies, which are in `parts`
    std::vector<FormPart> parts;

    // The first value of a header ("" when absent); names ignore case.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    // A query value percent-decoded ('+' stays); "" when absent.
    std::string queryValue(std::string_view name) const;
    const FormPart* part(std::string_view name) const;
};

struct CannedReply {
    int status = 200;
    std::string contentType = "application/json";  // none when empty
    std::string body;
    bool held = false;  // waits at the server until release()
    std::vector<std::pair<std::string, std::string>> headers;
};

class HttpTestServer {
public:
    using Handler = std::function<CannedReply(const RecordedRequest&)>;

    // Port 0 takes a free port; another port must be free (else it throws).
    explicit HttpTestServer(int port = 0);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string baseURL() const;
    std::string url(const std::string& pathAndQuery) const;

    // Method "*" matches every method. A later route for the same method and
    // path replaces the earlier one.
    void reply(const std::string& method, const std::string& path, CannedReply reply);
    void handle(const std::string& method, const std::string& path, Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    std::optional<RecordedRequest> lastRequest() const;
    void clearRequests();
    // A long-running server (the demo backend) keeps no record of requests.
    void setRecording(bool recording);
    // Replies held now (their requests arrived and wait), and in every
    // server of the process.
    std::size_t heldCount() const;
    static std::size_t heldRepliesInProcess();
    // Sends the `count` oldest held replies, and lets those held later wait as
    // before. By default it sends all of them, including the replies of
    // requests already recorded that have not reached their hold yet.
    void release(std::size_t count = static_cast<std::size_t>(-1));

    // Answers one request of its own, then forgets it: after this the accept
    // loop is surely running (a server destroyed before it ran would never stop).
    void waitUntilServing();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

}  // namespace testsupport
