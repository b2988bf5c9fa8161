// The loopback login server's fronts tried by clients that flood them: a
// burst of idle connections that uses up the process's descriptors, more
// connections than a front keeps, clients that never read the answers, and
// large posts to a path it does not serve. Afterwards the owner's sign-in still gets its tickets, and the
// fronts keep no more than their bounds.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LoginFakeHttpFront.h"
#include "LoginFakeRawClient.h"
#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "LoginFakeTlv.h"
#include "MemSig.h"
#include "crypto/XloginCodec.h"
#include "protocol/XloginProtocol.h"

namespace {
constexpr std::uint32_t kFrontsUin = 20250001;
constexpr const char* kFrontsPassword = "demo-pass-7319";
// Socket buffers of a client that does not read: its answers pile up at
// the front, not in its own buffer.
constexpr int kFrontsSmallBuffer = 4096;

// A blocking connection to 127.0.0.1:port, with socket buffers of
// `bufferBytes` when given; -1 when it cannot be made.
int frontsConnect(int port, int bufferBytes = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (bufferBytes > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool frontsSendAll(int fd, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads `count` bytes, or what comes until the peer closes (count 0);
// gives up after `seconds` without a byte.
std::string frontsRead(int fd, std::size_t count, int seconds) {
    std::string out;
    char buffer[4096];
    while (count == 0 || out.size() < count) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, seconds * 1000) <= 0) break;
        const std::size_t want = count == 0 ? sizeof buffer : std::min(sizeof buffer, count - out.size());
        const ssize_t n = ::recv(fd, buffer, want, 0);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

// Whether the peer closed the connection (within `seconds`).
bool frontsClosedByPeer(int fd, int seconds) {
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, seconds * 1000) == 1 && ::recv(fd, &byte, 1, 0) == 0;
}

// Whether the peer closed the connection (within `seconds`) without reading
// from it: reading the answers would let a front stuck on them go on.
bool frontsHungUp(int fd, int seconds) {
    pollfd ready{fd, POLLRDHUP, 0};
    return ::poll(&ready, 1, seconds * 1000) == 1 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// A front's limits with the default socket buffers.
LoginFakeTcpFront::Limits frontsLimits(std::size_t connections, std::chrono::seconds idle) {
    LoginFakeTcpFront::Limits limits;
    limits.maxConnections = connections;
    limits.idleTimeout = idle;
    return limits;
}

std::size_t frontsOpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

class LoginFakeFrontsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.usable()); }

    // The owner's password sign-in request.
    std::string signInRequest() {
        MemSig a1;
        Bytes passwordMd5(16);
        md5Digest(passwordMd5.data(), reinterpret_cast<const std::uint8_t*>(kFrontsPassword),
                  std::string(kFrontsPassword).size());
        EXPECT_TRUE(engine.genTGTGTbyPasswd(passwordMd5, kFrontsUin, 1, a1, 1, kFrontsUin, std::nullopt));
        const Bytes request = client.request(9, kFrontsUin, {LoginFakeTlv::item(0x106, a1.sig)});
        return std::string(request.begin(), request.end());
    }

    // The owner's password sign-in over a new TCP connection: the reply
    // code, -1 when no reply came.
    int signInOverTcp(int port) {
        const int fd = frontsConnect(port);
        if (fd < 0) return -1;
        int code = -1;
        if (frontsSendAll(fd, signInRequest())) {
            const std::string head = frontsRead(fd, 3, 10);
            if (head.size() == 3) {
                const std::size_t total = (std::size_t(std::uint8_t(head[1])) << 8) | std::uint8_t(head[2]);
                const std::string rest = frontsRead(fd, total - 3, 10);
                Bytes reply(head.begin(), head.end());
                reply.insert(reply.end(), rest.begin(), rest.end());
                code = client.read(reply).code;
            }
        }
        ::close(fd);
        return code;
    }

    // Sends the request back to back on a connection (made with small
    // buffers) and reads none of the answers, until the front stops taking
    // them (its answers no longer go out); false when that did not happen.
    // Any thread may call it.
    static bool pipelineWithoutReading(int fd, const std::string& request) {
        std::size_t sent = 0;
        while (sent < (std::size_t(16) << 20)) {
            const ssize_t n = ::send(fd, request.data() + sent % request.size(), request.size() - sent % request.size(),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN) break;
            // Full for a second: the front has stopped reading too (not
            // just slow), its answers stuck on their way.
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, 1000) == 0) return true;
        }
        return false;
    }

    LoginFakeServer server{kFrontsUin, kFrontsPassword};
    XloginProtocol engine{8001, 1, 1, nullptr};
    LoginFakeRawClient client{server.publicKeyHex()};
};

TEST_F(LoginFakeFrontsTest, TheTcpFrontAcceptsAgainAfterItRanOutOfDescriptors) {
    LoginFakeTcpFront front{server};
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    // A few descriptors left to the front, then a burst from another process.
    rlimit lowered = saved;
    lowered.rlim_cur = frontsOpenDescriptors() + 8;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        int made = 0;
        for (int i = 0; i < 64; ++i) made += frontsConnect(front.port()) >= 0 ? 1 : 0;
        char byte = static_cast<char>(made);
        [[maybe_unused]] auto written = ::write(fromChild[1], &byte, 1);
        [[maybe_unused]] auto read = ::read(toChild[0], &byte, 1);
        ::_exit(0);
    }
    char made = 0;
    ASSERT_EQ(::read(fromChild[0], &made, 1), 1);
    EXPECT_EQ(made, 64);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (front.acceptFailureCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool failed = front.acceptFailureCount() > 0;
    // The burst ends; the owner signs in.
    ASSERT_EQ(::write(toChild[1], &made, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
    EXPECT_TRUE(failed);
    EXPECT_EQ(signInOverTcp(front.port()), 0);
}

TEST_F(LoginFakeFrontsTest, TheTcpFrontKeepsNoMoreConnectionsThanItsBound) {
    LoginFakeTcpFront front{server, 0, frontsLimits(4, std::chrono::seconds(120))};
    std::vector<int> idle;
    for (int i = 0; i < 12; ++i) idle.push_back(frontsConnect(front.port()));
    // Each sign-in is answered, while the idle ones are closed oldest first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signInOverTcp(front.port()), 0) << i;
    EXPECT_LE(front.openConnectionCount(), 4u);
    EXPECT_TRUE(frontsClosedByPeer(idle.front(), 10));
    for (int fd : idle) ::close(fd);
}

// Connections that announce a request (a head naming the largest body) and
// then send nothing more wait on their client as much as silent ones do: a
// new connection closes the oldest of them, so they cannot take every place.
TEST_F(LoginFakeFrontsTest, ConnectionsStalledInARequestDoNotLockTheTcpFrontOut) {
    LoginFakeTcpFront front{server, 0, frontsLimits(4, std::chrono::seconds(120))};
    const std::string head("\x02\xff\xff", 3);
    std::vector<int> stalled;
    for (int i = 0; i < 8; ++i) {
        stalled.push_back(frontsConnect(front.port()));
        EXPECT_TRUE(frontsSendAll(stalled.back(), head)) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signInOverTcp(front.port()), 0) << i;
    EXPECT_LE(front.openConnectionCount(), 4u);
    EXPECT_TRUE(frontsClosedByPeer(stalled.front(), 10));
    for (int fd : stalled) ::close(fd);
}

// Clients that send requests and never read the answers hold the front up
// as much as silent ones: a new connection closes the oldest of them.
TEST_F(LoginFakeFrontsTest, ClientsThatNeverReadDoNotLockTheTcpFrontOut) {
    LoginFakeTcpFront front{server, 0, frontsLimits(2, std::chrono::seconds(120))};
    const std::string request = signInRequest();
    // One after the other: a front busy with another client is not stuck.
    std::vector<int> unread;
    for (int i = 0; i < 2; ++i) {
        unread.push_back(frontsConnect(front.port(), kFrontsSmallBuffer));
        ASSERT_GE(unread.back(), 0);
        ASSERT_TRUE(pipelineWithoutReading(unread.back(), request)) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signInOverTcp(front.port()), 0) << i;
    EXPECT_LE(front.openConnectionCount(), 2u);
    EXPECT_TRUE(frontsHungUp(unread.front(), 10));
    for (int fd : unread) ::close(fd);
}

// A connection that keeps its client waiting is closed after the idle time,
// whether it sent nothing, a head, or a head and part of the body, or does
// not read the answers to what it sent.
TEST_F(LoginFakeFrontsTest, TheTcpFrontClosesAConnectionIdleAtAnyPointOfARequest) {
    LoginFakeTcpFront front{server, 0, frontsLimits(16, std::chrono::seconds(1))};
    const int unread = frontsConnect(front.port(), kFrontsSmallBuffer);
    ASSERT_GE(unread, 0);
    // Its idle second and the client's second without progress run side by
    // side: the front may close it before the client has seen it stuck. Either
    // way it must end closed (checked last).
    pipelineWithoutReading(unread, signInRequest());
    const std::vector<std::pair<const char*, std::string>> cases{
        {"nothing", ""},
        {"a head", std::string("\x02\x00\x40", 3)},
        {"part of the body", std::string("\x02\x00\x40", 3) + std::string(20, 'x')},
    };
    std::vector<int> fds;
    for (const auto& [what, sent] : cases) {
        fds.push_back(frontsConnect(front.port()));
        EXPECT_TRUE(frontsSendAll(fds.back(), sent)) << what;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(frontsClosedByPeer(fds[i], 10)) << cases[i].first;
    EXPECT_TRUE(frontsHungUp(unread, 10)) << "answers it does not read";
    for (int fd : fds) ::close(fd);
    ::close(unread);
    EXPECT_EQ(signInOverTcp(front.port()), 0);
}

TEST_F(LoginFakeFrontsTest, TheHttpFrontKeepsNoRecordOfLargePosts) {
    LoginFakeHttpFront front{server};
    const std::string body(4 << 20, 'x');
    for (int i = 0; i < 4; ++i) {
        const int fd = frontsConnect(front.port());
        ASSERT_GE(fd, 0);
        const std::string request = "POST /unserved HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                    "Content-Type: application/octet-stream\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n";
        EXPECT_TRUE(frontsSendAll(fd, request + body));
        EXPECT_EQ(frontsRead(fd, 0, 10).substr(0, 12), "HTTP/1.1 404");
        ::close(fd);
    }
    EXPECT_EQ(front.recordedCount(), 0u);
    EXPECT_EQ(front.requestCount(), 0u);
}

}  // namespace
