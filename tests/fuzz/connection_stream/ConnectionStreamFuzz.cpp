// The request framing of every demo HTTP port (ConnectionStream under a
// BoundedHttpServer), fed any bytes as one client's connection that then
// stops sending: whatever the head, the body's form and its framing, the
// server answers or closes, never crashes, never lets a handler see a body
// over the limit and never reads a request past the head and body limits.
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "support/servers/BoundedHttpServer.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/ServerLimits.h"

namespace {

testsupport::ServerLimits connectionStreamFuzzLimits() {
    testsupport::ServerLimits limits;
    limits.maxWorkers = 2;
    limits.maxWaiting = 2;
    limits.maxBodyBytes = 1024;
    limits.maxHeadBytes = 1024;
    limits.maxHeaderLines = 16;
    limits.headDeadline = std::chrono::seconds(2);
    limits.requestDeadline = std::chrono::seconds(2);
    return limits;
}

class ConnectionStreamFuzzServer {
public:
    ConnectionStreamFuzzServer() : server_(connectionStreamFuzzLimits()) {
        const auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::size_t most = largestBody_.load();
            while (request.body.size() > most && !largestBody_.compare_exchange_weak(most, request.body.size())) {
            }
            response.set_content("ok", "text/plain");
        };
        server_.Get("/ping", record);
        server_.Post("/upload", record);
        server_.Put("/upload", record);
        port_ = server_.bind_to_any_port(testsupport::kLoopbackHost);
        listening_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConnectionStreamFuzzServer() {
        server_.stop();
        listening_.join();
    }

    int port() const { return port_; }
    std::size_t largestBody() const { return largestBody_.load(); }
    std::size_t mostRequestBytes() const { return server_.mostRequestBytes(); }
    const testsupport::ServerLimits& limits() const { return server_.limits(); }

private:
    testsupport::BoundedHttpServer server_;
    std::thread listening_;
    int port_ = -1;
    std::atomic<std::size_t> largestBody_{0};
};

// Sends the bytes, ends the sending side and reads until the server closes
// (or a few seconds pass, which the server's deadlines keep from happening).
void connectionStreamFuzzExchange(int port, const uint8_t* data, size_t size) {
    const int fd = testsupport::connectToLoopback(port);
    if (fd < 0) return;
    const timeval ceiling{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &ceiling, sizeof ceiling);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &ceiling, sizeof ceiling);
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    char buffer[4096];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ConnectionStreamFuzzServer server;
    connectionStreamFuzzExchange(server.port(), data, size);
    const auto& limits = server.limits();
    if (server.largestBody() > limits.maxBodyBytes) std::abort();
    if (server.mostRequestBytes() > limits.maxHeadBytes + limits.maxBodyBytes) std::abort();
    return 0;
}
