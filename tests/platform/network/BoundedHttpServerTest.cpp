// The bounds of the loopback HTTP servers under every demo port: threads and
// descriptors a flood of connections can take, the deadline of a stalled
// request, a worker that cannot be started, and the body limit.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/TestEnvironment.h"
#include "support/servers/BoundedHttpServer.h"
#include "support/servers/HttpTestServer.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/ServerLimits.h"
// <arpa/nameser_compat.h>, which httplib pulls in, defines DELETE; the HTTP
// client of the files batched with this one has a DELETE method.
#undef DELETE

namespace {

using testsupport::ServerLimits;

std::size_t entriesIn(const char* folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

std::size_t threadCount() { return entriesIn("/proc/self/task"); }
std::size_t descriptorCount() { return entriesIn("/proc/self/fd"); }

// Servers made while it lives take these limits.
class ScopedServerLimits {
public:
    explicit ScopedServerLimits(const ServerLimits& limits) : saved_(ServerLimits::current()) {
        ServerLimits::setCurrent(limits);
    }
    ~ScopedServerLimits() { ServerLimits::setCurrent(saved_); }

private:
    ServerLimits saved_;
};

ServerLimits smallLimits() {
    ServerLimits limits;
    limits.maxWorkers = 4;
    limits.maxWaiting = 4;
    limits.workerIdle = std::chrono::milliseconds(100);
    limits.requestDeadline = std::chrono::milliseconds(300);
    limits.maxBodyBytes = 1024;
    return limits;
}

// What the server sent before it closed the connection; nullopt when it
// had not closed it within `ceiling` seconds.
std::optional<std::string> readUntilClosed(int fd, double ceiling = 10.0) {
    std::string received;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(ceiling);
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return received;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// A connection on its way (non-blocking), so that a burst does not wait for
// each in turn.
int startConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    return fd;
}

// Reads the connections [from, to) until the server closes each, into
// `replies`, calling `sample` between rounds; false when one was still open
// after 10 seconds.
template <class Sample>
bool readAllUntilClosed(const std::vector<int>& fds, std::size_t from, std::size_t to,
                        std::vector<std::string>& replies, Sample sample) {
    std::vector<bool> open(fds.size(), false);
    for (std::size_t i = from; i < to; ++i) open[i] = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t left = to - from;
    while (left > 0 && std::chrono::steady_clock::now() < end) {
        std::vector<pollfd> ready;
        std::vector<std::size_t> which;
        for (std::size_t i = from; i < to; ++i) {
            if (!open[i]) continue;
            ready.push_back({fds[i], POLLIN, 0});
            which.push_back(i);
        }
        ::poll(ready.data(), ready.size(), 50);
        for (std::size_t k = 0; k < ready.size(); ++k) {
            if (!ready[k].revents) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fds[which[k]], buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                replies[which[k]].append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                open[which[k]] = false;
                --left;
            }
        }
        sample();
    }
    return left == 0;
}

// Sends the request and returns the whole reply ("" when none came).
std::string exchange(int port, const std::string& request) {
    const int fd = testsupport::connectToLoopback(port);
    if (fd < 0) return "";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string reply = readUntilClosed(fd).value_or("");
    ::close(fd);
    return reply;
}

std::string post(std::size_t bodyLength) {
    return "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(bodyLength) + "\r\nConnection: close\r\n\r\n" + std::string(bodyLength, 'b');
}

const std::string kGet = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

}  // namespace

// While every worker is busy and the waiting room full, a burst of
// connections is refused at once: the server keeps at most its workers'
// threads and its workers' and waiting room's descriptors (the library's
// pool started a thread for each and kept it), answers what waited once the
// workers are free, and its threads end when idle.
TEST(BoundedHttpServerTest, ABurstOfConnectionsStaysBoundedAndTheThreadsEnd) {
    const ServerLimits limits = smallLimits();
    ScopedServerLimits scoped(limits);
    const std::size_t threadsBefore = threadCount();
    const std::size_t descriptorsBefore = descriptorCount();
    testsupport::HttpTestServer server;  // one more thread, one more descriptor
    server.reply("GET", "/held", {200, "text/plain", "late", true});
    server.reply("GET", "/ping", {200, "text/plain", "pong"});

    std::vector<int> clients;
    auto ask = [&](const std::string& path) {
        const int fd = testsupport::connectToLoopback(server.port());
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        clients.push_back(fd);
    };
    for (std::size_t i = 0; i < limits.maxWorkers; ++i) ask("/held");
    ASSERT_TRUE(testenv::waitFor([&] { return server.heldCount() == limits.maxWorkers; }));
    for (std::size_t i = 0; i < limits.maxWaiting; ++i) ask("/ping");

    // In waves of 40, which the listening socket's backlog takes whole.
    const std::size_t burst = 400;
    const std::size_t burstStart = clients.size();
    std::vector<std::string> replies(burstStart + burst);
    std::size_t mostThreads = 0;
    std::size_t mostDescriptors = 0;
    for (std::size_t wave = 0; wave < burst / 40; ++wave) {
        const std::size_t from = clients.size();
        for (std::size_t i = 0; i < 40; ++i) clients.push_back(startConnect(server.port()));
        const bool closed = readAllUntilClosed(clients, from, clients.size(), replies, [&] {
            mostThreads = std::max(mostThreads, threadCount());
            mostDescriptors = std::max(mostDescriptors, descriptorCount());
        });
        if (!closed) {
            ADD_FAILURE() << "a connection of wave " << wave << " was still open";
            break;
        }
    }
    const std::size_t burstEnd = clients.size();
    EXPECT_LE(mostThreads, threadsBefore + 1 + limits.maxWorkers);
    // The listening socket, the clients' ends, the connections at work or
    // waiting, and the one being refused at that moment.
    EXPECT_LE(mostDescriptors, descriptorsBefore + 1 + clients.size() + limits.maxWorkers + limits.maxWaiting + 1);
    std::size_t refused = 0;
    for (std::size_t i = burstStart; i < burstEnd; ++i) {
        if (replies[i] == testsupport::BoundedHttpServer::kBusyReply) ++refused;
    }
    EXPECT_EQ(refused, burst);

    server.release();
    EXPECT_TRUE(readAllUntilClosed(clients, 0, limits.maxWorkers + limits.maxWaiting, replies, [] {}));
    for (std::size_t i = 0; i < limits.maxWorkers + limits.maxWaiting; ++i) {
        EXPECT_NE(replies[i].find(i < limits.maxWorkers ? "late" : "pong"), std::string::npos) << i;
    }
    for (const int fd : clients) ::close(fd);
    EXPECT_TRUE(testenv::waitFor([&] { return threadCount() <= threadsBefore + 1; })) << "idle workers end";
}

// A request that trickles in, a byte at a time, is closed at its deadline;
// the library alone timed out each read and waited on it for hours.
TEST(BoundedHttpServerTest, ARequestThatTricklesInIsClosedAtItsDeadline) {
    ScopedServerLimits scoped(smallLimits());
    testsupport::HttpTestServer server;
    const int fd = testsupport::connectToLoopback(server.port());
    ASSERT_GE(fd, 0);
    const std::string start = "GET /ping HTTP/1.1\r\nX-Slow: ";
    ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
    const auto began = std::chrono::steady_clock::now();
    bool closed = false;
    int trickled = 0;
    for (; trickled < 200 && !closed; ++trickled) {
        ::send(fd, "x", 1, MSG_NOSIGNAL);
        closed = readUntilClosed(fd, 0.05).has_value();
    }
    ::close(fd);
    EXPECT_TRUE(closed);
    // Closed for its deadline, not for some byte: not before the deadline had passed.
    EXPECT_GT(trickled, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - began, smallLimits().requestDeadline);
    EXPECT_EQ(server.requestCount(), 0u);
}

// When no worker can be started the connection is refused and the accept
// loop goes on; the library's pool let the exception end the process.
TEST(BoundedHttpServerTest, AWorkerThatCannotStartRefusesTheConnectionOnly) {
    testsupport::BoundedHttpServer server(smallLimits());
    std::atomic<bool> failing{true};
    server.setThreadStart([&failing](std::function<void()> body) {
        if (failing) throw std::system_error(EAGAIN, std::generic_category(), "no thread");
        return std::thread(std::move(body));
    });
    server.set_keep_alive_max_count(1);
    server.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    const int port = server.bind_to_any_port(testsupport::kLoopbackHost);
    ASSERT_GT(port, 0);
    std::thread listening([&server] { server.listen_after_bind(); });
    ASSERT_TRUE(testenv::waitFor([&server] { return server.is_running(); }));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(exchange(port, kGet), testsupport::BoundedHttpServer::kBusyReply);
    }
    EXPECT_EQ(server.refusedCount(), 3u);
    failing = false;
    EXPECT_NE(exchange(port, kGet).find("pong"), std::string::npos);
    server.stop();
    listening.join();
}

// Every loopback server refuses a body over the limit with 413 and a text
// that says why, and records nothing of it.
TEST(BoundedHttpServerTest, ABodyOverTheLimitIsRefusedWith413) {
    ScopedServerLimits scoped(smallLimits());
    testsupport::HttpTestServer server;
    server.reply("POST", "/upload", {200, "text/plain", "stored"});
    struct Case {
        std::size_t length;
        const char* status;
        const char* text;
    };
    for (const Case& c : {Case{1024, " 200 ", "stored"}, Case{1025, " 413 ", "request body too large"},
                          Case{400000, " 413 ", "request body too large"}}) {
        const std::string reply = exchange(server.port(), post(c.length));
        EXPECT_NE(reply.find(c.status), std::string::npos) << c.length << ": " << reply.substr(0, 40);
        EXPECT_NE(reply.find(c.text), std::string::npos) << c.length;
    }
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest()->body.size(), 1024u);
}
