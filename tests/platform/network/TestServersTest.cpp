// The loopback servers that every server-facing test relies on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "NetworkTestSupport.h"
#include "foundation/StringUtil.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/MosquittoBroker.h"
#include "support/servers/OnDemandTaskQueue.h"
#include "support/servers/ServerLimits.h"
#include "support/servers/TcpTestServer.h"
// <arpa/nameser_compat.h>, which httplib pulls in through OnDemandTaskQueue.h,
// defines DELETE; the HTTP client has a DELETE method.
#undef DELETE

using testsupport::CannedReply;

namespace {

TEST(HttpTestServerTest, RoutesByMethodAndPathAndRecordsEverything) {
    testsupport::HttpTestServer server;
    server.reply("*", "/any", {201, "text/plain", "any"});
    server.handle("GET", "/echo", [](const testsupport::RecordedRequest& request) {
        return CannedReply{200, "text/plain", request.queryValue("q") + "|" + request.header("X-Test")};
    });
    auto client = New<HTTPRequestOperationManager>(server.baseURL());
    client->setResponseSerializer(HTTPResponseSerializer::serializer());
    client->requestSerializer()->setValue("yes", "X-Test");

    nettest::Callbacks echo, any, missing;
    client->GET("/echo", Value{{"q", "a b"}}, echo.success(), echo.failure());
    client->DELETE("/any", Value(), any.success(), any.failure());
    client->GET("/nowhere", Value(), missing.success(), missing.failure());
    EXPECT_EQ(echo.wait().operation->responseString(), "a b|yes");
    EXPECT_EQ(any.wait().operation->response()->statusCode(), 201);
    EXPECT_EQ(missing.wait().operation->response()->statusCode(), 404);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(server.requestCount(), 3u);
    server.clearRequests();
    EXPECT_FALSE(server.lastRequest());
}

// A test sees a request arrive (it is recorded) and releases it while the
// server is still working out the reply: the reply must not wait for a second
// release that never comes.
TEST(HttpTestServerTest, ReleasingAllLetsGoARequestNotYetAtItsHold) {
    testsupport::HttpTestServer server;
    std::mutex gate;
    gate.lock();
    server.handle("GET", "/slow", [&](const testsupport::RecordedRequest&) {
        std::lock_guard<std::mutex> passed(gate);  // the handler is still at work until the test opens the gate
        CannedReply reply{200, "text/plain", "late"};
        reply.held = true;
        return reply;
    });
    auto client = New<HTTPRequestOperationManager>(server.baseURL());
    client->setResponseSerializer(HTTPResponseSerializer::serializer());
    nettest::Callbacks slow;
    client->GET("/slow", Value(), slow.success(), slow.failure());
    ASSERT_TRUE(testenv::waitFor([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.heldCount(), 0u) << "recorded, not yet held";
    server.release();
    gate.unlock();
    EXPECT_EQ(slow.wait().operation->responseString(), "late");
    EXPECT_EQ(server.heldCount(), 0u);

    // A partial release keeps counting only replies that wait.
    gate.lock();
    nettest::Callbacks later;
    client->GET("/slow", Value(), later.success(), later.failure());
    ASSERT_TRUE(testenv::waitFor([&] { return server.requestCount() == 2; }));
    server.release(1);
    gate.unlock();
    ASSERT_TRUE(testenv::waitFor([&] { return server.heldCount() == 1; })) << "release(1) of nothing held lets nothing through";
    server.release();
    EXPECT_EQ(later.wait().operation->responseString(), "late");
}

// Test servers answer a client that offers brotli and gzip with gzip (brotli
// at the library's setting is slow); the request is recorded as it was sent.
TEST(HttpTestServerTest, AnswersGzipWhereBrotliIsOfferedToo) {
    testsupport::HttpTestServer server;
    server.reply("GET", "/list", {200, "application/json", R"({"items":")" + std::string(2000, 'x') + R"("})"});
    struct Case {
        const char* offered;
        const char* encoding;  // "" for none
    };
    for (const Case& c : {Case{"br, gzip;q=0.8", "gzip"}, Case{"br", ""}, Case{"gzip", "gzip"}}) {
        SCOPED_TRACE(c.offered);
        const int fd = testsupport::connectToLoopback(server.port());
        ASSERT_GE(fd, 0);
        const std::string request = std::string("GET /list HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: ") +
                                    c.offered + "\r\nConnection: close\r\n\r\n";
        ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
        std::string reply;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        const std::string head = str::lowercase(reply.substr(0, reply.find("\r\n\r\n")));
        ASSERT_NE(head.find("200 ok"), std::string::npos) << head;
        if (*c.encoding) {
            EXPECT_NE(head.find(std::string("content-encoding: ") + c.encoding), std::string::npos) << head;
        } else {
            EXPECT_EQ(head.find("content-encoding"), std::string::npos) << head;
        }
        ASSERT_TRUE(server.lastRequest());
        EXPECT_EQ(server.lastRequest()->header("accept-encoding"), c.offered);
    }
}

// The servers' task queue starts a worker only when every worker is busy: one
// request after another keeps a single thread, while a request held at the
// server never keeps the next one from being answered.
TEST(OnDemandTaskQueueTest, StartsAWorkerOnlyWhenEveryWorkerIsBusy) {
    testsupport::OnDemandTaskQueue queue;
    std::atomic<int> done{0};
    for (int i = 1; i <= 3; ++i) {
        queue.enqueue([&] { ++done; });
        ASSERT_TRUE(testenv::waitFor([&] { return done == i && queue.idleCount() == 1; }));
    }
    EXPECT_EQ(queue.workerCount(), 1u) << "jobs one after another share one worker";

    std::mutex gate;
    gate.lock();
    std::atomic<bool> heldDone{false};
    queue.enqueue([&] {
        std::lock_guard<std::mutex> passed(gate);
        heldDone = true;
    });
    queue.enqueue([&] { ++done; });
    EXPECT_TRUE(testenv::waitFor([&] { return done == 4; })) << "a job waited behind a held one";
    EXPECT_FALSE(heldDone);
    EXPECT_EQ(queue.workerCount(), 2u);

    // Jobs queued before the shutdown still run, as in the library's pool.
    queue.enqueue([&] { ++done; });
    gate.unlock();
    queue.shutdown();
    EXPECT_TRUE(heldDone);
    EXPECT_EQ(done, 5);
}

// Beyond its workers and waiting room the queue runs a job at once with
// refusing() true (so that the connection is closed unread), and a worker
// idle for its limit ends.
TEST(OnDemandTaskQueueTest, RefusesBeyondItsWorkersAndWaitingRoomAndIdleWorkersEnd) {
    testsupport::ServerLimits limits;
    limits.maxWorkers = 2;
    limits.maxWaiting = 1;
    limits.workerIdle = std::chrono::milliseconds(50);
    testsupport::OnDemandTaskQueue queue(limits);
    std::mutex gate;
    gate.lock();
    std::atomic<int> entered{0};
    std::atomic<int> ran{0};
    auto held = [&] {
        ++entered;
        std::lock_guard<std::mutex> passed(gate);
        ++ran;
    };
    queue.enqueue(held);
    queue.enqueue(held);
    ASSERT_TRUE(testenv::waitFor([&] { return entered == 2; }));
    queue.enqueue(held);  // waits for a worker
    bool refusedHere = false;
    queue.enqueue([&] { refusedHere = testsupport::OnDemandTaskQueue::refusing(); });
    EXPECT_TRUE(refusedHere) << "run at once, on the caller's thread";
    EXPECT_FALSE(testsupport::OnDemandTaskQueue::refusing());
    EXPECT_EQ(queue.refusedCount(), 1u);
    EXPECT_EQ(queue.workerCount(), 2u);

    gate.unlock();
    EXPECT_TRUE(testenv::waitFor([&] { return ran == 3 && queue.workerCount() == 0; })) << "idle workers end";
}

TEST(TcpTestServerTest, RunsTheHandlerForEachConnection) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        while (auto head = connection.read(4, 2.0)) {
            if (!connection.write("ok:" + *head)) break;
        }
    });
    const int fd = testsupport::connectToLoopback(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, "pingpong", 8, 0), 8);
    testsupport::TcpConnection client(fd);
    EXPECT_EQ(client.read(14, 5.0), "ok:pingok:pong");
    client.close();
    EXPECT_EQ(server.connectionCount(), 1u);
}

TEST(TcpTestServerTest, StopsWhileAHandlerWaitsForData) {
    auto server = std::make_unique<testsupport::TcpTestServer>([](testsupport::TcpConnection& connection) {
        connection.read(1, 30.0);  // blocked until the server shuts the connection
    });
    const int fd = testsupport::connectToLoopback(server->port());
    testenv::waitFor([&] { return server->connectionCount() == 1; });
    server.reset();  // must not wait 30 seconds
    ::close(fd);
}

// MQTT 3.1.1 CONNECT (clean session, keep-alive 60 s, client id "t"); a
// broker answers CONNACK with return code 0.
void expectMQTTConnectAccepted(int port) {
    const std::string connect("\x10\x0d\x00\x04MQTT\x04\x02\x00\x3c\x00\x01t", 15);
    const int fd = testsupport::connectToLoopback(port);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, connect.data(), connect.size(), 0), static_cast<ssize_t>(connect.size()));
    testsupport::TcpConnection connection(fd);
    EXPECT_EQ(connection.read(4, 5.0), std::string("\x20\x02\x00\x00", 4));
}

TEST(MosquittoBrokerTest, StartsABrokerThatSpeaksMQTTOnLoopback) {
    if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
    testsupport::MosquittoBroker broker;
    std::string why;
    ASSERT_TRUE(broker.start(&why)) << why;
    EXPECT_EQ(broker.serverURI(), "tcp://127.0.0.1:" + std::to_string(broker.port()));

    expectMQTTConnectAccepted(broker.port());

    const int port = broker.port();
    broker.stop();
    EXPECT_FALSE(broker.isRunning());
    EXPECT_FALSE(testsupport::loopbackPortAccepts(port));
}

// A listener of this test process on a free loopback port; closed at the end.
class HeldLoopbackPort {
public:
    HeldLoopbackPort() {
        // Not inherited by the broker this process starts: the port is held by
        // another process, not shared with the broker.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(fd_, 4) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~HeldLoopbackPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldLoopbackPort(const HeldLoopbackPort&) = delete;
    HeldLoopbackPort& operator=(const HeldLoopbackPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

TEST(LoopbackPortTest, AListenerBelongsOnlyToTheProcessThatHoldsIt) {
    int port = -1;
    {
        HeldLoopbackPort held;
        port = held.port();
        ASSERT_GT(port, 0);
        EXPECT_TRUE(testsupport::loopbackPortAccepts(port));
        EXPECT_TRUE(testsupport::loopbackListenerBelongsTo(::getpid(), port));
        EXPECT_FALSE(testsupport::loopbackListenerBelongsTo(::getppid(), port));
    }
    EXPECT_FALSE(testsupport::loopbackListenerBelongsTo(::getpid(), port));
}

TEST(MosquittoBrokerTest, ABrokerWhosePortWasTakenStartsAgainOnAnotherPort) {
    if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
    HeldLoopbackPort taken;
    ASSERT_GT(taken.port(), 0);
    int choices = 0;
    testsupport::MosquittoBroker broker;
    // The first port offered is one this process already listens on, as when
    // another test's server binds a port between its choice and the broker's bind.
    broker.choosePortsWith([&] { return ++choices == 1 ? taken.port() : testsupport::freeLoopbackPort(); });
    std::string why;
    ASSERT_TRUE(broker.start(&why)) << why;
    EXPECT_EQ(choices, 2);
    EXPECT_NE(broker.port(), taken.port());
    EXPECT_TRUE(testsupport::loopbackListenerBelongsTo(::getpid(), taken.port()));

    expectMQTTConnectAccepted(broker.port());
}

}  // namespace
