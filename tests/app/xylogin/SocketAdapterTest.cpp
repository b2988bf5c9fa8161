// The socket adapter over its two transports against real loopback servers:
// exact-length reads, time-outs on the virtual clock, HTTP replies cut into
// reads, the adapter's HTTP and proxy errors, and the proxy channel.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/NSError.h"
#include "support/servers/HttpTestServer.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "support/servers/TcpTestServer.h"
#include "transport/LoginProxyConnection.h"
#include "transport/RemortServerList.h"
#include "transport/SocketNetworkAdapter.h"
#include "transport/SocketNetworkAdapterProtocol.h"

namespace {
// Keeps what the adapter reports, in order and by kind, so a test can tell a requested close
// (closes) from a failure (errors).
struct AdapterRecorder : SocketNetworkAdapterProtocol {
    std::vector<std::pair<long, Bytes>> reads;
    std::vector<Ref<NSError>> errors;
    int closes = 0;
    std::vector<std::string> connectedHosts;
    // A read to issue from inside the first read's callback.
    std::size_t followUpLength = 0;

    void onSocketDidReadData(SocketNetworkAdapter& adapter, const Bytes& data, long tag) override {
        reads.emplace_back(tag, data);
        if (followUpLength) {
            std::size_t length = followUpLength;
            // Cleared before the nested read is issued: if its data were delivered from inside
            // that call, a length still set would issue yet another read.
            followUpLength = 0;
            adapter.readDataToLength(length, 10, 2);
        }
    }
    void onSocketDidDisconnectWithError(SocketNetworkAdapter&, const Ref<NSError>& error) override {
        errors.push_back(error);
    }
    void onSocketDidDisconnect(SocketNetworkAdapter&) override { ++closes; }
    void onSocketDidConnectToHost(SocketNetworkAdapter&, const std::string& host, std::uint16_t) override {
        connectedHosts.push_back(host);
    }
};

class SocketAdapterTest : public ::testing::Test {
protected:
    // switchNetworkType toggles, so an unconditional second call would put the lists back on the
    // binary transport. The lists belong to the shared platform object, which is where the adapter
    // looks up its transport.
    void useHttp() {
        auto& lists = XyloginPlatformInfo::shared().stServerinfo();
        if (lists.wNetworkType() != TryServerSet::Http) lists.switchNetworkType();
    }
    // Callbacks arrive through the main run loop, so waiting means running it until the condition
    // holds or 10 seconds pass.
    bool pump(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 10.0); }

    // Declared before the adapter, which holds its address: members are destroyed in reverse
    // order, so the adapter goes first.
    AdapterRecorder recorder;
    Ref<SocketNetworkAdapter> adapter = New<SocketNetworkAdapter>(&recorder);
};

// Byte i has the value i, so in a reply of up to 256 bytes a read cut at the wrong place shows up
// as different content and not just a different length.
std::string sequenceOf(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

TEST_F(SocketAdapterTest, BinaryReadsDeliverExactlyTheAskedLengths) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        auto request = connection.read(4);
        if (request == std::string("ping")) connection.write("abcdefgh");
        // Keeps the connection open after the reply; a close by the server here would turn the
        // requested disconnect below into a failure.
        connection.read(1, 5.0);
    });
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(server.port()), 10));
    adapter->writeData(toBytes("ping"), 10, 1);
    // The write and both reads are queued before the connection is up. The server sends eight
    // bytes at once, and the reads split them by length, in order and each under its own tag: abc,
    // then defgh.
    adapter->readDataToLength(3, 10, 1);
    adapter->readDataToLength(5, 10, 2);
    ASSERT_TRUE(pump([&] { return recorder.reads.size() == 2; }));
    EXPECT_EQ(recorder.connectedHosts, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(recorder.reads[0], std::make_pair(1L, toBytes("abc")));
    EXPECT_EQ(recorder.reads[1], std::make_pair(2L, toBytes("defgh")));
    EXPECT_TRUE(adapter->isConnected());
    // A disconnect that was asked for is reported through onSocketDidDisconnect, without an error.
    adapter->disconnect();
    ASSERT_TRUE(pump([&] { return recorder.closes == 1; }));
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_FALSE(adapter->isConnected());
}

TEST_F(SocketAdapterTest, SilentServerTimesOutOnTheRunLoopClock) {
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) { connection.read(64, 5.0); });
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(server.port()), 5));
    adapter->readDataToLength(16, 5, 1);
    // Waits for the real connection first, so that the virtual clock then runs against the silent
    // read and not against connecting.
    ASSERT_TRUE(pump([&] { return !recorder.connectedHosts.empty(); }));
    // 4.9 seconds is just short of the 5 second limit; the next step brings the total to 5.1 and
    // must give exactly one error.
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(recorder.errors.empty());
    RunLoop::main().advance(0.2);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0]->code(), ETIMEDOUT);
    EXPECT_FALSE(adapter->isConnected());
}

TEST_F(SocketAdapterTest, BinaryFailuresAreDisconnectionsWithAnError) {
    const testsupport::ClosedLoopbackPort closed;
    // The call still returns true, because the refusal is only known later and comes through the
    // error callback.
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(closed.port()), 10));
    adapter->writeData(toBytes("x"), 10, 1);
    ASSERT_TRUE(pump([&] { return !recorder.errors.empty(); }));
    EXPECT_EQ(recorder.errors[0]->code(), ECONNREFUSED);
    EXPECT_EQ(recorder.errors[0]->domain(), SocketNetworkAdapter::kPosixErrorDomain);

    // A peer that closes mid-frame, and a read longer than any frame.
    testsupport::TcpTestServer closing([](testsupport::TcpConnection& connection) {
        // Two of the sixteen bytes asked for: the partial data is not delivered, only the error.
        connection.write("ab");
        connection.close();
    });
    // The same adapter is used again after a failure. Without clearing, the old error would end
    // the next pump at once.
    recorder.errors.clear();
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(closing.port()), 10));
    adapter->readDataToLength(16, 10, 1);
    ASSERT_TRUE(pump([&] { return !recorder.errors.empty(); }));
    EXPECT_TRUE(recorder.reads.empty());

    testsupport::TcpTestServer idle([](testsupport::TcpConnection& connection) { connection.read(1, 5.0); });
    recorder.errors.clear();
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(idle.port()), 10));
    // 65536 is one more than a 16-bit length can hold. The server stays open and silent, so the
    // error comes from the asked length itself.
    adapter->readDataToLength(0x10000, 10, 1);
    ASSERT_TRUE(pump([&] { return !recorder.errors.empty(); }));
    EXPECT_EQ(recorder.errors[0]->code(), EMSGSIZE);

    // These are refused in the call itself, with no callback. The HTTP address is put together
    // from the host text, where a slash, a space or an @ would change what it points to.
    for (std::string host : {"", "evil.example/x?", "a b", "host@other"})
        EXPECT_FALSE(adapter->connectToHost(host, 80, 10)) << host;
    EXPECT_FALSE(adapter->connectToHost("127.0.0.1", 0, 10));
}

TEST_F(SocketAdapterTest, HttpReplyIsCutIntoTheEnginesReads) {
    testsupport::HttpTestServer server;
    server.reply("POST", SocketNetworkAdapter::kProxyPath, {200, "application/octet-stream", sequenceOf(100)});
    useHttp();
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(server.port()), 10));
    // Over HTTP, connectToHost opens nothing yet; the exchange starts with the write, and
    // isConnected stays false even then.
    EXPECT_FALSE(adapter->isConnected());
    // 16 + 84 = 100, the whole reply. The second read is issued from inside the first one's
    // callback, so the adapter has to keep the remaining 84 bytes for it.
    recorder.followUpLength = 84;
    // The read is queued before the write because a reply that finds no pending read is an error,
    // as the next test shows.
    adapter->readDataToLength(16, 10, 1);
    adapter->writeData(toBytes("request-frame"), 10, 1);
    EXPECT_FALSE(adapter->isConnected());
    // Also stops on an error, so a failure shows at once instead of after the full wait.
    ASSERT_TRUE(pump([&] { return recorder.reads.size() == 2 || !recorder.errors.empty(); }));
    ASSERT_TRUE(recorder.errors.empty());
    std::string all = sequenceOf(100);
    EXPECT_EQ(recorder.reads[0], std::make_pair(1L, toBytes(all.substr(0, 16))));
    EXPECT_EQ(recorder.reads[1], std::make_pair(2L, toBytes(all.substr(16))));
    EXPECT_EQ(recorder.connectedHosts, std::vector<std::string>{"127.0.0.1"});
    ASSERT_TRUE(server.lastRequest());
    EXPECT_EQ(server.lastRequest()->body, "request-frame");
}

TEST_F(SocketAdapterTest, HttpFailuresCarryTheAdaptersCodes) {
    struct Case {
        testsupport::CannedReply reply;
        long code;
    };
    testsupport::HttpTestServer server;
    useHttp();
    // Ten bytes cannot fill a read of 16, which gives the short code. "missing" has only seven
    // bytes, yet the status code is what is reported, so the status is judged before the length.
    for (const Case& c : {Case{{200, "application/octet-stream", std::string(10, 'x')}, SocketNetworkAdapter::kErrHttpShort},
                          Case{{404, "text/plain", "missing"}, SocketNetworkAdapter::kErrHttpStatus}}) {
        server.reply("POST", SocketNetworkAdapter::kProxyPath, c.reply);
        recorder.errors.clear();
        ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(server.port()), 10));
        adapter->readDataToLength(16, 10, 1);
        adapter->writeData(toBytes("frame"), 10, 1);
        ASSERT_TRUE(pump([&] { return !recorder.errors.empty(); }));
        EXPECT_EQ(recorder.errors[0]->code(), c.code);
        EXPECT_EQ(recorder.errors[0]->domain(), SocketNetworkAdapter::kErrorDomain);
        EXPECT_TRUE(recorder.reads.empty());
    }
    // A reply while no read is pending, and a server that is not there.
    server.reply("POST", SocketNetworkAdapter::kProxyPath, {200, "application/octet-stream", "data"});
    recorder.errors.clear();
    // No new connectToHost and no read: the adapter still knows its host, and the previous failure
    // has dropped the pending read, otherwise the code would not be kErrHttpNoRead.
    adapter->writeData(toBytes("frame"), 10, 1);
    ASSERT_TRUE(pump([&] { return !recorder.errors.empty(); }));
    EXPECT_EQ(recorder.errors[0]->code(), SocketNetworkAdapter::kErrHttpNoRead);

    recorder.errors.clear();
    const testsupport::ClosedLoopbackPort closed;
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(closed.port()), 10));
    adapter->readDataToLength(16, 10, 1);
    adapter->writeData(toBytes("frame"), 10, 1);
    ASSERT_TRUE(pump([&] { return !recorder.errors.empty(); }));
    // The same closed port that gives ECONNREFUSED over the binary transport gives the adapter's
    // general HTTP code here, with a fixed text whatever the cause.
    EXPECT_EQ(recorder.errors[0]->code(), SocketNetworkAdapter::kErrHttpFailed);
    EXPECT_EQ(recorder.errors[0]->localizedDescription(), "HTTP Response Timeout");
}

TEST_F(SocketAdapterTest, TransportFollowsTheListsAtEveryCall) {
    // Port 80 is the default for http and is left out of the address; another port is written into
    // it.
    EXPECT_EQ(SocketNetworkAdapter::proxyURL("login.example", 80), "http://login.example/cgi-bin/xlogin_proxy_login");
    EXPECT_EQ(SocketNetworkAdapter::proxyURL("127.0.0.1", 8080), "http://127.0.0.1:8080/cgi-bin/xlogin_proxy_login");
    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) { connection.read(1, 5.0); });
    ASSERT_TRUE(adapter->connectToHost("127.0.0.1", static_cast<std::uint16_t>(server.port()), 10));
    ASSERT_TRUE(pump([&] { return adapter->isConnected(); }));
    useHttp();
    // isConnected answers for the transport selected at that moment. The binary connection stays
    // open while HTTP is selected and counts again after switching back.
    EXPECT_FALSE(adapter->isConnected());
    XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
    EXPECT_TRUE(adapter->isConnected());
}

TEST_F(SocketAdapterTest, ProxyChannelAndTheAdaptersProxyBuffering) {
    // Keeps failure apart from data, so the wait below can end on either one.
    struct ProxyRecorder : LoginProxyConnectionDelegate {
        std::string host;
        Bytes data;
        bool failed = false;
        void proxyConnectionDidConnectToHost(LoginProxyConnection*, const std::string& h, std::uint16_t) override {
            host = h;
        }
        void proxyConnectionDidReceiveData(LoginProxyConnection*, const Bytes& d) override { data = d; }
        void proxyConnectionDidFailWithError(LoginProxyConnection*, const Ref<NSError>&) override { failed = true; }
    } proxy;
    testsupport::HttpTestServer server;
    server.reply("POST", SocketNetworkAdapter::kProxyPath, {500, "application/octet-stream", "reply-bytes"});
    auto channel = New<LoginProxyConnection>();
    // Takes host and port as one text, but the delegate is told the host without the port.
    channel->setProxyHost("127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(channel->sendData(toBytes("packet"), 5, &proxy), 0);
    ASSERT_TRUE(pump([&] { return !proxy.data.empty() || proxy.failed; }));
    EXPECT_EQ(proxy.host, "127.0.0.1");
    EXPECT_EQ(proxy.data, toBytes("reply-bytes"));  // the status is not judged
    EXPECT_EQ(server.lastRequest()->body, "packet");

    // The adapter as the channel's delegate: no read pending, then too little.
    adapter->proxyConnectionDidReceiveData(nullptr, toBytes("abc"));
    ASSERT_TRUE(pump([&] { return recorder.errors.size() == 1; }));
    EXPECT_EQ(recorder.errors[0]->code(), SocketNetworkAdapter::kErrProxyNoRead);
    useHttp();
    // A read of 16 is now pending, so the three bytes below count as too short instead of
    // unexpected.
    adapter->readDataToLength(16, 10, 1);
    // The adapter passes the channel's connection on to its own delegate, which is how the host
    // reaches connectedHosts.
    adapter->proxyConnectionDidConnectToHost(nullptr, "proxy-host", 80);
    adapter->proxyConnectionDidReceiveData(nullptr, toBytes("abc"));
    ASSERT_TRUE(pump([&] { return recorder.errors.size() == 2; }));
    EXPECT_EQ(recorder.errors[1]->code(), SocketNetworkAdapter::kErrProxyShort);
    EXPECT_EQ(recorder.connectedHosts.back(), "proxy-host");
}

}  // namespace
