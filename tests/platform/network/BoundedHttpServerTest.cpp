// The bounds of the loopback HTTP servers under every demo port: threads and
// descriptors a flood of connections can take, the deadline of a stalled
// request, a worker that cannot be started, the limits of a request's head
// and of its body in every form, and room for a real request among slow
// connections.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/TestEnvironment.h"
#include "support/servers/BodyBudget.h"
#include "support/servers/BoundedHttpServer.h"
#include "support/servers/ConnectionStream.h"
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
    limits.maxLingering = 4;
    // A refused client that never closes its side is closed this soon.
    limits.refusalLinger = std::chrono::milliseconds(200);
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
    // waiting, the refused ones lingering and the one being refused at that moment.
    EXPECT_LE(mostDescriptors, descriptorsBefore + 1 + clients.size() + limits.maxWorkers + limits.maxWaiting +
                                   limits.maxLingering + 1);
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
    // With no connection coming, the accepting thread closes those that
    // lingered once their clients have gone.
    EXPECT_TRUE(testenv::waitFor([&] { return descriptorCount() <= descriptorsBefore + 1; }));
}

// A request that trickles in, a byte at a time, is closed at its deadline;
// the library alone timed out each read and waited on it for hours.
TEST(BoundedHttpServerTest, ARequestThatTricklesInIsClosedAtItsDeadline) {
    ScopedServerLimits scoped(smallLimits());
    testsupport::HttpTestServer server;
    // Before the connection, so that the server's deadline cannot have begun earlier.
    const auto began = std::chrono::steady_clock::now();
    const int fd = testsupport::connectToLoopback(server.port());
    ASSERT_GE(fd, 0);
    const std::string start = "GET /ping HTTP/1.1\r\nX-Slow: ";
    ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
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

// The body bytes held at once are bounded across every server of the
// process, not only per port: with both servers holding a body, the body
// that would pass the budget is refused like a full port (503, its client
// reading the text), the held ones are served, and once they end the whole
// budget is there again, each round filling it exactly.
TEST(BoundedHttpServerTest, BodiesOfEveryServerOfTheProcessShareOneBudget) {
    ServerLimits limits = smallLimits();
    const std::size_t body = 1000;
    limits.maxBodyBytesInFlight = 2 * body;
    ScopedServerLimits scoped(limits);
    testsupport::HttpTestServer first;
    testsupport::HttpTestServer second;
    for (testsupport::HttpTestServer* server : {&first, &second}) {
        server->reply("POST", "/upload", {200, "text/plain", "stored", true});
    }
    // What servers of earlier tests held is given back as their connections end.
    ASSERT_TRUE(testenv::waitFor([] { return testsupport::BodyBudget::inFlight() == 0; }));
    struct Round {
        const char* name;
        testsupport::HttpTestServer* pastBudget;
    };
    for (const Round& round : {Round{"past it on the first", &first}, Round{"past it on the second", &second}}) {
        SCOPED_TRACE(round.name);
        std::vector<int> held;
        for (testsupport::HttpTestServer* server : {&first, &second}) {
            const std::size_t heldBefore = server->heldCount();
            held.push_back(testsupport::connectToLoopback(server->port()));
            const std::string request = post(body);
            ::send(held.back(), request.data(), request.size(), MSG_NOSIGNAL);
            ASSERT_TRUE(testenv::waitFor([&] { return server->heldCount() == heldBefore + 1; }));
        }
        EXPECT_EQ(testsupport::BodyBudget::inFlight(), 2 * body);
        EXPECT_EQ(exchange(round.pastBudget->port(), post(body)), testsupport::BoundedHttpServer::kBusyReply);
        first.release();
        second.release();
        for (const int fd : held) {
            const std::string reply = readUntilClosed(fd).value_or("(open)");
            EXPECT_NE(reply.find(" 200 "), std::string::npos) << reply.substr(0, 40);
            EXPECT_NE(reply.find("stored"), std::string::npos);
            ::close(fd);
        }
        EXPECT_TRUE(testenv::waitFor([] { return testsupport::BodyBudget::inFlight() == 0; }));
    }
    // Two bodies served a round, none of the refused ones.
    EXPECT_EQ(first.requestCount() + second.requestCount(), 4u);
}

namespace {

// What a client read of a refused or answered request.
struct Answer {
    std::string reply;
    bool reset = false;  // a send or read met a reset
};

// Sends `request` while reading, as a client that streams a large body
// does, and stops sending once the server answers or closes; with
// `endSending` shuts its sending side after the last byte (a body without a
// length ends there). Reads until the server closes.
Answer sendWhileReading(int port, const std::string& request, bool endSending) {
    Answer answer;
    const int fd = testsupport::connectToLoopback(port);
    if (fd < 0) return answer;
    std::size_t sent = 0;
    bool sending = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (sending && sent == request.size()) {
            if (endSending) ::shutdown(fd, SHUT_WR);
            sending = false;
        }
        pollfd ready{fd, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                answer.reply.append(buffer, static_cast<std::size_t>(n));
                sending = false;
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                answer.reset = n < 0;
                break;
            }
        }
        if (sending && (ready.revents & POLLOUT)) {
            const std::size_t piece = std::min<std::size_t>(request.size() - sent, 64u << 10);
            const ssize_t n = ::send(fd, request.data() + sent, piece, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                sending = false;
            }
        }
    }
    ::close(fd);
    return answer;
}

std::string packed(httplib::detail::compressor&& compressor, std::size_t zeros) {
    const std::string plain(zeros, '\0');
    std::string out;
    compressor.compress(plain.data(), plain.size(), true, [&out](const char* data, std::size_t size) {
        out.append(data, size);
        return true;
    });
    return out;
}

std::string chunked(std::size_t total, std::size_t chunk) {
    std::string body;
    char sizeLine[32];
    for (std::size_t done = 0; done < total; done += chunk) {
        const std::size_t size = std::min(chunk, total - done);
        std::snprintf(sizeLine, sizeof sizeLine, "%zx\r\n", size);
        body += sizeLine;
        body.append(size, 'c');
        body += "\r\n";
    }
    return body + "0\r\n\r\n";
}

// A server whose handlers count what they were given ("/upload"), or
// answer "pong" ("/ping"); an idle connection may wait a minute.
class CountingServer {
public:
    explicit CountingServer(const ServerLimits& limits) : server_(limits) {
        server_.set_keep_alive_timeout(60);
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pong", "text/plain");
        });
        server_.Post("/upload", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++handled_;
                largestBody_ = std::max(largestBody_, request.body.size());
            }
            response.set_content("stored " + std::to_string(request.body.size()), "text/plain");
        });
        port_ = server_.bind_to_any_port(testsupport::kLoopbackHost);
        listening_ = std::thread([this] { server_.listen_after_bind(); });
        testenv::waitFor([this] { return server_.is_running(); });
    }
    ~CountingServer() {
        server_.stop();
        listening_.join();
    }

    int port() const { return port_; }
    std::size_t handled() {
        std::lock_guard<std::mutex> lock(mutex_);
        return handled_;
    }
    std::size_t largestBody() {
        std::lock_guard<std::mutex> lock(mutex_);
        return largestBody_;
    }
    std::size_t mostRequestBytes() const { return server_.mostRequestBytes(); }
    std::size_t evictedCount() const { return server_.evictedCount(); }
    // Connections given up for room or refused at once.
    std::size_t givenUpCount() const { return server_.evictedCount() + server_.refusedCount(); }

private:
    testsupport::BoundedHttpServer server_;
    std::thread listening_;
    int port_ = -1;
    std::mutex mutex_;
    std::size_t handled_ = 0;
    std::size_t largestBody_ = 0;
};

ServerLimits bodyLimits() {
    ServerLimits limits;
    limits.maxWorkers = 4;
    limits.maxWaiting = 4;
    limits.maxBodyBytes = 4096;
    limits.maxHeadBytes = 4096;
    limits.maxHeaderLines = 32;
    return limits;
}

}  // namespace

// Every form of body is held to the limit as it is read, and every head to
// its own: the library checked a stated length only, and read chunked bodies
// and bodies without a length whole, unpacked gzip and brotli bodies whole
// and took header lines without end. Each over-limit form is refused with its
// short text and the connection closed; the server read no more than the
// limits (counted at the stream) and no handler saw more than the body limit.
TEST(BoundedHttpServerTest, EveryBodyFormAndHeadIsHeldToItsLimit) {
    const ServerLimits limits = bodyLimits();
    CountingServer server(limits);
    const std::string post =
        "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    const std::string gzipBomb = packed(httplib::detail::gzip_compressor(), 3u << 20);
    const std::string brotliBomb = packed(httplib::detail::brotli_compressor(), 8u << 20);
    ASSERT_LT(gzipBomb.size(), limits.maxBodyBytes);
    ASSERT_LT(brotliBomb.size(), limits.maxBodyBytes);
    std::string manyHeaders;
    for (int i = 0; i < 10000; ++i) manyHeaders += "X-Many: " + std::to_string(i) + "\r\n";
    struct Case {
        const char* name;
        std::string request;
        bool endSending;
        const char* status;
        const char* text;  // the whole reply of a refusal
    };
    const Case cases[] = {
        {"chunked within the limit", post + "Transfer-Encoding: chunked\r\n\r\n" + chunked(4000, 1000), false,
         "HTTP/1.1 200", "stored 4000"},
        {"chunked", post + "Transfer-Encoding: chunked\r\n\r\n" + chunked(8u << 20, 1u << 16), false,
         "HTTP/1.1 413", testsupport::ConnectionStream::kBodyTooLargeReply},
        {"no length", post + "\r\n" + std::string(8u << 20, 'n'), true, "HTTP/1.1 413", testsupport::ConnectionStream::kBodyTooLargeReply},
        {"a stated length", post + "Content-Length: 8388608\r\n\r\n" + std::string(8u << 20, 'l'), false,
         "HTTP/1.1 413", testsupport::ConnectionStream::kBodyTooLargeReply},
        {"gzip", post + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(gzipBomb.size()) + "\r\n\r\n" +
                     gzipBomb,
         false, "HTTP/1.1 415", testsupport::ConnectionStream::kEncodingRefusedReply},
        {"brotli", post + "Content-Encoding: br\r\nContent-Length: " + std::to_string(brotliBomb.size()) +
                       "\r\n\r\n" + brotliBomb,
         false, "HTTP/1.1 415", testsupport::ConnectionStream::kEncodingRefusedReply},
        {"many headers", post + manyHeaders + "Content-Length: 0\r\n\r\n", false, "HTTP/1.1 431",
         testsupport::ConnectionStream::kHeadTooLargeReply},
        {"a long header", post + "X-Long: " + std::string(8u << 20, 'h') + "\r\nContent-Length: 0\r\n\r\n", false,
         "HTTP/1.1 431", testsupport::ConnectionStream::kHeadTooLargeReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t handledBefore = server.handled();
        const Answer answer = sendWhileReading(server.port(), c.request, c.endSending);
        EXPECT_EQ(answer.reply.rfind(c.status, 0), 0u) << answer.reply.substr(0, 60);
        if (std::string(c.status) == "HTTP/1.1 200") {
            EXPECT_NE(answer.reply.find(c.text), std::string::npos) << answer.reply.substr(0, 200);
        } else {
            EXPECT_EQ(answer.reply, c.text);
        }
        EXPECT_FALSE(answer.reset);
        EXPECT_LE(server.largestBody(), limits.maxBodyBytes);
        EXPECT_LE(server.mostRequestBytes(), limits.maxHeadBytes + limits.maxBodyBytes);
        if (std::string(c.status) != "HTTP/1.1 200") {
            EXPECT_EQ(server.handled(), handledBefore);
        }
    }
}

namespace {

// Raises the process's descriptor limit to `wanted` where the hard limit
// allows; returns what it is now.
std::size_t descriptorLimitAtLeast(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min<rlim_t>(wanted, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

// Reads the connections until at most `open` of them stay open, recording
// what each read and whether it was reset; false when more stayed open.
bool readUntilAtMostOpen(const std::vector<int>& fds, std::size_t open, std::vector<Answer>& answers) {
    std::vector<bool> closed(fds.size(), false);
    std::size_t left = fds.size();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (left > open && std::chrono::steady_clock::now() < end) {
        std::vector<pollfd> ready;
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (closed[i]) continue;
            ready.push_back({fds[i], POLLIN, 0});
            which.push_back(i);
        }
        if (::poll(ready.data(), ready.size(), 50) <= 0) continue;
        for (std::size_t k = 0; k < ready.size(); ++k) {
            if (!ready[k].revents) continue;
            char buffer[4096];
            const std::size_t i = which[k];
            const ssize_t n = ::recv(fds[i], buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                answers[i].reply.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                answers[i].reset = n < 0;
                closed[i] = true;
                --left;
            }
        }
    }
    return left <= open;
}

}  // namespace

// A thousand slow connections held on one port (half silent, half stopped in
// the middle of their head) do not keep a real request out: when the port is
// full, the connection that has waited longest for a whole head is given up
// for the new one, and the real request, coming after them all, is answered
// at once (it was refused with 503). Every connection given up reads the 503
// text, none a reset. No deadline passes here: the limits give every slow
// connection a minute.
TEST(BoundedHttpServerTest, ARealRequestGetsInPastAThousandSlowConnections) {
    ServerLimits limits = smallLimits();
    limits.headDeadline = std::chrono::seconds(60);
    limits.requestDeadline = std::chrono::seconds(60);
    limits.refusalLinger = std::chrono::seconds(5);
    limits.maxLingering = 64;
    CountingServer server(limits);

    // Each slow connection takes a descriptor here and, while the server
    // holds it, one there.
    const std::size_t descriptors = descriptorLimitAtLeast(4096);
    const std::size_t slow = std::min<std::size_t>(1000, descriptors > 600 ? (descriptors - 500) / 2 : 0);
    ASSERT_GE(slow, 100u) << "descriptor limit " << descriptors;
    if (slow < 1000) std::cout << "descriptor limit " << descriptors << ": " << slow << " slow connections\n";
    std::vector<int> fds;
    const std::string partialHead = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    // In waves the listening backlog takes whole, each given up or held
    // before the next: a dropped connection attempt is retried a second later.
    const std::size_t held = limits.maxWorkers + limits.maxWaiting;
    for (std::size_t i = 0; i < slow; ++i) {
        const int fd = testsupport::connectToLoopback(server.port());
        ASSERT_GE(fd, 0) << i;
        if (i % 2) ::send(fd, partialHead.data(), partialHead.size(), MSG_NOSIGNAL);
        fds.push_back(fd);
        if (fds.size() % 64 == 0 || fds.size() == slow) {
            ASSERT_TRUE(testenv::waitFor([&] { return server.givenUpCount() + held >= fds.size(); })) << i;
        }
    }

    // The server keeps what its workers and waiting room hold and has given
    // up the rest; the client still holds every one.
    std::vector<Answer> answers(fds.size());
    EXPECT_TRUE(readUntilAtMostOpen(fds, held, answers));
    const std::string reply = exchange(server.port(), kGet);
    EXPECT_NE(reply.find("pong"), std::string::npos) << reply.substr(0, 60);
    std::size_t busy = 0;
    std::size_t resets = 0;
    std::size_t other = 0;
    for (const Answer& answer : answers) {
        if (answer.reset) ++resets;
        if (answer.reply == testsupport::BoundedHttpServer::kBusyReply) {
            ++busy;
        } else if (!answer.reply.empty()) {
            ++other;
        }
    }
    EXPECT_GE(busy, slow - held);
    EXPECT_GE(server.evictedCount(), 1u);
    EXPECT_EQ(resets, 0u);
    EXPECT_EQ(other, 0u);
    for (const int fd : fds) ::close(fd);
}

// A connection refused because every worker is busy with real work (none
// waits for a head) reads the 503 text: the server sends it, stops sending
// and reads the request to its end before it closes, so that the client's
// next write and its read meet no reset.
TEST(BoundedHttpServerTest, ARefusedConnectionReadsTheBusyTextNotAReset) {
    const ServerLimits limits = smallLimits();
    ScopedServerLimits scoped(limits);
    testsupport::HttpTestServer server;
    server.reply("GET", "/held", {200, "text/plain", "late", true});
    server.reply("GET", "/ping", {200, "text/plain", "pong"});
    std::vector<int> busy;
    for (std::size_t i = 0; i < limits.maxWorkers; ++i) {
        busy.push_back(testsupport::connectToLoopback(server.port()));
        const std::string request = "GET /held HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        ::send(busy.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    ASSERT_TRUE(testenv::waitFor([&] { return server.heldCount() == limits.maxWorkers; }));
    for (std::size_t i = 0; i < limits.maxWaiting; ++i) {
        busy.push_back(testsupport::connectToLoopback(server.port()));
        ::send(busy.back(), kGet.data(), kGet.size(), MSG_NOSIGNAL);
    }

    // The head, then the body once the reply is there: a client whose
    // second write met a reset took the request as failed.
    const std::string head = "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 16\r\n\r\n";
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        const int fd = testsupport::connectToLoopback(server.port());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
        pollfd ready{fd, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1);
        EXPECT_EQ(::send(fd, "0123456789abcdef", 16, MSG_NOSIGNAL), 16) << std::strerror(errno);
        const std::optional<std::string> reply = readUntilClosed(fd);
        EXPECT_EQ(reply.value_or("(open)"), testsupport::BoundedHttpServer::kBusyReply);
        ::close(fd);
    }
    server.release();
    for (const int fd : busy) {
        readUntilClosed(fd);
        ::close(fd);
    }
}

// Bodies that trickle in (a stated length, chunks, or read to the end) held
// on every worker and in the waiting room do not keep a real request out
// either: when the port is full, the connection whose request began longest
// ago and that waits for bytes of its body is given up too (it read the 503
// text, the real request was refused with it). Each slow client asks to go
// on (100 Continue), so that its body has begun before the real request
// comes; no deadline passes here.
TEST(BoundedHttpServerTest, ARealRequestGetsInPastBodiesThatTrickle) {
    ServerLimits limits = smallLimits();
    limits.headDeadline = std::chrono::seconds(60);
    limits.requestDeadline = std::chrono::seconds(60);
    limits.refusalLinger = std::chrono::seconds(5);
    const std::string post = "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n";
    struct Case {
        const char* name;
        std::string head;
        std::string someBody;
    };
    const Case cases[] = {
        {"a stated length", post + "Content-Length: 1000\r\n\r\n", "0123"},
        {"chunks", post + "Transfer-Encoding: chunked\r\n\r\n", "3e8\r\n0123"},
        {"no length", post + "\r\n", "0123"},
    };
    const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingServer server(limits);
        std::vector<int> slow;
        // Every worker reading a body, then every waiting place taken.
        for (std::size_t i = 0; i < limits.maxWorkers + limits.maxWaiting; ++i) {
            const int fd = testsupport::connectToLoopback(server.port());
            ASSERT_GE(fd, 0);
            ::send(fd, c.head.data(), c.head.size(), MSG_NOSIGNAL);
            slow.push_back(fd);
            if (i >= limits.maxWorkers) continue;
            std::string read;
            while (read.size() < goOn.size()) {
                pollfd ready{fd, POLLIN, 0};
                ASSERT_EQ(::poll(&ready, 1, 10000), 1) << i;
                char buffer[64];
                const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, goOn.size() - read.size()), 0);
                ASSERT_GT(n, 0) << i;
                read.append(buffer, static_cast<std::size_t>(n));
            }
            ASSERT_EQ(read, goOn) << i;
            ::send(fd, c.someBody.data(), c.someBody.size(), MSG_NOSIGNAL);
        }

        const std::string reply = exchange(server.port(), kGet);
        EXPECT_NE(reply.find("pong"), std::string::npos) << reply.substr(0, 60);
        EXPECT_EQ(server.evictedCount(), 1u);
        // The first slow client is the one given up, and reads why.
        EXPECT_EQ(readUntilClosed(slow.front()).value_or("(open)"), testsupport::BoundedHttpServer::kBusyReply);
        EXPECT_EQ(server.handled(), 0u);
        for (const int fd : slow) ::close(fd);
    }
}

// A connection is given up for room only while its thread waits for bytes of
// its request (before its head, in it, or in its body): one whose bytes came
// and are being read, or whose request is whole, goes on, so that a real
// request that has just sent its head is not the one given up among slow
// connections that keep coming (about one real request in five was, with a
// thousand of them re-opened as they were closed). Given up while it waits,
// it reads the 503 text.
TEST(BoundedHttpServerTest, AConnectionIsGivenUpOnlyWhileItWaitsForBytesOfItsRequest) {
    ServerLimits limits = smallLimits();
    limits.headDeadline = std::chrono::seconds(60);
    limits.requestDeadline = std::chrono::seconds(60);
    const auto never = [] { return false; };
    const std::string head = "POST /upload HTTP/1.1\r\nContent-Length: 8\r\n\r\n";
    struct Case {
        const char* name;
        std::string sentFirst;   // before the connection's thread reads
        std::size_t readFirst;   // bytes its thread reads of them before it waits
    };
    const Case cases[] = {
        {"silent", "", 0},
        {"stopped in its head", "POST /upload HTTP/1.1\r\n", 23},
        {"stopped in its body", head + "0123", head.size() + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        const int client = ends[0];
        testsupport::ConnectionStream stream(ends[1], limits);
        ::send(client, c.sentFirst.data(), c.sentFirst.size(), MSG_NOSIGNAL);
        // Not waiting yet: not given up.
        EXPECT_EQ(stream.stalledSince(), testsupport::ConnectionStream::Clock::time_point{});
        EXPECT_FALSE(stream.evict());

        std::atomic<bool> waited{false};
        std::thread reading([&] {
            if (c.readFirst == 0) {
                waited = !stream.awaitRequest(std::chrono::seconds(60), never);
                return;
            }
            httplib::Request request;
            ASSERT_TRUE(stream.awaitRequest(std::chrono::seconds(60), never));
            char buffer[256];
            for (std::size_t done = 0; done < c.readFirst;) {
                // The head, then the body, as the library reads them.
                const std::size_t upTo = done < head.size() ? std::min(c.readFirst, head.size()) : c.readFirst;
                const ssize_t n = stream.read(buffer, upTo - done);
                ASSERT_GT(n, 0);
                done += static_cast<std::size_t>(n);
                if (done == head.size()) stream.beginBody(request);
            }
            char more = 0;
            waited = stream.read(&more, 1) < 0;
        });
        ASSERT_TRUE(testenv::waitFor(
            [&] { return stream.stalledSince() != testsupport::ConnectionStream::Clock::time_point{}; }));
        EXPECT_TRUE(stream.evict());
        reading.join();
        EXPECT_TRUE(waited);
        EXPECT_TRUE(stream.refused());
        const std::string busy = testsupport::BoundedHttpServer::kBusyReply;
        std::string reply;
        char buffer[256];
        pollfd ready{client, POLLIN, 0};
        while (reply.size() < busy.size() && ::poll(&ready, 1, 10000) == 1) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            reply.append(buffer, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(reply, busy);
        ::close(client);
    }
}
