// The SMS-verified sign-in and the secure-GUID negotiation through the
// public interface against the loopback login server: the phone check, a
// new code, a wrong and a right code, the sign-in with the key the code
// check left behind, and a sign-in that the server asks to agree a secure
// GUID first. Every callback must arrive on the main queue.
#include <gtest/gtest.h>

#include "FakeLoginServerSupport.h"
#include "XloginSdk.h"
#include "XloginSdk_v2.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "crypto/XloginCodec.h"
#include "signin/UserLoginProcess.h"

namespace {
// The fake server looks up codes and tickets by this number, while the SMS calls name the account
// by the phone below; both stand for one account.
constexpr std::uint64_t kSmsVerifyUin = 10002;
constexpr std::uint32_t kSmsVerifyAppid = 16;
constexpr const char* kSmsVerifyPhone = "13800001111";

// Turns each callback into a line of text, such as "failed 10002 16", so a test can compare the
// order and the outcome of steps. The other fields keep the arguments of the latest callback that
// carries them, and are set before note() adds the event, so whoever sees the event also sees its
// data.
struct SmsVerifyCallbacks : XloginCallbackProtocol_v2 {
    std::vector<std::string> events;
    std::vector<Ref<MemSig>> sigs;
    Ref<XloginErrInfo> error;
    std::uint16_t msgCnt = 0, timeout = 0;
    std::string msg;
    int offMainQueue = 0;
    // Stays -1 until a callback arrives, because 0 is a real tag: the default process has it.
    std::int64_t lastTag = -1;

    void note(std::string event, std::int64_t tag) {
        // Counted instead of asserted, so that a test can check once, at its end, that no callback
        // so far came on another queue.
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        events.push_back(std::move(event));
        lastTag = tag;
    }
    void loginSuccessSig_v2(const std::string& account, const std::vector<Ref<MemSig>>& s, const Ref<XloginUserInfo>&,
                            std::int64_t tag) override {
        sigs = s;
        note("success " + account, tag);
    }
    void loginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>& info,
                        std::int64_t tag) override {
        error = info;
        note("failed " + account + " " + std::to_string(result), tag);
    }
    void inputSmsCodeBySmsVerifyLogin_V2(const std::string& account, std::uint16_t count, std::uint16_t limit,
                                         const std::string& text, std::int64_t tag) override {
        msgCnt = count;
        timeout = limit;
        msg = text;
        note("code " + account, tag);
    }
    void inputSmsCodeErrorBySmsVerifyLogin_V2(const std::string& account, const Ref<XloginErrInfo>& info,
                                              std::int64_t tag) override {
        error = info;
        note("wrong code " + account, tag);
    }
    // Recorded with its own "sms failed" prefix, which lets a test tell this callback from
    // loginFailed_v2.
    void SmsVerifyLoginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>& info,
                                 std::int64_t tag) override {
        error = info;
        note("sms failed " + account + " " + std::to_string(result), tag);
    }
    void SmsCodeSuccessBySmsVerifyLogin_V2(const std::string& account, std::int64_t tag) override {
        note("code accepted " + account, tag);
    }
};

// Gives each test its own server, front, callbacks and interface. The tests drive the steps
// through sdk, wait in awaitEvents() and then compare the recorded events with what the server and
// the shared platform data hold.
class SmsVerifyLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        sdk = New<XloginSdk_v2>("1.0.0.0");
    }
    void TearDown() override {
        sdk = nullptr;
        // The test with the failing random source leaves it installed, so it is taken out here,
        // before another test needs keys.
        setXloginSecureRandomSource(nullptr);
        flowstest::resetLoginPlatform();
    }
    // The count is the total since the test began, not the number of new events, since events is
    // never cleared. A third step therefore waits for 3.
    bool awaitEvents(std::size_t count) {
        return RunLoop::main().runUntil([&] { return callbacks->events.size() >= count; }, 15.0);
    }
    // Phone checked and the code asked for; the events so far.
    void checkPhone() {
        // Must be the first step of a test: with an event already recorded, the wait for one would
        // end at once.
        ASSERT_EQ(sdk->checkSmsVerifyLoginAccount_v2(kSmsVerifyPhone, kSmsVerifyAppid, callbacks), kXloginResultOk);
        ASSERT_TRUE(awaitEvents(1));
        ASSERT_EQ(callbacks->events.back(), std::string("code ") + kSmsVerifyPhone);
    }
    // Returns a copy, so a key read earlier can still be compared after a later code check has
    // replaced the stored one.
    Bytes storedKey() { return XyloginPlatformData::shared().smsVerifyLogin().mVerifyLoginPassWordMd5; }
    // What the phone's owner reads: the code last sent.
    std::string sentCode() const { return server.smsCodeSentTo(kSmsVerifyUin).value_or(""); }
    // Changes only the first character, so the length stays right and the result always differs
    // from the sent code: "012345" becomes "112345", and "912345" becomes "012345". An empty code
    // stays empty.
    std::string wrongCode() const {
        std::string code = sentCode();
        if (!code.empty()) code[0] = code[0] == '0' ? '1' : '0';
        return code;
    }

    // Declared before tcp, which is built from it; members are constructed in this order and
    // destroyed in reverse.
    LoginFakeServer server{kSmsVerifyUin, "sms-verify-password"};
    LoginFakeTcpFront tcp{server};
    std::shared_ptr<SmsVerifyCallbacks> callbacks = std::make_shared<SmsVerifyCallbacks>();
    Ref<XloginSdk_v2> sdk;
};

// Reports failure and leaves the buffer untouched.
bool smsVerifyFailingRandom(std::uint8_t*, std::size_t) { return false; }

// Walks the default process through five events: code, code again, wrong code, code accepted,
// success. Each wait names the next total, so an extra callback would shift the later comparisons.
TEST_F(SmsVerifyLoginTest, PhoneCodeAndSignInWithTheKeyTheCheckLeft) {
    checkPhone();
    EXPECT_EQ(callbacks->msgCnt, 4);
    EXPECT_EQ(callbacks->timeout, 90);
    // The server's message travels as Base64 of its bytes.
    EXPECT_EQ(callbacks->msg, "ZmFrZS1zbXMtdmVyaWZ5");
    EXPECT_EQ(XyloginPlatformInfo::shared().ddwSmsVerifyLoginMUin, LoginFakeServer::kSmsVerifySalt);

    // A new code: the server answers 208, and the code is asked for again.
    tcp.holdReplies();
    ASSERT_EQ(sdk->refreshSmsVerifyLoginCode_v2(callbacks), kXloginResultOk);
    // The step is on the wire: the code may not overtake it.
    EXPECT_EQ(sdk->checkSmsVerifyLoginCode_v2(sentCode(), callbacks), kXloginResultBusy);
    tcp.releaseReplies();
    // The refused check above adds no event, so the second one belongs to the refresh.
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), std::string("code ") + kSmsVerifyPhone);

    // A wrong code is a step error: the user may type it again.
    ASSERT_EQ(sdk->checkSmsVerifyLoginCode_v2(wrongCode(), callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(callbacks->events.back(), std::string("wrong code ") + kSmsVerifyPhone);
    const Bytes firstKey = storedKey();

    // The wrong code did not end the process: the right one is taken without another phone check.
    ASSERT_EQ(sdk->checkSmsVerifyLoginCode_v2(sentCode(), callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(4));
    EXPECT_EQ(callbacks->events.back(), std::string("code accepted ") + kSmsVerifyPhone);
    // Each code check draws a fresh key.
    ASSERT_EQ(storedKey().size(), 16u);
    EXPECT_NE(storedKey(), firstKey);
    EXPECT_EQ(XyloginPlatformData::shared().smsVerifyLogin().SmsVerifyLoginPhone,
              std::optional<std::string>(kSmsVerifyPhone));

    // The sign-in proves the key the server knows only by its digest.
    ASSERT_EQ(sdk->getUserSigAndBasicInfoBySmsVerifyLoginReg_v2(kSmsVerifyPhone, kSmsVerifyAppid, 0x210A4, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(5));
    EXPECT_EQ(callbacks->events.back(), std::string("success ") + kSmsVerifyPhone);
    bool tgt = false;
    // One matching ticket is enough; the "or" keeps later tickets of other kinds from clearing the
    // result.
    for (const auto& sig : callbacks->sigs) tgt = tgt || server.isTgtOf(sig->sig, kSmsVerifyUin);
    EXPECT_TRUE(tgt);
    EXPECT_EQ(callbacks->offMainQueue, 0);
}

TEST_F(SmsVerifyLoginTest, TaggedStartTakesANewProcessAndMinusOneTheDefault) {
    // The tag is read and written by the call. 5 is no multiple of ten, so the checks below also
    // show that it was replaced.
    std::int64_t tag = 5;
    ASSERT_EQ(sdk->checkSmsVerifyLoginAccount_v2(kSmsVerifyPhone, kSmsVerifyAppid, callbacks, &tag), kXloginResultOk);
    EXPECT_GT(tag, 0);
    EXPECT_EQ(tag % 10, 0);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->lastTag, tag);
    // Later steps must pass the tag they were given; without it they would go to the default
    // process.
    ASSERT_EQ(sdk->checkSmsVerifyLoginCode_v2(sentCode(), callbacks, tag), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), std::string("code accepted ") + kSmsVerifyPhone);
    EXPECT_EQ(callbacks->lastTag, tag);

    std::int64_t defaultTag = -1;
    ASSERT_EQ(sdk->checkSmsVerifyLoginAccount_v2(kSmsVerifyPhone, kSmsVerifyAppid, callbacks, &defaultTag),
              kXloginResultOk);
    EXPECT_EQ(defaultTag, 0);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(callbacks->events.back(), std::string("code ") + kSmsVerifyPhone);
    EXPECT_NE(callbacks->lastTag, tag);
}

TEST_F(SmsVerifyLoginTest, SignInWithoutACodeCheckIsRefused) {
    EXPECT_EQ(sdk->getUserSigAndBasicInfoBySmsVerifyLoginReg_v2(kSmsVerifyPhone, kSmsVerifyAppid, 0x210A4, callbacks),
              kXloginResultBusy);
    // No start in this test handed out 990, so no process waits under that tag.
    EXPECT_EQ(sdk->refreshSmsVerifyLoginCode_v2(callbacks, 990), kXloginResultBusy);
}

TEST_F(SmsVerifyLoginTest, CodeCheckWithoutASecureRandomSourceSendsNothing) {
    checkPhone();
    // Taken after the phone check, whose own requests must not count.
    const std::size_t before = server.requestCount();
    setXloginSecureRandomSource(smsVerifyFailingRandom);
    EXPECT_NE(sdk->checkSmsVerifyLoginCode_v2(sentCode(), callbacks), kXloginResultOk);
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_TRUE(storedKey().empty());
}

TEST_F(SmsVerifyLoginTest, ServerFailureOfAStepEndsItThroughTheSmsVerifyCallback) {
    // A server that stops answering ends the step after its time-out.
    checkPhone();
    server.setBusyCount(100);
    const std::size_t before = server.requestCount();
    ASSERT_EQ(sdk->refreshSmsVerifyLoginCode_v2(callbacks), kXloginResultOk);
    // Each round waits for one more request (before + 1, then before + 2), then moves the run loop
    // on by 31.0 so that the time-out falls due without a real wait. Four rounds are the limit;
    // the failure event ends the loop sooner.
    for (int i = 0; i < 4 && callbacks->events.size() < 2; ++i) {
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() > before + i; }, 10.0));
        RunLoop::main().advance(31.0);
        // The result is ignored, because a round may bring only another request and no failure
        // yet.
        RunLoop::main().runUntil([&] { return callbacks->events.size() >= 2; }, 1.0);
    }
    ASSERT_EQ(callbacks->events.size(), 2u);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // result number open.
    EXPECT_EQ(callbacks->events.back().rfind(std::string("sms failed ") + kSmsVerifyPhone, 0), 0u)
        << callbacks->events.back();
    // The sign-in was ended: a new one may start.
    server.setBusyCount(0);
    EXPECT_EQ(sdk->checkSmsVerifyLoginAccount_v2(kSmsVerifyPhone, kSmsVerifyAppid, callbacks), kXloginResultOk);
}

// The negotiation happens inside one password sign-in: the caller hears a single success, and only
// the server's counter shows the extra step.
TEST_F(SmsVerifyLoginTest, SecureGuidIsAgreedBeforeTheSignInEnds) {
    server.setCase(LoginFakeServer::Case::SecureGuid);
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10002", kSmsVerifyAppid, 0x210A4,
                                                    std::string("sms-verify-password"), 1, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events.back(), "success 10002");
    EXPECT_EQ(server.secGuidNegotiations(), 1u);
    // The secure GUID belongs to the account now (kept in the keychain stand-in).
    EXPECT_EQ(XyloginPlatformData::shared().identity().secG().size(), 16u);
    // A cleared flag shows that no negotiation is left pending for the next sign-in.
    EXPECT_EQ(XyloginPlatformData::shared().secGuidPending().dwSecGUIDFlag, 0u);
    EXPECT_EQ(callbacks->offMainQueue, 0);
}

TEST_F(SmsVerifyLoginTest, SecureGuidWithoutTheSeedFailsWithSixteen) {
    server.setCase(LoginFakeServer::Case::SecureGuidSaltOnly);
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10002", kSmsVerifyAppid, 0x210A4,
                                                    std::string("sms-verify-password"), 1, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events.back(), "failed 10002 16");
    ASSERT_TRUE(callbacks->error);
    EXPECT_EQ(callbacks->error->wErrorCode, 16);
    // The sign-in fails before any negotiation is completed with the server.
    EXPECT_EQ(server.secGuidNegotiations(), 0u);
    // The sign-in was ended.
    server.setCase(LoginFakeServer::Case::Success);
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10002", kSmsVerifyAppid, 0x210A4,
                                                    std::string("sms-verify-password"), 1, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10002");
}

}  // namespace
