// Quick login through the IM app, both sides in one process against the
// loopback login server: the asking side opens the granting app with a
// request URL, the granting side trades its remembered password signature
// for the asking app's ticket and answers with a reply URL, and the asking
// side keeps the ticket as its remembered password signature. Every
// callback must arrive on the main queue.
#include <gtest/gtest.h>

#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "FakeLoginServerSupport.h"
#include "XloginQuickLoginKey.h"
#include "XloginQuickLoginReply.h"
#include "XloginSdk_v2.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "store/XyloginPlatformData.h"
#include "uikit/UIApplication.h"
#include "uikit/UIPasteboard.h"

namespace {
constexpr std::uint64_t kQuickUin = 10001;
constexpr std::uint32_t kQuickOwnAppid = 16;
// Written in decimal this is the appid=32 that the request URL and the hand-written request
// parameters carry.
constexpr std::uint32_t kQuickAskingAppid = 0x20;
constexpr std::uint32_t kQuickBitmap = 0x210A4;
// SetUp registers this scheme as installed. Granting and cancelling both refuse a scheme that is
// not, and the reply URL starts with it.
constexpr const char* kQuickAskingScheme = "helper";

// Turns each callback into a line of text in arrival order, so that a test can compare the whole
// sequence at once. A wrong account or result code shows in the text itself, for example "quick
// failed 10001 5".
struct QuickCallbacks : XloginCallbackProtocol_v2 {
    std::vector<std::string> events;
    std::string url;
    // Starts at -1, so it can't match a tag given out by a call before a callback has arrived.
    std::int64_t lastTag = -1;
    int offMainQueue = 0;

    void note(std::string event, std::int64_t tag) {
        // Counted here instead of asserted, because all four callbacks pass through note. The
        // tests compare the count with 0 once the flow has ended.
        if (!DispatchQueue::main()->isCurrent()) ++offMainQueue;
        events.push_back(std::move(event));
        lastTag = tag;
    }
    void loginSuccessSig_v2(const std::string& account, const std::vector<Ref<MemSig>>&, const Ref<XloginUserInfo>&,
                            std::int64_t tag) override {
        note("success " + account, tag);
    }
    void loginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>&,
                        std::int64_t tag) override {
        note("failed " + account + " " + std::to_string(result), tag);
    }
    void quickLoginEnd_v2(const std::string&, const std::string& reply, std::int64_t tag) override {
        // The URL is kept before the event is noted, so a test that has seen "end" can read the
        // reply at once.
        url = reply;
        note("end", tag);
    }
    void quickLoginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>&,
                             std::int64_t tag) override {
        note("quick failed " + account + " " + std::to_string(result), tag);
    }
};

// Holds one SDK object that plays both the asking and the granting side, so the two share one
// store of password signatures. Tests that check what the asking side stored must first clear the
// signature or use an account that never signed in here.
class QuickLoginFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowstest::pointAtFakeServer(server, tcp);
        UIApplication::resetForTesting();
        app()->registerInstalledScheme("xyloginmzk");
        app()->registerInstalledScheme(kQuickAskingScheme);
        // Created last, when the fake server's address is set and both schemes are registered.
        sdk = New<XloginSdk_v2>("1.0.0.0");
    }
    void TearDown() override {
        // The fixture lets go of the SDK before it resets the shared application, data and device
        // information, so no test code uses the object across the reset.
        sdk = nullptr;
        UIApplication::resetForTesting();
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    static Ref<UIApplication> app() { return UIApplication::sharedApplication(); }
    // The count is the total since the events were last cleared, not the number of new ones: a
    // test that has already seen one callback waits for 2. Gives up after 15 seconds, so that a
    // lost callback fails the test instead of hanging it.
    bool awaitEvents(std::size_t count) {
        return RunLoop::main().runUntil([&] { return callbacks->events.size() >= count; }, 15.0);
    }
    // The granting account signs in with its password, which leaves the
    // remembered password signature that quick login trades.
    void signInGrantingAccount() {
        // The ASSERT macros need a function that returns void, and a failure leaves only this
        // helper: the calling test goes on with its next line.
        ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kQuickOwnAppid, kQuickBitmap,
                                                        std::string("demo-password"), 1, callbacks),
                  kXloginResultOk);
        ASSERT_TRUE(awaitEvents(1));
        ASSERT_EQ(callbacks->events.back(), "success 10001");
        ASSERT_TRUE(sdk->hasPasswordSig_v2("10001"));
        // Cleared so that the tests can count from 1 for the callbacks of quick login itself.
        callbacks->events.clear();
    }
    // The asking side's request, as the granting app receives it.
    NSURL askForQuickLogin() {
        // Opens the request URL through the application object, which records it, so the newest
        // recorded URL is the request. The call also makes the key that quickLoginPublicKey
        // returns for this request, which is why handMadeReply is used only after it.
        EXPECT_TRUE(sdk->quickLogin_v2(kQuickAskingAppid, 1, kQuickAskingScheme));
        EXPECT_FALSE(app()->openedURLs().empty());
        return app()->openedURLs().back();
    }
    NSURL requestWith(const std::string& params) {
        // The parameters are added as they stand, so a caller must already have query-encoded
        // values such as the key. The path names helper whatever the scheme parameter says.
        return *NSURL::URLWithString("xyloginmzk://QLogin/helper/path;" + params);
    }
    // A reply made by hand under the pending request's key.
    NSURL handMadeReply(const Bytes& buffer, const std::string& scheme = kQuickAskingScheme) {
        // The buffer is turned into Base64 twice, once before the encryption and once after it.
        // The outer text is then query-encoded, because Base64 may contain +, / and =, which have
        // a meaning of their own in a URL.
        auto cipher = XloginQuickLoginKey::encryptText(sdk->quickLoginPublicKey(), base64Encode(asStringView(buffer)));
        EXPECT_TRUE(cipher);
        // If the encryption failed, the line above has recorded it and the reply gets empty data,
        // so the empty result is not dereferenced.
        return *NSURL::URLWithString(scheme + "://localhost/path;action=1&result=0&quicktype=1&data=" +
                                     str::urlQueryEncode(base64Encode(asStringView(cipher ? *cipher : Bytes{}))));
    }
    // Lays out the data block of a reply: a count of 2, then for each item a two-byte tag, a
    // two-byte length and the value. The ticket goes under 0x106 and a 16-byte key under 0x10c.
    // For "ticket" that makes 2 + (4 + 6) + (4 + 16) = 32 bytes.
    static Bytes askingAppData(const Bytes& ticket) {
        Bytes key(16, 0x5c);
        Bytes data;
        appendU16(data, 2);
        for (auto [tag, value] : {std::pair<std::uint16_t, Bytes>{0x106, ticket}, {0x10c, key}}) {
            appendU16(data, tag);
            appendU16(data, static_cast<std::uint16_t>(value.size()));
            appendBytes(data, value);
        }
        return data;
    }
    std::int32_t readReply(const NSURL& url, std::int32_t& action, std::uint64_t& uin) {
        return sdk->quickLoginResult_v2(url, action, uin);
    }

    // The server is declared before the front that is built on it, so it is constructed first and
    // destroyed after it.
    LoginFakeServer server{kQuickUin, "demo-password"};
    LoginFakeTcpFront tcp{server};
    std::shared_ptr<QuickCallbacks> callbacks = std::make_shared<QuickCallbacks>();
    Ref<XloginSdk_v2> sdk;
};

TEST_F(QuickLoginFlowTest, GrantedTicketSignsTheAskingSideInWithoutAPassword) {
    signInGrantingAccount();
    const NSURL request = askForQuickLogin();
    EXPECT_TRUE(str::hasPrefix(request.absoluteString(), "xyloginmzk://QLogin/helper/path;appid=32&subappid=1"));

    std::int64_t tag = -1;
    // The blank before the account number is on purpose: an account given by the caller is
    // accepted with it, and the grant goes through for 10001. A stored uin with the same blank is
    // refused, as a later test shows.
    ASSERT_EQ(sdk->quickLoginStart_v2(request, " 10001", "com.example.asker", callbacks, &tag), kXloginResultOk);
    EXPECT_GT(tag, 0);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"end"}));
    // The callback carries the tag that the call wrote through its last argument, which lets a
    // caller match answers to calls.
    EXPECT_EQ(callbacks->lastTag, tag);
    EXPECT_EQ(callbacks->offMainQueue, 0);
    EXPECT_EQ(server.quickLoginCount(), 1u);
    EXPECT_TRUE(str::hasPrefix(callbacks->url, "helper://localhost/path;action=1&result=0&quicktype=1&data="))
        << callbacks->url;

    // The asking side forgets what it had, then reads the reply.
    sdk->clearPasswordSig_v2("10001");
    // Without this the check after the reply would prove nothing, since the signature from the
    // password sign-in would still be in the shared store.
    ASSERT_FALSE(sdk->hasPasswordSig_v2("10001"));
    const NSURL reply = *NSURL::URLWithString(callbacks->url);
    std::int32_t action = 0;
    std::uint64_t uin = 0;
    ASSERT_EQ(readReply(reply, action, uin), kXloginResultOk);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(uin, kQuickUin);
    EXPECT_TRUE(sdk->hasPasswordSig_v2("10001"));
    EXPECT_EQ(sdk->lastLoginUser(), "10001");
    // Read once: the same reply again is refused.
    EXPECT_EQ(readReply(reply, action, uin), kXloginResultBadData);

    // The granted ticket is a working remembered password signature.
    ASSERT_EQ(sdk->getUserSigAndBasicInfoByLogin_v2("10001", kQuickAskingAppid, kQuickBitmap, std::monostate{},
                                                    kXloginFlagStoredSig, callbacks),
              kXloginResultOk);
    // The "end" of the grant is still in the list, so this sign-in's callback is the second event.
    // It was started with no password at all, only with the flag for the stored signature.
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(callbacks->events.back(), "success 10001");
}

// A refused reply must leave the request pending: the same buffer is read under the right scheme
// straight afterwards. A reply that was accepted, in contrast, uses the request up.
TEST_F(QuickLoginFlowTest, ReplyByAnotherSchemeIsRefusedAndTheRightOneStillCounts) {
    askForQuickLogin();
    // This account never signed in here, so a signature found for it can only come from the reply.
    // Its number is above 2147483647, which a signed 32-bit integer could not hold.
    const Bytes buffer = XloginQuickLoginReply::replyBuffer(3000000001ull, kQuickAskingAppid,
                                                            askingAppData(toBytes("ticket")), Bytes(16, 0x11));
    std::int32_t action = 0;
    std::uint64_t uin = 0;
    EXPECT_EQ(readReply(handMadeReply(buffer, "evil"), action, uin), kXloginResultBadData);
    EXPECT_FALSE(sdk->hasPasswordSig_v2("3000000001"));
    ASSERT_EQ(readReply(handMadeReply(buffer), action, uin), kXloginResultOk);
    EXPECT_EQ(uin, 3000000001ull);
    EXPECT_TRUE(sdk->hasPasswordSig_v2("3000000001"));
}

TEST_F(QuickLoginFlowTest, ReplyKeepsThisDevicesGuid) {
    askForQuickLogin();
    // The device's identity is settled by the stores' first use.
    sdk->lastLoginUser();
    // A copy, taken before the reply is read, so the later comparison is with the old value.
    const Bytes guidBefore = XyloginPlatformInfo::shared().guid;
    const Bytes foreignGuid(16, 0xAB);
    // If the two were equal, the final check would pass even when the reply had replaced the GUID.
    ASSERT_NE(guidBefore, foreignGuid);
    std::int32_t action = 0;
    std::uint64_t uin = 0;
    ASSERT_EQ(readReply(handMadeReply(XloginQuickLoginReply::replyBuffer(3000000001ull, kQuickAskingAppid,
                                                                         askingAppData(toBytes("ticket")), foreignGuid)),
                        action, uin),
              kXloginResultOk);
    EXPECT_EQ(XyloginPlatformInfo::shared().guid, guidBefore);
}

// The payload is well formed apart from its second account item, so the refusal must come from the
// two accounts. Neither may be stored, not even the one that was read first.
TEST_F(QuickLoginFlowTest, ReplyNamingTwoAccountsStoresNothing) {
    askForQuickLogin();
    // Two account items in one payload: the second would overwrite another
    // account's remembered signature.
    const Bytes one = XloginQuickLoginReply::replyBuffer(3000000001ull, kQuickAskingAppid,
                                                         askingAppData(toBytes("first")), {});
    const Bytes two = XloginQuickLoginReply::replyBuffer(3000000002ull, kQuickAskingAppid,
                                                         askingAppData(toBytes("second")), {});
    Bytes payload;
    // The count announces the two items that are copied in below, the account item of each buffer.
    // The GUID items are left out.
    appendU16(payload, 2);
    // Each buffer: count, then its first item (the account data) and the GUID item.
    const std::size_t firstItem = 2 + 4 + readU16At(one.data() + 4);
    // Copying starts at 2 to skip the buffer's own count. The item's length stands at offset 4,
    // after the count and the type. For "first" the data is 31 bytes and the item body 14 + 31 =
    // 45, so the item ends at 2 + 4 + 45 = 51.
    payload.insert(payload.end(), one.begin() + 2, one.begin() + static_cast<std::ptrdiff_t>(firstItem));
    const std::size_t secondItem = 2 + 4 + readU16At(two.data() + 4);
    payload.insert(payload.end(), two.begin() + 2, two.begin() + static_cast<std::ptrdiff_t>(secondItem));
    std::int32_t action = 0;
    // Starts at 7 so that the 0 checked below shows the refused call clearing the output instead
    // of leaving it alone.
    std::uint64_t uin = 7;
    EXPECT_EQ(readReply(handMadeReply(payload), action, uin), kXloginResultBadData);
    EXPECT_EQ(uin, 0u);
    EXPECT_FALSE(sdk->hasPasswordSig_v2("3000000001"));
    EXPECT_FALSE(sdk->hasPasswordSig_v2("3000000002"));
}

// The account is signed in first, so a missing password signature can't be the cause of the
// refusals. Each one must happen before anything is sent and without a callback; the caller learns
// of it from the return value alone.
TEST_F(QuickLoginFlowTest, GrantingRefusesRequestsThatCannotBeAnsweredSafely) {
    signInGrantingAccount();
    const NSURL genuine = askForQuickLogin();
    const std::string key = sdk->quickLoginPublicKey();
    struct Case {
        const char* name;
        std::string params;
    };
    // Each row departs from a good request in one point. The last one has no scheme parameter
    // although the path still names helper, so the path does not stand in for it.
    const std::vector<Case> cases = {
        {"scheme of no installed app",
         "appid=32&subappid=1&scheme=notinstalled&key=" + str::urlQueryEncode(key)},
        {"no key of its own", "appid=32&subappid=1&scheme=helper"},
        {"a key that is no key", "appid=32&subappid=1&scheme=helper&key=AAAA"},
        {"no scheme", "appid=32&subappid=1&key=" + str::urlQueryEncode(key)},
    };
    // The password sign-in has already reached the server, so the tests below compare with this
    // count and not with 0.
    const std::size_t before = server.requestCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t tag = -1;
        EXPECT_EQ(sdk->quickLoginStart_v2(requestWith(c.params), "10001", "com.example.asker", callbacks, &tag),
                  kXloginResultWrongPasswordKind);
    }
    std::int64_t tag = -1;
    // A null tag pointer is refused as well, even with a genuine request, and so is an empty
    // account on the next call.
    EXPECT_EQ(sdk->quickLoginStart_v2(genuine, "10001", "com.example.asker", callbacks, nullptr),
              kXloginResultWrongPasswordKind);
    EXPECT_EQ(sdk->quickLoginStart_v2(genuine, "", "com.example.asker", callbacks, &tag), kXloginResultWrongPasswordKind);
    EXPECT_EQ(server.requestCount(), before);
    // The condition is never true, so the main loop runs for the full 0.2 seconds. A callback that
    // was queued by mistake gets its chance to arrive before the list is checked.
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(callbacks->events.empty());
}

TEST_F(QuickLoginFlowTest, ANameWhoseStoredUinIsNoWholeNumberIsRefusedBeforeAnyRequest) {
    signInGrantingAccount();
    const NSURL request = askForQuickLogin();
    // The name's uin as the configuration file holds it (the file is outside text).
    const auto storeName = [](const std::string& uinText) {
        // The name is first stored with a number, because setNameToConfig takes one and can't
        // write the texts tested here. The entry is then overwritten in the file itself. The
        // shared data is reset last, so that the next use reads the file again and not the 1 still
        // in memory.
        auto& config = XyloginPlatformData::shared().config();
        ASSERT_TRUE(config.setNameToConfig("alias", 1));
        const std::string path = config.filePath();
        auto file = PropertyList::read(path);
        ASSERT_TRUE(file);
        (*file)["XyloginUserName"]["alias"] = uinText;
        ASSERT_TRUE(PropertyList::write(path, *file));
        XyloginPlatformData::resetShared();
    };
    const std::size_t before = server.requestCount();
    // Each is refused at once (read by its leading digits, " 10001" signed in
    // with the signature of 10001).
    for (const std::string text : {"10001abc", "", "-1", "4294977297", "99999999999999999999", " 10001", "10001 ",
                                   "+10001", "0x2711", "abc"}) {
        // The quotes make the blanks in " 10001" and "10001 " visible in a failure message.
        SCOPED_TRACE("\"" + text + "\"");
        // Several of these texts would come to 10001 if read loosely: 4294977297 is 2^32 + 10001,
        // which leaves 10001 when cut to 32 bits, and 0x2711 is 10001 in hexadecimal. The number
        // of twenty nines is beyond 64 bits.
        storeName(text);
        std::int64_t tag = -1;
        EXPECT_EQ(sdk->quickLoginStart_v2(request, "alias", "com.example.asker", callbacks, &tag),
                  kXloginResultWrongPasswordKind);
    }
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_TRUE(callbacks->events.empty());

    // The same name with its uin stored whole is granted.
    storeName("10001");
    std::int64_t tag = -1;
    ASSERT_EQ(sdk->quickLoginStart_v2(request, "alias", "com.example.asker", callbacks, &tag), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    // A callback queued by one of the refused calls would show here beside the "end".
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"end"}));
    // This counts quick logins only, so the earlier password sign-in does not add to it.
    EXPECT_EQ(server.quickLoginCount(), 1u);
}

// Unlike a malformed request, this failure is reported twice: as the return value 5 and later
// through the callback, with the same tag.
TEST_F(QuickLoginFlowTest, AccountWithoutRememberedSignatureFailsWithFive) {
    const NSURL request = askForQuickLogin();
    std::int64_t tag = -1;
    EXPECT_EQ(sdk->quickLoginStart_v2(request, "10001", "com.example.asker", callbacks, &tag), 5);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->events, (std::vector<std::string>{"quick failed 10001 5"}));
    EXPECT_EQ(callbacks->lastTag, tag);
    // No sign-in took place in this test, so the count can be compared with 0. It also shows that
    // asking for a quick login only opens a URL.
    EXPECT_EQ(server.requestCount(), 0u);
}

// A cancel needs no account and no key, as its reply holds only action=2 and neither a result nor
// data.
TEST_F(QuickLoginFlowTest, CancelAnswersTheAskingSchemeWithoutAnyRequest) {
    const NSURL request = askForQuickLogin();
    std::int64_t tag = -1;
    ASSERT_EQ(sdk->quickLoginCancelled_v2(request, callbacks, &tag), kXloginResultOk);
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_EQ(callbacks->url, "helper://localhost/path;action=2");
    EXPECT_EQ(callbacks->lastTag, tag);
    EXPECT_EQ(callbacks->offMainQueue, 0);
    EXPECT_EQ(server.requestCount(), 0u);
    std::int32_t action = 0;
    std::uint64_t uin = 7;
    // Reading a cancel succeeds too, so kXloginResultOk alone does not mean that an account was
    // signed in. The caller has to look at the action: 1 for a grant, 2 for a cancel. The account
    // number is set to 0.
    EXPECT_EQ(readReply(*NSURL::URLWithString(callbacks->url), action, uin), kXloginResultOk);
    EXPECT_EQ(action, 2);
    EXPECT_EQ(uin, 0u);
    // A cancel to a scheme that no app registered is not sent.
    EXPECT_EQ(sdk->quickLoginCancelled_v2(requestWith("scheme=notinstalled"), callbacks, &tag),
              kXloginResultWrongPasswordKind);
}

TEST(QuickLoginReplyTest, ReplyBufferLayout) {
    const Bytes buffer = XloginQuickLoginReply::replyBuffer(12345, 0x10, Bytes{1, 2, 3}, Bytes(16, 0xEE));
    // The count takes 2 bytes. The account item takes 4 for its head and 8 + 4 + 2 + 3 = 17 for
    // its body, the GUID item 4 and 2 + 16 = 18: together 2 + 21 + 22 = 45.
    ASSERT_EQ(buffer.size(), 45u);
    // Count 2, then type 1 and length 0x11, the 17 bytes of the account item's body.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), (Bytes{0x00, 0x02, 0x00, 0x01, 0x00, 0x11}));
    // Account number, app id, data length and data.
    EXPECT_EQ(Bytes(buffer.begin() + 6, buffer.begin() + 14), (Bytes{0, 0, 0, 0, 0, 0, 0x30, 0x39}));
    EXPECT_EQ(Bytes(buffer.begin() + 14, buffer.begin() + 20), (Bytes{0, 0, 0, 0x10, 0, 3}));
    // The GUID item: type 2, length g + 2, g, GUID.
    EXPECT_EQ(Bytes(buffer.begin() + 23, buffer.begin() + 29), (Bytes{0, 2, 0, 18, 0, 16}));
}

TEST(QuickLoginPartnerTest, AddressesOfAPartnerApp) {
    // The first argument chooses the folder: 1000000001 leads to test, even with a blank before
    // it, and 10001 to app. The dots of the second become slashes, so com.a.b is com/a/b.
    const auto test = XloginSdk_v2::getQuickLoginAdUrl(" 1000000001", "com.a.b");
    EXPECT_TRUE(str::hasSuffix(test.at("IconUrl"), "/xylogin/test/com/a/b/icon.png")) << test.at("IconUrl");
    EXPECT_TRUE(str::hasSuffix(test.at("AdImgUrl"), "/xylogin/test/com/a/b/ad_img.png"));
    EXPECT_TRUE(str::hasSuffix(test.at("ProfileUrl"), "/xylogin/test/com/a/b/profile.js"));
    const auto other = XloginSdk_v2::getQuickLoginAdUrl("10001", "com.a.b");
    EXPECT_TRUE(str::hasSuffix(other.at("IconUrl"), "/xylogin/app/com/a/b/icon.png"));
}

TEST(QuickLoginPartnerTest, AccountBufferOfAPartnerApp) {
    auto item = [](std::uint16_t type, const Bytes& body) {
        Bytes out;
        appendU16(out, type);
        appendU16(out, static_cast<std::uint16_t>(body.size()));
        appendBytes(out, body);
        return out;
    };
    Bytes account;
    appendU64(account, 0x1'0000'2711ull);  // only the low 32 bits are kept
    appendU16(account, 4);
    appendBytes(account, std::string("Nick"));
    // A result item's body is a four-byte code and a text with a two-byte length. The code 5 comes
    // back as the return value of the call.
    Bytes refused;
    appendU32(refused, 5);
    appendU16(refused, 0);
    Bytes fine;
    appendU32(fine, 0);
    appendU16(fine, 2);
    appendBytes(fine, std::string("ok"));
    // The count is given apart from the items, so that a case can announce more items than it
    // holds.
    auto buffer = [](std::uint16_t count, std::initializer_list<Bytes> items) {
        Bytes out;
        appendU16(out, count);
        for (const auto& part : items) appendBytes(out, part);
        return out;
    };
    const Bytes withAccount = buffer(2, {item(1, fine), item(2, account)});
    struct Case {
        const char* name;
        std::string text;
        std::int32_t expected;
        std::uint32_t uin;
        std::string nick;
    };
    // The rows that expect 7 and "before" check that the given info is left as it was. The cut row
    // keeps 3 bytes, the count and one byte of an item head. The last row decodes to 2 + 4 + 2100
    // = 2106 bytes, and as type 9 is otherwise skipped, only its size can refuse it.
    const std::vector<Case> cases = {
        {"no items", base64Encode(asStringView(buffer(0, {}))), 0, 7, "before"},
        {"result code 5", base64Encode(asStringView(buffer(1, {item(1, refused)}))), 5, 7, "before"},
        {"an account", base64Encode(asStringView(withAccount)), 0, 10001, "Nick"},
        {"other types skipped", base64Encode(asStringView(buffer(2, {item(9, Bytes{1, 2, 3}), item(2, account)}))), 0,
         10001, "Nick"},
        {"cut inside an item head",
         base64Encode(asStringView(Bytes(withAccount.begin(), withAccount.begin() + 3))), -1, 7, "before"},
        {"fewer items than announced", base64Encode(asStringView(buffer(3, {item(1, fine)}))), -1, 7, "before"},
        {"not Base64", "%%%", -1, 7, "before"},
        {"over 2024 bytes", base64Encode(asStringView(buffer(1, {item(9, Bytes(2100, 0))}))), -1, 7, "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so an account read by one can't show up in the next.
        XloginUserInfo info(7, "before");
        EXPECT_EQ(XloginSdk_v2::getQuickLoginBuffInfo_Partner_v2(c.text, info), c.expected);
        EXPECT_EQ(info.dwUserUin, c.uin);
        EXPECT_EQ(info.sNickName, c.nick);
    }
}

TEST_F(QuickLoginFlowTest, AccountSignedInForTheImAppJoinsTheSharedList) {
    UIPasteboard::resetForTesting();
    // No list at all reads as an empty optional. This differs from the end of the test, where the
    // list exists but has no entries.
    EXPECT_FALSE(sdk->readUserListFromPasteboard_v2());
    // A sign-in for another app id leaves the list alone.
    ASSERT_TRUE(flowstest::signInForTickets(*sdk, "10001", "demo-password", kQuickAskingAppid));
    EXPECT_FALSE(sdk->readUserListFromPasteboard_v2());
    // One for the IM app's own app id offers the account.
    signInGrantingAccount();
    auto users = sdk->readUserListFromPasteboard_v2();
    ASSERT_TRUE(users);
    ASSERT_EQ(users->size(), 1u);
    // The list holds the account number only encrypted.
    EXPECT_EQ(users->front()->dwUserUin, 0u);
    EXPECT_FALSE(users->front()->quickLoginData.empty());

    struct Case {
        const char* name;
        std::string account;
        std::int32_t expected;
    };
    // The order matters: the refused accounts come first and the listed one last, because that row
    // takes the only entry out of the list.
    const std::vector<Case> cases = {
        {"no account", " ", -4302},
        {"a name without a number", "somebody", -4318},
        {"a number below 10000", "9999", -4323},
        {"the listed account", "10001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdk->deleteUserFromPasteboard_v2(c.account), c.expected);
    }
    users = sdk->readUserListFromPasteboard_v2();
    ASSERT_TRUE(users);
    EXPECT_TRUE(users->empty());
}

}  // namespace
