// Password sign-ins through the public interface against the loopback login
// server's binary front: success with stored tickets, a wrong password, the
// picture prompt and its answer, and the interface's life cycle. Every
// callback must arrive on the main queue.
#include <gtest/gtest.h>

#include "LoginFakeServer.h"
#include "LoginFakeSignInGuard.h"
#include "FakeLoginServerSupport.h"
#include "LoginFakeTcpFront.h"
#include "XloginSdk.h"
#include "XloginMbPhoneInfo.h"
#include "XloginSdk_v2.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "crypto/XloginCodec.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XyloginPlatformData.h"

namespace {
constexpr std::uint64_t kSignInUin = 10001;
constexpr std::uint32_t kSignInAppid = 16;
constexpr std::uint32_t kSignInBitmap = 0x210A4;

struct SignInCallbacks : XloginCallbackProtocol_v2 {
    std::vector<std::string> events;
    std::vector<Ref<MemSig>> sigs;
    Ref<XloginErrInfo> error;
    Bytes picture;
    std::string wording;
    std::string phoneNo;
    std::int64_t lastTag = -1;
    int offMainQueue = 0;

    void note(std::string event, std::int64_t tag) {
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
    void inputSmsCode_v2(const std::string& account, const Ref<XloginMbPhoneInfo>& phone, std::int64_t tag) override {
        phoneNo = phone ? phone->sPhoneNo : "";
        note("sms " + account, tag);
    }
    void showPicture_v2(const std::string& account, const Bytes& data, const std::string& text,
                        std::int64_t tag) override {
        picture = data;
        wording = text;
        note("picture " + account, tag);
    }
    void showWebVerify(const std::string& account, const std::string& url, std::int64_t tag) override {
        note("web " + account + " " + url, tag);
    }
    void inputSmsCodeError_v2(const std::string& account, const Ref<XloginErrInfo>& info, std::int64_t tag) override {
        error = info;
        note("wrong sms " + account, tag);
    }
};

class SignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        pointAt(server, tcp);
        sdk = New<XloginSdk_v2>("1.0.0.0");
    }
    static void pointAt(LoginFakeServer& target, LoginFakeTcpFront& front) {
        flowstest::pointAtFakeServer(target, front);
    }
    void TearDown() override {
        sdk = nullptr;
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    bool awaitEvents(std::size_t count) {
        return RunLoop::main().runUntil([&] { return callbacks->events.size() >= count; }, 15.0);
    }
    std::int32_t login(const std::string& password) {
        return sdk->getUserSigAndBasicInfoByLogin_v2(" 10001\t", kSignInAppid, kSignInBitmap, password, 1, callbacks);
    }

    LoginFakeServer server{kSignInUin, "demo-password"};
    LoginFakeTcpFront tcp{server};
    std::shared_ptr<SignInCallbacks> callbacks = std::make_shared<SignInCallbacks>();
    Ref<XloginSdk_v2> sdk;
};

TEST_F(SignInTest, PasswordSignInStoresTheTicketsBeforeTheCallback) {
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001"}));
    EXPECT_EQ(callbacks->offMainQueue, 0);
    bool tgtDelivered = false;
    for (const auto& sig : callbacks->sigs)
        tgtDelivered = tgtDelivered || (sig->sigName == "TGT" && server.isTgtOf(sig->sig, kSignInUin));
    EXPECT_TRUE(tgtDelivered);
    // The stored tickets answer the queries, and the account is remembered.
    const auto stored = sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap);
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(sdk->checkLocalSigValid_v2("10001", kSignInAppid, kSignInBitmap));
    EXPECT_EQ(sdk->lastLoginUser(), "10001");
    // The sign-in is over: no picture answer is awaited.
    EXPECT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultBusy);
}

TEST_F(SignInTest, WrongPasswordFailsWithTheServersText) {
    // Reply code 1 reaches the delegate as result 16.
    ASSERT_EQ(login("not-the-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"failed 10001 16"}));
    EXPECT_EQ(callbacks->offMainQueue, 0);
    ASSERT_TRUE(callbacks->error);
    EXPECT_EQ(callbacks->error->sErrorMsg, std::optional<std::string>("帐号或密码错误"));
    EXPECT_EQ(callbacks->error->sErrorUserAccount, std::optional<std::string>("10001"));
    EXPECT_TRUE(sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap).empty());
    // The failed sign-in was ended: a new one may start at once.
    EXPECT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

TEST_F(SignInTest, ADeviceKeptOutAfterWrongPasswordsIsToldWhyInTheServersWords) {
    std::size_t heard = 0;
    for (int i = 0; i < LoginFakeSignInGuard::kWrongPerDevice; ++i) {
        ASSERT_EQ(login("not-the-password"), kXloginResultOk);
        ASSERT_TRUE(awaitEvents(++heard));
    }
    // Past the bound even the right password is not checked from here.
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(++heard));
    EXPECT_EQ(callbacks->events.back(), "failed 10001 1");
    ASSERT_TRUE(callbacks->error);
    EXPECT_EQ(callbacks->error->sErrorMsg,
              std::optional<std::string>("密码错误次数过多，请在常用设备上登录，或一小时后再试"));
}

TEST_F(SignInTest, TheWholeLongPasswordCounts) {
    const std::string password = "a-password-longer-than-16";
    LoginFakeServer longServer{kSignInUin, password};
    LoginFakeTcpFront longTcp{longServer};
    pointAt(longServer, longTcp);
    // Its first 16 characters alone are a wrong password.
    ASSERT_EQ(login(password.substr(0, 16)), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events.back(), "failed 10001 16");
    ASSERT_EQ(login(password), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

TEST_F(SignInTest, PicturePromptIsAnsweredOnTheWaitingProcess) {
    server.setCase(LoginFakeServer::Case::PicturePrompt);
    tcp.holdReplies();
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    // The password request is on the wire: an answer now is refused.
    EXPECT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultBusy);
    EXPECT_EQ(sdk->refreshPictureData_v2(callbacks, 0), kXloginResultBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"picture 10001"}));
    EXPECT_EQ(callbacks->picture, (Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_FALSE(callbacks->wording.empty());
    // A second start while the prompt waits is refused as busy.
    EXPECT_EQ(login("demo-password"), kXloginResultBusy);

    server.setCase(LoginFakeServer::Case::Success);
    tcp.holdReplies();
    ASSERT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultOk);
    EXPECT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->offMainQueue, 0);
}

TEST_F(SignInTest, SmsPromptIsAnsweredWithTheCode) {
    server.setCase(LoginFakeServer::Case::SmsPrompt);
    tcp.holdReplies();
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    EXPECT_EQ(sdk->checkSmsCodeAndLogin_v2("123456", 0, callbacks), kXloginResultBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"sms 10001"}));
    EXPECT_EQ(callbacks->phoneNo, "138****0000");

    // A new code is asked for, and the prompt comes again.
    ASSERT_EQ(sdk->refreshSmsCode_v2(0, 0, callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "sms 10001");

    // The code sent to the account's phone, as its owner reads it; another
    // one is a step error, and the user may type it again.
    const std::string code = server.smsCodeSentTo(kSignInUin).value_or("");
    ASSERT_EQ(code.size(), 6u);
    std::string wrong = code;
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    ASSERT_EQ(sdk->checkSmsCodeAndLogin_v2(wrong, 0, callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(callbacks->events.back(), "wrong sms 10001");
    ASSERT_TRUE(callbacks->error);
    EXPECT_EQ(callbacks->error->wErrorCode, 163);
    ASSERT_EQ(sdk->checkSmsCodeAndLogin_v2(code, 0, callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(4));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->offMainQueue, 0);
}

TEST_F(SignInTest, ASecondSetUpKeepsTagZeroForTheDefaultProcess) {
    auto second = New<XloginSdk_v2>("1.0.0.0");
    sdk = second;
    server.setCase(LoginFakeServer::Case::PicturePrompt);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    server.setCase(LoginFakeServer::Case::Success);
    EXPECT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

TEST_F(SignInTest, TaggedSignInsRunInProcessesOfTheirOwn) {
    // Both on the wire at once: a finished sign-in's process would be
    // handed out again, so the first must not end before the second starts.
    tcp.holdReplies();
    std::int64_t first = -1, second = -1;
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kSignInAppid, kSignInBitmap, std::string("demo-password"),
                                                    1, callbacks, &first),
              kXloginResultOk);
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kSignInAppid, kSignInBitmap, std::string("demo-password"),
                                                    1, callbacks, &second),
              kXloginResultOk);
    EXPECT_NE(first, second);
    EXPECT_NE(first, 0);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001", "success 10001"}));
}

TEST_F(SignInTest, DestroyedInterfaceHearsNothingMore) {
    // Reply held at the server until the interface is gone: the request
    // demonstrably left the client, and its answer arrives afterwards.
    tcp.holdReplies();
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return tcp.heldReplyCount() >= 1; }, 15.0));
    sdk = nullptr;
    tcp.releaseReplies();
    RunLoop::main().runDue();
    EXPECT_TRUE(callbacks->events.empty());

    // Reply handled, not yet delivered: the core's callback is already on
    // the main queue when the interface goes away.
    sdk = New<XloginSdk_v2>("1.0.0.0");
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(flowstest::waitWithoutMainQueue(
        [&] { return !sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap).empty(); }));
    sdk = nullptr;
    RunLoop::main().runDue();
    EXPECT_TRUE(callbacks->events.empty());
}

// ---- ticket exchange ----

constexpr std::uint32_t kExchangeAppid = 0x20;

bool holdsTgt(const LoginFakeServer& server, const std::vector<Ref<MemSig>>& sigs) {
    for (const auto& sig : sigs)
        if (sig->sigName == "TGT" && server.isTgtOf(sig->sig, kSignInUin)) return true;
    return false;
}

TEST_F(SignInTest, ExchangeTradesTheStoredTgtForTicketsOfTheRequestedAppid) {
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    ASSERT_TRUE(sdk->getMemUserSig_v2("10001", kExchangeAppid, kSignInBitmap).empty());

    // Source app id 0: no TGT of the destination is stored, so the
    // account's own (app id 16) is sent; the server opens it and answers.
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2(" 10001 ", kExchangeAppid, kSignInBitmap, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->offMainQueue, 0);
    EXPECT_EQ(server.exchangeCount(), 1u);
    EXPECT_TRUE(holdsTgt(server, callbacks->sigs));
    // The tickets are filed under this request's destination app id.
    EXPECT_TRUE(holdsTgt(server, sdk->getMemUserSig_v2("10001", kExchangeAppid, kSignInBitmap)));
    EXPECT_TRUE(sdk->checkLocalSigValid_v2("10001", kExchangeAppid, kSignInBitmap));

    // A second exchange, tagged, for yet another app id: its own app id
    // counts, not the previous request's.
    std::int64_t tag = -1;
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("10001", 0, 0x40, kSignInBitmap, {kSignInAppid}, callbacks, &tag),
              kXloginResultOk);
    EXPECT_NE(tag, 0);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->lastTag, tag);
    EXPECT_TRUE(holdsTgt(server, sdk->getMemUserSig_v2("10001", 0x40, kSignInBitmap)));
}

TEST_F(SignInTest, ExchangeWithoutStoredTicketsIsRefusedAndEnded) {
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("  ", kExchangeAppid, kSignInBitmap, callbacks),
              kXloginResultNoAccount);
    // No TGT and no remembered password: nothing to send.
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("10001", kExchangeAppid, kSignInBitmap, callbacks),
              kXloginResultWrongPasswordKind);
    // A name that was never mapped to a number.
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("someone@example.invalid", kExchangeAppid, kSignInBitmap,
                                                      callbacks),
              kXloginResultWrongPasswordKind);
    EXPECT_EQ(server.requestCount(), 0u);
    // The refused exchanges left the default process free.
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001"}));
}

TEST_F(SignInTest, ExchangeWhileASignInRunsIsBusy) {
    tcp.holdReplies();
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("10001", kExchangeAppid, kSignInBitmap, callbacks),
              kXloginResultBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001"}));
}

// ---- computational challenge ----

// Keeps the blocks handed to it until the test runs them.
class HeldQueue : public DispatchQueue {
public:
    HeldQueue() : DispatchQueue("held") {}
    void async(Block block) override {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    void sync(const Block& block) override { block(); }
    bool isCurrent() const override { return false; }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return blocks_.size();
    }
    void runAll() {
        std::vector<Block> blocks;
        {
            std::lock_guard lock(mutex_);
            blocks.swap(blocks_);
        }
        for (auto& block : blocks) block();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Block> blocks_;
};

TEST_F(SignInTest, ChallengeIsAnsweredAndTheSignInSucceeds) {
    server.setCase(LoginFakeServer::Case::Challenge);
    server.setChallengeOffset(9999);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001"}));
    EXPECT_EQ(callbacks->offMainQueue, 0);
    EXPECT_EQ(server.lastChallengeAnswer(), LoginFakeServer::kChallengeStart + 9999);
    EXPECT_TRUE(holdsTgt(server, sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap)));
}

TEST_F(SignInTest, ChallengeSearchLeavesTheCallersFree) {
    auto held = std::make_shared<HeldQueue>();
    XloginSdk_v2::globalXyloginSdk()->setChallengeSearchQueue(held);
    server.setCase(LoginFakeServer::Case::Challenge);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return held->size() == 1; }, 15.0));
    // The search waits on its own queue; the library still answers calls,
    // and the sign-in counts as busy.
    EXPECT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultBusy);
    EXPECT_EQ(login("demo-password"), kXloginResultBusy);
    EXPECT_TRUE(callbacks->events.empty());
    held->runAll();
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001"}));
    EXPECT_EQ(server.lastChallengeAnswer(), LoginFakeServer::kChallengeStart + 7);
}

TEST_F(SignInTest, ChallengeWithoutAnswerFailsInsteadOfSendingTheLastExponent) {
    server.setCase(LoginFakeServer::Case::Challenge);
    server.setChallengeOffset(std::nullopt);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"failed 10001 17"}));
    ASSERT_TRUE(callbacks->error);
    EXPECT_EQ(callbacks->error->wErrorCode, 17);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(server.lastChallengeAnswer().has_value());
    // The failed sign-in was ended: the next one starts.
    server.setCase(LoginFakeServer::Case::Success);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

TEST_F(SignInTest, ChallengeAnswerOfAResetSignInIsDropped) {
    auto held = std::make_shared<HeldQueue>();
    XloginSdk_v2::globalXyloginSdk()->setChallengeSearchQueue(held);
    server.setCase(LoginFakeServer::Case::Challenge);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return held->size() == 1; }, 15.0));
    EXPECT_TRUE(sdk->resetLoginProcess_v2(0));
    held->runAll();
    // A call through the run queue runs after the search's answer block.
    sdk->lastLoginUser();
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(server.lastChallengeAnswer().has_value());
    EXPECT_TRUE(callbacks->events.empty());
}

TEST_F(SignInTest, JumpLoginDataStartsAnExchangeOnTheSameDevice) {
    EXPECT_FALSE(sdk->getJumpLoginBuff_v2("10001", kSignInAppid).has_value());
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    const auto jump = sdk->getJumpLoginBuff_v2("10001", kSignInAppid);
    ASSERT_TRUE(jump.has_value());
    // No TGT of that app id: nothing to hand over.
    EXPECT_FALSE(sdk->getJumpLoginBuff_v2("10001", 0x99).has_value());

    // Data that does not decode under this device's GUID changes nothing.
    Bytes tampered = *jump;
    tampered.back() ^= 0x01;
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByJump_v2(tampered, "10001", kExchangeAppid, kSignInBitmap, {}, callbacks),
              kXloginResultNoConnection);
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByJump_v2(Bytes{}, "10001", kExchangeAppid, kSignInBitmap, {}, callbacks),
              kXloginResultNoConnection);
    EXPECT_EQ(server.exchangeCount(), 0u);
    EXPECT_TRUE(holdsTgt(server, sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap)));

    // The account's tickets are replaced by the handed-over TGT, which is
    // exchanged for tickets of the requested app id.
    ASSERT_TRUE(sdk->clearUserLoginData_v2("10001"));
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByJump_v2(*jump, "10001", kExchangeAppid, kSignInBitmap, {}, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(server.exchangeCount(), 1u);
    EXPECT_TRUE(holdsTgt(server, sdk->getMemUserSig_v2("10001", kExchangeAppid, kSignInBitmap)));
}

TEST_F(SignInTest, ExchangeByHandedOverD2Tickets) {
    const Bytes issued = server.issueTgt(kSignInUin);
    auto tgt = New<MemSig>("TGT", kSignInAppid, issued, server.tgtKeyOf(issued));
    Bytes d2Key;
    const Bytes issuedD2 = server.issueD2(kSignInUin, d2Key);
    auto d2 = New<MemSig>("D2", kSignInAppid, issuedD2, d2Key);
    // A name account, or a missing ticket, cannot be exchanged.
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByProxy_v2(tgt, d2, "someone@example.invalid", kExchangeAppid, kSignInBitmap,
                                                    {}, callbacks),
              kXloginResultWrongPasswordKind);
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByProxy_v2(tgt, nullptr, "10001", kExchangeAppid, kSignInBitmap, {}, callbacks),
              kXloginResultWrongPasswordKind);
    EXPECT_EQ(server.requestCount(), 0u);

    std::int64_t tag = -1;
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByProxy_v2(tgt, d2, " 10001", kExchangeAppid, kSignInBitmap, {}, callbacks,
                                                    &tag),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"success 10001"}));
    EXPECT_EQ(callbacks->lastTag, tag);
    EXPECT_TRUE(holdsTgt(server, sdk->getMemUserSig_v2("10001", kExchangeAppid, kSignInBitmap)));

    // A D2 the server never issued is refused.
    auto forged = New<MemSig>("D2", kSignInAppid, toBytes("forged"), d2Key);
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByProxy_v2(tgt, forged, "10001", kExchangeAppid, kSignInBitmap, {}, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "failed 10001 16");
}

// ---- web verification ----

std::string webTicketText() {
    const Bytes ticket = LoginFakeServer::webVerifyTicket();
    return std::string(ticket.begin(), ticket.end());
}

TEST_F(SignInTest, WebVerificationPromptIsAnsweredWithThePagesTicket) {
    const std::string ticket = webTicketText();
    // Nothing waits for an answer yet.
    EXPECT_EQ(sdk->checkWebVerifyAndLogin_v2(ticket, callbacks), kXloginResultBusy);
    server.setCase(LoginFakeServer::Case::WebVerifyPrompt);
    tcp.holdReplies();
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    // The password request is on the wire: an answer now is refused.
    EXPECT_EQ(sdk->checkWebVerifyAndLogin_v2(ticket, callbacks), kXloginResultBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(1));
    // The page replaces the picture prompt although the reply carries a picture too.
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"web 10001 " + LoginFakeServer::webVerifyUrl()}));
    EXPECT_TRUE(callbacks->picture.empty());

    const std::size_t before = server.requestCount();
    tcp.holdReplies();
    ASSERT_EQ(sdk->checkWebVerifyAndLogin_v2(ticket, callbacks), kXloginResultOk);
    // The first answer is on the wire: a second one is refused and not sent.
    EXPECT_EQ(sdk->checkWebVerifyAndLogin_v2(ticket, callbacks), kXloginResultBusy);
    tcp.releaseReplies();
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(server.requestCount(), before + 1);
    EXPECT_EQ(callbacks->offMainQueue, 0);
    EXPECT_EQ(sdk->lastLoginUser(), "10001");
}

TEST_F(SignInTest, WebVerificationWithAWrongTicketFails) {
    server.setCase(LoginFakeServer::Case::WebVerifyPrompt);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    ASSERT_EQ(sdk->checkWebVerifyAndLogin_v2("not-the-ticket", callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "failed 10001 16");
    EXPECT_TRUE(sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap).empty());
}

TEST_F(SignInTest, WebVerificationAnswersTheProcessOfItsTag) {
    server.setCase(LoginFakeServer::Case::WebVerifyPrompt);
    std::int64_t tag = -1;
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kSignInAppid, kSignInBitmap, std::string("demo-password"),
                                                    1, callbacks, &tag),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->lastTag, tag);
    const std::string ticket = webTicketText();
    // The default process waits for nothing; the tagged one does.
    EXPECT_EQ(sdk->checkWebVerifyAndLogin_v2(ticket, callbacks, 0), kXloginResultBusy);
    ASSERT_EQ(sdk->checkWebVerifyAndLogin_v2(ticket, callbacks, tag), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->lastTag, tag);
}

// ---- what a reply withdraws, and requests that cannot be protected ----

bool holdsDa2(const std::vector<Ref<MemSig>>& sigs) {
    for (const auto& sig : sigs)
        if (sig->sigName == "DA2") return true;
    return false;
}

bool signInFailingRandomSource(std::uint8_t*, std::size_t) { return false; }

TEST_F(SignInTest, AWithdrawnDa2TicketLeavesTheStore) {
    sdk->storeLoginResult("10001",
                          {New<MemSig>("DA2", kSignInAppid, Bytes{0xDA, 0x02}, Bytes(16, 0x22)),
                           New<MemSig>("DA2", 0x20, Bytes{0xDA, 0x03}, Bytes(16, 0x23))},
                          New<XloginUserInfo>(), nullptr);
    ASSERT_TRUE(holdsDa2(sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap)));
    // What the engine's DA2 rule tells the sign-in process.
    auto core = XloginSdk_v2::globalXyloginSdk();
    ASSERT_TRUE(core);
    core->manager().defaultUserLoginProcess().protocolRemoveSig("DA2", kSignInUin, kSignInAppid);
    EXPECT_FALSE(holdsDa2(sdk->getMemUserSig_v2("10001", kSignInAppid, kSignInBitmap)));
    // Only that app id's.
    EXPECT_TRUE(holdsDa2(sdk->getMemUserSig_v2("10001", 0x20, kSignInBitmap)));
}

TEST_F(SignInTest, NoSignInStartsWithoutTheSecureRandomSource) {
    struct Restore {
        ~Restore() { setXloginSecureRandomSource(nullptr); }
    } restore;
    setXloginSecureRandomSource(&signInFailingRandomSource);
    EXPECT_EQ(login("demo-password"), kXloginResultWrongPasswordKind);
    EXPECT_EQ(server.requestCount(), 0u);
    setXloginSecureRandomSource(nullptr);
    ASSERT_EQ(login("demo-password"), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

}  // namespace
