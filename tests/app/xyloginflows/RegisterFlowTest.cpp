// The registration flows (v2 and first generation) against the loopback
// login server's registration service over the transfer channel: the phone
// with an SMS code, the upstream SMS, the verification first, the e-mail
// activation link, the SMS-verified account, the repeat after a
// key-agreement refusal, and the refusals that free the flow.
#include <gtest/gtest.h>

#include "FakeLoginServerSupport.h"
#include "LoginFakeRegister.h"
#include "LoginFakeTransfer.h"
#include <algorithm>
#include "XloginErrInfo.h"
#include "core/DispatchQueue.h"
#include "crypto/XloginCodec.h"
#include "foundation/NSURL.h"
#include "register/RegisterCmd_0x6.h"
#include "register/XloginRegisterSdk.h"
#include "register/XloginRegisterSdk_v2.h"

namespace {
constexpr std::uint32_t kRegisterAppid = 16;
constexpr const char* kRegisterPhone = "13800001234";

// Writes the callbacks of both flow generations into one list of short strings, so a test compares
// a step's outcome with a single text. The regStep callbacks are heard in the first generation
// tests, the other step callbacks in the v2 tests, and regFailed in both. Values too bulky or too
// particular for the text, such as the error record or the signature, are kept in fields beside
// the list.
struct RegisterRecorder : XloginRegisterCallbackProtocol {
    // When false, regFailedWithErrInfo declines the record and the flow falls back to regFailed
    // with a plain code and message.
    bool answersErrInfo = true;
    // False by default, so an upstream SMS request arrives through regReqSmsCode_needUpSms, the
    // callback without the JSON data.
    bool answersJson = false;
    std::vector<std::string> events;
    Ref<XloginErrInfo> error;
    std::optional<std::string> upSmsText, password;
    std::string account, uin;
    Bytes json, validSig;
    // Counts the noted callbacks that ran away from the main queue. It is a counter rather than an
    // assertion, so that a test can check it once at its end.
    int offMainQueue = 0;

    // Growing the list is what ends the wait in next(), so a callback that stores data must do so
    // before it calls this.
    void note(std::string event) {
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        events.push_back(std::move(event));
    }
    void regFailed(std::int32_t code, const std::optional<std::string>& msg) override {
        note("failed " + std::to_string(code) + (msg ? " " + *msg : ""));
    }
    // Declining leaves no event and no stored record; the one event the test then sees is the
    // regFailed that follows.
    bool regFailedWithErrInfo(std::uint16_t code, const Ref<XloginErrInfo>& info) override {
        if (!answersErrInfo) return false;
        error = info;
        note("failed info " + std::to_string(code));
        return true;
    }
    void regCheck_secc(bool available) override { note(available ? "check ok" : "check no"); }
    bool regCheck_accountFailedWithErrInfo(bool flag, const Ref<XloginErrInfo>& info) override {
        error = info;
        note(std::string("account taken ") + (flag ? "yes" : "no"));
        return true;
    }
    void regReqSmsCode_secc(const std::optional<std::string>&) override { note("code sent"); }
    void regReqSmsCode_needUpSms(const std::optional<std::string>& number, const std::optional<std::string>& text) override {
        upSmsText = text;
        note("up sms " + number.value_or(""));
    }
    // Declines before it touches a field, so that upSmsText is then set by the plain callback
    // alone.
    bool regReqSmsCode_needUpSmsWithJsonData(const std::optional<std::string>&, const std::optional<std::string>& text,
                                             const Bytes& data) override {
        if (!answersJson) return false;
        upSmsText = text;
        json = data;
        note("up sms json");
        return true;
    }
    void regCheckUpSms_secc() override { note("up sms ok"); }
    void regCheckUpSms_notRecv(std::uint16_t next, std::uint16_t total) override {
        note("up sms wait " + std::to_string(next) + "/" + std::to_string(total));
    }
    void regCheckUpSms_codeFailed(const std::optional<std::string>&) override { note("up sms wrong"); }
    void regCheckSmsCode_secc() override { note("code ok"); }
    void regCheckSmsCode_codeFailed(const std::optional<std::string>&) override { note("code wrong"); }
    // The event names only n. For a phone or e-mail registration a is the text the user registered
    // with, while n is the number the server gave, so tests check account separately.
    void regGetAcctount_secc(const std::string& a, const std::string& n, const std::optional<std::string>& p) override {
        account = a;
        uin = n;
        password = p;
        note("account " + n);
    }
    void regGetAcctount_pwdFailed(const std::optional<std::string>&) override { note("password refused"); }
    // Keeps the signature without noting an event. An extra entry here would shift the sequence
    // that next() walks through, and the test would meet it in place of the account event.
    bool regPhoneNoActivation_secc(const Bytes& sig) override {
        validSig = sig;
        return true;
    }
    void regEmailActivation_secc(const std::optional<std::string>& url) override { note("email " + url.value_or("")); }

    void regStep0_secc() override { note("step0 ok"); }
    void regStep0_accountFailed(const std::optional<std::string>&, std::int32_t code) override {
        note("step0 failed " + std::to_string(code));
    }
    void regStep1_secc(const std::optional<std::string>&) override { note("step1 ok"); }
    void regStep1_needPic(const Bytes&) override { note("step1 picture"); }
    void regStep1_upSms(const std::optional<std::string>&, const std::optional<std::string>& text) override {
        upSmsText = text;
        note("step1 up sms");
    }
    void regStep2_secc() override { note("step2 ok"); }
    void regStep2_codeFailed(const std::optional<std::string>&) override { note("step2 wrong"); }
    void regStep3_secc(const std::string& a, const std::optional<std::string>& p) override {
        account = a;
        password = p;
        note("step3 " + a);
    }
};

// Each test gets its own fake server, transport front and recorder. The test body runs the main
// run loop itself, inside next() or runUntil, so answers from the server are delivered only while
// it waits there.
class RegisterFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        flowstest::useFakeTransferPort(tcp);
        // The service takes its default key from RegisterCmd_0x6 itself, so both ends hold the
        // same one.
        server.setRegisterDefaultKey(RegisterCmd_0x6::defaultKey());
    }
    void TearDown() override { flowstest::resetLoginPlatform(); }
    // Waits for the next callback and gives it.
    std::string next() {
        // The target is fixed on entry: with two events recorded it waits for the third. A
        // callback made inside the register call is therefore already counted and would not be
        // returned, which is why such tests read events.back() directly. If several events arrive
        // in one turn, the newest is given.
        const std::size_t count = recorder->events.size() + 1;
        if (!RunLoop::main().runUntil([&] { return recorder->events.size() >= count; }, 15.0)) return "(none)";
        return recorder->events.back();
    }
    std::unique_ptr<XloginRegisterSdk_v2> v2() {
        return std::make_unique<XloginRegisterSdk_v2>(86, 2052, kRegisterAppid, recorder);
    }

    // Must stay declared before tcp, which is built with a reference to it; members are destroyed
    // in reverse order, so the server also outlives its front.
    LoginFakeServer server{10005, "register-password"};
    LoginFakeTcpFront tcp{server};
    std::shared_ptr<RegisterRecorder> recorder = std::make_shared<RegisterRecorder>();
};

// Walks the whole v2 phone path and puts one refusal into the code step and one into the password
// step. Neither refusal ends the flow: the same step is simply submitted again.
TEST_F(RegisterFlowTest, PhoneWithSmsCodeGetsANewAccount) {
    auto flow = v2();
    ASSERT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 0);
    EXPECT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 6);  // a step is pending
    EXPECT_EQ(next(), "check ok");
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "code sent");
    ASSERT_EQ(flow->registerSubmitSmsCode("000000"), 0);
    EXPECT_EQ(next(), "code wrong");
    ASSERT_EQ(flow->registerSubmitSmsCode(LoginFakeRegister::kSmsCode), 0);
    EXPECT_EQ(next(), "code ok");
    ASSERT_EQ(flow->registerGetAccount(LoginFakeRegister::kWeakPassword, 1), 0);
    EXPECT_EQ(next(), "password refused");
    ASSERT_EQ(flow->registerGetAccount("Strong-pass-1", 1), 0);
    EXPECT_EQ(next(), "account 20260001");
    // The account reported is the phone that was typed, although the event carries the new number
    // 20260001.
    EXPECT_EQ(recorder->account, kRegisterPhone);
    EXPECT_EQ(recorder->password, std::optional<std::string>("Strong-pass-1"));
    EXPECT_EQ(recorder->validSig, LoginFakeRegister::msgValidSig());
    // The ksid is filed under the new number, not under the phone.
    EXPECT_EQ(XyloginPlatformData::shared().config().ksidForAccount("20260001"), LoginFakeRegister::ksid());
    EXPECT_EQ(flow->phoneNoForReg(), std::optional<std::string>(kRegisterPhone));
    EXPECT_EQ(recorder->offMainQueue, 0);
}

TEST_F(RegisterFlowTest, AccountChecksAndTheirRefusals) {
    auto flow = v2();
    // An e-mail check of a text that is no address is refused at once.
    EXPECT_EQ(flow->registerCheckAccount("not-an-address", 3), 18);
    // The local refusal leaves no step pending, so the next check is accepted at once.
    EXPECT_EQ(flow->context().regState, 0u);
    ASSERT_EQ(flow->registerCheckAccount(LoginFakeRegister::kTakenAccount, 1), 0);
    // The answer has not come: no phone may be submitted yet.
    EXPECT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 6);
    EXPECT_EQ(next(), "account taken yes");
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->wErrorCode, 1);
    EXPECT_EQ(recorder->error->sErrorAdd, "10009");
    // The checked account is remembered even though the server said it is taken.
    EXPECT_EQ(flow->context().regCheckedAccount, LoginFakeRegister::kTakenAccount);
}

// Here the phone proves itself by sending a text to the service. Setting 2 makes the fake answer
// the phone submission with a request for that SMS instead of sending a code.
TEST_F(RegisterFlowTest, UpstreamSmsProvesTheDigitsTheUserSent) {
    server.setRegisterPhoneReply(2);
    auto flow = v2();
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), std::string("up sms ") + LoginFakeRegister::kUpSmsNumber);
    // The text to send is six fresh digits; the server's own text is kept as the code.
    ASSERT_TRUE(recorder->upSmsText);
    EXPECT_EQ(recorder->upSmsText->size(), 6u);
    EXPECT_EQ(recorder->upSmsText->find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(flow->context().regSmsCode, std::optional<std::string>(LoginFakeRegister::kUpSmsText));
    ASSERT_EQ(flow->registerCheckUpSmsState(kRegisterPhone), 0);
    // The fake has not been told of any SMS yet, so the check reports that it is still missing and
    // passes on the two numbers of the answer, 5 and 60. The flow stays usable and the check can
    // be repeated.
    EXPECT_EQ(next(), "up sms wait 5/60");
    // Plays the user's part: the service now holds the digits the flow made up, not its own text.
    server.setRegisterUpSmsReceived(*recorder->upSmsText);
    ASSERT_EQ(flow->registerCheckUpSmsState(kRegisterPhone), 0);
    EXPECT_EQ(next(), "up sms ok");
    // The account request is sealed under the digest of the server's text.
    ASSERT_EQ(flow->registerGetAccount("Strong-pass-1", 0), 0);
    EXPECT_EQ(next(), "account 20260001");
    EXPECT_EQ(recorder->account, "20260001");
}

TEST_F(RegisterFlowTest, UpstreamSmsWithTheJsonCallback) {
    server.setRegisterPhoneReply(2);
    recorder->answersJson = true;
    auto flow = v2();
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "up sms json");
    EXPECT_EQ(recorder->json, toBytes("{\"sms\":\"REG\"}"));
    // With the JSON callback the user is given the server's own text, where the plain callback
    // gives six digits made by the flow.
    EXPECT_EQ(recorder->upSmsText, std::optional<std::string>(LoginFakeRegister::kUpSmsText));
}

TEST_F(RegisterFlowTest, VerificationFirstThenThePhoneWithItsSignature) {
    server.setRegisterPhoneReply(6);
    auto flow = v2();
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "failed info 6");
    EXPECT_EQ(recorder->error->sErrorAdd, "https://verify.example.invalid/reg");
    // The flow does not fall back to 0 here; it waits in this state, in which a second phone
    // submission is accepted.
    EXPECT_EQ(flow->context().regState, XloginRegisterFlow::kVerifyRequired);
    // The fake is still set to reply 6. It is the signature argument that turns the same
    // submission into a sent code.
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0", std::string("verify-sig")), 0);
    EXPECT_EQ(next(), "code sent");

    // Without the record callback the same answer is a failure 17.
    recorder->answersErrInfo = false;
    // The flow stands after a sent code, so it is reset before the phone is submitted afresh, this
    // time without a signature.
    flow->resetRegProcess();
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "failed 17 请验证");
    // With the record declined there is nothing to wait for, so the flow is freed instead of
    // staying in kVerifyRequired.
    EXPECT_EQ(flow->context().regState, 0u);
}

// The account is asked for as the very first step: no check, no phone and no SMS code come before
// it, so no code exists that could supply a key.
TEST_F(RegisterFlowTest, AccountWithoutACodeUsesTheDeploymentKey) {
    auto flow = v2();
    ASSERT_EQ(flow->registerGetAccount("Strong-pass-1", 0), 0);
    EXPECT_EQ(next(), "account 20260001");
}

// The server answers the account request with a link, not an account. The registration ends only
// when the app hands the opened link to the flow, which compares it with what it remembers from
// the earlier steps.
TEST_F(RegisterFlowTest, EmailActivationLinkReportsTheServersAccountWithoutThePassword) {
    auto flow = v2();
    const std::string address = "someone@mail.test";
    ASSERT_EQ(flow->registerCheckAccount(address, 3), 0);
    EXPECT_EQ(next(), "check ok");
    ASSERT_EQ(flow->registerGetAccount("Strong-pass-1", 3), 0);
    EXPECT_EQ(next(), "email " + LoginFakeRegister::emailUrl());
    // A link naming another account or address, or another host, is not believed.
    for (const char* forged : {"xyreg://reg_end?uin=99999&email=someone%40mail.test",
                               "xyreg://reg_end?uin=20260001&email=other%40mail.test",
                               "xyreg://elsewhere?uin=20260001&email=someone%40mail.test",
                               "xyreg://reg_end?uin=20260001"}) {
        EXPECT_FALSE(flow->registerEmailHandleOpenURL(*NSURL::URLWithString(forged))) << forged;
    }
    // Still only the check and the email event, so the refused links caused no noted callback.
    EXPECT_EQ(recorder->events.size(), 2u);
    // The callback comes before this returns, so the event is read without next(), which would
    // wait for a further one.
    ASSERT_TRUE(flow->registerEmailHandleOpenURL(
        *NSURL::URLWithString("xyreg://reg_end?uin=20260001&email=someone%40mail.test")));
    EXPECT_EQ(recorder->events.back(), "account 20260001");
    EXPECT_EQ(recorder->account, address);
    // The password given to registerGetAccount is not handed back on this path, unlike on the
    // phone path.
    EXPECT_EQ(recorder->password, std::nullopt);
}

TEST_F(RegisterFlowTest, EmailLinkAfterAPhoneRegistrationIsRefused) {
    auto flow = v2();
    ASSERT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 0);
    EXPECT_EQ(next(), "check ok");
    ASSERT_EQ(flow->registerGetAccount("Strong-pass-1", 1), 0);
    EXPECT_EQ(next(), "account 20260001");
    // The number is the right one and the email parameter equals the registered phone, yet the
    // link is refused because this registration was not made by e-mail.
    EXPECT_FALSE(flow->registerEmailHandleOpenURL(
        *NSURL::URLWithString("xyreg://reg_end?uin=20260001&email=13800001234")));
}

// Ends the phone path with registerGetSmsVerifyLoginAccount, which takes no password from the
// user. The fake records the 16 byte device password it received, and the test compares it with
// what the flow left in the shared platform data for a later sign-in.
TEST_F(RegisterFlowTest, SmsVerifiedAccountLeavesTheSignInsKey) {
    auto flow = v2();
    ASSERT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 0);
    EXPECT_EQ(next(), "check ok");
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "code sent");
    ASSERT_EQ(flow->registerSubmitSmsCode(LoginFakeRegister::kSmsCode), 0);
    EXPECT_EQ(next(), "code ok");
    ASSERT_EQ(flow->registerGetSmsVerifyLoginAccount(1), 0);
    EXPECT_EQ(next(), "account 20260001");
    const Bytes devicePassword = server.registerLastDevicePassword();
    ASSERT_EQ(devicePassword.size(), 16u);
    const auto& state = XyloginPlatformData::shared().smsVerifyLogin();
    EXPECT_EQ(state.cSmsVerifyLoginFlag, 1);
    EXPECT_EQ(state.ddwSmsVerifyLoginMUin, LoginFakeRegister::kSmsVerifyMainUin);
    // Sized beforehand because md5Digest writes its 16 bytes into the buffer it is given.
    Bytes digest(16);
    md5Digest(digest.data(), devicePassword.data(), devicePassword.size());
    // What stays on the device is the MD5 of the password the server received, not the password
    // itself.
    EXPECT_EQ(state.mVerifyLoginPassWordMd5, digest);
}

TEST_F(RegisterFlowTest, KeyAgreementRefusalRepeatsTheStepOnce) {
    auto flow = v2();
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "code sent");
    server.setTransferEcdhRefusals(1);
    ASSERT_EQ(flow->registerSubmitSmsCode(LoginFakeRegister::kSmsCode), 0);
    EXPECT_EQ(next(), "code ok");
    // The repeat travels without the key agreement and carries the signature that came back with
    // the refusal. The delegate heard nothing of the first attempt: the next event was already the
    // accepted code.
    EXPECT_FALSE(server.lastTransferWasEcdh());
    EXPECT_EQ(server.lastTransferBackSig(), LoginFakeTransfer::backSig());
    // The count is back at 0 after the success, so a later step has its own repeat available.
    EXPECT_EQ(flow->retryTimes(), 0);

    // Refused twice: reported.
    server.setTransferEcdhRefusals(2);
    ASSERT_EQ(flow->registerResendSms(), 0);
    EXPECT_EQ(next(), "failed 16");
    EXPECT_EQ(flow->context().regState, 0u);
}

TEST_F(RegisterFlowTest, RefusedUpstreamSmsCheckGoesOutAgain) {
    server.setRegisterPhoneReply(2);
    auto flow = v2();
    ASSERT_EQ(flow->registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), std::string("up sms ") + LoginFakeRegister::kUpSmsNumber);
    server.setRegisterUpSmsReceived(*recorder->upSmsText);
    server.setTransferEcdhRefusals(1);
    ASSERT_EQ(flow->registerCheckUpSmsState(kRegisterPhone), 0);
    EXPECT_EQ(next(), "up sms ok");
    const auto commands = server.registerCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x3), 1);  // the refused one never reached the service
    // One transfer for the phone, one for the refused check and one for its repeat.
    EXPECT_EQ(server.transferCount(), 3u);
}

TEST_F(RegisterFlowTest, RefusedSendOrMissingTokenFreesTheFlow) {
    auto flow = v2();
    // No command yet, so no token.
    EXPECT_EQ(flow->registerResendSms(), 6);
    // The failure is reported before the call returns 6, so there is no event to wait for.
    EXPECT_EQ(recorder->events.back(), "failed 16 Token error");
    EXPECT_EQ(flow->registerGetSmsVerifyLoginAccount(1), 6);
    EXPECT_EQ(flow->context().regState, 0u);

    // No server: the front refuses, the delegate hears it and the flow is free.
    auto& info = XyloginPlatformInfo::shared();
    // Clears the host in each slot of both the binary and the HTTP list, so that no leftover
    // address can take the request.
    for (auto type : {TryServerSet::Binary, TryServerSet::Http}) {
        auto& list = info.stServerinfo().list(RemortServerList::kHostTypeCellular, type);
        for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i) list.setHostList(std::nullopt, 0, i);
    }
    // A send that cannot start is told twice, by the return value 18 and by a callback made before
    // the call returns.
    EXPECT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 18);
    EXPECT_EQ(recorder->events.back(), "failed 1 transfer refused");
    EXPECT_EQ(flow->context().regState, 0u);
    // The same flow object works again once the addresses are back, which shows that the refused
    // send left nothing pending.
    flowstest::pointAtFakeServer(server, tcp);
    ASSERT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 0);
    EXPECT_EQ(next(), "check ok");
}

TEST_F(RegisterFlowTest, NetworkFailureIsCodeOne) {
    auto flow = v2();
    server.setBusyCount(1);
    const std::size_t before = server.requestCount();
    ASSERT_EQ(flow->registerCheckAccount(kRegisterPhone, 1), 0);
    // The clock may move only after the request has reached the server; otherwise the timeout
    // could strike before the busy answer is in play.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() > before; }, 10.0));
    // Each pass moves the run loop's clock by 31 seconds and then lets due work run for up to half
    // a second. Five passes cover 155 seconds of that clock without really waiting, and the loop
    // stops at the first event.
    for (int i = 0; i < 5 && recorder->events.empty(); ++i) {
        RunLoop::main().advance(31.0);
        RunLoop::main().runUntil([&] { return !recorder->events.empty(); }, 0.5);
    }
    ASSERT_FALSE(recorder->events.empty());
    // No text follows the code, unlike the refused send, which reports the same code 1 with a
    // message.
    EXPECT_EQ(recorder->events.back(), "failed 1");
    EXPECT_EQ(flow->context().regState, 0u);
}

// ---- first generation ----

TEST_F(RegisterFlowTest, FirstGenerationWithAPictureCode) {
    // Setting 1 makes the service ask for a picture code before it sends the SMS.
    server.setRegisterPhoneReply(1);
    XloginRegisterSdk flow(86, 2052, kRegisterAppid, recorder);
    ASSERT_EQ(flow.registerCheckAccount(kRegisterPhone, 1), 0);
    EXPECT_EQ(next(), "step0 ok");
    // A checked phone may not be swapped for another.
    EXPECT_EQ(flow.registerSubmitPhoneNo("13900000000", "app", "1.0"), 6);
    ASSERT_EQ(flow.registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "step1 picture");
    // While the picture is unanswered an SMS code is turned away locally with 6.
    EXPECT_EQ(flow.registerSubmitSmsCode(LoginFakeRegister::kSmsCode), 6);
    ASSERT_EQ(flow.registerCheckPicCode("zz99", 0), 0);
    // A wrong picture code brings a new picture callback rather than a failure, so the user can
    // try again in the same step.
    EXPECT_EQ(next(), "step1 picture");
    ASSERT_EQ(flow.registerCheckPicCode(LoginFakeRegister::kPictureCode, 0), 0);
    EXPECT_EQ(next(), "step1 ok");
    ASSERT_EQ(flow.registerSubmitSmsCode(LoginFakeRegister::kSmsCode), 0);
    EXPECT_EQ(next(), "step2 ok");
    ASSERT_EQ(flow.registerGetAccount("Strong-pass-1"), 0);
    EXPECT_EQ(next(), std::string("step3 ") + kRegisterPhone);
    EXPECT_EQ(recorder->password, std::optional<std::string>("Strong-pass-1"));
    // The service saw every step, the wrong picture code among them.
    EXPECT_EQ(server.registerCommands(), (std::vector<std::uint16_t>{0x7, 0x1, 0x2, 0x2, 0x5, 0x6}));
}

TEST_F(RegisterFlowTest, FirstGenerationRefusalsAndFailures) {
    XloginRegisterSdk flow(86, 2052, kRegisterAppid, recorder);
    // No token: refused, reported, and the flow is not left waiting.
    EXPECT_EQ(flow.registerResendSms(), 6);
    EXPECT_EQ(recorder->events.back(), "failed 16 Token error");
    EXPECT_EQ(flow.context().regState, 0u);
    ASSERT_EQ(flow.registerCheckAccount("someone", 2), 0);
    EXPECT_EQ(next(), "step0 ok");
    // A refused key agreement is not repeated here: failure 16 without a message.
    server.setTransferEcdhRefusals(1);
    // The checked account was a name, not a phone, so it does not bind the phone submitted here,
    // in contrast to the swap refused in the picture test.
    ASSERT_EQ(flow.registerSubmitPhoneNo(kRegisterPhone, "app", "1.0"), 0);
    EXPECT_EQ(next(), "failed 16");
    EXPECT_EQ(flow.context().regState, 0u);
}

// Anyone may send the service packets: however many come, it remembers only
// the newest commands.
TEST(RegisterServiceTest, AStreamOfPacketsKeepsOnlyTheNewestCommands) {
    LoginFakeRegister service;
    // Builds the smallest packet, 13 bytes in all. The length field counts the start and end bytes
    // too, and both it and the command have the high byte first.
    const auto packet = [](std::uint16_t cmd) {
        // Start, length, version, command, the rest of the head, no body, end.
        Bytes bytes{0x02, 0x00, 13, 0x00, 0x01, static_cast<std::uint8_t>(cmd >> 8), static_cast<std::uint8_t>(cmd),
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x03};
        return bytes;
    };
    // Enough packets to pass the limit several times over; the extra three keep the total from
    // being a multiple of it.
    const std::size_t sent = 4 * LoginFakeRegister::kKeptCommands + 3;
    for (std::size_t i = 0; i < sent; ++i) service.answer(packet(static_cast<std::uint16_t>(i % 7 + 1)));
    const auto& kept = service.commands();
    ASSERT_EQ(kept.size(), LoginFakeRegister::kKeptCommands);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Maps a kept position back to the packet's place in the stream. Were the limit 8, 35
        // packets would be sent and kept[0] would be packet 27, whose command is 27 % 7 + 1 = 7.
        const std::size_t number = sent - kept.size() + i;
        EXPECT_EQ(kept[i], number % 7 + 1) << number;
    }
}

}  // namespace
