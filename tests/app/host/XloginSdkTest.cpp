// The account-login library as far as this build has it: argument checks,
// failing logins without a server, the ticket store and the quick-login
// exchange with the IM app.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "XloginQuickLoginKey.h"
#include "XloginSdk.h"
#include "XloginSdk_v2.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XyloginPlatformData.h"
#include "core/RunLoop.h"
#include "foundation/Base64.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "uikit/UIApplication.h"

using namespace hosttest;

namespace {

// Runs the login library with no server behind it and checks what it can answer alone: argument
// checks, ticket queries and the quick-login exchange. The callbacks record failures, so a test
// can tell a refusal given by the return value from one reported later on the run loop. The
// quick-login fixture plays the IM app: it reads the public key out of the opened request URL,
// encrypts a hand-built payload with it and hands the reply URL back to the library. A request
// must therefore come before a granted reply.
struct Callbacks : XloginCallbackProtocol_v2 {
    std::vector<std::string> events;
    Ref<XloginErrInfo> lastError;
    void loginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>& info,
                        std::int64_t) override {
        lastError = info;
        events.push_back("failed " + account + " " + std::to_string(result));
    }
};

class XloginSdkTest : public ::testing::Test {
protected:
    // The shared objects outlive a fixture, so a ticket stored by one test would show up in the
    // next, where lastLoginUser is expected to be empty. The library object is released before
    // they are reset.
    void TearDown() override {
        sdk = nullptr;
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    Ref<XloginSdk_v2> sdk = New<XloginSdk_v2>("1.0.0.0");
    // Held by shared_ptr so that a test can give up the last strong reference and see through a
    // weak_ptr whether the library still holds one.
    std::shared_ptr<Callbacks> callbacks = std::make_shared<Callbacks>();
};

TEST_F(XloginSdkTest, LoginStartChecksAccountAndPasswordKind) {
    // -1: the arguments pass; what follows depends on the server and the store.
    struct Case {
        const char* name;
        std::string account;
        // Text, bytes or std::monostate for no password. Flag 1 accepts text only; flag 7 accepts
        // bytes or nothing.
        XloginPassword password;
        std::int32_t flag;
        std::int32_t refusal;
    };
    const std::vector<Case> cases = {
        {"empty account", "", std::string("pw"), 1, kXloginResultNoAccount},
        {"blank account", " \t", std::string("pw"), 1, kXloginResultNoAccount},
        {"flag 1 with bytes", "10001", Bytes{1, 2}, 1, kXloginResultWrongPasswordKind},
        {"flag 1 without password", "10001", std::monostate{}, 1, kXloginResultWrongPasswordKind},
        {"flag 7 with text", "10001", std::string("pw"), 7, kXloginResultWrongPasswordKind},
        {"flag 1 with text", "10001", std::string("pw"), 1, -1},
        {"flag 7 with bytes", "10001", Bytes{1, 2}, 7, -1},
        {"flag 7 without password", "10001", std::monostate{}, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result =
            sdk->getUserSigAndBasicInfoByLogin_v2(c.account, kLoginAppId, 0x210A4, c.password, c.flag, callbacks);
        if (c.refusal >= 0) {
            EXPECT_EQ(result, c.refusal);
        } else {
            EXPECT_NE(result, kXloginResultNoAccount);
            EXPECT_NE(result, kXloginResultWrongPasswordKind);
        }
        // The rows share one library object, so a login started by an accepted row is dropped
        // before the next row runs.
        sdk->resetLoginProcess_v2(0);
    }
}

TEST_F(XloginSdkTest, StepsThatCannotRunAreRefusedAtOnce) {
    // No remembered signature to sign in with: refused at once, nothing sent.
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kLoginAppId, 0x210A4, std::monostate{}, 7, callbacks),
              kXloginCoreUndecodable);
    // No stored ticket to exchange: refused at once, nothing sent.
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("10002", kLoginAppId, 0x210A4, callbacks),
              kXloginCoreNotStartable);
    // No sign-in waits for a picture code.
    EXPECT_EQ(sdk->checkPictureAndLogin_v2("abcd", callbacks, 0), kXloginResultBusy);
    // Gives a callback queued for later its chance to run; the empty event list then shows that
    // these refusals come through the return value alone.
    RunLoop::main().runDue();
    EXPECT_TRUE(callbacks->events.empty());
    // The account is checked before the ticket: an empty one gives kXloginResultNoAccount, not the
    // kXloginCoreNotStartable of an account without a ticket.
    EXPECT_EQ(sdk->getUserSigAndBasicInfoByExchage_v2("", kLoginAppId, 0x210A4, callbacks), kXloginResultNoAccount);
}

TEST_F(XloginSdkTest, ReleasedDelegateHearsNothing) {
    sdk->getUserSigAndBasicInfoByExchage_v2("10001", kLoginAppId, 0x210A4, callbacks);
    std::weak_ptr<Callbacks> weak = callbacks;
    // This drops the fixture's own reference. The weak pointer can expire only if neither the
    // library nor a task on the run loop holds another one.
    callbacks.reset();
    RunLoop::main().runDue();
    EXPECT_TRUE(weak.expired());
}

TEST_F(XloginSdkTest, TicketStoreAnswersLocalQueries) {
    EXPECT_FALSE(sdk->lastLoginUser());
    EXPECT_TRUE(sdk->isNeedLoginWithPasswd_v2("10001", kLoginAppId));
    EXPECT_TRUE(sdk->isNeedLoginWithPasswd_v2("", kLoginAppId));

    auto tgt = sig("TGT", {0xaa});
    // Expiry is measured in seconds on the run loop's clock: 60 s ahead is valid now, and
    // advance(61) below goes one second past it.
    tgt->expireTime = RunLoop::main().now() + 60;
    sdk->storeLoginResult("10001", {tgt, sig("ST")}, New<XloginUserInfo>(10001, "Nick"),
                          New<MemSig>("TGTGT", kLoginAppId, Bytes{0x42}, Bytes(16, 0x11)));
    EXPECT_EQ(sdk->lastLoginUser(), "10001");
    EXPECT_TRUE(sdk->hasPasswordSig_v2("10001"));
    EXPECT_EQ(sdk->getMemUserSig_v2("10001", kLoginAppId, 0x210A4).size(), 2u);
    // Tickets are looked up by account and app id together, so the same account with the next app
    // id has none.
    EXPECT_TRUE(sdk->getMemUserSig_v2("10001", kLoginAppId + 1, 0x210A4).empty());
    EXPECT_TRUE(sdk->checkLocalSigValid_v2("10001", kLoginAppId, 0x210A4));
    EXPECT_FALSE(sdk->isNeedLoginWithPasswd_v2("10001", kLoginAppId));
    EXPECT_EQ(sdk->getBasicUserInfo_v2("10001")->sNickName, "Nick");

    RunLoop::main().advance(61);
    EXPECT_FALSE(sdk->checkLocalSigValid_v2("10001", kLoginAppId, 0x210A4));
    // Once the TGT has expired a password is needed again, although the password signature has not
    // been cleared yet.
    EXPECT_TRUE(sdk->isNeedLoginWithPasswd_v2("10001", kLoginAppId));

    sdk->clearPasswordSig_v2("10001");
    EXPECT_FALSE(sdk->hasPasswordSig_v2("10001"));
    // True because the account still had data after its password signature was cleared; an account
    // that was never stored gives false below.
    EXPECT_TRUE(sdk->clearUserLoginData_v2("10001"));
    EXPECT_TRUE(sdk->getMemUserSig_v2("10001", kLoginAppId, 0x210A4).empty());
    EXPECT_FALSE(sdk->clearUserLoginData_v2("unknown"));
}

// The IM app's side of a quick login: the reply URL for the request URL.
class QuickLoginTest : public XloginSdkTest {
protected:
    // Writes the high byte first: 0x10c goes out as 01 0c.
    static void put16(Bytes& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    // Builds the clear payload from the inside out, because each length stands before the data it
    // measures. The item holds an 8-byte uin, a 4-byte app id, the byte length and count of its
    // TLVs, then the TLVs; the payload holds an item count, then a tag, a length and a body for
    // each item. With the 6-byte text "ticket" the TLVs take 4+6+4+16 = 30 bytes, the item 46 and
    // the payload 58.
    static Bytes grantPayload(std::uint64_t uin, const Bytes& ticket) {
        Bytes item;
        // Eight bytes, highest first: uin 5 becomes seven zero bytes and then 05.
        for (int shift = 56; shift >= 0; shift -= 8) item.push_back(static_cast<std::uint8_t>(uin >> shift));
        for (int shift = 24; shift >= 0; shift -= 8) item.push_back(static_cast<std::uint8_t>(kLoginAppId >> shift));
        Bytes tlvs;
        put16(tlvs, 0x106);
        put16(tlvs, static_cast<std::uint16_t>(ticket.size()));
        tlvs.insert(tlvs.end(), ticket.begin(), ticket.end());
        const Bytes sessionKey(16, 0x5c);
        put16(tlvs, 0x10c);
        put16(tlvs, static_cast<std::uint16_t>(sessionKey.size()));
        tlvs.insert(tlvs.end(), sessionKey.begin(), sessionKey.end());
        put16(item, static_cast<std::uint16_t>(tlvs.size()));
        put16(item, 2);
        item.insert(item.end(), tlvs.begin(), tlvs.end());
        Bytes payload;
        put16(payload, 2);
        put16(payload, 3);  // an item of another tag is skipped
        put16(payload, 2);
        payload.push_back(0xee);
        payload.push_back(0xee);
        put16(payload, 1);
        put16(payload, static_cast<std::uint16_t>(item.size()));
        payload.insert(payload.end(), item.begin(), item.end());
        return payload;
    }
    // The public key the request carried.
    std::string requestKey() {
        const auto& opened = UIApplication::sharedApplication()->openedURLs();
        EXPECT_FALSE(opened.empty());
        // EXPECT_FALSE records a failure but does not stop the function, and back() on an empty
        // vector is undefined, so it returns here.
        if (opened.empty()) return "";
        const std::string text = opened.back().absoluteString();
        // The 5 skips the characters of "&key=". The key runs up to "&ssover=" and is
        // percent-encoded in the URL, so it is decoded before use.
        const auto start = text.find("&key=") + 5;
        return str::percentDecode(text.substr(start, text.find("&ssover=") - start)).value_or("");
    }
    NSURL reply(const std::string& params) { return *NSURL::URLWithString("helper://qlogin;" + params); }
    // Needs an earlier quickLogin_v2, since the key comes from the last opened URL. The payload is
    // turned into base64 text, encrypted, turned into base64 again and then percent-encoded,
    // because base64 can contain '+', '/' and '=', which have a meaning of their own in URL
    // parameters. The library has to undo these steps in reverse order.
    NSURL grantedReply(std::uint64_t uin, const Bytes& ticket) {
        const std::string text = base64Encode(asStringView(grantPayload(uin, ticket)));
        auto cipher = XloginQuickLoginKey::encryptText(requestKey(), text);
        EXPECT_TRUE(cipher);
        return reply("action=1&result=0&data=" + str::percentEncode(base64Encode(asStringView(*cipher))));
    }
};

TEST_F(QuickLoginTest, PossibleOnlyWithBothSchemesInstalled) {
    auto app = UIApplication::sharedApplication();
    EXPECT_FALSE(sdk->canQuickLogin_v2("helper")) << "no IM app";
    app->registerInstalledScheme("xyloginmzk");
    EXPECT_FALSE(sdk->canQuickLogin_v2("helperx")) << "a scheme nobody declares";
    EXPECT_TRUE(sdk->canQuickLogin_v2("helper")) << "the app's own declared scheme";
    // Registering the scheme as installed is enough, even though the app does not declare it;
    // "helper" above passed by its declaration alone.
    app->registerInstalledScheme("helperx");
    EXPECT_TRUE(sdk->canQuickLogin_v2("helperx"));
}

TEST_F(QuickLoginTest, RequestOpensTheImAppWithAFreshKey) {
    EXPECT_FALSE(sdk->quickLogin_v2(0, 1, "helper"));
    EXPECT_FALSE(sdk->quickLogin_v2(kLoginAppId, 1, ""));
    // An app id of 0 and an empty scheme are both refused before any URL is opened.
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());

    ASSERT_TRUE(sdk->quickLogin_v2(kLoginAppId, 1, "helper"));
    const std::string first = UIApplication::sharedApplication()->openedURLs().back().absoluteString();
    EXPECT_TRUE(str::hasPrefix(first, "xyloginmzk://QLogin/helper/path;appid=" + std::to_string(kLoginAppId) +
                                          "&subappid=1&scheme=helper&key="))
        << first;
    EXPECT_EQ(requestKey(), sdk->quickLoginPublicKey());
    ASSERT_TRUE(sdk->quickLogin_v2(kLoginAppId, 1, "helper"));
    // The second request must carry another key. The second argument of substr is a length, so it
    // is the distance between the two markers less the 5 characters of "&key=".
    EXPECT_NE(requestKey(), str::percentDecode(first.substr(first.find("&key=") + 5,
                                                            first.find("&ssover=") - first.find("&key=") - 5)));
}

TEST_F(QuickLoginTest, GrantedReplyStoresTheTicketOnce) {
    ASSERT_TRUE(sdk->quickLogin_v2(kLoginAppId, 1, "helper"));
    // This uin is above 2147483647, the largest signed 32-bit value, so a narrowing to int32 on
    // the way would change it and fail the checks below.
    const NSURL url = grantedReply(3000000001ull, toBytes("granted-ticket"));
    std::int32_t action = 0;
    std::uint64_t uin = 0;
    EXPECT_EQ(sdk->quickLoginResult_v2(url, action, uin), kXloginResultOk);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(uin, 3000000001ull);
    EXPECT_TRUE(sdk->hasPasswordSig_v2("3000000001"));
    EXPECT_EQ(sdk->lastLoginUser(), "3000000001");

    // The same reply again (or any other) has no key to open it.
    EXPECT_EQ(sdk->quickLoginResult_v2(url, action, uin), kXloginResultBadData);
    // A failed reply sets uin back to 0, so the number from the earlier success does not linger.
    EXPECT_EQ(uin, 0u);
}

TEST_F(QuickLoginTest, RepliesThatCannotBeRead) {
    struct Case {
        const char* name;
        std::string params;
        // Whether a request is made first, which gives the library a key to open the reply with.
        bool pending;
        std::int32_t expected;
        std::int32_t action;
    };
    // The action is reported even when the data cannot be read, and a nonzero result from the
    // granting side, such as 9, is passed on unchanged. A cancelled login returns kXloginResultOk
    // with action 2 and uin 0, so a caller has to look at the action before using the uin. In the
    // base64 row "%25%25" decodes to "%%", which is outside the base64 alphabet.
    const std::vector<Case> cases = {
        {"cancelled by the user", "action=2", true, kXloginResultOk, 2},
        {"no request made", "action=1&result=0&data=AAAA", false, kXloginResultBadData, 1},
        {"granting side failed", "action=1&result=9", true, 9, 1},
        {"data not base64", "action=1&result=0&data=%25%25", true, kXloginResultBadData, 1},
        {"data of another key", "action=1&result=0&data=" + str::percentEncode(base64Encode(std::string(128, 'x'))),
         true, kXloginResultBadData, 1},
        {"other decryption type", "action=1&quicktype=2&data=AAAA", true, kXloginResultBadData, 1},
        {"no parameters", "", true, kXloginResultBadData, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library object for each row, so that a key left over from the row before cannot
        // serve the row that makes no request.
        sdk = New<XloginSdk_v2>("1.0.0.0");
        if (c.pending) {
            ASSERT_TRUE(sdk->quickLogin_v2(kLoginAppId, 1, "helper"));
        }
        // No row expects -1 or 7, so the checks below fail if an output is left unwritten.
        std::int32_t action = -1;
        std::uint64_t uin = 7;
        EXPECT_EQ(sdk->quickLoginResult_v2(reply(c.params), action, uin), c.expected);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(uin, 0u);
    }
}

TEST_F(QuickLoginTest, TruncatedPayloadIsRejected) {
    ASSERT_TRUE(sdk->quickLogin_v2(kLoginAppId, 1, "helper"));
    Bytes payload = grantPayload(5, toBytes("ticket"));
    // The payload shrinks from 58 to 55 bytes while the item's length field still says 46, with
    // only 43 left. Cutting before encryption keeps the cipher itself valid, so it is the reading
    // of the payload that fails.
    payload.resize(payload.size() - 3);
    auto cipher = XloginQuickLoginKey::encryptText(requestKey(), base64Encode(asStringView(payload)));
    ASSERT_TRUE(cipher);
    std::int32_t action = 0;
    std::uint64_t uin = 0;
    EXPECT_EQ(sdk->quickLoginResult_v2(
                  reply("action=1&data=" + str::percentEncode(base64Encode(asStringView(*cipher)))), action, uin),
              kXloginResultBadData);
    // The uin and the ticket come before the cut and are still whole, yet nothing may be stored
    // from a payload that ends early.
    EXPECT_FALSE(sdk->hasPasswordSig_v2("5"));
}

}  // namespace
