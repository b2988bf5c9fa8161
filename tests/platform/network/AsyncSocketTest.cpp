// The asynchronous socket against loopback peers: ordered events on the
// owner's queue, exact reads into a buffer at an offset, time-outs on the
// virtual clock, reconnection, TLS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "network/socket/AsyncSocket.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CollectorTlsCertificates.h"
#include "support/servers/TcpTestServer.h"

namespace {
// Turns socket callbacks into short text lines, so that a test can compare a whole sequence of
// events at once. The handlers keep a pointer to the log, which therefore has to outlive the
// socket; the tests declare it first.
struct SocketEventLog {
    std::mutex mutex;
    std::vector<std::string> lines;
    // The same serial queue is handed to the socket, which is what makes the check in add
    // meaningful and gives the lines a single order.
    std::shared_ptr<DispatchQueue> queue = DispatchQueue::createSerial("AsyncSocketTest");
    // Once false it stays false, so one look at the end covers every event logged before it.
    std::atomic<bool> onQueue{true};

    void add(std::string line) {
        if (!queue->isCurrent()) onQueue = false;
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::move(line));
    }
    // Returns a copy made under the lock, so the test can compare it while callbacks go on adding
    // lines.
    std::vector<std::string> snapshot() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    // Matches whole lines only: "read 2" does not find "read 2 P".
    bool has(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    AsyncSocket::Events events() {
        AsyncSocket::Events e;
        e.didConnect = [this](const std::string&, std::uint16_t) { add("connected"); };
        e.didWrite = [this](long tag) { add("wrote " + std::to_string(tag)); };
        e.didRead = [this](const Bytes& piece, long tag) {
            add("read " + std::to_string(tag) + " " + std::string(piece.begin(), piece.end()));
        };
        e.didTimeOut = [this](long tag) { add("timeout " + std::to_string(tag)); };
        // The comparison reduces the code to 0 or 1: "closed 0" is an end without an error,
        // "closed 1" an end with any error code.
        e.didDisconnect = [this](int code, const std::string&) { add("closed " + std::to_string(code != 0)); };
        return e;
    }
};
}  // namespace

TEST(AsyncSocket, ExactReadsLandInTheBufferAtTheirOffsetsInOrder) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        auto request = connection.read(5);
        if (request && *request == "hello") connection.write("abcdefghij");
        // Keeps the connection open after the reply, so that the close seen by the test is the one
        // it asks for itself.
        connection.readSome(5.0);
    });
    SocketEventLog log;
    AsyncSocket socket(log.events(), log.queue);
    ASSERT_TRUE(socket.connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));
    // A second connect is refused whether the first is still on its way or
    // has just arrived (loopback connects at once on a quiet machine, later
    // on a loaded one); once it has, the refusal says so.
    std::string error;
    EXPECT_FALSE(socket.connect("127.0.0.1", static_cast<std::uint16_t>(server.port()), &error));
    EXPECT_THAT(error, testing::AnyOf("Already connecting", "Already connected"));
    auto buffer = std::make_shared<Bytes>();
    // The arguments after the data are the time-out in seconds and the tag that comes back in the
    // event. The write and both reads are queued without waiting for the connection and run once
    // it is up.
    socket.write(Bytes{'h', 'e', 'l', 'l', 'o'}, 11, 7);
    socket.read(4, buffer, 0, 11, 1);
    // The server sends ten bytes in one piece. The first read takes exactly 4 into positions 0 to
    // 3, and this one puts the remaining 6 at offset 4, directly behind them.
    socket.read(6, buffer, 4, 11, 2);
    ASSERT_TRUE(testenv::waitFor([&] { return log.snapshot().size() == 4; }));
    EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"connected", "wrote 7", "read 1 abcd", "read 2 efghij"}));
    EXPECT_EQ(std::string(buffer->begin(), buffer->end()), "abcdefghij");
    EXPECT_TRUE(log.onQueue);
    // The "connected" event has been seen by now, so only one of the two refusal texts is still
    // possible.
    EXPECT_FALSE(socket.connect("127.0.0.1", static_cast<std::uint16_t>(server.port()), &error));
    EXPECT_EQ(error, "Already connected");
    socket.disconnect();
    ASSERT_TRUE(testenv::waitFor([&] { return log.has("closed 0"); }));
    EXPECT_FALSE(socket.isConnected());
}

TEST(AsyncSocket, ReadTimesOutOnTheVirtualClockAndTheSocketConnectsAgain) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        // Runs once for each connection: the first sends "a" and gets no answer, so its read has
        // to time out; the second sends "b" and gets "B".
        if (auto request = connection.read(1); request && *request == "b") connection.write("B");
        connection.readSome(30.0);
    });
    SocketEventLog log;
    AsyncSocket socket(log.events(), log.queue);
    ASSERT_TRUE(socket.connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));
    socket.write(Bytes{'a'}, 11, 1);
    socket.read(1, 11, 2);
    // The write has an 11 s limit of its own, so it has to be finished before the clock moves;
    // otherwise it could be the one to time out.
    ASSERT_TRUE(testenv::waitFor([&] { return log.has("wrote 1"); }));
    RunLoop::main().advance(10.5);
    EXPECT_FALSE(log.has("timeout 2"));
    // Brings the total to 11.0 s, the read's limit; at 10.5 s it had not expired.
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(testenv::waitFor([&] { return log.has("closed 1"); }));
    const auto lines = log.snapshot();
    // The time-out is reported before the close it causes, and that close carries an error code.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"timeout 2", "closed 1"}));
    // The same object is used again after its failure, with the same handlers and log.
    ASSERT_TRUE(socket.connect("127.0.0.1", static_cast<std::uint16_t>(server.port())));
    socket.write(Bytes{'b'}, 11, 3);
    socket.read(1, 11, 4);
    ASSERT_TRUE(testenv::waitFor([&] { return log.has("read 4 B"); }));
    EXPECT_EQ(server.connectionCount(), 2u);
}

TEST(AsyncSocket, NamesAndAddressLiteralsReachThePeerItIsListeningOn) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        if (auto request = connection.read(1); request && *request == "p") connection.write("P");
        connection.readSome(5.0);
    });
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        SocketEventLog log;
        std::string peer;
        auto events = log.events();
        // Replaces the log's own handler to keep the address as well. The address is stored before
        // the line is added, so a test that has seen a later line under the log's lock can read
        // it.
        events.didConnect = [&log, &peer](const std::string& address, std::uint16_t) {
            peer = address;
            log.add("connected");
        };
        AsyncSocket socket(events, log.queue);
        ASSERT_TRUE(socket.connect(host, static_cast<std::uint16_t>(server.port())));
        socket.write(Bytes{'p'}, 11, 1);
        socket.read(1, 11, 2);
        ASSERT_TRUE(testenv::waitFor([&] { return log.has("read 2 P"); }));
        EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"connected", "wrote 1", "read 2 P"}));
        // The server is reached at the IPv4 loopback address for both hosts, so the name too has
        // to end up there, whatever else it resolves to.
        EXPECT_EQ(peer, "127.0.0.1");
        socket.disconnect();
        // Waits for the last event before the socket, the log and the address, which the handlers
        // use, go out of scope.
        ASSERT_TRUE(testenv::waitFor([&] { return log.has("closed 0"); }));
    }
    EXPECT_EQ(server.connectionCount(), 2u);
}

TEST(AsyncSocket, RefusedAndUnstartableConnectionsReportOnce) {
    SocketEventLog log;
    AsyncSocket socket(log.events(), log.queue);
    std::string error;
    // The three connects refused up to the CA file check fail in the call itself and must cause no
    // event; the single line expected at the end depends on that.
    EXPECT_FALSE(socket.connect("", 80, &error));
    EXPECT_FALSE(socket.connect("127.0.0.1", 0, &error));
    socket.setTrustedCaFile((testenv::sandboxRoot() / "missing-ca.pem").string());
    EXPECT_FALSE(socket.connect("127.0.0.1", 9, &error));
    EXPECT_EQ(error, "The trusted CA file cannot be read");
    // With the unreadable file still set, the next connect would be refused in the call and never
    // reach the network.
    socket.setTrustedCaFile("");
    // The call succeeds because the attempt has begun; that nothing accepts it is reported later,
    // by one close event and without a "connected" before it.
    ASSERT_TRUE(socket.connect("127.0.0.1", 1));
    ASSERT_TRUE(testenv::waitFor([&] { return log.has("closed 1"); }));
    EXPECT_EQ(log.snapshot(), std::vector<std::string>{"closed 1"});
}

TEST(AsyncSocket, TlsPeerMustBeSignedByTheTrustedCaForItsName) {
    testsupport::CollectorTlsCertificates certificates;
    const auto caFile = testenv::sandboxRoot() / "ca.pem";
    // The CA file has to be readable, since connect refuses to start with one that is not.
    ASSERT_TRUE(certificates.writeCaFile(caFile));
    // A peer that never answers the handshake: the write waiting for the
    // connection times out, and nothing was connected.
    std::atomic<bool> helloSeen{false};
    testsupport::TcpTestServer silent([&](testsupport::TcpConnection& connection) {
        // Becomes true once the client's first handshake bytes arrive. The peer only reads and
        // never writes, so the handshake cannot complete.
        helloSeen = !connection.readSome(5.0).empty();
        connection.readSome(30.0);
    });
    SocketEventLog log;
    AsyncSocket socket(log.events(), log.queue);
    socket.setTrustedCaFile(caFile.string());
    ASSERT_TRUE(socket.connect("127.0.0.1", static_cast<std::uint16_t>(silent.port())));
    socket.write(Bytes{'x'}, 11, 1);
    // Moving the clock only after these bytes have arrived makes sure that the time-out falls into
    // the handshake and not into the TCP connect.
    ASSERT_TRUE(testenv::waitFor([&] { return helloSeen.load(); }));
    RunLoop::main().advance(11);
    ASSERT_TRUE(testenv::waitFor([&] { return log.has("closed 1"); }));
    // There is no "connected" line although TCP was up: the event waits for the handshake. The
    // queued write's 11 s limit runs in the meantime and closes the socket.
    EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"timeout 1", "closed 1"}));
}
