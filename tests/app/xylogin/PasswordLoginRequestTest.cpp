// The password login request, byte by byte for one first request, and the
// variants of its TLV list.
#include <gtest/gtest.h>

#include "XloginTestSupport.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginProtocolDelegate.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginTlvList.h"
#include "tlv/XloginTlv_Buff.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
// Fills the shared XyloginPlatformInfo with fixed keys and device strings before each test, so
// that the expected request bytes can be written out by hand. The object is shared by the whole
// process, so what a test writes into it outlives that test's engine.
class PasswordLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& platform = XyloginPlatformInfo::shared();
        // bodyOf decrypts with this same key. The public key on the next line travels in the
        // packet and adds its 25 bytes to the size checked below.
        platform.ecdhShareKey = Bytes(16, 0x5A);
        platform.ecdhCliPubKey = Bytes(25, 0x03);
        platform.devName = "dev";
        platform.guid = Bytes(16, 0x47);
        platform.crtCarrierName = "";
        platform.appMainBundleIndentify = "com.orvyn.companion";
        platform.appBundleShortVersionString = "1.0";
        platform.xyloginIosSdkVer = "1.5.0";
        engine = std::make_unique<XloginProtocol>(8001, 0x1234, 1, nullptr);
        // The third and fourth values reach TLV 0x100 as 00000010 and 00000001; the first reaches
        // 0x147 as 00000001.
        engine->setSrcAppid(1, 0, 16, 1);
        a1.sig = hex("a1a1");
        a1.sigKey = Bytes(16, 0x0B);
    }

    // The plain body of a built packet.
    Bytes bodyOf(const Bytes& packet) {
        auto parsed = XloginPacket::parseRequest(packet);
        EXPECT_TRUE(parsed);
        Bytes plain;
        EXPECT_TRUE(teaDecryptBytes(parsed->cipher, XyloginPlatformInfo::shared().ecdhShareKey, plain));
        return plain;
    }

    std::vector<std::uint16_t> tagsOf(const Bytes& body) {
        std::vector<Ref<XloginTlvItem>> items;
        // The first two bytes are the sub-command; the list starts behind them with its item
        // count.
        EXPECT_TRUE(XloginTlvList::decode(Bytes(body.begin() + 2, body.end()), XloginTlvList::loginFactory(), items));
        std::vector<std::uint16_t> tags;
        for (const auto& item : items) tags.push_back(item->wTlvT);
        return tags;
    }

    std::unique_ptr<XloginProtocol> engine;
    MemSig a1;
};

TEST_F(PasswordLoginTest, FirstRequestByteByByte) {
    Bytes packet;
    ASSERT_EQ(engine->buildLoginWithPasswd(a1, std::nullopt, 1, packet), 0);
    auto parsed = XloginPacket::parseRequest(packet);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(hexOf(parsed->clientHead), "1f41" "0810" "0000" "00000000" "03" "07" "00" "00000001" "00001234" "00000000");
    EXPECT_EQ(parsed->keyType, 1);
    EXPECT_EQ(parsed->keyAgreementVersion, 0x102);
    EXPECT_EQ(parsed->publicKey, Bytes(25, 0x03));
    // The length field in bytes 1 and 2 covers the whole packet, the start byte and the field
    // itself included.
    EXPECT_EQ(readU16At(packet.data() + 1), packet.size());
    EXPECT_EQ(packet.size(), 51u + 25 + parsed->cipher.size());

    Bytes body = bodyOf(packet);
    std::string text = hexOf(body);
    std::string bundle = hexOf(toBytes("com.orvyn.companion"));
    // 0009 is the sub-command and 000d the count of 13: six TLVs in this prefix, then 0x144, then
    // six in the suffix. The bundle name has 19 bytes, hence 0013 before it, and 0x142 comes to 2
    // + 2 + 19 = 23 bytes, written 0017.
    std::string prefix = "0009" "000d"
                         "01000016" "0000" "00000005" "00000010" "00000001" "00001234" "000000c0"
                         "01070006" "0001" "01" "0000" "01"
                         "0116000a" "00" "0007fffc" "00000000" "00"
                         "01420017" "0000" "0013" + bundle +
                         "016e0003" "646576"
                         "0147001e" "00000001" "0003312e30" "0013" + bundle;
    // This has to be an assertion: the offset of 0x144 is worked out from the prefix, so the reads
    // after it mean nothing if the prefix differs.
    ASSERT_EQ(text.substr(0, prefix.size()), prefix);
    // 0x144: the device facts under the A1 key.
    std::size_t at = prefix.size() / 2;
    ASSERT_EQ(readU16At(body.data() + at), 0x144);
    std::uint16_t innerLength = readU16At(body.data() + at + 2);
    Bytes inner;
    // Skips four bytes of tag and length. The decrypted list is checked instead of the cipher, and
    // begins with the count 2 and the tag 0x128.
    ASSERT_TRUE(teaDecryptBytes(Bytes(body.begin() + at + 4, body.begin() + at + 4 + innerLength), a1.sigKey, inner));
    EXPECT_EQ(hexOf(Bytes(inner.begin(), inner.begin() + 4)), "00020128");
    std::string suffix = "01450010" + hexOf(Bytes(16, 0x47)) +
                         "00180016" "0000" "00000005" "00000000" "00001f41" "00000000" "0000" "0000"
                         "0141000f" "0000" "0007556e6b6e6f776e" "0000" "0000"
                         "01060002" "a1a1"
                         "0177000c" "01" "00000000" "0005312e352e30"
                         "01910001" "00";
    EXPECT_EQ(text.substr((at + 4 + innerLength) * 2), suffix);
    EXPECT_EQ(engine->A1_Key(), a1.sigKey);
    EXPECT_EQ(engine->nowFunction, 1);
    // Kept for the rest of the sign-in.
    for (std::uint16_t tag : {0x16e, 0x145, 0x191, 0x144}) EXPECT_TRUE(engine->basicTlvByTag(tag)) << tag;
}

TEST_F(PasswordLoginTest, RepeatedAndSmsVerifyRequests) {
    engine->addBasicTlv(New<XloginTlv_Buff>(0x104, hex("5e")));
    engine->addBasicTlv(New<XloginTlv_Buff>(0x318, hex("01")));
    Bytes packet;
    // With a no-picture signature the request carries 0x16a and leaves out 0x100, 0x107 and 0x116.
    // The stored 0x104 leads the list.
    ASSERT_EQ(engine->buildLoginWithPasswd(a1, hex("0e0e"), 1, packet), 0);
    auto tags = tagsOf(bodyOf(packet));
    std::vector<std::uint16_t> expected = {0x104, 0x142, 0x16e, 0x147, 0x318, 0x144, 0x145, 0x18,
                                           0x141, 0x106, 0x16a, 0x177, 0x191};
    EXPECT_EQ(tags, expected);

    Bytes sms;
    // Passing 32 in place of 1 brings in 0x185 right behind 0x18. 0x104 still leads because the
    // same engine keeps it stored.
    ASSERT_EQ(engine->buildLoginWithPasswd(a1, std::nullopt, 32, sms), 0);
    tags = tagsOf(bodyOf(sms));
    ASSERT_GE(tags.size(), 4u);
    EXPECT_EQ(std::vector<std::uint16_t>(tags.begin(), tags.begin() + 4), (std::vector<std::uint16_t>{0x104, 0x100, 0x107, 0x116}));
    auto t18 = std::find(tags.begin(), tags.end(), 0x18);
    ASSERT_NE(t18, tags.end());
    EXPECT_EQ(*(t18 + 1), 0x185);
}

TEST_F(PasswordLoginTest, OptionalDeviceFactsAndKsid) {
    auto& platform = XyloginPlatformInfo::shared();
    platform.wifiBssid = "a:b:c:d:e:f";
    platform.wifiSsid = "net";
    platform.sMacInfo = toBytes("mac");
    platform.sVendorID = toBytes("vendor");
    platform.setKsid("", hex("ab"));
    std::dynamic_pointer_cast<XloginTlv_0x100>(engine->basicTlvByTag(0x100))->dwGetSig |= 0x800000;
    Bytes packet;
    ASSERT_EQ(engine->buildLoginWithPasswd(a1, std::nullopt, 1, packet), 0);
    auto tags = tagsOf(bodyOf(packet));
    EXPECT_EQ(tags.front(), 0x108);
    for (std::uint16_t tag : {0x202, 0x187, 0x190, 0x201}) EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
    Bytes body = bodyOf(packet);
    // The count stands ahead of the items, so it must take in the optional TLVs as well.
    EXPECT_EQ(readU16At(body.data() + 2), tags.size());
}

TEST_F(PasswordLoginTest, MissingRequiredTlvBuildsNothing) {
    MemSig shortKey;
    shortKey.sig = hex("01");
    shortKey.sigKey = hex("01");  // 0x144 cannot be made under a key of one byte
    Bytes packet;
    // The failure leaves the packet empty and stores no 0x144. A stored one would be kept by later
    // builds, even under another key.
    EXPECT_EQ(engine->buildLoginWithPasswd(shortKey, std::nullopt, 1, packet), 4);
    EXPECT_TRUE(packet.empty());
    EXPECT_FALSE(engine->basicTlvByTag(0x144));
}

}  // namespace
