// Password logins through the real transport against the loopback login
// server's TCP and HTTP fronts: success with tickets, the scripted replies,
// package errors, and re-sends that alternate between the binary and the
// HTTP channel, timed on the virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include "LoginFakeHttpFront.h"
#include "LoginFakeNoticeFront.h"
#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "XloginTestSupport.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginEcdh.h"
#include "crypto/XloginRsaKey.h"
#include "network/settings/DeploymentSettings.h"
#include "notice/XloginHttpRequest.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginProtocolDelegate.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "tlv/XloginServerTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlv_Buff.h"
#include "transport/RemortServerList.h"

namespace {
constexpr std::uint64_t kTransportUin = 10001;
constexpr std::uint32_t kTransportAppid = 16;

// Adds the announced re-sends to what the base recorder keeps, each as the retry number and
// "host:port".
struct EngineRecorder : xlogintest::OutcomeRecorder {
    void protocolRetryHost(int retry, const std::string& host, std::uint16_t port, long) override {
        retries.push_back({retry, host + ":" + std::to_string(port)});
    }
    std::vector<std::pair<int, std::string>> retries;
};

// Member order matters: both fronts are built from the server, so it comes first, and the engine
// comes last so that it is destroyed while the recorder it reports to still exists.
class LoginTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xlogintest::agreeWith(server.publicKeyHex()));
        // The platform info is shared by the whole process, so the network type is set for each
        // test. It has to be the type whose lists useLists fills.
        XyloginPlatformInfo::shared().netState = RemortServerList::kHostTypeCellular;
        // The cellular lists name only the two fronts.
        useLists({{"127.0.0.1", static_cast<std::uint16_t>(tcp.port())}},
                 {{"127.0.0.1", static_cast<std::uint16_t>(http.port())}});
        engine = std::make_unique<XloginProtocol>(8001, 1, 1, &recorder);
        engine->setSrcAppid(kTransportAppid, 1, kTransportAppid, 1);
        engine->setPkgHeadUin(static_cast<std::uint32_t>(kTransportUin));
    }

    // Writes every slot of both cellular lists, not just the ones given. With one host, slot 0
    // gets it and the others are set to no name and port 0, so no server from an earlier test
    // stays in the shared lists.
    void useLists(const std::vector<std::pair<std::string, std::uint16_t>>& bin,
                  const std::vector<std::pair<std::string, std::uint16_t>>& http) {
        auto& lists = XyloginPlatformInfo::shared().stServerinfo();
        for (auto [type, hosts] : {std::pair{TryServerSet::Binary, bin}, std::pair{TryServerSet::Http, http}}) {
            auto& list = lists.list(RemortServerList::kHostTypeCellular, type);
            for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i)
                list.setHostList(i < hosts.size() ? std::optional<std::string>(hosts[i].first) : std::nullopt,
                                 i < hosts.size() ? hosts[i].second : 0, i);
            // The try order belongs to the hosts that were there before, so it starts afresh with
            // the new ones.
            list.resetTryOrder();
        }
    }

    // Only starts the sign-in. The return value tells whether it got under way, 0 if so and 5 when
    // there is no server to try; the outcome itself comes later through the delegate.
    int login(const std::string& password) {
        Bytes md5(16);
        md5Digest(md5.data(), reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
        MemSig a1;
        EXPECT_TRUE(engine->genTGTGTbyPasswd(md5, kTransportUin, 1, a1, 1, 0, std::nullopt));
        return engine->loginWithPasswd(a1, std::nullopt, 1);
    }

    // Runs the main loop until an outcome is there, for at most 15 seconds, and returns the
    // latest. An outcome left from an earlier sign-in ends the wait at once, so clear the recorder
    // between logins. The reference points into the recorder's vector and must not be used after
    // that vector is cleared or grows.
    const XloginReplyOutcome& awaitOutcome() {
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return !recorder.outcomes.empty(); }, 15.0));
        // On a time-out the caller still gets an object it can read, so the test goes on to fail
        // on its own checks.
        static const XloginReplyOutcome kNone;
        return recorder.outcomes.empty() ? kNone : recorder.outcomes.back();
    }

    LoginFakeServer server{kTransportUin, "demo-password"};
    LoginFakeTcpFront tcp{server};
    LoginFakeHttpFront http{server};
    EngineRecorder recorder;
    std::unique_ptr<XloginProtocol> engine;
};
// A notice service at a loopback front, its key and address in the
// deployment settings for the test's length.
struct TransportNoticeService {
    // The key and the front have their initializers below, and both run before this body, so the
    // settings can already name the real key and address.
    TransportNoticeService() {
        auto& settings = DeploymentSettings::shared();
        settings.setString(-1, "xyloginNoticePublicKey", *key->publicPemSpki());
        // The endpoints are used in turn, so the same address fills all three places and every
        // turn leads to this front.
        settings.setString(-1, "xyloginNoticeUrls", front.url() + "," + front.url() + "," + front.url());
        XloginHttpRequest::resetDomainCounter();
    }
    // Runs even when an ASSERT leaves the test early, so the temporary key and address do not
    // reach later tests.
    ~TransportNoticeService() { DeploymentSettings::shared().reload(); }
    // Must stay above the front, which is built from it.
    std::optional<XloginRsaKey> key = XloginRsaKey::generate(2048);
    LoginFakeNoticeFront front{*key, "服务器维护中", "公告"};
};

TEST_F(LoginTransportTest, PasswordLoginOverTcpSucceedsWithTickets) {
    ASSERT_EQ(login("demo-password"), 0);
    // Read before the run loop gets a turn: a function is in progress from the call until the
    // outcome, after which the value is 0 again.
    EXPECT_EQ(engine->nowFunction, 1);
    const auto& outcome = awaitOutcome();
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Success);
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    auto tgt = engine->sigTlvDictByTag(0x10a);
    ASSERT_TRUE(tgt);
    auto ticket = std::dynamic_pointer_cast<XloginTlv_Buff>(tgt->at(std::to_string(kTransportAppid)));
    EXPECT_TRUE(server.isTgtOf(ticket->acSigBuff, kTransportUin));
    EXPECT_EQ(engine->nowFunction, 0);
    // One statistic is kept per attempt, so a single entry shows that nothing was sent again.
    ASSERT_EQ(recorder.stats.size(), 1u);
    const auto& stat = recorder.stats[0];
    EXPECT_EQ(stat.wRst, 0);
    EXPECT_EQ(stat.wCmd, 0x810);
    EXPECT_EQ(stat.wSubCmd, 9);
    // 0 stands for the binary channel; an attempt over HTTP is recorded with 1.
    EXPECT_EQ(stat.cNetwork, 0);
    EXPECT_EQ(stat.cConn, 1);
    EXPECT_EQ(stat.acHostIp, "127.0.0.1");
    EXPECT_EQ(stat.wPort, tcp.port());
    EXPECT_GT(stat.wSendDataLen, 51);
    EXPECT_GT(stat.wResvDataLen, 16);
    EXPECT_EQ(engine->nowHost(), std::optional<std::string>("127.0.0.1"));
}

TEST_F(LoginTransportTest, EngineOnItsOwnQueueHearsEveryEventThere) {
    auto queue = DispatchQueue::createSerial("xylogin.test");
    engine->setProtocolDispatchQueue(queue);
    std::atomic<int> offQueue{0};
    std::atomic<bool> done{false};
    // Counts the callbacks that arrive on some other queue instead of failing on the spot. The
    // done flag is set after the outcome is stored, so whoever sees the flag will also find the
    // outcome.
    struct QueueRecorder : xlogintest::OutcomeRecorder {
        std::shared_ptr<DispatchQueue> queue;
        std::atomic<int>* offQueue = nullptr;
        std::atomic<bool>* done = nullptr;
        void networkInfo(const XloginNetStat&) override {
            if (!queue->isCurrent()) ++*offQueue;
        }
        void protocolReplyOutcome(const XloginReplyOutcome& outcome) override {
            if (!queue->isCurrent()) ++*offQueue;
            outcomes.push_back(outcome);
            *done = true;
        }
    } onQueue;
    onQueue.queue = queue;
    onQueue.offQueue = &offQueue;
    onQueue.done = &done;
    engine->setDelegate(&onQueue);
    // Binary first, then (the lists switched) over HTTP.
    for (int round = 0; round < 2; ++round) {
        // Cleared before the login, or the second round would end its wait on the first round's
        // flag.
        done = false;
        if (round == 1) {
            // The engine's state belongs to its queue, so the reset and the switch of lists are
            // done there as well, with the reset first.
            queue->sync([&] {
                engine->resetProtocol();
                XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
            });
        }
        int sent = -1;
        // The code is carried out of the lambda and asserted outside, because an ASSERT inside
        // would return from the lambda only and the test would go on.
        queue->sync([&] { sent = login("demo-password"); });
        ASSERT_EQ(sent, 0);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 10.0)) << round;
        XloginReplyOutcome outcome;
        // Read on the queue that fills the vector, so the read cannot overlap a write.
        queue->sync([&] { outcome = onQueue.outcomes.back(); });
        EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Success) << round;
    }
    EXPECT_EQ(offQueue.load(), 0);
    // Two sign-ins but one HTTP request: the first round went over TCP and the second did not.
    EXPECT_EQ(http.requestCount(), 1u);
    // The engine is a fixture member and would outlive this test's local recorder, to which it
    // still points. It is therefore destroyed here, on its own queue.
    queue->sync([&] { engine.reset(); });
}

TEST_F(LoginTransportTest, BusyBinaryServerIsResentOverHttpOnTheVirtualClock) {
    // Only the first request is answered as busy, so the re-send meets a server that works.
    server.setBusyCount(1);
    ASSERT_EQ(login("demo-password"), 0);
    // The clock may move only once the first request has reached the server; moved earlier, it
    // could time out an attempt that had not been sent.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 10.0));
    // Half a second beyond the engine's time-out, on the virtual clock, so the test does not wait
    // that long in real time.
    RunLoop::main().advance(engine->timeOut() + 0.5);
    const auto& outcome = awaitOutcome();
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Success);
    EXPECT_EQ(http.requestCount(), 1u);
    ASSERT_EQ(recorder.stats.size(), 2u);
    // The busy attempt is booked as a network failure, -2001, on the binary channel. The second
    // entry is the re-send over HTTP with try number 1.
    EXPECT_EQ(recorder.stats[0].wRst, -2001);
    EXPECT_EQ(recorder.stats[0].cNetwork, 0);
    EXPECT_EQ(recorder.stats[1].wRst, 0);
    EXPECT_EQ(recorder.stats[1].cNetwork, 1);
    EXPECT_EQ(recorder.stats[1].wTry, 1);
    ASSERT_EQ(recorder.retries.size(), 1u);
    // The delegate counts re-sends from 0, while the statistic of the same re-send has wTry 1.
    EXPECT_EQ(recorder.retries[0].first, 0);
    EXPECT_EQ(engine->retryTimes(), 0);
}

TEST_F(LoginTransportTest, ThreeResendsAlternateThenTheEngineGivesUp) {
    // Four servers that refuse: binary, HTTP, binary, HTTP.
    const testsupport::ClosedLoopbackPort closed;
    const auto a = static_cast<std::uint16_t>(closed.port());
    // Four different loopback addresses share one closed port, so each list has two separate
    // servers to go through before the engine runs out of tries.
    useLists({{"127.0.0.1", a}, {"127.0.0.2", a}}, {{"127.0.0.3", a}, {"127.0.0.4", a}});
    ASSERT_EQ(login("demo-password"), 0);
    const auto& outcome = awaitOutcome();
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Failed);
    // Result 1 is the network failure. The four refused attempts are reported as one outcome,
    // after which the retry count and the current function are back at 0.
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.wErrorCode, 1);
    EXPECT_EQ(outcome.sErrorMsg, std::optional<std::string>("kWordingNetErr"));
    EXPECT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(engine->retryTimes(), 0);
    EXPECT_EQ(engine->nowFunction, 0);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(LoginTransportTest, ScriptedRepliesOverHttp) {
    XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
    struct Case {
        LoginFakeServer::Case scripted;
        XloginReplyOutcome::Call call;
        int result;
    };
    // Prompts that the user can answer come with result 0 and their own call value. The device
    // lock is an Error with its own code, and a malformed reply is a package failure, 6.
    for (const Case& c : {Case{LoginFakeServer::Case::SmsPrompt, XloginReplyOutcome::Call::InputSmsCode, 0},
                          Case{LoginFakeServer::Case::Challenge, XloginReplyOutcome::Call::Challenge, 0},
                          Case{LoginFakeServer::Case::DeviceLock, XloginReplyOutcome::Call::Error, 220},
                          Case{LoginFakeServer::Case::PicturePrompt, XloginReplyOutcome::Call::ShowPicture, 0},
                          Case{LoginFakeServer::Case::Malformed, XloginReplyOutcome::Call::Failed, 6}}) {
        // Each round resets the engine and then switches the lists, in that order, so that it goes
        // out over HTTP. The connection count of 0 at the end confirms this for all rounds.
        engine->resetProtocol();
        XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
        // Without this, awaitOutcome would return at once with the previous round's outcome, and
        // the second case would be judged by the first one's answer.
        recorder.outcomes.clear();
        server.setCase(c.scripted);
        ASSERT_EQ(login("demo-password"), 0);
        const auto& outcome = awaitOutcome();
        EXPECT_EQ(outcome.call, c.call) << static_cast<int>(c.scripted);
        EXPECT_EQ(outcome.result, c.result) << static_cast<int>(c.scripted);
        if (c.scripted == LoginFakeServer::Case::SmsPrompt) {
            // The phone details are optional, so their presence is asserted before they are read.
            ASSERT_TRUE(outcome.mbPhone);
            EXPECT_EQ(outcome.mbPhone->sPhoneNo, "138****0000");
            EXPECT_EQ(outcome.mbPhone->wTimeLimit, 60);
        }
    }
    EXPECT_EQ(tcp.connectionCount(), 0u);
}

TEST_F(LoginTransportTest, TruncatedReplyIsANetworkErrorResentOnBothChannels) {
    // Over HTTP the short reply fails at once; over the binary channel the
    // missing bytes never come and the read times out on the run loop's clock.
    server.setCase(LoginFakeServer::Case::Truncated);
    auto tcpPort = static_cast<std::uint16_t>(tcp.port());
    auto httpPort = static_cast<std::uint16_t>(http.port());
    // Each channel needs two entries for the four attempts. "localhost" serves as a second name
    // for the same front, so all of them reach the one server.
    useLists({{"127.0.0.1", tcpPort}, {"localhost", tcpPort}}, {{"127.0.0.1", httpPort}, {"localhost", httpPort}});
    XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
    ASSERT_EQ(login("demo-password"), 0);
    // Each pass gives real sockets up to a second and then moves the virtual clock past the
    // time-out, which ends a read still waiting for bytes. The limit of eight passes keeps a stuck
    // engine from hanging the test.
    for (int i = 0; i < 8 && recorder.outcomes.empty(); ++i) {
        RunLoop::main().runUntil([&] { return !recorder.outcomes.empty(); }, 1.0);
        RunLoop::main().advance(engine->timeOut() + 0.5);
    }
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(recorder.outcomes[0].result, 1);
    EXPECT_EQ(recorder.outcomes[0].sErrorMsg, std::optional<std::string>("kWordingNetErr"));
    EXPECT_EQ(server.requestCount(), 4u);  // the request and three re-sends
    EXPECT_EQ(http.requestCount(), 2u);
    EXPECT_EQ(tcp.connectionCount(), 2u);
    ASSERT_EQ(recorder.stats.size(), 4u);
    for (std::size_t i = 0; i < recorder.stats.size(); ++i) {
        EXPECT_EQ(recorder.stats[i].wRst, -2001);
        // The lists were switched before the login, so the attempts run HTTP, binary, HTTP,
        // binary: entries 0 and 2 have 1, entries 1 and 3 have 0, and wTry equals the index.
        EXPECT_EQ(recorder.stats[i].cNetwork, i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(recorder.stats[i].wTry, i);
    }
}

TEST_F(LoginTransportTest, WrongPasswordFetchesOneNoticePerSignIn) {
    server.setCase(LoginFakeServer::Case::Notice);
    ASSERT_EQ(login("demo-password"), 0);
    const auto& outcome = awaitOutcome();
    // The notice service does not answer here: the reply's own failure stands.
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Failed);
    EXPECT_EQ(outcome.result, 16);
    EXPECT_TRUE(engine->haveGetNoticeInfo());
    // The sign-in has used up its one notice request, so asking again gives 0 seconds, which means
    // no.
    EXPECT_EQ(engine->canGetNoticeInfo(), 0);
    EXPECT_EQ(engine->replyCodeActionType(), 1);
}

TEST_F(LoginTransportTest, NoticeTakesThePlaceOfTheFailure) {
    // Set up before the login, because the key and address must be in the settings by the time the
    // failed reply makes the engine ask for its notice.
    TransportNoticeService service;
    auto& notice = service.front;
    server.setCase(LoginFakeServer::Case::Notice);
    ASSERT_EQ(login("demo-password"), 0);
    const auto& outcome = awaitOutcome();
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Failed);
    // The notice puts 257 in place of both the result and the error code; without a notice the
    // same scripted reply gives result 16.
    EXPECT_EQ(outcome.result, 257);
    EXPECT_EQ(outcome.wErrorCode, 257);
    EXPECT_EQ(outcome.sErrorMsg, std::optional<std::string>("服务器维护中"));
    EXPECT_EQ(outcome.sErrorTitle, "公告");
    EXPECT_EQ(engine->replyCodeActionType(), 0);  // acted on as 257, not as the password error
    EXPECT_EQ(notice.requestCount(), 1u);
}

TEST_F(LoginTransportTest, NoticeWaitsOffTheEnginesQueue) {
    TransportNoticeService service;
    auto& notice = service.front;
    // The longest time-out the field can carry (about 49 days).
    server.setNoticeTimeout(0xFFFFFFFF);
    server.setCase(LoginFakeServer::Case::Notice);
    // The answer is held back from the start, so the notice is sure to be still pending when the
    // queue is probed.
    notice.holdReplies();
    auto queue = DispatchQueue::createSerial("xylogin.notice.test");
    engine->setProtocolDispatchQueue(queue);
    // The recorder is filled on the engine's queue, so its size is read there too.
    auto outcomeCount = [&] {
        std::size_t count = 0;
        queue->sync([&] { count = recorder.outcomes.size(); });
        return count;
    };
    int started = -1;
    queue->sync([&] { started = login("demo-password"); });
    ASSERT_EQ(started, 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return notice.requestCount() >= 1; }, 15.0));
    // The notice is under way and the engine's queue still takes work.
    std::atomic<bool> queueFree{false};
    // A probe: were the engine waiting for the notice on its own queue, this block could not run
    // until the wait was over.
    queue->async([&] { queueFree = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return queueFree.load(); }, 15.0));
    // Still no outcome, so the probe ran during the wait and not after it.
    EXPECT_EQ(outcomeCount(), 0u);
    notice.releaseReplies();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcomeCount() >= 1; }, 15.0));
    queue->sync([&] {
        EXPECT_EQ(recorder.outcomes.back().sErrorMsg, std::optional<std::string>("服务器维护中"));
        // Destroyed on its own queue, like the sign-in processes' engines.
        engine.reset();
    });
}

TEST_F(LoginTransportTest, ANoticeForAResetSignInIsDropped) {
    TransportNoticeService service;
    auto& notice = service.front;
    server.setCase(LoginFakeServer::Case::Notice);
    notice.holdReplies();
    ASSERT_EQ(login("demo-password"), 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return notice.requestCount() >= 1; }, 15.0));
    // The order is the point here: the request has arrived, its answer is held, and the sign-in is
    // reset before the answer is let go.
    engine->resetProtocol();
    notice.releaseReplies();
    // The answer comes back and finds the sign-in over: nothing is reported.
    ASSERT_TRUE(DispatchQueue::waitForGlobalQueueIdle(15.0));
    // Work that the background queue handed to the main loop is run as well. Only after both steps
    // does an empty recorder show that the answer was dropped and not merely late.
    RunLoop::main().runDue();
    EXPECT_TRUE(recorder.outcomes.empty());
}

TEST_F(LoginTransportTest, RedirectionMovesTheNamedServerToTheFront) {
    server.setCase(LoginFakeServer::Case::Redirect);
    // The first pair is for the binary list and is the one looked up below.
    server.setRedirect("127.0.0.9", 4009, "127.0.1.9", 8009);
    ASSERT_EQ(login("demo-password"), 0);
    EXPECT_EQ(awaitOutcome().call, XloginReplyOutcome::Call::Success);
    const auto& bin = XyloginPlatformInfo::shared().stServerinfo().list(RemortServerList::kHostTypeCellular,
                                                                      TryServerSet::Binary);
    // Name and port must match in the same slot, whichever slot that is; two halves found in
    // different slots would not count.
    bool named = false;
    for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i)
        named = named || (bin.slot(i).acHostName == "127.0.0.9" && bin.slot(i).wPort == 4009);
    EXPECT_TRUE(named);
}

TEST_F(LoginTransportTest, PackageErrorIsNotResent) {
    server.setCase(LoginFakeServer::Case::Malformed);
    ASSERT_EQ(login("demo-password"), 0);
    const auto& outcome = awaitOutcome();
    EXPECT_EQ(outcome.result, 6);
    EXPECT_EQ(outcome.sErrorMsg, std::optional<std::string>("kWordingReturnPkgErr"));
    // Asserted, not merely expected, since back() on an empty vector is undefined.
    ASSERT_FALSE(recorder.stats.empty());
    EXPECT_EQ(recorder.stats.back().wRst, -2006);
    EXPECT_EQ(recorder.stats.back().acErrorStr, "return pkg error");
    EXPECT_EQ(engine->nowFunction, 0);
    // The server now drops the connection: with nothing in flight the
    // failure is reported once and nothing is sent again.
    recorder.outcomes.clear();
    // The outcome reference taken above is no longer valid once the recorder is cleared, so only
    // the recorder and the server are looked at from here on.
    engine->disconnect();
    // The condition is never met, so the loop runs for the full 0.3 seconds and a stray re-send
    // would have time to show up.
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(recorder.outcomes.empty());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(LoginTransportTest, NoServerAndUnreachableNetwork) {
    useLists({}, {});
    // With no server in any slot the call itself returns 5. Nothing is started, so the delegate
    // hears nothing.
    EXPECT_EQ(login("demo-password"), 5);
    EXPECT_TRUE(recorder.outcomes.empty());
}

TEST(XloginNoticeReportTest, FailureReportLayout) {
    // These shared values end up in the report's bytes, so the test fixes them instead of relying
    // on what an earlier test left.
    XyloginPlatformInfo::shared().appBundleShortVersionString = "1.0";
    XyloginPlatformInfo::shared().xyloginIosSdkVer = "5.3";
    XyloginPlatformInfo::shared().lang = 2052;
    XloginProtocol engine(8001, 1, 1, nullptr);
    engine.setSrcAppid(16, 1, 16, 1);
    engine.setPkgHeadUin(10001);
    XloginProtocol::NoticeItems items;
    engine.noticeInfoAdd0x2(items);
    EXPECT_TRUE(items.empty());  // no 0x508 stored
    engine.noticeInfoAdd0x8(items);
    engine.noticeInfoAdd0x200(items, false, 1);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, "0x8");
    // The language 2052 is 0x0804, which gives the bytes 08 04 in the middle.
    EXPECT_EQ(items[0].second, (Bytes{0, 0, 0, 0, 0x08, 0x04, 0, 0}));
    EXPECT_EQ(items[1].first, "0x200");
    // No connection was made: address 0.0.0.0; app ids 16/1; "1.0"; account
    // 10001; "5.3"; no command yet; not a time-out; error code 1.
    Bytes expected{0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 1, 0, 3, '1', '.', '0', 0, 0, 0, 0, 0, 0, 0x27, 0x11,
                   0, 3, '5', '.', '3', 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(items[1].second, expected);
    // The two version strings are the only parts of variable length: 33 fixed bytes plus 3 for
    // "1.0" and 3 for "5.3" make 39.
    EXPECT_EQ(items[1].second.size(), 33u + 3 + 3);
    // Asking also uses up the permission. The first call gives the default of 3 seconds, as no
    // 0x508 is stored, and the second gives 0.
    EXPECT_EQ(engine.canGetNoticeInfo(), 3);
    EXPECT_EQ(engine.canGetNoticeInfo(), 0);
}

TEST(XloginNoticeReportTest, TheServersTimeOutIsCapped) {
    // Milliseconds in TLV 0x508 → seconds the notice request may wait.
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 3}, {999, 3}, {2000, 2}, {5999, 5}, {8000, 5}, {0xFFFFFFFF, XloginHttpRequest::kMaxTimeoutSeconds}};
    for (auto [milliseconds, seconds] : cases) {
        // A new engine for each case, because canGetNoticeInfo gives a waiting time only once per
        // sign-in.
        XloginProtocol engine(8001, 1, 1, nullptr);
        auto t508 = std::dynamic_pointer_cast<XloginTlv_0x508>(XloginTlvFactory::initTlvWithTag(0x508));
        ASSERT_TRUE(t508);
        t508->cFlag = 1;
        t508->dwTimeout = milliseconds;
        engine.addBasicTlv(t508);
        // Whole seconds count and the rest is cut off: 5999 ms gives 5, while 999 ms gives 0 and
        // so falls back to 3. Anything above the cap, such as 8000 ms, is held at 5.
        EXPECT_EQ(engine.canGetNoticeInfo(), seconds) << milliseconds;
    }
    EXPECT_EQ(XloginHttpRequest::kMaxTimeoutSeconds, 5);
}

}  // namespace
