// What a stream of anonymous requests, or one player's, leaves in the demo
// backend's stand-ins is bounded in bytes, counted through their own
// accessors: the IM platform's usage reports, the chat platform's request
// lines, the analytics collector's batches and notes, and the storage's
// upload tokens.
#include <gtest/gtest.h>

#include <httplib.h>
// <arpa/nameser_compat.h>, which httplib pulls in, defines DELETE.
#undef DELETE
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analytics/PXOQSAPacket.h"
#include "demo-server/DemoUploadTokens.h"
#include "support/fakes/FakeAnalyticsCollector.h"
#include "support/fakes/FakeChatPlatform.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/TcpTestServer.h"

namespace {

constexpr const char* kKeptBytesCollectorKey = "kept-bytes-key";

// A collector request of one event whose JSON is about `padding` bytes long
// (it compresses to little).
std::string collectorRequest(std::size_t padding) {
    const std::string json = R"([{"ts":1,"si":"s","et":4,"idx":1,"mid":"m","mc":"","ev":{"pad":")" +
                             std::string(padding, 'p') + "\"}}]";
    const auto packet = PXOQSAPacket::frameRequest(json, kKeptBytesCollectorKey);
    return packet ? std::string(packet->begin(), packet->end()) : std::string();
}

}  // namespace

TEST(DemoKeptBytesTest, UsageReportsOfAnySizeKeepABoundedNumberOfBytes) {
    testsupport::FakeVelmorOpenPlatform platform("kept-bytes", "");
    httplib::Client client("127.0.0.1", platform.http().port());
    const std::string big(256 * 1024, 'r');
    for (int i = 0; i < 24; ++i) {
        const auto reply = client.Post("/report/report", "name=" + big + "&n=" + std::to_string(i),
                                       "text/plain");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
    const auto reports = platform.reports("/report/report");
    ASSERT_FALSE(reports.empty());
    std::size_t kept = 0;
    for (const auto& report : reports) kept += report.size();
    EXPECT_LE(kept, testsupport::FakeVelmorOpenPlatform::kMaxReportBytes);
    EXPECT_EQ(reports.back().values.at("n"), "23") << "the newest is kept";
}

TEST(DemoKeptBytesTest, TheChatPlatformKeepsABoundedRecordOfRequests) {
    testsupport::FakeChatPlatform platform;
    httplib::SSLClient client("127.0.0.1", platform.port());
    client.set_ca_cert_path(platform.caFile().c_str());
    const std::string query = "/connect/mobilecheck?appid=bad!&uid=" + std::string(7000, 'q');
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(client.Get(query.c_str()));
    const auto requests = platform.requests();
    std::size_t kept = 0;
    for (const auto& line : requests) kept += line.size();
    EXPECT_LE(requests.size(), testsupport::FakeChatPlatform::kMaxRecorded);
    EXPECT_LE(kept, testsupport::FakeChatPlatform::kMaxRecorded * testsupport::FakeChatPlatform::kMaxRecordedLength);
    EXPECT_EQ(requests.back().rfind("GET /connect/mobilecheck?", 0), 0u);
}

TEST(DemoKeptBytesTest, TheCollectorKeepsBoundedBatchesNotesAndConnections) {
    testsupport::FakeAnalyticsCollector collector(kKeptBytesCollectorKey);
    // Batches of 1 MB of JSON on one connection.
    const int fd = testsupport::connectToLoopback(collector.port());
    ASSERT_GE(fd, 0);
    testsupport::TcpConnection connection(fd);
    const std::string request = collectorRequest(1u << 20);
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(connection.write(request));
        const auto head = connection.read(8, 10.0);
        ASSERT_TRUE(head);
        const auto length = static_cast<std::uint32_t>(static_cast<unsigned char>((*head)[6])) << 8 |
                            static_cast<unsigned char>((*head)[7]);
        ASSERT_GE(length, 8u);
        ASSERT_TRUE(connection.read(length - 8, 10.0));
    }
    connection.close();
    EXPECT_EQ(collector.requestCount(), 24u);
    std::size_t kept = 0;
    for (const auto& batch : collector.batches()) kept += batch.size();
    EXPECT_LE(kept, testsupport::FakeAnalyticsCollector::kMaxKeptBatchBytes);
    EXPECT_EQ(collector.allKinds().back(), 4);

    // Framings refused, each on a connection of its own.
    for (int i = 0; i < 400; ++i) {
        const int bad = testsupport::connectToLoopback(collector.port());
        ASSERT_GE(bad, 0);
        ::send(bad, "\x12\x34\x56\x78\0\0\0\x20", 8, MSG_NOSIGNAL);
        // A collector that kept the connection open fails the check in 10 s, not hangs.
        const timeval ceiling{10, 0};
        ::setsockopt(bad, SOL_SOCKET, SO_RCVTIMEO, &ceiling, sizeof ceiling);
        char byte = 0;
        EXPECT_EQ(::recv(bad, &byte, 1, 0), 0) << "closed after the refusal";
        ::close(bad);
    }
    EXPECT_LE(collector.problems().size(), testsupport::FakeAnalyticsCollector::kMaxProblems);
    EXPECT_LE(collector.openCount(), testsupport::TcpTestServer::kMaxConnections);
}

// One player's requests never push out another's token; a prefix token
// stores a bounded number of keys, and a player a bounded number of bytes.
TEST(DemoKeptBytesTest, UploadTokensAreBoundedPerPlayer) {
    demo::DemoUploadTokens tokens;
    const double now = 1700000000;
    const std::string theirs = tokens.issueForKey(2, "upload/image/avatar-2-0.jpg", now);
    for (int i = 0; i < 10000; ++i) tokens.issueForKey(1, "upload/image/avatar-1-" + std::to_string(i) + ".jpg", now);
    EXPECT_LE(tokens.size(), demo::DemoUploadTokens::kMaxGrantsPerPlayer + 1);
    EXPECT_TRUE(tokens.take(theirs, "upload/image/avatar-2-0.jpg", 10, now + 1));

    const std::string prefix = tokens.issueForPrefix(1, "upload/image/1-9/", now);
    std::size_t stored = 0;
    for (int i = 0; i < 100; ++i) {
        if (tokens.take(prefix, "upload/image/1-9/" + std::to_string(i), 1000, now + 1)) ++stored;
    }
    EXPECT_EQ(stored, demo::DemoUploadTokens::kMaxKeysPerPrefix);

    std::size_t bytes = tokens.storedBytes(1);
    const std::size_t piece = 2u << 20;
    for (int i = 0; i < 100; ++i) {
        const std::string key = "upload/video/1-" + std::to_string(i) + "/v";
        const std::string token = tokens.issueForPrefix(1, "upload/video/1-" + std::to_string(i) + "/", now);
        if (tokens.take(token, key, piece, now + 1)) bytes += piece;
    }
    EXPECT_EQ(tokens.storedBytes(1), bytes);
    EXPECT_LE(bytes, demo::DemoUploadTokens::kMaxStoredBytesPerPlayer);
    EXPECT_GT(bytes + piece, demo::DemoUploadTokens::kMaxStoredBytesPerPlayer) << "refused only at the limit";
}
