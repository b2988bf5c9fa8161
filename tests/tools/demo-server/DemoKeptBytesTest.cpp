// What a stream of anonymous requests, or one player's, leaves in the demo
// backend's stand-ins is bounded in bytes, counted through their own
// accessors: the IM platform's usage reports and the parameters it reads,
// the chat platform's request lines, the analytics collector's batches (by
// what their parsed events hold) and notes, and the storage's upload tokens.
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
#include "core/Value.h"
#include "demo-server/DemoUploadTokens.h"
#include "support/fakes/FakeAnalyticsCollector.h"
#include "support/fakes/FakeChatPlatform.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"
#include "support/servers/FormParameters.h"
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

// A JSON array of `count` copies of `event`.
std::string collectorEvents(std::size_t count, const std::string& event) {
    std::string json = "[";
    for (std::size_t i = 0; i < count; ++i) json += (i ? "," : "") + event;
    return json + "]";
}

// Sends one request on the connection and reads the reply's "ret"; -1 when
// there is no reply it can read.
int collectorExchange(testsupport::TcpConnection& connection, const std::string& request) {
    if (!connection.write(request)) return -1;
    const auto head = connection.read(PXOQSAPacket::kHeaderLength, 30.0);
    if (!head) return -1;
    const Bytes header = toBytes(*head);
    const std::uint32_t total = PXOQSAPacket::readBigEndian(header.data() + 4);
    if (total <= PXOQSAPacket::kHeaderLength) return -1;
    const auto body = connection.read(total - PXOQSAPacket::kHeaderLength, 30.0);
    if (!body) return -1;
    const auto reply = PXOQSAPacket::decodeReplyBody(toBytes(*body), header[13], kKeptBytesCollectorKey);
    return reply && reply->contains("ret") && (*reply)["ret"].is_number_integer() ? (*reply)["ret"].get<int>() : -1;
}

// "k0=&k1=&…": `count` parameters with empty values.
std::string formPairs(std::size_t count) {
    std::string form;
    for (std::size_t i = 0; i < count; ++i) form += "k" + std::to_string(i) + "=&";
    return form;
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

// The IM platform reads a request's parameters one at a time up to their
// bound: a form of many tiny pairs (which it once split whole, hundreds of
// megabytes for one request) or of one value past the bytes is refused with
// 413, its text saying why, before any of it is kept; a form within the
// bound is kept whole.
TEST(DemoKeptBytesTest, TheImPlatformReadsParametersOnlyUpToTheirBound) {
    using testsupport::FormParameters;
    testsupport::FakeVelmorOpenPlatform platform("kept-bytes", "");
    platform.http().setRecording(false);
    httplib::Client client("127.0.0.1", platform.http().port());
    struct Case {
        const char* name;
        std::string body;
        int status;
        std::size_t keptValues;
    };
    const Case cases[] = {
        {"as many pairs as the bound", formPairs(FormParameters::kMaxCount), 200, FormParameters::kMaxCount},
        {"one pair more", formPairs(FormParameters::kMaxCount + 1), 413, 0},
        {"20,000 tiny pairs", formPairs(20000), 413, 0},
        {"a value past the bytes", "name=" + std::string(FormParameters::kMaxBytes, 'v'), 413, 0},
    };
    // Sent as text: the HTTP library itself takes no url-encoded form past 8 KiB,
    // the platform reads the pairs of any body.
    for (const auto& c : cases) {
        const std::size_t reportsBefore = platform.reports("/report/report").size();
        const auto reply = client.Post("/report/report", c.body, "text/plain");
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        if (c.status == 413) {
            EXPECT_EQ(reply->body, "too many parameters\n") << c.name;
        }
        const auto reports = platform.reports("/report/report");
        std::size_t kept = 0;
        for (std::size_t i = reportsBefore; i < reports.size(); ++i) kept += reports[i].values.size();
        EXPECT_EQ(kept, c.keptValues) << c.name;
    }
    // An API call past the bound reaches no handler either.
    const auto grant = client.Post("/oauth2.0/app_grant", formPairs(200000) + "client_id=kept-bytes", "text/plain");
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->status, 413);
    EXPECT_EQ(grant->body, "too many parameters\n");

    // What the reader itself holds of 16 MiB of pairs.
    FormParameters params;
    EXPECT_FALSE(params.addPairs(std::string(8u << 20, '&') + formPairs(1u << 20)));
    EXPECT_EQ(params.count(), FormParameters::kMaxCount);
    EXPECT_EQ(params.values().size(), FormParameters::kMaxCount);
    EXPECT_FALSE(params.add("late", "")) << "nothing after the bound";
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

// The collector counts a batch by what its events hold once parsed, before
// parsing them: many tiny events (0.2 MB on the wire once held about 690 MB)
// or few events of many values are refused ("ret" 1) and leave nothing; the
// app's batches are kept, and what is kept stays within the budget.
TEST(DemoKeptBytesTest, TheCollectorCountsBatchesByWhatTheirEventsHold) {
    using testsupport::FakeAnalyticsCollector;
    FakeAnalyticsCollector collector(kKeptBytesCollectorKey);
    const std::string tiny = R"({"ts":1,"si":"","et":4,"idx":1,"mid":"","mc":""})";
    std::string manyKeys = R"({"ts":1,"si":"","et":5,"idx":1,"mid":"","mc":"","ev":{)";
    for (int i = 0; i < 1000; ++i) manyKeys += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    manyKeys += "}}";
    struct Case {
        const char* name;
        std::string json;
        bool kept;
    };
    const Case cases[] = {
        {"the app's batch of 30", collectorEvents(30, tiny), true},
        {"1,024 events, all the app stores", collectorEvents(1024, tiny), true},
        {"80,000 tiny events", collectorEvents(80000, tiny), false},
        {"100 events of 1,000 values each", collectorEvents(100, manyKeys), false},
        {"a JSON longer than the bound", collectorEvents(1, R"({"ts":1,"si":"","et":4,"idx":1,"mid":"","mc":"","ev":{"p":")" +
                                                                   std::string(FakeAnalyticsCollector::kMaxJsonLength, 'p') + "\"}}"),
         false},
    };
    const int fd = testsupport::connectToLoopback(collector.port());
    ASSERT_GE(fd, 0);
    testsupport::TcpConnection connection(fd);
    std::size_t sentInKeptBatches = 0;
    for (const auto& c : cases) {
        const auto packet = PXOQSAPacket::frameRequest(c.json, kKeptBytesCollectorKey);
        ASSERT_TRUE(packet) << c.name;
        ASSERT_LE(packet->size(), FakeAnalyticsCollector::kMaxRequestLength) << c.name << ": small on the wire";
        const std::size_t before = collector.batchCount();
        EXPECT_EQ(collectorExchange(connection, std::string(packet->begin(), packet->end())), c.kept ? 0 : 1) << c.name;
        const auto batches = collector.batches();
        std::size_t events = 0;
        std::size_t held = 0;
        for (const auto& batch : batches) {
            events += batch.events.size();
            held += batch.size();
        }
        if (c.kept) sentInKeptBatches += Value::parse(c.json).size();
        EXPECT_EQ(collector.batchCount(), before + (c.kept ? 1 : 0)) << c.name;
        EXPECT_LE(events, sentInKeptBatches) << c.name << ": no event of a refused batch is held";
        EXPECT_LE(held, FakeAnalyticsCollector::kMaxKeptBatchBytes) << c.name;
    }
    connection.close();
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
