// The device-lock flow through its public object against the loopback
// login server's device-lock service: status query, SMS request, SMS check
// by code and by signature, close; the refusals, failures and missing
// delegate operations. Every callback must arrive on the main queue.
#include <gtest/gtest.h>

#include "DevLock/DevLockCmd.h"
#include "DevLock/XloginDevLocStatusInfo.h"
#include "DevLock/XloginDevLockSdk.h"
#include "FakeLoginServerSupport.h"
#include "LoginFakeDevLock.h"
#include "XloginErrInfo.h"
#include "core/DispatchQueue.h"
#include "store/MemUserAppidSig.h"

namespace {
// The same account appears twice, as the number the server is built with and as the text passed to
// the sdk, so kDevLockUin and kDevLockAccount have to change together.
constexpr std::uint64_t kDevLockUin = 10004;
constexpr std::uint32_t kDevLockAppid = 16;
constexpr const char* kDevLockAccount = "10004";

// A callback's return value tells the flow whether the delegate took it, and false plays a
// delegate that lacks the operation. Success callbacks need both flags, failure callbacks only
// `answers`, so a test can drop the successes and still hear how the flow reports them.
struct DevLockRecorder : XloginDevLockCallbackProtocol {
    bool answers = true;       // answers every operation
    bool answersSuccess = true;
    std::vector<std::string> events;
    Ref<XloginErrInfo> error;
    Ref<XloginDevLocStatusInfo> detail;
    // Stored even when the callback is declined, unlike `error` and `detail`, and overwritten by a
    // failed SMS request as well as by a successful one.
    std::uint16_t count = 0, limit = 0;
    int offMainQueue = 0;

    // Counts a wrong queue before looking at `answered`, so a declined callback is checked too.
    // Only a taken callback leaves an event, which is why awaitEvents() cannot see the declined
    // ones.
    bool note(std::string event, bool answered) {
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        if (answered) events.push_back(std::move(event));
        return answered;
    }
    bool onQueryStatusSucc(std::uint32_t setup, const Ref<XloginDevLocStatusInfo>& d) override {
        if (answers && answersSuccess) detail = d;
        return note("status " + std::to_string(setup), answers && answersSuccess);
    }
    bool onQueryStatusFail(std::int32_t code, const Ref<XloginErrInfo>& e) override {
        if (answers) error = e;
        return note("status failed " + std::to_string(code), answers);
    }
    bool onAskSmsSucc(std::uint16_t c, std::uint16_t l) override {
        count = c;
        limit = l;
        return note("sms sent", answers && answersSuccess);
    }
    bool onAskSmsFail(std::int32_t code, std::uint16_t c, std::uint16_t l, const Ref<XloginErrInfo>&) override {
        count = c;
        limit = l;
        return note("sms failed " + std::to_string(code), answers);
    }
    bool onOpenDevLockSucc() override { return note("opened", answers && answersSuccess); }
    bool onOpenDevLockFail(std::int32_t code, const Ref<XloginErrInfo>& e) override {
        if (answers) error = e;
        return note("open failed " + std::to_string(code), answers);
    }
    bool onCheckSmsCodeFailed(const Ref<XloginErrInfo>& e) override {
        if (answers) error = e;
        return note("code refused", answers);
    }
    bool onCloseDevLockSucc() override { return note("closed", answers && answersSuccess); }
    bool onCloseDevLockFail(std::int32_t code, const Ref<XloginErrInfo>&) override {
        return note("close failed " + std::to_string(code), answers);
    }
    bool onDevLockFail(std::int32_t code, const Ref<XloginErrInfo>& e) override {
        if (answers) error = e;
        return note("devlock failed " + std::to_string(code), answers);
    }
};

class DevLockFlowTest : public ::testing::Test {
protected:
    // The order matters: server and transfer port are set before the sign-in because its report
    // already uses the transfer channel, and the sign-in comes before the flow is used because the
    // device-lock requests need the ST ticket it stores for kDevLockAppid.
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        flowstest::useFakeTransferPort(tcp);
        sdk = New<XloginSdk_v2>("1.0.0.0");
        ASSERT_TRUE(flowstest::signInForTickets(*sdk, kDevLockAccount, "devlock-password", kDevLockAppid));
        // The sign-in's report goes over the transfer channel too, on its
        // own time: it must be in before a test counts that channel's
        // requests or makes the next one go unanswered.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.loginReports().size() == 1; }, 15.0));
        // The flow does not keep the recorder alive; MissingDelegateOperations relies on that when
        // it releases its reference and expects no more calls.
        flow = std::make_unique<XloginDevLockSdk>(kDevLockAppid, 1, 9, recorder);
    }
    // The flow and the sdk are released before the shared platform data they worked on is thrown
    // away, and the next test starts from fresh tables.
    void TearDown() override {
        flow.reset();
        sdk = nullptr;
        flowstest::resetLoginPlatform();
    }
    // `count` is the total since the recorder was last cleared, not a number of further events.
    // The wait also runs the main loop, without which callbacks posted to the main queue would
    // never be delivered. It returns false after 15 seconds.
    bool awaitEvents(std::size_t count) {
        return RunLoop::main().runUntil([&] { return recorder->events.size() >= count; }, 15.0);
    }
    // The account's stored ST ticket, as the transfers take it.
    static void storeSt(const Bytes& ticket, const Bytes& key) {
        // The ticket tables are shared with the library's own queues, so the lock is held for the
        // whole change. The record must already exist, which the sign-in in SetUp() sees to.
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard lock(platform.tablesMutex());
        auto& record = platform.sigFile().sigDictionary()[kDevLockAccount];
        ASSERT_TRUE(record);
        record->setSig(New<MemSig>("ST", kDevLockAppid, ticket, key));
    }
    // Leaves the flow idle and holding the signature that the SMS and direct-open steps need. It
    // adds one event, so on a fresh recorder the operation that follows is event 2; the totals
    // passed to awaitEvents() afterwards include it.
    void queryStatus() {
        ASSERT_EQ(flow->queryDevLockStatus(kDevLockAccount), 0);
        ASSERT_TRUE(awaitEvents(recorder->events.size() + 1));
        ASSERT_EQ(recorder->events.back(), "status 1");
    }

    LoginFakeServer server{kDevLockUin, "devlock-password"};
    LoginFakeTcpFront tcp{server};
    Ref<XloginSdk_v2> sdk;
    std::shared_ptr<DevLockRecorder> recorder = std::make_shared<DevLockRecorder>();
    std::unique_ptr<XloginDevLockSdk> flow;
};

TEST_F(DevLockFlowTest, QuerySmsAndCheckByCode) {
    // The SMS steps need the query signature of a status answer.
    const std::size_t transfers = server.transferCount();
    // 6 is returned at once when no query signature is held, and again below when another
    // operation is running. The unchanged transfer count shows that nothing was sent.
    EXPECT_EQ(flow->askDevLockSms(kDevLockAccount), 6);
    EXPECT_EQ(server.transferCount(), transfers);

    queryStatus();
    ASSERT_TRUE(recorder->detail);
    EXPECT_EQ(recorder->detail->sPhoneNo, std::optional<std::string>("139****2222"));
    EXPECT_EQ(recorder->detail->sProtectInfo, std::optional<std::string>("设备锁已开启"));
    EXPECT_EQ(recorder->detail->cAllowSet, 1);
    EXPECT_EQ(recorder->detail->sMbGuideMsg, std::optional<std::string>("验证手机"));
    EXPECT_EQ(recorder->detail->wAvailMsgCnt, 3);

    ASSERT_EQ(flow->askDevLockSms(kDevLockAccount), 0);
    // One operation at a time.
    EXPECT_EQ(flow->queryDevLockStatus(kDevLockAccount), 6);
    // The refused query adds no event of its own, so the second event is the answer to the SMS
    // request.
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(recorder->events.back(), "sms sent");
    EXPECT_EQ(recorder->count, 2);
    EXPECT_EQ(recorder->limit, 60);

    ASSERT_EQ(flow->checkDevLockSms(kDevLockAccount, LoginFakeDevLock::kSmsCode), 0);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(recorder->events.back(), "opened");
    // The flow is already idle when the last callback has been heard, so a delegate's owner can
    // start the next operation from there.
    EXPECT_EQ(flow->operationInProgress(), XloginDevLockSdk::kNone);
    EXPECT_EQ(recorder->offMainQueue, 0);
}

// The same call can fail in two ways: a code the server rejects goes to onCheckSmsCodeFailed,
// while another server result goes to onOpenDevLockFail.
TEST_F(DevLockFlowTest, WrongCodeAndServerFailureTakeTheirOwnCallbacks) {
    queryStatus();
    ASSERT_EQ(flow->checkDevLockSms(kDevLockAccount, "000000"), 0);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(recorder->events.back(), "code refused");
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->wErrorCode, 1209);
    EXPECT_EQ(recorder->error->sErrorMsg, std::optional<std::string>("短信验证码错误"));

    // The right code is sent this time, so the failure can come only from the forced result. The
    // server's 5 is not passed through as the code: the delegate hears 16.
    server.setDevLockForcedResult(5);
    ASSERT_EQ(flow->checkDevLockSms(kDevLockAccount, LoginFakeDevLock::kSmsCode), 0);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(recorder->events.back(), "open failed 16");
}

// The signature kept from the status answer replaces the SMS code. Without a status query first,
// the call is refused with 6, just as the SMS request is.
TEST_F(DevLockFlowTest, DirectOpenWithTheStatusAnswersSignature) {
    EXPECT_EQ(flow->openDevLockDirectly(kDevLockAccount), 6);
    queryStatus();
    ASSERT_EQ(flow->openDevLockDirectly(kDevLockAccount), 0);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(recorder->events.back(), "opened");
}

TEST_F(DevLockFlowTest, CloseRemovesTheAccountsDeviceTicketFirst) {
    {
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard lock(platform.tablesMutex());
        auto& record = platform.sigFile().sigDictionary()[kDevLockAccount];
        ASSERT_TRUE(record);
        // Plants a device ticket for the app id the flow uses. The enclosing block gives the lock
        // back before closeDevLock() runs, since the flow has to work on the same tables.
        record->setSig(New<MemSig>("DA2", kDevLockAppid, toBytes("fake-da2"), Bytes(16, 1)));
    }
    ASSERT_EQ(flow->closeDevLock(kDevLockAccount), 0);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(recorder->events.back(), "closed");
    EXPECT_EQ(server.devLockCloseCount(), 1u);
    {
        auto& platform = XyloginPlatformData::shared();
        std::lock_guard lock(platform.tablesMutex());
        EXPECT_FALSE(platform.sigFile().sigDictionary()[kDevLockAccount]->sigByAppid(kDevLockAppid, "DA2"));
    }
    // Closing without such a ticket still succeeds.
    ASSERT_EQ(flow->closeDevLock(kDevLockAccount), 0);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(recorder->events.back(), "closed");
}

TEST_F(DevLockFlowTest, StatusWithoutGuidanceIsIncomplete) {
    // The query itself is accepted and answered, but an answer lacking the guidance part is
    // reported through onDevLockFail and not through onQueryStatusFail.
    server.setDevLockStatusWithoutGuide(true);
    ASSERT_EQ(flow->queryDevLockStatus(kDevLockAccount), 0);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(recorder->events.back(), "devlock failed 16");
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->sErrorMsg,
              std::optional<std::string>("security server data not complete(need Details)!"));
}

TEST_F(DevLockFlowTest, RefusedSendFreesTheFlowAndIsReported) {
    // No ST ticket for this app id: the front refuses with 2.
    const std::size_t transfers = server.transferCount();
    XloginDevLockSdk other(kDevLockAppid + 1, 1, 9, recorder);
    EXPECT_EQ(other.queryDevLockStatus(kDevLockAccount), 2);
    EXPECT_EQ(other.operationInProgress(), XloginDevLockSdk::kNone);
    // There is no wait before this check: a refused send reports to the delegate before the call
    // returns. The caller gets 2 while the delegate hears 16 for the same refusal.
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events.back(), "status failed 16");
    // Free again: the next request is not refused as busy.
    EXPECT_EQ(other.closeDevLock(kDevLockAccount), 2);
    EXPECT_EQ(recorder->events.back(), "close failed 16");
    EXPECT_EQ(server.transferCount(), transfers);
}

// The client holds some ST ticket in each case, so the query starts with 0 and the refusal comes
// from the server. Only the last case pairs the account's own ticket with the key that belongs to
// it.
TEST_F(DevLockFlowTest, OnlyAnStTicketIssuedToTheAccountIsServed) {
    constexpr std::uint64_t kOtherUin = kDevLockUin + 1;
    const Bytes othersSt = server.issueSt(kOtherUin);
    const Bytes ownSt = server.issueSt(kDevLockUin);
    struct Case {
        const char* what;
        Bytes ticket, key;
        const char* heard;
    };
    for (const Case& c : {Case{"another account's", othersSt, server.stKeyOf(othersSt, kOtherUin).value_or(Bytes{}),
                               "status failed 16"},
                          Case{"made up", toBytes("made-up-st-ticket"), Bytes(16, 0x5E), "status failed 16"},
                          Case{"its own, without its key", ownSt, Bytes(16, 0x5E), "status failed 16"},
                          Case{"its own", ownSt, server.stKeyOf(ownSt, kDevLockUin).value_or(Bytes{}), "status 1"}}) {
        SCOPED_TRACE(c.what);
        storeSt(c.ticket, c.key);
        // Cleared for each case, so that waiting for one event means this case's answer and an
        // earlier status cannot pass for a new one.
        recorder->events.clear();
        recorder->detail = nullptr;
        ASSERT_EQ(flow->queryDevLockStatus(kDevLockAccount), 0);
        ASSERT_TRUE(awaitEvents(1));
        EXPECT_EQ(recorder->events.back(), c.heard);
        EXPECT_EQ(recorder->detail != nullptr, std::string(c.heard) == "status 1");
    }
}

TEST_F(DevLockFlowTest, NetworkFailureOfAnSmsRequestKeepsTheEarlierCounters) {
    queryStatus();
    ASSERT_EQ(flow->askDevLockSms(kDevLockAccount), 0);
    ASSERT_TRUE(awaitEvents(2));
    // Makes the server leave the next request unanswered. The earlier SMS request has to be
    // finished by then, or it would be the one that is lost.
    server.setBusyCount(1);
    const std::size_t before = server.requestCount();
    ASSERT_EQ(flow->askDevLockSms(kDevLockAccount), 0);
    // The request must have reached the server before the clock is moved, so that it is the wait
    // for the answer that runs out.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() > before; }, 10.0));
    RunLoop::main().advance(31.0);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(recorder->events.back(), "sms failed 1");
    // onAskSmsFail overwrites both fields, so 2 and 60 were handed over with the failure; they are
    // not merely left from the first request.
    EXPECT_EQ(recorder->count, 2);
    EXPECT_EQ(recorder->limit, 60);
}

TEST_F(DevLockFlowTest, MissingDelegateOperations) {
    // A success the delegate does not take becomes a failure naming it.
    recorder->answersSuccess = false;
    ASSERT_EQ(flow->queryDevLockStatus(kDevLockAccount), 0);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(recorder->events.back(), "devlock failed 16");
    EXPECT_EQ(recorder->error->sErrorMsg, std::optional<std::string>("need onQueryStatusSucc."));
    // A delegate that answers nothing hears nothing, and nothing breaks.
    recorder->answers = false;
    ASSERT_EQ(flow->closeDevLock(kDevLockAccount), 0);
    // With no events to wait for, the server's counter shows that the request arrived, and the
    // flow's return to kNone shows that the answer was dealt with.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.devLockCloseCount() == 1; }, 10.0));
    RunLoop::main().runUntil([&] { return flow->operationInProgress() == XloginDevLockSdk::kNone; }, 10.0);
    EXPECT_EQ(flow->operationInProgress(), XloginDevLockSdk::kNone);
    EXPECT_EQ(recorder->events.size(), 1u);
    // A released delegate is not called either.
    recorder.reset();
    EXPECT_EQ(flow->closeDevLock(kDevLockAccount), 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.devLockCloseCount() == 2; }, 10.0));
    RunLoop::main().runUntil([&] { return flow->operationInProgress() == XloginDevLockSdk::kNone; }, 10.0);
}

TEST_F(DevLockFlowTest, MessageTypesMayBeConfiguredOnlyWhileIdle) {
    EXPECT_EQ(flow->setMsgType(5, 5, 8), 0);
    queryStatus();
    ASSERT_EQ(flow->closeDevLock(kDevLockAccount), 0);
    // The close has been started but the main loop has not run since, so the flow is still busy
    // and refuses the change with 6. The same call succeeds once "closed" has been heard.
    EXPECT_EQ(flow->setMsgType(5, 7, 8), 6);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(flow->setMsgType(5, 7, 8), 0);
}

}  // namespace
