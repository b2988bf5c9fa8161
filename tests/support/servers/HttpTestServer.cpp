#include "support/servers/HttpTestServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <algorithm>
#include <stdexcept>

#include "foundation/StringUtil.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/BoundedHttpServer.h"

namespace testsupport {

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (str::lowercase(key) == str::lowercase(name)) return value;
    }
    return "";
}

bool RecordedRequest::hasHeader(std::string_view name) const {
    for (const auto& entry : headers) {
        if (str::lowercase(entry.first) == str::lowercase(name)) return true;
    }
    return false;
}

std::string RecordedRequest::queryValue(std::string_view name) const {
    for (const auto& pair : str::components(query, "&")) {
        const auto eq = pair.find('=');
        const auto key = str::percentDecode(pair.substr(0, eq)).value_or("");
        if (key == name) return eq == std::string::npos ? "" : str::percentDecode(pair.substr(eq + 1)).value_or("");
    }
    return "";
}

const FormPart* RecordedRequest::part(std::string_view name) const {
    for (const auto& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

namespace {
std::atomic<std::size_t>& heldInProcess() {
    static std::atomic<std::size_t> count{0};
    return count;
}
}  // namespace

struct HttpTestServer::Impl {
    std::unique_ptr<BoundedHttpServer> server;
    bool tls = false;
    std::string caFile;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable releasedOrStopped;
    bool stopping = false;
    // Held replies take tickets in arrival order; those from releasedBelow
    // on still wait. release() moves the mark and uncounts them at once, so
    // a settling test waits for the replies it has just let go.
    std::uint64_t nextTicket = 0;
    std::uint64_t releasedBelow = 0;
    // Every request is numbered when it is recorded. Releasing all also lets
    // through requests already recorded whose handler has not yet taken a
    // ticket, so a test that saw a request arrive and releases it never
    // leaves it waiting.
    std::uint64_t nextArrival = 0;
    std::uint64_t arrivalsReleasedBelow = 0;

    std::size_t waiting() const { return static_cast<std::size_t>(nextTicket - releasedBelow); }
    // Under the mutex.
    void releaseBelow(std::uint64_t mark) {
        if (mark <= releasedBelow) return;
        heldInProcess().fetch_sub(static_cast<std::size_t>(mark - releasedBelow));
        releasedBelow = mark;
    }
    bool recording = true;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<RecordedRequest> requests;

    Handler route(const std::string& method, const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& key : {std::make_pair(method, path), std::make_pair(std::string("*"), path)}) {
            auto it = routes.find(key);
            if (it != routes.end()) return it->second;
        }
        return nullptr;
    }

    // The library answers a client that offers brotli with brotli at its
    // slowest setting, which cost a twentieth of a server-heavy suite's CPU;
    // gzip tests the same decoding path of the client at a fraction of that.
    // The request was recorded as sent. (The library's request object is not
    // const; only its handlers see it so.)
    static void preferGzip(httplib::Request& req) {
        const auto offered = req.headers.find("Accept-Encoding");
        if (offered == req.headers.end()) return;
        std::string kept;
        for (const auto& token : str::components(offered->second, ",")) {
            const std::string name = str::lowercase(str::trim(token.substr(0, token.find(';'))));
            if (name == "br") continue;
            kept += (kept.empty() ? "" : ", ") + str::trim(token);
        }
        offered->second = kept;
    }

    void serve(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest recorded;
        recorded.method = req.method;
        recorded.path = req.path;
        const auto mark = req.target.find('?');
        if (mark != std::string::npos) recorded.query = req.target.substr(mark + 1);
        for (const auto& [key, value] : req.headers) recorded.headers.emplace_back(key, value);
        recorded.body = req.body;
        for (const auto& [name, file] : req.files) {
            recorded.parts.push_back({file.name, file.filename, file.content_type, file.content});
        }
        std::uint64_t arrival = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            arrival = nextArrival++;
            if (recording) requests.push_back(recorded);
        }
        preferGzip(const_cast<httplib::Request&>(req));
        const Handler handler = route(req.method, req.path);
        CannedReply reply = handler ? handler(recorded) : CannedReply{404, "text/plain", "not found"};
        if (reply.held) {
            std::unique_lock<std::mutex> lock(mutex);
            if (!stopping && arrival >= arrivalsReleasedBelow) {
                const std::uint64_t ticket = nextTicket++;
                heldInProcess().fetch_add(1);
                releasedOrStopped.wait(lock, [&] { return ticket < releasedBelow; });
            }
        }
        res.status = reply.status;
        for (const auto& [key, value] : reply.headers) res.set_header(key, value);
        if (reply.contentType.empty()) {
            res.body = reply.body;
        } else {
            res.set_content(reply.body, reply.contentType.c_str());
        }
    }
};

HttpTestServer::HttpTestServer(int port) : HttpTestServer(port, nullptr) {}

HttpTestServer::HttpTestServer(int port, const TestCertificates& certificates) : HttpTestServer(port, &certificates) {}

HttpTestServer::HttpTestServer(int port, const TestCertificates* certificates) : impl_(std::make_unique<Impl>()) {
    if (certificates) {
        impl_->server = std::make_unique<BoundedHttpServer>(certificates->certFile, certificates->keyFile);
        if (!impl_->server->is_valid()) throw std::runtime_error("HttpTestServer: the TLS certificate or key is unusable");
        impl_->tls = true;
        impl_->caFile = certificates->caFile;
    } else {
        impl_->server = std::make_unique<BoundedHttpServer>();
    }
    auto& server = *impl_->server;
    // One request per connection: the server never waits on an idle
    // keep-alive connection, so stopping it is immediate.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    auto serve = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->serve(req, res); };
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Patch(".*", serve);
    server.Delete(".*", serve);
    server.Options(".*", serve);
    // Without the library's default SO_REUSEPORT, so that a port another
    // server listens on is refused instead of silently shared with it.
    server.set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (port == 0) {
        port_ = server.bind_to_any_port(kLoopbackHost);
        if (port_ <= 0) throw std::runtime_error("HttpTestServer: no free loopback port");
    } else {
        if (!server.bind_to_port(kLoopbackHost, port)) {
            throw std::runtime_error("HttpTestServer: cannot listen on loopback port " + std::to_string(port));
        }
        port_ = port;
    }
    impl_->thread = std::thread([impl = impl_.get()] { impl->server->listen_after_bind(); });
    // stop() only reaches a server that is already listening: wait for that,
    // or a server destroyed at once would listen forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl_->server->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        impl_->releaseBelow(impl_->nextTicket);
    }
    impl_->releasedOrStopped.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpTestServer::baseURL() const {
    return std::string(impl_->tls ? "https://" : "http://") + kLoopbackHost + ":" + std::to_string(port_);
}

bool HttpTestServer::isTls() const { return impl_->tls; }

const std::string& HttpTestServer::caFile() const { return impl_->caFile; }

std::string HttpTestServer::url(const std::string& pathAndQuery) const { return baseURL() + pathAndQuery; }

void HttpTestServer::reply(const std::string& method, const std::string& path, CannedReply reply) {
    handle(method, path, [reply](const RecordedRequest&) { return reply; });
}

void HttpTestServer::handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(handler);
}

std::vector<RecordedRequest> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

std::size_t HttpTestServer::requestCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests.size();
}

std::optional<RecordedRequest> HttpTestServer::lastRequest() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->requests.empty()) return std::nullopt;
    return impl_->requests.back();
}

void HttpTestServer::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->requests.clear();
}

void HttpTestServer::setRecording(bool recording) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->recording = recording;
    if (!recording) impl_->requests.clear();
}

std::size_t HttpTestServer::heldCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->waiting();
}

std::size_t HttpTestServer::heldRepliesInProcess() { return heldInProcess().load(); }

void HttpTestServer::release(std::size_t count) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (count == static_cast<std::size_t>(-1)) impl_->arrivalsReleasedBelow = impl_->nextArrival;
        impl_->releaseBelow(count >= impl_->waiting() ? impl_->nextTicket : impl_->releasedBelow + count);
    }
    impl_->releasedOrStopped.notify_all();
}

void HttpTestServer::waitUntilServing() {
    if (impl_->tls) {
        httplib::SSLClient client(kLoopbackHost, port_);
        client.set_ca_cert_path(impl_->caFile.c_str());
        client.set_connection_timeout(5);
        client.Get("/__ready");
    } else {
        httplib::Client client(kLoopbackHost, port_);
        client.set_connection_timeout(5);
        client.Get("/__ready");
    }
    clearRequests();
}

}  // namespace testsupport
