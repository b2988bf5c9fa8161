// The login engine's stores, set-up and reset, request protection and the
// decoding of a reply's TLV list.
#include <gtest/gtest.h>

#include <ctime>

#include "XloginTestSupport.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginProtocolDelegate.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginServerTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlv_Buff.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
// Plays the login process for the engine: it answers the engine's questions from plain fields and
// records what the engine reports. Tests set backSig and state to steer a request or a reply, then
// read backSig and pwdFlags to see what a decoded list passed on.
class FakeLoginProcess : public XloginProtocolDelegate {
public:
    // Derived from backSig, so the flag and the signature cannot disagree: an empty signature
    // means there is none to send back.
    int isEcdhBack() const override { return backSig.empty() ? 0 : 1; }
    Bytes ecdhBackSig() const override { return backSig; }
    void setEcdhBackSig(const Bytes& sig) override { backSig = sig; }
    int iLoginState() const override { return state; }
    void protocolSetPwdFlag(std::int8_t flag) override { pwdFlags.push_back(flag); }

    Bytes backSig;
    int state = 0;
    std::vector<std::int8_t> pwdFlags;
};

// Builds one TLV as it stands in a reply: a two-byte tag, a two-byte length, then the value, high
// byte first. item(0x172, c0c0) gives 0172 0002 c0c0. The length is cut to 16 bits, so a value
// must stay below 65536 bytes.
Bytes item(std::uint16_t tag, const Bytes& value) {
    Bytes out;
    appendU16(out, tag);
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
    return out;
}

// Puts the two-byte item count before the items. The result can itself be the value of an item,
// which is how the nested lists and ticket bags below are made.
Bytes list(const std::vector<Bytes>& items) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(items.size()));
    for (const auto& i : items) appendBytes(out, i);
    return out;
}

// Hands the engine a bare TLV list, without the sub-command and reply code that precede it in a
// full reply body.
bool decode(XloginProtocol& engine, const Bytes& bytes) {
    const std::uint8_t* cursor = bytes.data();
    std::int32_t left = static_cast<std::int32_t>(bytes.size());
    return engine.decodeTlvList(cursor, left);
}

// The tag must already be stored, because the lookup result is used without a check.
Bytes encodeStored(XloginProtocol& engine, std::uint16_t tag) {
    Bytes out;
    engine.basicTlvByTag(tag)->encode(out);
    return out;
}
}  // namespace

TEST(XloginProtocolTest, SetUpPlacesTheBasicTlvs) {
    FakeLoginProcess process;
    XloginProtocol engine(8001, 0x1234, 1, &process);
    // The destination app id in 0x100 is still zero here, as setSrcAppid has not run yet. In 0x18
    // the constructor's 8001 shows as 00001f41.
    EXPECT_EQ(hexOf(encodeStored(engine, 0x100)), "01000016" "0000" "00000005" "00000000" "00000001" "00001234" "000000c0");
    EXPECT_EQ(hexOf(encodeStored(engine, 0x18)), "00180016" "0000" "00000005" "00000000" "00001f41" "00000000" "0000" "0000");
    for (std::uint16_t tag : {0x142, 0x147, 0x116, 0x107, 0x177}) EXPECT_TRUE(engine.basicTlvByTag(tag)) << tag;
    // One call feeds two TLVs: 11 goes to 0x147 as the version id, while 16 and 2 go to 0x100 as
    // app id and sub app id.
    engine.setSrcAppid(11, 0, 16, 2);
    engine.setPkgHeadUin(12345);
    auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(engine.basicTlvByTag(0x100));
    EXPECT_EQ(t100->dwAppID, 16u);
    EXPECT_EQ(t100->dwSubAppID, 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<XloginTlv_0x147>(engine.basicTlvByTag(0x147))->dwAppVerID, 11u);
    EXPECT_EQ(std::dynamic_pointer_cast<XloginTlv_0x18>(engine.basicTlvByTag(0x18))->dwUin, 12345u);
    engine.setOtherAppidList({1, 2, 3}, 0xC0);
    auto t116 = std::dynamic_pointer_cast<XloginTlv_0x116>(engine.basicTlvByTag(0x116));
    EXPECT_EQ(t116->cAppidNum, 3);

    engine.addBasicTlv(New<XloginTlv_Buff>(0x104, hex("01")));
    // A reset drops 0x177, although set-up placed it, and also the 0x104 added since. 0x100 stays,
    // and so does the account number.
    ASSERT_TRUE(engine.resetProtocol());
    EXPECT_FALSE(engine.basicTlvByTag(0x177));
    EXPECT_FALSE(engine.basicTlvByTag(0x104));
    EXPECT_TRUE(engine.basicTlvByTag(0x100));
    // t116 was fetched before the reset and shows the cleared values, so the reset empties the
    // stored object in place. Whoever holds a pointer to it sees the change.
    EXPECT_EQ(t116->cAppidNum, 0);
    EXPECT_EQ(t116->dwGetAppSig, 0u);
    EXPECT_EQ(engine.pkgHeadUin(), 12345u);
}

TEST(XloginProtocolTest, TicketsAreFiledByTagAndAppid) {
    XloginProtocol engine(1, 2, 3, nullptr);
    engine.setSrcAppid(1, 0, 16, 9);
    engine.addBasicTlv(New<XloginTlv_Buff>(0x10a, hex("01")));
    // Same tag and same app id, so the second ticket replaces the first: the dictionary keeps one
    // entry, and it holds 02.
    engine.addBasicTlv(New<XloginTlv_Buff>(0x10a, hex("02")));
    ASSERT_TRUE(engine.sigTlvDictByTag(0x10a));
    EXPECT_EQ(engine.sigTlvDictByTag(0x10a)->size(), 1u);
    // The key is the app id in decimal text, here "16" from setSrcAppid. A ticket goes to this
    // dictionary and not among the basic TLVs.
    EXPECT_EQ(hexOf(std::dynamic_pointer_cast<XloginTlv_Buff>(engine.sigTlvDictByTag(0x10a)->at("16"))->acSigBuff), "02");
    EXPECT_FALSE(engine.basicTlvByTag(0x10a));

    auto own = New<XloginTlv_0x11d>();
    own->wTlvT = 0x11d;
    // 0x11d brings its own app id, which wins over the engine's 16, so the entry is found under
    // "5".
    own->dwAppid = 5;
    engine.addBasicTlv(own);
    EXPECT_TRUE(engine.sigTlvDictByTag(0x11d)->count("5"));

    // With this destination app id the ticket is filed under the sub app id, 9, instead of the app
    // id itself.
    engine.setSrcAppid(1, 0, 0x2A9E5427, 9);
    auto open = XloginTlvFactory::initTlvWithTag(0x125);
    engine.addBasicTlv(open);
    EXPECT_TRUE(engine.sigTlvDictByTag(0x125)->count("9"));

    auto time130 = New<XloginTlv_0x130>();
    time130->wTlvT = 0x130;
    // The server's time is set 100 seconds ahead of the local clock, so the stored difference is
    // server minus local, +100. The tolerance of 2 allows for the clock moving on during the test.
    time130->dwTime = static_cast<std::uint32_t>(std::time(nullptr) + 100);
    engine.addBasicTlv(time130);
    // 0x130 is used up for its time and not stored, whereas 0x17 below is also kept as a basic
    // TLV.
    EXPECT_FALSE(engine.basicTlvByTag(0x130));
    EXPECT_NEAR(XyloginPlatformInfo::shared().dwDiffTime, 100, 2);
    auto time17 = New<XloginTlv_0x17>();
    time17->wTlvT = 0x17;
    // A server clock 50 seconds behind gives -50, which replaces the earlier +100 rather than
    // adding to it.
    time17->dwTime = static_cast<std::uint32_t>(std::time(nullptr) - 50);
    time17->dwClientIP = 0x0A000001;
    engine.addBasicTlv(time17);
    EXPECT_TRUE(engine.basicTlvByTag(0x17));
    EXPECT_NEAR(XyloginPlatformInfo::shared().dwDiffTime, -50, 2);
    EXPECT_EQ(XyloginPlatformInfo::shared().dwClientIP, 0x0A000001u);
}

TEST(XloginProtocolTest, A1TicketLayout) {
    XloginProtocol engine(1, 2, 3, nullptr);
    engine.setSrcAppid(1, 0, 16, 1);
    Bytes md5(16, 0x77);
    MemSig a1;
    ASSERT_TRUE(engine.genTGTGTbyPasswd(md5, 12345, 1, a1, 1, 999, std::nullopt));
    EXPECT_EQ(a1.sigName, "TGTGT");
    EXPECT_EQ(a1.dwAppid, 16u);
    // The record and the engine must hold the same key, since the ticket bag of the reply is
    // opened with the engine's A1 key.
    EXPECT_EQ(a1.sigKey, engine.A1_Key());
    // The ticket is encrypted under the MD5 of the password digest followed by the account number
    // as eight bytes, 16 + 8 = 24 bytes in all. 12345 is 0x3039, which ends that input and also
    // stands in the account field at offset 18.
    Bytes source = md5;
    appendU64(source, 12345);
    Bytes key(16);
    md5Digest(key.data(), source.data(), source.size());
    Bytes plain;
    ASSERT_TRUE(teaDecryptBytes(a1.sig, key, plain));
    ASSERT_EQ(plain.size(), 96u);
    EXPECT_EQ(hexOf(Bytes(plain.begin(), plain.begin() + 2)), "0003");
    EXPECT_EQ(hexOf(Bytes(plain.begin() + 10, plain.begin() + 14)), "00000010");  // app id
    EXPECT_EQ(hexOf(Bytes(plain.begin() + 18, plain.begin() + 26)), "0000000000003039");
    EXPECT_EQ(Bytes(plain.begin() + 35, plain.begin() + 51), md5);
    // The A1 key travels inside the ticket, right behind the password digest, so whoever can open
    // the ticket also learns the key.
    EXPECT_EQ(Bytes(plain.begin() + 51, plain.begin() + 67), engine.A1_Key());

    MemSig named;
    // Given an account name, the ticket is keyed with 999 in place of 12345, so the expected key
    // is worked out anew from that number.
    ASSERT_TRUE(engine.genTGTGTbyPasswd(md5, 12345, 1, named, 1, 999, std::string("alice")));
    Bytes namedSource = md5;
    appendU64(namedSource, 999);
    md5Digest(key.data(), namedSource.data(), namedSource.size());
    ASSERT_TRUE(teaDecryptBytes(named.sig, key, plain));
    // The name adds a two-byte length and its five letters: 96 + 2 + 5 = 103. The version in the
    // first two bytes goes from 3 to 4.
    EXPECT_EQ(plain.size(), 103u);
    EXPECT_EQ(hexOf(Bytes(plain.begin(), plain.begin() + 2)), "0004");

    // Signature source 3 keys the A1 with the SMS-verify number, the account field keeps the account.
    MemSig sms;
    ASSERT_TRUE(engine.genTGTGTbyPasswd(md5, 12345, 1, sms, 3, 999, std::nullopt));
    // key still holds the digest made with 999 for the named ticket, and it opens this one too,
    // though no name was given.
    ASSERT_TRUE(teaDecryptBytes(sms.sig, key, plain));
    EXPECT_EQ(hexOf(Bytes(plain.begin() + 18, plain.begin() + 26)), "0000000000003039");

    engine.resetProtocol();
    XloginProtocol bare(1, 2, 3, nullptr);
    bare.resetProtocol();
    MemSig none;
    EXPECT_TRUE(bare.genTGTGTbyPasswd(md5, 1, 1, none, 1, 0, std::nullopt));  // 0x100 survives a reset
}

TEST(XloginProtocolTest, InnerTlv0x144IsMadeOncePerSignIn) {
    XloginProtocol engine(1, 2, 3, nullptr);
    MemSig keyRecord("TGTGT", 1, {}, Bytes(16, 0x21));
    // The second argument is the sub-command the inner list is made for: 9 for the password login,
    // 13 for the quick login.
    ASSERT_TRUE(engine.genEncryptBody_0x144(keyRecord, 9));
    auto first = std::dynamic_pointer_cast<XloginTlv_Buff>(engine.basicTlvByTag(0x144));
    Bytes plain;
    ASSERT_TRUE(teaDecryptBytes(first->acSigBuff, keyRecord.sigKey, plain));
    EXPECT_EQ(hexOf(Bytes(plain.begin(), plain.begin() + 4)), "00020128");
    MemSig other("TGTGT", 1, {}, Bytes(16, 0x22));
    ASSERT_TRUE(engine.genEncryptBody_0x144(other, 9));
    // The second call succeeds but keeps the very same object, so the content stays encrypted
    // under the first key. A true result therefore does not mean that the key just passed was
    // used.
    EXPECT_EQ(engine.basicTlvByTag(0x144), first);

    XloginProtocol quick(1, 2, 3, nullptr);
    // The refusal does no lasting harm: the same engine succeeds once the two TLVs are stored.
    EXPECT_FALSE(quick.genEncryptBody_0x144(keyRecord, 13));  // 0x148 and 0x153 missing
    quick.addBasicTlv(XloginTlvFactory::initTlvWithTag(0x148));
    quick.addBasicTlv(XloginTlvFactory::initTlvWithTag(0x153));
    quick.addBasicTlv(XloginTlvFactory::initTlvWithTag(0x511));
    ASSERT_TRUE(quick.genEncryptBody_0x144(keyRecord, 13));
    ASSERT_TRUE(teaDecryptBytes(std::dynamic_pointer_cast<XloginTlv_Buff>(quick.basicTlvByTag(0x144))->acSigBuff,
                                keyRecord.sigKey, plain));
    // Sub-command 9 gave two inner TLVs; the three added here bring the count to five.
    EXPECT_EQ(readU16At(plain.data()), 5);
}

TEST(XloginProtocolTest, BodiesUnderTheShareKeyOrTheBodyKey) {
    auto& platform = XyloginPlatformInfo::shared();
    platform.ecdhShareKey = Bytes(16, 0x5A);
    platform.ecdhCliPubKey = Bytes(25, 0x02);
    FakeLoginProcess process;
    XloginProtocol engine(1, 2, 3, &process);
    Bytes body = hex("0009 0001 0185 0002 0101");
    Bytes packet;
    // Without a back signature the body goes under the share key, and the packet carries the
    // client's public key. The body key is sent along as well, so a reply may come under either
    // key.
    ASSERT_EQ(engine.geneECDHReqPkg(body, packet), 0);
    auto parsed = XloginPacket::parseRequest(packet);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->keyType, 1);
    EXPECT_EQ(parsed->publicKey, platform.ecdhCliPubKey);
    EXPECT_EQ(parsed->bodyKey, engine.sKey());
    Bytes plain;
    ASSERT_TRUE(teaDecryptBytes(parsed->cipher, platform.ecdhShareKey, plain));
    EXPECT_EQ(plain, body);
    EXPECT_FALSE(engine.addEcdhBackSig());

    process.backSig = hex("b5b5");
    // Succeeds only now that the delegate has a signature, and stores it as 0x172.
    ASSERT_TRUE(engine.addEcdhBackSig());
    EXPECT_EQ(hexOf(std::dynamic_pointer_cast<XloginTlv_Buff>(engine.basicTlvByTag(0x172))->acSigBuff), "b5b5");
    Bytes second;
    ASSERT_EQ(engine.geneECDHReqPkg(body, second), 0);
    auto withBack = XloginPacket::parseRequest(second);
    // With a back signature the key type is 2: the body is encrypted under the body key in the
    // packet's own head, and no public key is sent. That leaves the 51 fixed bytes plus the
    // cipher.
    EXPECT_EQ(withBack->keyType, 2);
    EXPECT_TRUE(withBack->publicKey.empty());
    EXPECT_EQ(second.size(), 51u + withBack->cipher.size());
    ASSERT_TRUE(teaDecryptBytes(withBack->cipher, withBack->bodyKey, plain));
    EXPECT_EQ(plain, body);
    Bytes tooBig;
    // A body too large to be framed is refused with -1.
    EXPECT_EQ(engine.geneECDHReqPkg(Bytes(20000, 0), tooBig), -1);
}

TEST(XloginProtocolTest, ReplyListsFillTheStores) {
    FakeLoginProcess process;
    XloginProtocol engine(1, 2, 3, &process);
    engine.setSrcAppid(1, 0, 16, 1);
    // A count of zero is a valid list, not an error.
    EXPECT_TRUE(decode(engine, hex("0000")));

    // A nested list carrying the back signature.
    Bytes nested = list({item(0x172, hex("c0c0")), item(0x186, hex("0101"))});
    // 0x161 is only a wrapper: its items are decoded and filed, but the wrapper is not stored. The
    // 0x172 inside goes both to the store and to the delegate.
    ASSERT_TRUE(decode(engine, list({item(0x161, nested)})));
    EXPECT_EQ(hexOf(process.backSig), "c0c0");
    EXPECT_FALSE(engine.basicTlvByTag(0x161));
    EXPECT_TRUE(engine.basicTlvByTag(0x172));

    // The ticket bag under the A1 key.
    engine.setA1Key(Bytes(16, 0xA1));
    // 0x113 begins with the account number, 00003039 for 12345, which ends up in the engine's head
    // number and in 0x18. The ff in 0x186 is the flag, read as a signed byte.
    Bytes bag = list({item(0x113, hex("00003039" "0000" "0000")), item(0x10a, hex("7777")), item(0x186, hex("01ff"))});
    ASSERT_TRUE(decode(engine, list({item(0x119, teaEncryptBytes(bag, Bytes(16, 0xA1)))})));
    EXPECT_EQ(engine.pkgHeadUin(), 12345u);
    EXPECT_EQ(std::dynamic_pointer_cast<XloginTlv_0x18>(engine.basicTlvByTag(0x18))->dwUin, 12345u);
    EXPECT_TRUE(engine.sigTlvDictByTag(0x10a)->count("16"));
    // The ff arrives as -1. It is the single entry, so the 0x186 nested in 0x161 earlier reported
    // nothing.
    EXPECT_EQ(process.pwdFlags, std::vector<std::int8_t>{-1});

    // A bag under another key: nothing of it is stored.
    XloginProtocol other(1, 2, 3, &process);
    other.setA1Key(Bytes(16, 0xA2));
    // The whole decode fails when the bag cannot be opened with the engine's A1 key.
    EXPECT_FALSE(decode(other, list({item(0x119, teaEncryptBytes(bag, Bytes(16, 0xA1)))})));
    EXPECT_FALSE(other.sigTlvDictByTag(0x10a));

    // Salt during an SMS-verify login.
    process.state = 11;
    // The same tag has two destinations: in login state 11 its eight bytes become the SMS-verify
    // number, and in state 0, below, the random salt.
    ASSERT_TRUE(decode(engine, list({item(0x183, hex("0000000000000007"))})));
    EXPECT_EQ(XyloginPlatformInfo::shared().ddwSmsVerifyLoginMUin, 7u);
    process.state = 0;
    ASSERT_TRUE(decode(engine, list({item(0x183, hex("0000000000000009"))})));
    EXPECT_EQ(XyloginPlatformInfo::shared().ddwRandSalt, 9u);

    // A count claiming more items than there are: the first stays stored.
    Bytes claims = list({item(0x17b, hex("00010002"))});
    // Byte 1 is the low byte of the count, so the list now claims three items while holding one.
    claims[1] = 3;
    // Items are stored as they are read and are not taken back when a later one fails, so false
    // does not mean an unchanged store.
    EXPECT_FALSE(decode(engine, claims));
    EXPECT_TRUE(engine.basicTlvByTag(0x17b));
}

TEST(XloginProtocolTest, Da2IsDroppedWhenAskedForAndNotReturned) {
    // Writes each removal as one string of name, account and app id, so a single comparison checks
    // all three.
    struct Da2Recorder : xlogintest::OutcomeRecorder {
        std::vector<std::string> removed;
        void protocolRemoveSig(const std::string& name, std::uint32_t uin, std::uint32_t appid) override {
            removed.push_back(name + " " + std::to_string(uin) + " " + std::to_string(appid));
        }
    } process;
    XloginProtocol engine(1, 2, 3, &process);
    engine.setSrcAppid(16, 1, 0x20, 1);
    engine.setPkgHeadUin(10001);
    // Marks the ticket as asked for directly on the stored 0x100, so no request has to be built
    // first.
    std::dynamic_pointer_cast<XloginTlv_0x100>(engine.basicTlvByTag(0x100))->dwGetSig = 0x203;
    engine.nowFunction = 1;
    engine.setA1Key(Bytes(16, 0xA1));
    // The ticket comes back inside the bag, so the old one is not removed.
    ASSERT_TRUE(decode(engine, list({item(0x119, teaEncryptBytes(list({item(0x203, hex("01"))}), Bytes(16, 0xA1)))})));
    EXPECT_TRUE(process.removed.empty());
    // Asked for and not returned: the account's DA2 of the destination app id goes.
    ASSERT_TRUE(decode(engine, hex("0000")));
    EXPECT_EQ(process.removed, std::vector<std::string>{"DA2 10001 32"});
    // Another operation than a password login or an A1 exchange keeps it.
    engine.nowFunction = 5;
    ASSERT_TRUE(decode(engine, hex("0000")));
    // Still the one removal from before; the list itself was the same empty one.
    EXPECT_EQ(process.removed.size(), 1u);
}
