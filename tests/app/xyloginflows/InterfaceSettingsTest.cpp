// The interface's settings, queries and delegates against the loopback login
// server: what they change in the shared state, what a sign-in leaves for
// them to answer, the failure counter, the default delegate, the password
// sign-in that reuses its request, open-platform tickets and the tagged jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FakeLoginServerSupport.h"
#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "XloginSdk.h"
#include "XloginSdk_v2.h"
#include "core/RunLoop.h"
#include "device/XyloginDeviceFacts.h"
#include "log/ErrorLogReport.h"
#include "log/UploadLogFile.h"
#include "signin/XloginTipsAlert.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "network/settings/DeploymentSettings.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XyloginPlatformData.h"
#include "transport/RemortServerList.h"

namespace {
constexpr std::uint32_t kSettingsAppid = 16;
constexpr std::uint32_t kSettingsBitmap = 0x210A4;

// Keeps each outcome as one line of text with the account in it, and the tag of the latest
// callback. -1 means that no callback has come yet.
struct SettingsCallbacks : XloginCallbackProtocol_v2 {
    std::vector<std::string> events;
    std::int64_t lastTag = -1;
    void loginSuccessSig_v2(const std::string& account, const std::vector<Ref<MemSig>>&, const Ref<XloginUserInfo>&,
                            std::int64_t tag) override {
        events.push_back("success " + account);
        lastTag = tag;
    }
    void loginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>&,
                        std::int64_t tag) override {
        events.push_back("failed " + account + " " + std::to_string(result));
        lastTag = tag;
    }
};

bool holdsTicketNamed(const std::vector<Ref<MemSig>>& sigs, const std::string& name) {
    for (const auto& sig : sigs)
        if (sig->sigName == name) return true;
    return false;
}

class InterfaceSettingsTest : public ::testing::Test {
protected:
    // No sign-in happens here, so each test starts with empty ticket tables and signs in itself
    // when it needs tickets.
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        sdk = New<XloginSdk_v2>("1.0.0.0");
    }
    void TearDown() override {
        sdk = nullptr;
        // Settings put in by a test, such as the server's public key, would otherwise reach the
        // tests after it; reloading drops them.
        DeploymentSettings::shared().reload();
        flowstest::resetLoginPlatform();
    }
    bool awaitEvents(const std::shared_ptr<SettingsCallbacks>& target, std::size_t count) {
        return RunLoop::main().runUntil([&] { return target->events.size() >= count; }, 15.0);
    }
    // The return value says only whether the request was started. Whether the password was right
    // arrives later through the delegate, so callers check for kXloginResultOk even with a wrong
    // password.
    std::int32_t login(const std::string& password, Weak<XloginCallbackProtocol_v2> delegate) {
        return sdk->getUserSigAndBasicInfoByLogin_v2("10001", kSettingsAppid, kSettingsBitmap, password, 1,
                                                     std::move(delegate));
    }

    LoginFakeServer server{10001, "demo-password"};
    LoginFakeTcpFront tcp{server};
    // The sdk is given weak references, so the fixture has to own the callbacks for as long as a
    // request may report.
    std::shared_ptr<SettingsCallbacks> callbacks = std::make_shared<SettingsCallbacks>();
    Ref<XloginSdk_v2> sdk;
};

TEST_F(InterfaceSettingsTest, SettingsReachTheSharedState) {
    auto& info = XyloginPlatformInfo::shared();
    sdk->setXyloginTimeout(7);
    EXPECT_EQ(info.stServerinfo().hostTimeout(), 7);
    // Each pair is a language given and the one expected afterwards. 0 is not taken over: the 1033
    // set just before stays.
    for (auto [given, kept] : {std::pair{1033, 1033u}, std::pair{0, 1033u}, std::pair{1028, 1028u}}) {
        sdk->setLanguage(given);
        EXPECT_EQ(info.lang, kept) << given;
    }
    sdk->setCanWebVerify(1);
    EXPECT_EQ(info.cCanWebVerify, 1);
    sdk->setExtensionShareGroupId("group.invented.share");
    EXPECT_EQ(sdk->extensionShareGroupId(), std::optional<std::string>("group.invented.share"));
}

TEST_F(InterfaceSettingsTest, AFixedServerCarriesTheSignIn) {
    // No server in the lists: only the fixed one can answer.
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    // pointAtFakeServer() filled only slot 0 of this list, so clearing that slot leaves no listed
    // server at all.
    lists.list(RemortServerList::kHostTypeCellular, TryServerSet::Binary).setHostList(std::nullopt, 0, 0);
    sdk->setRemortServer(std::string("127.0.0.1"), static_cast<std::uint16_t>(tcp.port()));
    // Setting a server also switches the host type, which is what makes the sign-in use it in
    // place of the cellular lists.
    EXPECT_EQ(lists.wHostType(), RemortServerList::kHostTypeFixed);
    ASSERT_EQ(login("demo-password", callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 1));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

TEST_F(InterfaceSettingsTest, QueriesAnswerFromWhatSignInsLeft) {
    EXPECT_EQ(sdk->dwFailedCount(), 0u);
    ASSERT_EQ(login("not-the-password", callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 1));
    // The server's own result code is kept apart from the failure counter: the code describes the
    // last reply, the counter adds up until a sign-in succeeds.
    EXPECT_EQ(sdk->serverReplyErrorCode(), 1);
    EXPECT_EQ(sdk->dwFailedCount(), 1u);
    // A start the core refuses counts too (nothing stored to exchange).
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("10001", 0x20, kSettingsBitmap, callbacks),
              kXloginResultWrongPasswordKind);
    EXPECT_EQ(sdk->dwFailedCount(), 2u);

    ASSERT_EQ(login("demo-password", callbacks), kXloginResultOk);
    // The refused exchange was reported by its return value alone, so the second event belongs to
    // this sign-in. Its success takes the counter from 2 back to 0.
    ASSERT_TRUE(awaitEvents(callbacks, 2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(sdk->dwFailedCount(), 0u);
    EXPECT_EQ(sdk->serverReplyErrorCode(), 0);
    const auto history = sdk->loginUserHistory();
    EXPECT_NE(std::find(history.begin(), history.end(), "10001"), history.end());
    EXPECT_GT(sdk->serverTime(), 0u);

    // Switching users drops the tickets and keeps the remembered password.
    ASSERT_TRUE(sdk->hasPasswordSig_v2("10001"));
    // The account is trimmed before use; the blank and the tab must not make it a different user.
    EXPECT_TRUE(sdk->switchUser_v2(" 10001\t"));
    EXPECT_TRUE(sdk->getMemUserSig_v2("10001", kSettingsAppid, kSettingsBitmap).empty());
    EXPECT_TRUE(sdk->hasPasswordSig_v2("10001"));
}

TEST_F(InterfaceSettingsTest, AccountKindsGuidAndKeyAgreement) {
    // An account counts as a number only below 4000000000, after surrounding blanks are removed.
    // 3999999999 is still a number, while 4000000000 and the eleven-digit value are treated as
    // names.
    const std::pair<const char*, bool> accounts[] = {
        {"10001", false}, {" 3999999999 ", false}, {"4000000000", true}, {"12345678901", true}, {"someone", true}};
    for (auto [account, isName] : accounts) EXPECT_EQ(sdk->isNameAccount(account), isName) << account;

    // Seventeen bytes are stored but only the first 16 are printed, as 32 upper-case hex digits
    // with leading zeros kept. The last byte, 13, must not show up as "0D".
    XyloginPlatformInfo::shared().guid = Bytes{0x00, 0x1f, 0xa0, 0xff, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(sdk->guidString(), "001FA0FF0102030405060708090A0B0C");

    DeploymentSettings::shared().setString(-1, "xyloginServerPublicKey", server.publicKeyHex());
    Bytes shareKey, publicKey;
    std::uint32_t length = 0;
    // All three outputs are required. With a null length the call fails with -20 and leaves the
    // share key empty.
    EXPECT_EQ(sdk->initECDHShareKey(&shareKey, &publicKey, nullptr), -20);
    EXPECT_TRUE(shareKey.empty());
    ASSERT_EQ(sdk->initECDHShareKey(&shareKey, &publicKey, &length), 0);
    EXPECT_EQ(shareKey.size(), 16u);
    ASSERT_EQ(length, 25u);
    // A compressed curve point is one prefix byte, 0x02 or 0x03 for the parity of y, followed by
    // x. The 25 bytes are therefore the prefix and a 24-byte x.
    EXPECT_TRUE(publicKey[0] == 0x02 || publicKey[0] == 0x03);
}

TEST_F(InterfaceSettingsTest, TheDefaultDelegateHearsRequestsThatNameNone) {
    auto fallback = std::make_shared<SettingsCallbacks>();
    sdk->setLoginDelegate(fallback);
    // An empty weak reference means that the request names no delegate, and the one set on the sdk
    // is used in its place.
    ASSERT_EQ(login("demo-password", Weak<XloginCallbackProtocol_v2>()), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(fallback, 1));
    EXPECT_EQ(fallback->events.back(), "success 10001");
    // A request that names its delegate reports to it.
    ASSERT_EQ(login("demo-password", callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 1));
    // The fallback's count stays at 1, so a request is reported to one delegate and not to both.
    EXPECT_EQ(fallback->events.size(), 1u);
}

TEST_F(InterfaceSettingsTest, PasswordSignInReusesTheLastRequest) {
    constexpr std::uint32_t kOtherAppid = 0x30;
    // The password is wrong on purpose. The failed request still leaves its app id and bitmap
    // behind for loginWithPasswd_v2(), which takes neither as an argument.
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kOtherAppid, kSettingsBitmap,
                                                    std::string("not-the-password"), 1, callbacks),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 1));
    // Two bytes are no usable password signature, so the call is refused at the start and adds no
    // event; the next event is again a sign-in's answer.
    EXPECT_EQ(sdk->loginWithPasswd_v2("10001", Bytes{1, 2}, 1, callbacks), kXloginResultWrongPasswordKind);
    ASSERT_EQ(sdk->loginWithPasswd_v2("10001", std::string("demo-password"), 1, callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    // A ticket filed under 0x30, which only the first request named, proves that its parameters
    // were reused.
    EXPECT_TRUE(holdsTicketNamed(sdk->getMemUserSig_v2("10001", kOtherAppid, kSettingsBitmap), "TGT"));
}

TEST_F(InterfaceSettingsTest, OpenPlatformTicketsAndTaggedJump) {
    // The open-platform request and the jump both build on tickets already stored, so an ordinary
    // sign-in has to come first.
    ASSERT_EQ(login("demo-password", callbacks), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 1));
    auto core = XloginSdk_v2::globalXyloginSdk();
    ASSERT_TRUE(core);
    core->setLoginSubAppid(5);

    // The call fills in the tag and the callback brings it back, which lets a caller match an
    // answer to its request. Starting from -1, the same value lastTag starts with, is harmless
    // because the callback must have arrived before the comparison.
    std::int64_t openTag = -1;
    ASSERT_EQ(sdk->getOpenSig_v2("10001", 0, 1101, 0x4000 | 0x8000 | 0x800000, callbacks, &openTag),
              kXloginResultOk);
    ASSERT_TRUE(awaitEvents(callbacks, 2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->lastTag, openTag);
    // The tickets are stored under the open platform's own app id and not under the one used to
    // sign in.
    EXPECT_TRUE(holdsTicketNamed(
        sdk->getMemUserSig_v2("10001", XloginSdk_v2::kXloginOpenPlatformAppid, kSettingsBitmap), "TGT"));
    EXPECT_EQ(core->manager().dwTmpSubAppid, 5u);

    // The jump buffer is made from the stored tickets and handed straight back to the same sdk,
    // which then signs in with it and without a password.
    const auto jump = sdk->getJumpLoginBuff_v2("10001", kSettingsAppid);
    ASSERT_TRUE(jump);
    std::int64_t jumpTag = -1;
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByJump_v2(*jump, "10001", kSettingsAppid, kSettingsBitmap, {}, callbacks,
                                                   &jumpTag),
              kXloginResultOk);
    EXPECT_NE(jumpTag, 0);
    ASSERT_TRUE(awaitEvents(callbacks, 3));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
    EXPECT_EQ(callbacks->lastTag, jumpTag);
}

TEST_F(InterfaceSettingsTest, DomainListsAndPasswordFlags) {
    // A domain with none of its flags set is refused, since there would be nothing to ask for. The
    // next call sets the first two and gets 1 + 2 = 3.
    EXPECT_FALSE(sdk->addDomain("10001", {"a.invented.example"}, false, false, false));
    EXPECT_TRUE(sdk->addDomain("10001", {"a.invented.example"}, true, true, false));
    EXPECT_TRUE(sdk->addSKeyDomain("b.invented.example"));
    EXPECT_FALSE(sdk->addSKeyDomain(""));
    auto& facts = XyloginPlatformData::shared().facts();
    EXPECT_EQ(facts.domainDict().at("a.invented.example"), 3u);
    EXPECT_EQ(facts.domainDict().at("b.invented.example"), 1u);
    // The list holds at most 20 domains. Two are there already, so the loop adds 18, d0 to d17,
    // and the next new name is refused.
    for (int i = 0; facts.domainDict().size() < 20; ++i) sdk->addSKeyDomain("d" + std::to_string(i) + ".invented");
    EXPECT_FALSE(sdk->addSKeyDomain("one-too-many.invented"));
    sdk->clearSKeyDomainList();
    EXPECT_EQ(facts.domainDict().size(), 1u);  // only the PT4TOKEN bit of the first stays
    // The remaining domain had 3, went to 2 when the SKEY bit was cleared, and now reaches 0,
    // which removes it.
    sdk->clearPT4TokenDomainList();
    EXPECT_TRUE(facts.domainDict().empty());

    for (auto [flag, hasPassword] : {std::pair{0u, false}, std::pair{1u, true}, std::pair{2u, true}}) {
        sdk->SetUserPasswdTest("10001", flag);
        EXPECT_EQ(sdk->IsUserSetPasswd("10001"), hasPassword) << flag;
    }
    // The loop ended with flag 2, which already reads as having a password. Back at 0, the next
    // call has something to change.
    sdk->SetUserPasswdTest("10001", 0);
    sdk->SetUserHasPasswd("10001");
    EXPECT_TRUE(sdk->IsUserSetPasswd("10001"));
}

// With a lifetime of 100 seconds, a ticket issued 99 seconds ago is valid and one issued exactly
// 100 seconds ago is not. For 0xFFFFFFF0, adding 100 in 32 bits wraps to 84, a time long past. A
// wider sum would land in the future and accept the ticket.
TEST_F(InterfaceSettingsTest, SKeyValidityWrapsAtThirtyTwoBits) {
    const auto now = static_cast<std::uint32_t>(RunLoop::main().now());
    XyloginPlatformInfo::shared().setSigVailidateTime(100, 0x120);
    const std::pair<std::uint32_t, bool> cases[] = {
        {now, true}, {now - 99, true}, {now - 100, false}, {0xFFFFFFF0u, false}};
    for (auto [issued, valid] : cases) {
        MemSig sig("SKEY", kSettingsAppid, Bytes{1});
        sig.dwSigTime = issued;
        EXPECT_EQ(XloginSdk_v2::checkLocalSKeyValid(sig), valid) << issued;
    }
}

TEST_F(InterfaceSettingsTest, ClearingPt4TokensTakesTheSKeyOfTheAppid) {
    // Two tickets of the same name differ only in their app id, so the checks below can show that
    // clearing one leaves the other. No sign-in is needed because the result is stored directly.
    sdk->storeLoginResult("10001",
                          {New<MemSig>("SKEY", kSettingsAppid, Bytes{0x5C}, Bytes(16, 1)),
                           New<MemSig>("SKEY", 0x20, Bytes{0x5D}, Bytes(16, 2))},
                          New<XloginUserInfo>(), nullptr);
    EXPECT_TRUE(sdk->clearPT4Token(" 10001 ", kSettingsAppid));
    EXPECT_FALSE(holdsTicketNamed(sdk->getMemUserSig_v2("10001", kSettingsAppid, kSettingsBitmap), "SKEY"));
    EXPECT_TRUE(holdsTicketNamed(sdk->getMemUserSig_v2("10001", 0x20, kSettingsBitmap), "SKEY"));
    // An unknown name account: nothing to clear, still true.
    EXPECT_TRUE(sdk->clearPSkeySig("nobody-known", kSettingsAppid));
}

TEST_F(InterfaceSettingsTest, TheProcessKeepsThePasswordFlagAndTheHostsItTried) {
    auto core = XloginSdk_v2::globalXyloginSdk();
    ASSERT_TRUE(core);
    auto& process = core->manager().defaultUserLoginProcess();
    // protocolSetPwdFlag() is given no account; it acts on the one the process is working for,
    // which has to be set first.
    process.tmpUserAccount = "10001";
    sdk->SetUserPasswdTest("10001", 0);
    // The reply's no-password flag, as the engine hands it over.
    process.protocolSetPwdFlag(1);
    EXPECT_TRUE(sdk->IsUserSetPasswd("10001"));
    process.protocolSetPwdFlag(0);
    EXPECT_FALSE(sdk->IsUserSetPasswd("10001"));

    // Entries are keyed "retry" plus the index passed first, and the numbers are kept as text.
    // Resetting the process drops them, so hosts of one sign-in do not show up in the next.
    process.protocolRetryHost(0, "127.0.0.9", 4009, 61);
    process.protocolRetryHost(1, "127.0.1.9", 80, 60);
    ASSERT_EQ(process.retryHost().size(), 2u);
    const auto& first = process.retryHost().at("retry0");
    EXPECT_EQ(first.at("hostname"), "127.0.0.9");
    EXPECT_EQ(first.at("port"), "4009");
    EXPECT_EQ(first.at("error"), "61");
    process.resetLoginProcess();
    EXPECT_TRUE(process.retryHost().empty());
}

// Takes the place of the real upload: it keeps the package and reports success at once, so the
// test needs no server for it and no wait.
class SettingsUploader : public UploadLogFile {
public:
    std::vector<Bytes> packages;
    void uploadLogPkg(const Bytes& package, std::function<void(bool)> done) override {
        packages.push_back(package);
        if (done) done(true);
    }
};

Ref<XloginTlv_0x149> settingsTips(std::uint16_t type, const std::string& address) {
    auto tips = New<XloginTlv_0x149>();
    tips->wTipsType = type;
    tips->sTipsTitle = "安全提示";
    tips->sTipsContent = "invented content";
    tips->sOtherInfo = address;
    return tips;
}

TEST_F(InterfaceSettingsTest, ServerTipsAlertOpensOnlyWebAddressesOfTypeOne) {
    struct Case {
        std::uint16_t type;
        const char* address;
        bool opened;
    } cases[] = {{1, "https://tips.invented.example/read", true},
                 {1, "http://tips.invented.example/", true},
                 {0, "https://tips.invented.example/read", false},
                 {1, "", false},
                 {1, "invented-app://run", false}};
    auto app = UIApplication::sharedApplication();
    for (const auto& c : cases) {
        // The application keeps its list of opened addresses from case to case, so the check is on
        // growth and not on the total.
        const auto before = app->openedURLs().size();
        auto alert = XloginTipsAlert::makeAlert(*settingsTips(c.type, c.address));
        EXPECT_EQ(alert->title(), "安全提示");
        EXPECT_EQ(alert->message(), "invented content");
        ASSERT_EQ(alert->numberOfButtons(), 1u);
        ASSERT_TRUE(alert->delegate());
        // Stands for the user pressing the alert's single button.
        alert->delegate()->alertViewClickedButtonAtIndex(*alert, 0);
        ASSERT_EQ(app->openedURLs().size(), before + (c.opened ? 1 : 0)) << c.address;
        if (c.opened) { EXPECT_EQ(app->openedURLs().back().absoluteString(), c.address); }
    }
}

TEST_F(InterfaceSettingsTest, DaysTheServerAsksForAreUploaded) {
    // The report object is shared by the process, so it is reset before use and again at the end;
    // otherwise the test's uploader would stay installed.
    ErrorLogReport::resetForTesting();
    auto uploader = std::make_shared<SettingsUploader>();
    ErrorLogReport::singleton().setUploadTool(uploader);
    std::filesystem::create_directories(ErrorLogReport::dirPath());
    // The file name is the encoded form of the day, which is how the upload finds it. The stream
    // is a temporary, so the file is written and closed by the end of this statement, before the
    // upload reads it.
    std::ofstream(std::filesystem::path(ErrorLogReport::dirPath()) / ErrorLogReport::dayByBase64("19991229"))
        << "a day's log lines";
    auto core = XloginSdk_v2::globalXyloginSdk();
    ASSERT_TRUE(core);
    core->manager().defaultUserLoginProcess().uploadLogWithDay("19991229");
    EXPECT_EQ(uploader->packages.size(), 1u);
    core->manager().defaultUserLoginProcess().uploadLogWithDay("19991228");  // no file that day
    EXPECT_EQ(uploader->packages.size(), 1u);
    ErrorLogReport::resetForTesting();
}

}  // namespace
