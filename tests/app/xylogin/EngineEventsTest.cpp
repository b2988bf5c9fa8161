// The engine's socket events fed directly: replies read in two steps, the
// follow-ups of a reply (server lists, tips one second later, log days),
// network errors that are not re-sent, an unreachable network, and the
// device-lock SMS check's phone record.
#include <gtest/gtest.h>

#include <cerrno>

#include "XloginTestSupport.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginProtocolDelegate.h"
#include "storage/NSError.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlv_Buff.h"
#include "transport/RemortServerList.h"
#include "transport/SocketNetworkAdapter.h"

using xlogintest::hex;

namespace {
// Adds the tips and log day calls to the outcomes and statistics that the base class records. A
// missing title is stored as an empty string, so the call still counts.
struct EventsRecorder : xlogintest::OutcomeRecorder {
    void protocolShowTips(const XloginTlv_0x149& tips) override { tipsTitles.push_back(tips.sTipsTitle.value_or("")); }
    void uploadLogWithDay(const std::string& day) override { days.push_back(day); }

    std::vector<std::string> tipsTitles;
    std::vector<std::string> days;
};

// The prefix counts bytes and not characters: the four characters of "安全提示" take 12 bytes in
// UTF-8.
Bytes eventsText(const std::string& text) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(text.size()));
    appendBytes(out, text);
    return out;
}

class EngineEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The share key is fixed before the engine is made. feedReply encrypts with sixteen bytes
        // of 0x5A, and the engine has to hold that same key to read the reply.
        xlogintest::useFixedShareKey();
        // The network state is shared by the whole process, so it is set for each test. It decides
        // which server list is used and whether log days are sent.
        XyloginPlatformInfo::shared().netState = RemortServerList::kHostTypeCellular;
        engine = std::make_unique<XloginProtocol>(8001, 1, 1, &recorder);
        engine->setSrcAppid(16, 1, 16, 1);
        // Items 0x119 in the tests below are encrypted under this key.
        engine->setA1Key(Bytes(16, 0x0A));
    }

    // Feeds one reply (code and items) as the adapter would: head, then rest.
    void feedReply(std::uint8_t code, const std::vector<Bytes>& items) {
        Bytes plain;
        // The plain body is a 16-bit 9, the result code, the number of items and then the items
        // one after another. The count must match what follows.
        appendU16(plain, 9);
        appendU8(plain, code);
        appendU16(plain, static_cast<std::uint16_t>(items.size()));
        for (const auto& item : items) appendBytes(plain, item);
        XloginServerPkgHead head;
        head.wCommand = kXloginCmdLogin;
        Bytes frame = *XloginPacket::frameReply(head, teaEncryptBytes(plain, Bytes(16, 0x5A)));
        auto& adapter = *engine->socketAdapter();
        // The cut after 16 bytes matches what readReplyHead takes. The last argument is the read
        // step: 1 for the head, 2 for the rest up to the end byte.
        engine->onSocketDidReadData(adapter, Bytes(frame.begin(), frame.begin() + 16), 1);
        engine->onSocketDidReadData(adapter, Bytes(frame.begin() + 16, frame.end()), 2);
    }

    // Declared before the engine, so it is destroyed after it; the engine keeps a pointer to the
    // recorder.
    EventsRecorder recorder;
    std::unique_ptr<XloginProtocol> engine;
};

TEST_F(EngineEventsTest, TipsComeOneSecondLaterAndLogDaysFollowTheBitmap) {
    Bytes tips;
    appendU16(tips, 1);
    appendBytes(tips, eventsText("安全提示"));
    appendBytes(tips, eventsText("content"));
    appendBytes(tips, eventsText("http://tips.example.invalid/"));
    // The tips item travels inside another one: the bag holds a count and the 0x149 item, and is
    // encrypted with the A1 key to become the value of 0x119.
    Bytes bag;
    appendU16(bag, 1);
    appendBytes(bag, xlogintest::tlvItem(0x149, tips));
    Bytes logs;
    // Bit n asks for the log of n days ago. 0x5 has bits 0 and 2 set, which makes two calls.
    appendU32(logs, 0x5);
    appendU8(logs, 0);
    feedReply(0, {xlogintest::tlvItem(0x119, teaEncryptBytes(bag, Bytes(16, 0x0A))), xlogintest::tlvItem(0x150, logs)});
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(recorder.outcomes[0].call, XloginReplyOutcome::Call::Success);
    ASSERT_EQ(recorder.days.size(), 2u);  // today and two days ago
    EXPECT_EQ(recorder.days[0].size(), 8u);
    EXPECT_NE(recorder.days[0], recorder.days[1]);
    // The clock is moved by hand. Nothing may come at 0.9 seconds, and the step to 1.1 passes the
    // one-second mark.
    RunLoop::main().advance(0.9);
    EXPECT_TRUE(recorder.tipsTitles.empty());
    RunLoop::main().advance(0.2);
    EXPECT_EQ(recorder.tipsTitles, std::vector<std::string>{"安全提示"});
}

TEST_F(EngineEventsTest, TipsAreTimedOnTheEnginesOwnQueue) {
    auto queue = DispatchQueue::createSerial("xylogin.tips.test");
    // Counts calls that arrive away from the queue instead of failing there, so the test body can
    // check the total once the queue is idle.
    struct QueueTips : EventsRecorder {
        std::shared_ptr<DispatchQueue> queue;
        int offQueue = 0;
        void protocolShowTips(const XloginTlv_0x149& tips) override {
            if (!queue->isCurrent()) ++offQueue;
            EventsRecorder::protocolShowTips(tips);
        }
    } onQueue;
    onQueue.queue = queue;
    Bytes tips;
    appendU16(tips, 0);
    for (const char* text : {"提示", "content", ""}) appendBytes(tips, eventsText(text));
    Bytes bag;
    appendU16(bag, 1);
    appendBytes(bag, xlogintest::tlvItem(0x149, tips));
    const Bytes reply = xlogintest::tlvItem(0x119, teaEncryptBytes(bag, Bytes(16, 0x0A)));
    auto feedOnQueue = [&] {
        // Making the engine here also ends the previous one on the queue. The new engine reports
        // to onQueue and not to the fixture's recorder.
        queue->sync([&] {
            engine = std::make_unique<XloginProtocol>(8001, 1, 1, &onQueue);
            engine->setProtocolDispatchQueue(queue);
            engine->setSrcAppid(16, 1, 16, 1);
            engine->setA1Key(Bytes(16, 0x0A));
            feedReply(0, {reply});
        });
    };
    // The check that the engine lives and the call happen on the queue the
    // engine lives on, not on the main thread.
    feedOnQueue();
    RunLoop::main().advance(1.1);
    // The timer hands its work to the queue. Because the queue is serial, this empty block returns
    // after the work queued before it, and the titles can then be read without a race.
    queue->sync([] {});
    EXPECT_EQ(onQueue.tipsTitles, std::vector<std::string>{"提示"});
    EXPECT_EQ(onQueue.offQueue, 0);
    // An engine ended on its queue within the second hears nothing.
    feedOnQueue();
    // Ending the engine before its timer fires must cancel the tips, so the count stays at the one
    // title from the first round. It also leaves no engine pointing at onQueue, a local that goes
    // away before the fixture's members do.
    queue->sync([&] { engine.reset(); });
    RunLoop::main().advance(1.1);
    queue->sync([] {});
    EXPECT_EQ(onQueue.tipsTitles.size(), 1u);
}

TEST_F(EngineEventsTest, LogDaysOnlyOnTheNetworkTheServerAllows) {
    // The triples are the network named by the server, the current network state and the expected
    // number of days. A 1 sends nothing in state 1 and one day in state 2, while a 2 sends nothing
    // in state 2.
    for (auto [net, state, expected] : {std::tuple{1, 1, 0u}, std::tuple{1, 2, 1u}, std::tuple{2, 2, 0u}}) {
        // One recorder and engine serve the three cases, so days from an earlier one must not be
        // counted again.
        recorder.days.clear();
        XyloginPlatformInfo::shared().netState = state;
        Bytes logs;
        appendU32(logs, 0x1);
        appendU8(logs, static_cast<std::uint8_t>(net));
        feedReply(0, {xlogintest::tlvItem(0x150, logs)});
        EXPECT_EQ(recorder.days.size(), expected) << net << "/" << state;
    }
}

TEST_F(EngineEventsTest, RepliesNameTheNextServerOfTheCurrentTransport) {
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    std::string host;
    std::uint16_t port = 0, timeout = 0;
    ASSERT_TRUE(lists.getRemortHost(host, port, timeout));  // host type: cellular
    // Moves the lists to the other transport. The check below shows that this is now Http, so the
    // reply may update that list alone.
    lists.switchNetworkType();
    engine->onSocketDidConnectToHost(*engine->socketAdapter(), "127.0.1.11", 80);
    Bytes next;
    // After the two leading bytes, two servers follow as type, host and port. Type 1 with port
    // 4077 belongs to the transport not in use and is ignored; type 2 with port 8077 is stored.
    appendU8(next, 1);
    appendU8(next, 2);
    appendU8(next, 1);
    appendBytes(next, eventsText("127.0.0.77"));
    appendU16(next, 4077);
    appendU8(next, 2);
    appendBytes(next, eventsText("127.0.1.77"));
    appendU16(next, 8077);
    feedReply(0, {xlogintest::tlvItem(0x173, next)});
    // Searches the slots for host and port together, since the test doesn't depend on which slot
    // the new server takes.
    auto named = [&](std::int32_t type, const std::string& name, std::uint16_t p) {
        const auto& list = lists.list(RemortServerList::kHostTypeCellular, type);
        for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i)
            if (list.slot(i).acHostName == name && list.slot(i).wPort == p) return true;
        return false;
    };
    EXPECT_TRUE(named(TryServerSet::Http, "127.0.1.77", 8077));
    EXPECT_FALSE(named(TryServerSet::Binary, "127.0.0.77", 4077));
    // One reply leaves one statistics record, carrying the host given when the socket connected.
    ASSERT_EQ(recorder.stats.size(), 1u);
    EXPECT_EQ(recorder.stats[0].acHostIp, "127.0.1.11");
}

TEST_F(EngineEventsTest, NetworkErrorsOfStepsThatAreNotResent) {
    auto& adapter = *engine->socketAdapter();
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    engine->nowFunction = 2;  // a picture check in flight
    engine->onSocketDidConnectToHost(adapter, "127.0.0.11", 443);
    // The reset ends the step with result 1 instead of sending it again, yet the transport still
    // switches to Http for the next attempt. The message of 100 characters is cut to 63 in the
    // statistics.
    engine->onSocketDidDisconnectWithError(adapter, NSError::make(SocketNetworkAdapter::kPosixErrorDomain, ECONNRESET,
                                                                  std::string(100, 'r')));
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(recorder.outcomes[0].result, 1);
    EXPECT_EQ(lists.wNetworkType(), TryServerSet::Http);
    ASSERT_EQ(recorder.stats.size(), 1u);
    EXPECT_EQ(recorder.stats[0].wRst, -2001);
    EXPECT_EQ(recorder.stats[0].acErrorStr, std::string(63, 'r'));
    EXPECT_EQ(recorder.stats[0].dwUsed, 0u) << "no request was timed";

    // An unreachable network ends even a password login at once.
    engine->nowFunction = 1;
    engine->onSocketDidDisconnectWithError(adapter, NSError::make(SocketNetworkAdapter::kPosixErrorDomain, ENETUNREACH,
                                                                  "Network is unreachable"));
    ASSERT_EQ(recorder.outcomes.size(), 2u);
    // Result 5 comes with the wording for a missing connection. The function in flight is cleared
    // and no retry is counted, so a new login can start from a clean state.
    EXPECT_EQ(recorder.outcomes[1].result, 5);
    EXPECT_EQ(recorder.outcomes[1].sErrorMsg, std::optional<std::string>("kWordingNetNotConnect"));
    EXPECT_EQ(engine->nowFunction, 0);
    EXPECT_EQ(engine->retryTimes(), 0);
}

TEST_F(EngineEventsTest, DeviceLockPhoneRecord) {
    XloginDevLockPhone phone;
    // Before a reply has delivered a phone there is no record to hand out.
    EXPECT_FALSE(engine->onDevLockSmsCheck(phone));
    Bytes bound;
    appendBytes(bound, eventsText("86"));
    appendBytes(bound, eventsText("139****1111"));
    // After the status 2 come the numbers 1 and 30. The expected count of 4 and time limit of 90
    // come from item 0x17b instead, so the different values show which item is used.
    appendU32(bound, 2);
    appendU16(bound, 1);
    appendU16(bound, 30);
    Bytes limits;
    appendU16(limits, 4);
    appendU16(limits, 90);
    Bytes backup;
    appendU8(backup, 1);
    appendBytes(backup, eventsText("852"));
    appendBytes(backup, eventsText("6***0000"));
    feedReply(160, {xlogintest::tlvItem(0x174, hex("aa")), xlogintest::tlvItem(0x178, bound), xlogintest::tlvItem(0x17b, limits),
                    xlogintest::tlvItem(0x196, backup), xlogintest::tlvItem(0x17e, toBytes("保护"))});
    // A failure's notice is fetched off the engine's queue first.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recorder.outcomes.empty(); }, 15.0));
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    // Checked before the dereference below, because an outcome may come without a phone record.
    ASSERT_TRUE(recorder.outcomes[0].mbPhone);
    const auto& got = *recorder.outcomes[0].mbPhone;
    EXPECT_EQ(got.sPhoneNo, "139****1111");
    EXPECT_EQ(got.dwMbPhoneStatus, 2u);
    EXPECT_EQ(got.wAvailMsgCnt, 4);
    EXPECT_EQ(got.wTimeLimit, 90);
    // No item in this reply sets the guide fields, so they stay at zero and none.
    EXPECT_EQ(got.wMbGuideType, 0);
    EXPECT_FALSE(got.sMbGuideMsg);
    EXPECT_EQ(got.sBakMobile, std::optional<std::string>("6***0000"));
    EXPECT_EQ(got.ucBackMobileState, 1);
    EXPECT_EQ(got.sProtectInfo, std::optional<std::string>("保护"));
}

TEST_F(EngineEventsTest, NoticeSwitchAndTimeOut) {
    struct Case {
        std::int8_t flag;
        std::uint32_t timeoutMs;
        int expected;
    };
    // With the flag off the answer is 0. Otherwise it is the time-out in whole seconds: 2500 ms
    // gives 2, while 900 ms would round down to 0 and gives 3 instead.
    for (const Case& c : {Case{0, 2500, 0}, Case{1, 2500, 2}, Case{1, 900, 3}}) {
        // The flag reads true after a non-zero answer, so it is cleared to keep one case from
        // affecting the next.
        engine->setHaveGetNoticeInfo(false);
        Bytes notice;
        appendU8(notice, static_cast<std::uint8_t>(c.flag));
        appendU32(notice, c.timeoutMs);
        appendU16(notice, 0);
        auto tlv = XloginTlvFactory::initTlvWithTag(0x508);
        const std::uint8_t* cursor = nullptr;
        Bytes item = xlogintest::tlvItem(0x508, notice);
        // Decoding starts behind the two tag bytes, since the tag was already used to create the
        // object. The remaining length shrinks by the same two bytes.
        cursor = item.data() + 2;
        std::int32_t left = static_cast<std::int32_t>(item.size() - 2);
        ASSERT_EQ(tlv->decode(cursor, left), 0);
        engine->addBasicTlv(tlv);
        EXPECT_EQ(engine->canGetNoticeInfo(), c.expected) << int(c.flag) << "/" << c.timeoutMs;
        EXPECT_EQ(engine->haveGetNoticeInfo(), c.expected != 0);
    }
}

}  // namespace
