/*
 * Runs hand-made sign-in replies through protocolLoginSuccessSig and checks what reaches the
 * receiver, the ticket records, the settings and the disk. A test starts from reply(), files
 * tickets in its sigBag through bag() and account data in basicTlvs, then passes it on with a
 * RecordingReceiver or with null. Results are read from the receiver's fields and from the shared
 * XyloginPlatformData. That state lasts across calls, so two replies in one test build on the same
 * account, and the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "FlowsTestSupport.h"
#include "core/Value.h"
#include "log/ProcessLogReport.h"
#include "log/XloginProcessLogBook.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XloginTicketSource.h"
#include "signin/XloginLoginSuccess.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"

namespace {

using flowstest::bytesOf;

// Keeps the arguments of the latest call and counts the calls. onCall runs last, when the fields
// are already filled, and lets a test look at the outside state at the very moment of the
// notification.
class RecordingReceiver : public XloginSuccessReceiver {
public:
    std::function<void()> onCall;
    std::vector<Ref<MemSig>> sigs;
    Ref<XloginUserInfo> info;
    std::optional<Bytes> passwordSig;
    std::uint32_t tag = 0;
    int calls = 0;
    void loginSuccessSig(const std::vector<Ref<MemSig>>& s, const Ref<XloginUserInfo>& i,
                         const std::optional<Bytes>& p, std::uint32_t t) override {
        ++calls;
        sigs = s;
        info = i;
        passwordSig = p;
        tag = t;
        if (onCall) onCall();
    }
};

class LoginSuccessTest : public ::testing::Test {
protected:
    // Fetched anew for each test, since TearDown resets the shared object.
    void SetUp() override { platform_ = &XyloginPlatformData::shared(); }
    void TearDown() override {
        XyloginPlatformData::resetShared();
        XyloginPlatformInfo::resetShared();
    }
    // Files a TLV the way the reply's bag is keyed: the tag as lower-case hex text outside, the
    // appid as decimal text inside. Tag 0x10a for appid 16 lands at sigBag["0x10a"]["16"]. The
    // longest key, "0xffff", fits the 12-byte buffer with room to spare. The tag is also written
    // into the TLV, because types made with New<> and no arguments are not given one here.
    static void bag(XloginSuccessReply& reply, std::uint16_t tag, std::uint32_t appid, Ref<XloginTlv> tlv) {
        char text[12];
        std::snprintf(text, sizeof text, "0x%x", tag);
        tlv->wTlvT = tag;
        reply.sigBag[text][std::to_string(appid)] = std::move(tlv);
    }
    static Ref<XloginTlv> raw(std::uint16_t tag, std::string_view bytes) { return New<XloginTlv_Buff>(tag, bytesOf(bytes)); }
    // Defaults shared by the tests: account 10001, appid 16 as the requested one, and process
    // index 10, which comes back as the receiver's tag.
    XloginSuccessReply reply(std::uint32_t uin = 10001) {
        XloginSuccessReply r;
        r.pkgHeadUin = uin;
        r.dwTmpByAppid = 16;
        r.dwTmpAppid = 16;
        r.dwProcessIndex = 10;
        return r;
    }
    // Callers dereference the result at once, so a reply for the account must have been processed
    // before.
    Ref<MemUserAppidSig> record(const std::string& account = "10001") {
        return platform_->sigFile().sigDictionary()[account];
    }
    // Turns tickets into text such as "TGT@16", so that name, appid and order are compared in one
    // step.
    static std::vector<std::string> names(const std::vector<Ref<MemSig>>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(s->sigName + "@" + std::to_string(s->dwAppid));
        return out;
    }
    XyloginPlatformData* platform_ = nullptr;
};

TEST_F(LoginSuccessTest, TicketsOfSeveralAppidsAndTheFirstOneReturned) {
    auto r = reply();
    bag(r, 0x10a, 16, raw(0x10a, "tgt16"));
    bag(r, 0x10a, 21, raw(0x10a, "tgt21"));
    bag(r, 0x114, 16, raw(0x114, "st16"));
    // 0x10e is not a ticket of its own: its bytes become the sigKey of the ST that 0x114 brings
    // for the same appid.
    bag(r, 0x10e, 16, raw(0x10e, "stkey"));
    auto priority = New<XloginTlv_0x11f>();
    priority->dwPriority = 2;
    priority->dwExchangeTime = 3600;
    r.basicTlvs[0x11f] = priority;
    RecordingReceiver receiver;
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, &receiver, nullptr);
    ASSERT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.tag, 10u);
    // Only the tickets of appid 16 are handed over. The TGT of appid 21 is stored all the same, as
    // the next check shows.
    EXPECT_EQ(names(receiver.sigs), (std::vector<std::string>{"TGT@16", "ST@16"}));
    EXPECT_EQ(record()->sigByAppid(21, "TGT")->sig, bytesOf("tgt21"));
    EXPECT_EQ(record()->sigByAppid(16, "ST")->sigKey, bytesOf("stkey"));
    EXPECT_EQ(record()->sigByAppid(16, "ST")->sigDesc, "ST");
    // The exchange time from 0x11f also reaches the entry of appid 21, not just that of the
    // requested appid.
    EXPECT_EQ(record()->userSigList().entry("21")->dwExpTime, 3600u);
    EXPECT_FALSE(receiver.passwordSig);  // no new TGTGT
    EXPECT_FALSE(platform_->config().pwdSigUser(10001));
    EXPECT_EQ(platform_->config().lastLoginUserAccount(), "10001");
}

TEST_F(LoginSuccessTest, KeyBeforeTicketMakesOneRecord) {
    auto first = reply();
    // The first reply brings only the key, so a record has to exist before its ticket does. The
    // second reply must fill that record without losing the key.
    bag(first, 0x10d, 16, raw(0x10d, "key"));
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(first, nullptr, nullptr);
    auto second = reply();
    bag(second, 0x10a, 16, raw(0x10a, "ticket"));
    RecordingReceiver receiver;
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(second, &receiver, nullptr);
    auto tgt = record()->sigByAppid(16, "TGT");
    EXPECT_EQ(tgt->sig, bytesOf("ticket"));
    EXPECT_EQ(tgt->sigKey, bytesOf("key"));
    // One ticket is reported and it equals the stored one, key included.
    ASSERT_EQ(receiver.sigs.size(), 1u);
    EXPECT_EQ(receiver.sigs[0], tgt);
}

TEST_F(LoginSuccessTest, UserRecordFromTheReply) {
    auto r = reply();
    auto main = New<XloginTlv_0x118>();
    main->sName = std::string("");
    r.basicTlvs[0x118] = main;
    auto info = New<XloginTlv_0x11a>();
    info->sNickName = std::string("Nick");
    info->cAge = 20;
    r.basicTlvs[0x11a] = info;
    auto face = New<XloginTlv_0x167>();
    face->sImgUrl = std::string("https://faces.example/1");
    r.basicTlvs[0x167] = face;
    r.basicTlvs[0x108] = raw(0x108, "KSID");
    r.basicTlvs[0x112] = New<XloginTlv_String>(0x112, "player.one");
    auto numbered = New<XloginTlv_0x113>();
    numbered->dwUin = 10001;
    r.basicTlvs[0x113] = numbered;
    auto flag = New<XloginTlv_0x186>();
    flag->cFlag = 0;
    r.basicTlvs[0x186] = flag;
    // Optional, so that a callback with the flag 0 can be told from no callback at all.
    std::optional<std::int8_t> pwdFlag;
    r.setPwdFlag = [&](std::int8_t f) { pwdFlag = f; };
    RecordingReceiver receiver;
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, &receiver, nullptr);
    ASSERT_TRUE(receiver.info);
    // The reply gives the number twice, in the packet head and in 0x113. Both are 10001, so this
    // does not tell which of them is used.
    EXPECT_EQ(receiver.info->sUserMainAccount, "10001");
    EXPECT_EQ(receiver.info->sNickName, "Nick");
    EXPECT_EQ(receiver.info->cAge, 20);
    EXPECT_EQ(receiver.info->sFaceUrl, "https://faces.example/1");
    EXPECT_EQ(receiver.info->dwUserUin, 10001u);
    EXPECT_EQ(pwdFlag, 0);
    EXPECT_EQ(platform_->ksidStore().ksidFromKeyChain(), bytesOf("KSID"));
    // auto makes a copy, so the look-up with [] below cannot add entries to the stored settings.
    auto names = platform_->config().nameDictionary();
    EXPECT_EQ(names["player.one"], "10001");
    EXPECT_EQ(names.count(""), 0u);
}

TEST_F(LoginSuccessTest, AppTicketsOpenTicketsAndDomains) {
    auto r = reply();
    auto app1 = New<XloginTlv_0x11d>();
    app1->dwAppid = 30;
    app1->acSig = bytesOf("s30");
    auto app2 = New<XloginTlv_0x11d>();
    app2->dwAppid = 31;
    app2->acSig = bytesOf("s31");
    // The bag key and the appid inside the TLV differ on purpose: 16 against 30 and 17 against 31.
    // The tickets have to appear under 30 and 31.
    bag(r, 0x11d, 16, app1);
    bag(r, 0x11d, 17, app2);
    auto open = New<XloginTlv_0x125>();
    open->openId = bytesOf("oid");
    open->acSigBuff = bytesOf("okey");
    bag(r, 0x125, 7, open);
    auto domains = New<XloginTlv_0x512>();
    domains->pskeyDict["game.example"] = bytesOf("pskey");
    domains->pt4tokenDict["game.example"] = bytesOf("pt4");
    bag(r, 0x512, 16, domains);
    bag(r, 0x16d, 16, raw(0x16d, "super"));
    bag(r, 0x135, 16, raw(0x135, "dev"));
    RecordingReceiver receiver;
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, &receiver, nullptr);
    // App and open tickets are reported although none of them is for the requested appid 16. The
    // domain, super and device tickets are stored but not listed here.
    EXPECT_EQ(names(receiver.sigs), (std::vector<std::string>{"ST@30", "ST@31", "OPENKEY@7"}));
    EXPECT_EQ(record()->sigByAppid(30, "ST")->dwSigTime, 0u);
    // The open id is kept in the sigKey field of the open ticket.
    EXPECT_EQ(record()->openSigByAppid_v2(7).at(0)->sigKey, bytesOf("oid"));
    EXPECT_EQ(record()->sigByDomain("game.example", "SKEY")->sig, bytesOf("pskey"));
    EXPECT_EQ(record()->sigByDomain("game.example", "PT4TOKEN")->sig, bytesOf("pt4"));
    EXPECT_EQ(record()->skeySigByDomain("SUPER_SKEY")->sig, bytesOf("super"));
    // The device ticket belongs to the platform data and not to the account's record.
    ASSERT_TRUE(platform_->deviceSig());
    EXPECT_EQ(platform_->deviceSig()->sig, bytesOf("dev"));
}

TEST_F(LoginSuccessTest, NewTgtgtBecomesTheRememberedPasswordSignature) {
    auto r = reply();
    bag(r, 0x106, 16, raw(0x106, "a1"));
    // The key is 16 bytes long.
    bag(r, 0x10c, 16, raw(0x10c, "0123456789abcdef"));
    bag(r, 0x16a, 16, raw(0x16a, "nopic"));
    RecordingReceiver receiver;
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, &receiver, nullptr);
    ASSERT_TRUE(receiver.passwordSig);
    // The receiver gets the same blob that the settings remember for the account.
    EXPECT_EQ(platform_->config().pwdSigUser(10001), receiver.passwordSig);
    EXPECT_EQ(platform_->config().noPicSigUser(10001), bytesOf("nopic"));
    MemSig read;
    // Opens the blob again with appid 16 and the key held in the keychain. The return value 0
    // stands for success, and the content must be the 0x106 bytes.
    ASSERT_EQ(record()->decodeUserPwdSigData(*receiver.passwordSig, 16, *platform_->ksidStore().tgtgtKeyFromKeyChain(), read), 0);
    EXPECT_EQ(read.sig, bytesOf("a1"));
    // The signature lives on only inside the blob and is not kept as an ordinary ticket.
    EXPECT_FALSE(record()->sigByAppid(16, "TGTGT"));
}

TEST_F(LoginSuccessTest, TicketsAreOnDiskBeforeTheReceiverHears) {
    auto r = reply();
    bag(r, 0x114, 16, raw(0x114, "st"));
    RecordingReceiver receiver;
    bool storedWhenCalled = false;
    receiver.onCall = [&] {
        // A second XyloginSigFile over the same key store has none of the first one's memory, so
        // whatever it finds was already written when the receiver was called.
        XyloginSigFile onDisk(platform_->ksidStore());
        auto it = onDisk.sigDictionary().find("10001");
        // Comparing with end() first keeps a missing account from being dereferenced; the flag
        // then simply stays false.
        storedWhenCalled = it != onDisk.sigDictionary().end() && it->second->sigByAppid(16, "ST");
    };
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, &receiver, nullptr);
    EXPECT_TRUE(storedWhenCalled);
}

TEST_F(LoginSuccessTest, SecureGuidPendingForAnotherProcessStays) {
    // The pending mark names process 20 while the reply belongs to process 10, so it has to
    // survive. With {1, 10} further down the two match and the flag is cleared.
    platform_->secGuidPending() = {1, 20};
    auto r = reply();
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, nullptr, nullptr);
    EXPECT_EQ(platform_->secGuidPending().dwSecGUIDFlag, 1u);
    platform_->secGuidPending() = {1, 10};
    auto again = reply();
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(again, nullptr, nullptr);
    EXPECT_EQ(platform_->secGuidPending().dwSecGUIDFlag, 0u);
}

TEST_F(LoginSuccessTest, ClosesTheRecordAndReportsTheSignIn) {
    auto report = New<ProcessLogReport>(XloginTicketSource::stored());
    XloginProcessLogBook book(report);
    book.setProcessBegin("login");
    auto r = reply();
    // Both the receiver and the book may be null in this call; here only the book is given.
    XloginLoginSuccess(*platform_).protocolLoginSuccessSig(r, nullptr, &book);
    EXPECT_TRUE(book.currentRecord().is_null());
    // The closed record went into the collection and the report took it over.
    EXPECT_TRUE(report->loginArray().empty());
}

}  // namespace
