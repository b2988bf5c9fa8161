// The uploader against the collector fake: replies, failures and time-outs.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSAActiveEvent.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAErrorEvent.h"
#include "analytics/PXOQSACustomEvent.h"
#include "analytics/PXOQSASocket.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CollectorTlsCertificates.h"

using analyticstest::AnalyticsTest;
using testsupport::FakeAnalyticsCollector;

namespace {
// Records what the uploader reports for each batch. The mutex is there because answers can arrive
// on another thread while the test polls count(). The callbacks hold a pointer to this object, so
// a test must wait for its outstanding answers before the object goes out of scope.
struct UploadAnswers {
    std::mutex mutex;
    // Three pairs occur in these tests: (true, true) for a batch that is finished with, (false,
    // true) for a failed attempt, and (false, false) for a batch refused before any attempt.
    std::vector<std::pair<bool, bool>> answers;  // delivered, counts as a try

    // The callback may be taken several times from one object; the answers are then appended in
    // the order in which they arrive.
    PXOQSASendCallback callback() {
        return [this](bool delivered, const PXOQSASendBatch&, bool counts) {
            std::lock_guard<std::mutex> lock(mutex);
            answers.emplace_back(delivered, counts);
        };
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return answers.size();
    }
    // at(0) throws when nothing has been answered, so callers wait for count() first.
    std::pair<bool, bool> first() {
        std::lock_guard<std::mutex> lock(mutex);
        return answers.at(0);
    }
};

// Builds an event that goes straight to the socket, without the dispatcher or the store, so the
// tests see the uploader's answer alone. The duration tells batches apart by their "du" field.
std::shared_ptr<PXOQSAActiveEvent> uploadTestEvent(std::uint32_t duration = 5) {
    auto event = std::make_shared<PXOQSAActiveEvent>();
    event->sid = 42;
    event->duration = duration;
    return event;
}

class AnalyticsUpload : public AnalyticsTest {};

TEST_F(AnalyticsUpload, DeliversOneEventAndKeepsTheConnectionForTheNext) {
    UploadAnswers answers;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
    // The second event may be sent only after this answer: a batch handed in while another is in
    // flight is refused.
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 1; }));
    EXPECT_EQ(answers.first(), std::make_pair(true, true));
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(9), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 2; }));
    const auto batches = collector_->batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].events[0]["du"], 9);
    EXPECT_EQ(batches[0].kinds, std::vector<std::int64_t>{4});
    // Two batches over one connection show that the uploader kept it open after the first reply.
    EXPECT_EQ(collector_->connectionCount(), 1u);
    EXPECT_TRUE(collector_->problems().empty());
}

TEST_F(AnalyticsUpload, EveryReplyPackingIsRead) {
    // The values 0 to 3 cover every combination of the two lowest flag bits. The uploader must
    // reach the same answer for each of them.
    for (std::uint8_t flags = 0; flags <= 3; ++flags) {
        collector_->setReplyFlags(flags);
        UploadAnswers answers;
        PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
        ASSERT_TRUE(waitUntil([&] { return answers.count() == 1; }));
        EXPECT_EQ(answers.first(), std::make_pair(true, true)) << int(flags);
    }
}

// Each kind of broken or negative reply must give exactly one answer, a failure that counts as a
// try, and must leave the uploader ready for the next batch.
TEST_F(AnalyticsUpload, ScriptedCollectorFailuresFailTheBatchOnce) {
    struct Case {
        FakeAnalyticsCollector::Failure failure;
        const char* name;
    };
    const Case cases[] = {{FakeAnalyticsCollector::Failure::BadMagic, "bad magic"},
                          {FakeAnalyticsCollector::Failure::ShortLength, "short length"},
                          {FakeAnalyticsCollector::Failure::Oversize, "oversize"},
                          {FakeAnalyticsCollector::Failure::CloseMidReply, "close mid-reply"},
                          {FakeAnalyticsCollector::Failure::RetOne, "ret 1"}};
    for (const auto& c : cases) {
        collector_->failNext(c.failure);
        UploadAnswers answers;
        PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
        // Answered without any time passing: nothing waits for a time-out.
        ASSERT_TRUE(waitUntil([&] { return answers.count() >= 1; })) << c.name;
        // The wait above ends at the first answer. Draining gives a second, mistaken answer the
        // chance to show up before the count is compared with 1.
        drain();
        EXPECT_EQ(answers.count(), 1u) << c.name;
        EXPECT_EQ(answers.first(), std::make_pair(false, true)) << c.name;
        // If the socket still believed it was sending, the next batch would be refused and the
        // rest of this case would fail.
        EXPECT_FALSE(PXOQSASocket::getInstance().isSending()) << c.name;
        // The next batch goes through (on a new connection where the old one ended).
        UploadAnswers next;
        PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), next.callback());
        ASSERT_TRUE(waitUntil([&] { return next.count() == 1; })) << c.name;
        EXPECT_EQ(next.first(), std::make_pair(true, true)) << c.name;
    }
}

// Two good sends share one connection, so a count of 2 after this failure shows that the uploader
// gave the first connection up and opened another for the next batch.
TEST_F(AnalyticsUpload, OversizedReplyEndsTheConnection) {
    collector_->failNext(FakeAnalyticsCollector::Failure::Oversize);
    UploadAnswers answers;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 1; }));
    EXPECT_TRUE(logged("bad data"));
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 2; }));
    EXPECT_EQ(collector_->connectionCount(), 2u);
}

TEST_F(AnalyticsUpload, SilentCollectorTimesOutAfterElevenSeconds) {
    collector_->failNext(FakeAnalyticsCollector::Failure::Silence);
    UploadAnswers answers;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
    // The clock is moved by hand, so the request must have arrived and the queue must be drained
    // before any time passes. Otherwise the time-out could start after the advance and end later
    // than the test expects.
    ASSERT_TRUE(waitUntil([&] { return collector_->requestCount() == 1; }));
    drain();
    // The two steps bracket the limit: 10.9 seconds is below 11 and must give no answer, and the
    // further 0.2 makes 11.1 and must give one.
    RunLoop::main().advance(10.9);
    drain();
    EXPECT_EQ(answers.count(), 0u) << "still waiting before 11 s";
    RunLoop::main().advance(0.2);
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 1; }));
    drain();
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.first(), std::make_pair(false, true));
}

TEST_F(AnalyticsUpload, BatchHandedInWhileOneIsInFlightIsRefusedWithoutATry) {
    // A silent collector keeps the first batch in flight for as long as the clock stands still, so
    // the second is sure to meet a busy uploader.
    collector_->failNext(FakeAnalyticsCollector::Failure::Silence);
    UploadAnswers first, second;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), first.callback());
    ASSERT_TRUE(waitUntil([&] { return collector_->requestCount() == 1; }));
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), second.callback());
    // There is no wait here because the refusal is given inside sendEvent itself. It does not
    // count as a try, since nothing was sent for that batch.
    ASSERT_EQ(second.count(), 1u);
    EXPECT_EQ(second.first(), std::make_pair(false, false));
    // The collector can have the request before the uploader's queue has
    // issued the read after it, and the read's time-out runs from that call:
    // the clock moves only once the queue has settled.
    drain();
    RunLoop::main().advance(11);
    // The first batch has to be answered before the test ends, because its callback points to the
    // local object first.
    ASSERT_TRUE(waitUntil([&] { return first.count() == 1; }));
}

TEST_F(AnalyticsUpload, OversizedEventIsDroppedAndLoggedErrorsOfThatSizeAreSent) {
    auto big = std::make_shared<PXOQSACustomEvent>();
    big->eventID = "big";
    // Both events carry a text of 4200 characters, so only their type explains why one is dropped
    // and the other sent.
    big->kvs = Value{{"text", std::string(4200, 'x')}};
    UploadAnswers answers;
    PXOQSASocket::getInstance().sendEvent(big, answers.callback());
    // The drop is decided within the call, so the answer is there at once. It reads as delivered,
    // which tells the caller that it is done with the event although nothing reached the
    // collector.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.first(), std::make_pair(true, true));
    EXPECT_TRUE(logged("event dropped"));
    auto error = std::make_shared<PXOQSAErrorEvent>();
    error->error = std::string(4200, 'e');
    PXOQSASocket::getInstance().sendEvent(error, answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 2; }));
    // The single batch is the error event, which arrives as kind 3; the custom event left no trace
    // at the collector.
    EXPECT_EQ(collector_->batchCount(), 1u);
    EXPECT_EQ(collector_->allKinds(), std::vector<std::int64_t>{3});
}

TEST_F(AnalyticsUpload, NoCollectorAnswersOnceAndCountsATry) {
    struct Case {
        const char* host;
        const char* port;
    };
    // Refused by the peer; and a setting that cannot even start a connection.
    const Case cases[] = {{"127.0.0.1", "1"}, {"127.0.0.1", "0"}, {"", "80"}};
    for (const auto& c : cases) {
        // A failed case leaves no connection to reuse, so the next send has to connect with the
        // settings written here.
        DeploymentSettings::shared().setString(-1, "analyticsCollectorHost", c.host);
        DeploymentSettings::shared().setString(-1, "analyticsCollectorPort", c.port);
        UploadAnswers answers;
        PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
        ASSERT_TRUE(waitUntil([&] { return answers.count() >= 1; })) << c.host << ":" << c.port;
        // A connection that fails at once and one refused by the peer must both report a single
        // time, so the queue is drained before the exact count is checked.
        drain();
        EXPECT_EQ(answers.count(), 1u) << c.host << ":" << c.port;
        EXPECT_EQ(answers.first(), std::make_pair(false, true));
    }
}

// The port setting is read whole: a text that only begins with the
// collector's port reaches no collector. (The port itself comes last: the
// connection it makes is kept.)
TEST_F(AnalyticsUpload, ThePortSettingIsReadWhole) {
    const std::string port = std::to_string(collector_->port());
    struct Case {
        std::string port;
        bool delivered;
    };
    // The entry 65536 is one more than the highest TCP port, 65535, and the values with twenty
    // nines do not fit into 64 bits. The others add a sign, a blank, letters or a fraction, which
    // a lenient number parser might skip or accept.
    const Case cases[] = {
        {port + "abc", false}, {" " + port, false},    {"", false},         {"+" + port, false},
        {"-" + port, false},   {port + ".0", false},   {"1e3", false},      {"65536", false},
        {"-99999999999999999999", false},               {"99999999999999999999", false},
        {port, true},
    };
    DeploymentSettings::shared().setString(-1, "analyticsCollectorHost", "127.0.0.1");
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.port + "\"");
        DeploymentSettings::shared().setString(-1, "analyticsCollectorPort", c.port);
        UploadAnswers answers;
        PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
        ASSERT_TRUE(waitUntil([&] { return answers.count() >= 1; }));
        drain();
        EXPECT_EQ(answers.first().first, c.delivered);
        // The batch count runs over all cases. It can be compared with 0 or 1 directly because
        // only the last case delivers.
        EXPECT_EQ(collector_->batchCount(), c.delivered ? 1u : 0u);
    }
}

TEST_F(AnalyticsUpload, ConfigurationIsTakenFromTheReplyToOurBatch) {
    // The holder has to exist before the reply comes in, since the configuration in the reply is
    // looked up there afterwards.
    PXOQSADataConfigHolder::initSingleton(nullptr);
    // The entry "1" is traced to the end: its "rs" of 5 becomes the report strategy, and its "v"
    // of 2 the version that getConfig(1) returns.
    collector_->setReplyExtra(Value::parse(R"({"cfg":{"1":{"c":{"rs":5},"v":2,"m":"d41d"}}})"));
    UploadAnswers answers;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 1; }));
    drain();
    EXPECT_EQ(PXOQSAConfig::getInstance().reportStrategy(), 5);
    ASSERT_TRUE(PXOQSADataConfigHolder::getInstance()->getConfig(1));
    EXPECT_EQ(PXOQSADataConfigHolder::getInstance()->getConfig(1)->version, 2u);
}

TEST_F(AnalyticsUpload, TlsCollectorIsReachedOnlyWithItsCa) {
    FakeAnalyticsCollector tlsCollector(analyticstest::kTestRc4Key, true);
    // This collector is local to the test, so the uploader must have let go of it before the test
    // returns; the reset at the end sees to that.
    useCollector(&tlsCollector);
    UploadAnswers plain;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), plain.callback());
    ASSERT_TRUE(waitUntil([&] { return plain.count() == 1; }));
    EXPECT_FALSE(plain.first().first) << "plain TCP to a TLS collector fails";
    drain();

    const auto caFile = testenv::sandboxRoot() / "collector-ca.pem";
    ASSERT_TRUE(tlsCollector.certificates()->writeCaFile(caFile));
    // Naming a CA file is the only setting that changes between the failed send and this one, and
    // it is what makes the uploader speak TLS to the collector.
    DeploymentSettings::shared().setString(-1, "analyticsCollectorCaFile", caFile.string());
    UploadAnswers secured;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), secured.callback());
    ASSERT_TRUE(waitUntil([&] { return secured.count() == 1; }));
    EXPECT_EQ(secured.first(), std::make_pair(true, true));
    EXPECT_EQ(tlsCollector.batchCount(), 1u);

    // A CA that did not sign the collector's certificate is refused.
    testsupport::CollectorTlsCertificates stranger;
    const auto strangerFile = testenv::sandboxRoot() / "stranger-ca.pem";
    ASSERT_TRUE(stranger.writeCaFile(strangerFile));
    // The connection made with the right CA would be kept and reused, and the new CA file would
    // then never be put to the test. The reset forces a fresh handshake.
    PXOQSASocket::getInstance().resetForTesting();
    DeploymentSettings::shared().setString(-1, "analyticsCollectorCaFile", strangerFile.string());
    UploadAnswers refused;
    PXOQSASocket::getInstance().sendEvent(uploadTestEvent(), refused.callback());
    ASSERT_TRUE(waitUntil([&] { return refused.count() == 1; }));
    EXPECT_FALSE(refused.first().first);
    // The count is still 1, from the accepted send, so the refused connection carried no event to
    // the collector.
    EXPECT_EQ(tlsCollector.batchCount(), 1u);
    drain();
    PXOQSASocket::getInstance().resetForTesting();
}

}  // namespace
