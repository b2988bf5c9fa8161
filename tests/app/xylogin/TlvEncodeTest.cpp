// Every request TLV class: tag, length and fields as written, one row each.
#include <gtest/gtest.h>

#include <functional>

#include "XloginTestSupport.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "tlv/DevLockTlv_Factory.h"
#include "tlv/DevLockTlvs.h"
#include "tlv/QRCodeTlvFactory.h"
#include "tlv/QRCodeTlvs.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginDeviceTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"
#include "tlv/XloginVerifyTlvs.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
// One row of the encoder table. The factory call sits inside the lambda, so a row's object is
// created when the test loop reaches it, not while the table is being built.
struct EncodeCase {
    // Streamed into each assertion of the loop, so a failure names its row.
    const char* name;
    // The rows yield unrelated classes from three factories; each pointer converts to the common
    // base, which is all the loop needs in order to call encode.
    std::function<Ref<XloginTlvItem>()> make;
    // Tag, length and value together, without the 0xff byte that the loop puts in front.
    std::string expected;  // hex of the whole item
};

// Gets the object the way production callers would, by tag, then narrows it to the class the row
// wants to fill in. Fields a row leaves alone therefore show the factory's own defaults, as in
// "0x100 set-up" and "0x201 factory".
template <class T>
Ref<T> fromFactory(std::uint16_t tag) {
    auto tlv = std::dynamic_pointer_cast<T>(XloginTlvFactory::initTlvWithTag(tag));
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so don't
    // compile in a function that returns something. The tag is printed in hex to match the row
    // names.
    EXPECT_TRUE(tlv) << std::hex << tag;
    return tlv;
}

// The same narrowing for the QR tags, which are a separate number space written in decimal here.
// It records no failure itself; a row that returns the result directly, such as "qr 27 defaults",
// has a null caught by the loop's ASSERT_TRUE.
template <class T>
Ref<T> fromQrFactory(std::uint16_t tag) {
    return std::dynamic_pointer_cast<T>(QRCodeTlvFactory::initTlvWithTag(tag));
}

// Serves two purposes: 40 characters of field text as input, or hex digits in an expected value,
// where two digits make one byte. So repeat('a', 32) stands for 16 bytes of 0xAA.
std::string repeat(char c, std::size_t n) { return std::string(n, c); }
// Hex of the text's raw bytes, without a length prefix: "1.0" gives 312e30.
std::string hexText(const std::string& text) { return hexOf(toBytes(text)); }

// Rows use New with a hand-set tag where the factory would get in the way: for 0x128 and 0x124 it
// fills in platform facts, which would make the expected hex depend on shared state, and for 0x16b
// it returns the plain base class.
std::vector<EncodeCase> encodeCases() {
    // Expected strings are split by field: two bytes of tag, two of length, then the value, all
    // big-endian. In the 0x8 row the value is 2 + 4 + 2 = 8 bytes, and 2052 appears as 00000804.
    // Where a row uses +, the adjacent literals are joined first, so the literal is already whole
    // when the std::string is appended.
    return {
        {"0x2", [] { auto t = fromFactory<XloginTlv_0x2>(0x2); t->wPicSigVer = 2; t->sCode = "ab"; t->acEncryptKey = hex("0102"); return t; },
         "0002000a" "0002" "00026162" "00020102"},
        {"0x8", [] { auto t = fromFactory<XloginTlv_0x8>(0x8); t->dwLocaleID = 2052; return t; }, "00080008" "0000" "00000804" "0000"},
        {"0x127", [] { auto t = fromFactory<XloginTlv_0x127>(0x127); t->wVer = 1; t->msgCode = "123456"; t->randData = hex("aabb"); return t; },
         "0127000e" "0001" "0006313233343536" "0002aabb"},
        {"0x128 empty", [] { auto t = New<XloginTlv_0x128>(); t->wTlvT = 0x128; return t; },
         "0128000f" "0000" "00000000000000" "0000" "0000" "0000"},
        {"0x128 filled", [] { auto t = New<XloginTlv_0x128>(); t->wTlvT = 0x128; t->cNewInstall = 1; t->cDevChgFlag = 1;
                              // Both strings carry a two-byte length prefix, so the value is 2 + 7
                              // + 4 + 4 + 2 = 19 bytes, 0x13. The following rows cover limits: a
                              // 40-character signature is cut to 32 and its prefix says 0x20, and
                              // a 15-byte guid is left out, so the 0x168 count is 1 although two
                              // were given.
                              t->deviceType = "ab"; t->guid = hex("0102"); return t; },
         "01280013" "0000" "01000000000100" "00026162" "00020102" "0000"},
        {"0x147 cut", [] { auto t = fromFactory<XloginTlv_0x147>(0x147); t->dwAppVerID = 7; t->sAppVer = "1.0"; t->sAppSig = repeat('x', 40); return t; },
         ("01470" "02b" "00000007" "0003" + hexText("1.0") + "0020" + hexText(repeat('x', 32)))},
        {"0x168", [] { auto t = fromFactory<XloginTlv_0x168>(0x168); t->guidArray = {Bytes(16, 0xAA), Bytes(15, 0xBB)}; return t; },
         ("01680014" "0001" "0010" + repeat('a', 32))},
        {"0x16b empty", [] { auto t = New<XloginTlv_0x16b>(); t->wTlvT = 0x16b; return t; }, "016b0002" "0000"},
        {"0x16b", [] { auto t = New<XloginTlv_0x16b>(); t->wTlvT = 0x16b; t->setArray({"ab"}); return t; }, "016b0006" "0001" "00026162"},
        {"0x185", [] { auto t = fromFactory<XloginTlv_0x185>(0x185); t->cVer = 1; t->cFlag = 1; return t; }, "01850002" "0101"},
        {"0x100 set-up", [] { auto t = fromFactory<XloginTlv_0x100>(0x100); t->dwSSOVer = 5; t->dwAppClientVer = 0x1234; return t; },
         "01000016" "0000" "00000005" "00000000" "00000001" "00001234" "000000c0"},
        {"0x18", [] { auto t = fromFactory<XloginTlv_0x18>(0x18); t->dwSSOVer = 5; t->dwAppClientVer = 8001; t->dwUin = 12345; return t; },
         "00180016" "0000" "00000005" "00000000" "00001f41" "00003039" "0000" "0000"},
        {"0x116 none", [] { return fromFactory<XloginTlv_0x116>(0x116); }, "0116000a" "00" "0007fffc" "00000000" "00"},
        {"0x116 three", [] { auto t = fromFactory<XloginTlv_0x116>(0x116); t->dwGetAppSig = 0xC0; t->cAppidNum = 3;
                             // setAdwAppidList takes the value first and the index second. Three
                             // ids give 1 + 4 + 4 + 1 + 3 * 4 = 22 bytes, 0x16.
                             for (std::uint32_t i = 0; i < 3; ++i) t->setAdwAppidList(100 + i, i);
                             // The row after this one asks for 12 ids and gets 10: the count is
                             // written as 0a, followed by 40 zero bytes, for a length of 50, 0x32.
                             // The value given for index 11 doesn't appear in the output.
                             return t; },
         "01160016" "00" "0007fffc" "000000c0" "03" "00000064" "00000065" "00000066"},
        {"0x116 too many", [] { auto t = fromFactory<XloginTlv_0x116>(0x116); t->cAppidNum = 12; t->setAdwAppidList(9, 11); return t; },
         ("01160032" "00" "0007fffc" "00000000" "0a" + repeat('0', 80))},
        {"0x142", [] { auto t = fromFactory<XloginTlv_0x142>(0x142); t->sIdentifier = "abc"; return t; }, "01420007" "0000" "0003616263"},
        {"0x148", [] { auto t = fromFactory<XloginTlv_0x148>(0x148); t->sAppName = "a"; t->dwSSOVer = 5; t->dwAppId = 6; t->dwSubAppId = 7;
                       // Strings here are prefixed with their length while the numbers are fixed
                       // at four bytes: 3 + 12 + 3 + 3 = 21, 0x15. Further down, the two 0x202
                       // rows spell one BSSID differently, in letter case, separator and leading
                       // zeros, and must produce the same 16 bytes.
                       t->sAppVer = "1"; t->sAppSig = "s"; return t; },
         "01480015" "000161" "00000005" "00000006" "00000007" "000131" "000173"},
        {"0x177", [] { auto t = fromFactory<XloginTlv_0x177>(0x177); t->sBuildVer = "1.5.0"; return t; }, "0177000c" "01" "00000000" "0005312e352e30"},
        {"0x201 factory", [] { return fromFactory<XloginTlv_0x201>(0x201); }, "02010011" "0003696f73" "000431303031" "00027a6b" "0000"},
        {"0x511 none", [] { return fromFactory<XloginTlv_0x511>(0x511); }, "05110002" "0000"},
        {"0x511 one", [] { auto t = fromFactory<XloginTlv_0x511>(0x511); t->setDict({{"abc", 0x101}}); return t; }, "05110008" "0001" "01" "0003616263"},
        {"0x124 empty", [] { auto t = New<XloginTlv_0x124>(); t->wTlvT = 0x124; return t; }, "0124000c" "0000" "0000" "0000" "0000" "0000" "0000"},
        {"0x141 unknown operator", [] { auto t = New<XloginTlv_0x141>(); t->wTlvT = 0x141; t->wNetType = 2; return t; },
         "0141000f" "0000" "0007556e6b6e6f776e" "0002" "0000"},
        {"0x202", [] { auto t = fromFactory<XloginTlv_0x202>(0x202); t->sBssid = "A:b:C:d:E:f"; t->sSsid = repeat('w', 40); return t; },
         ("02020034" "0010" "5a97c28ad9503621d4a64ac82ec9f586" "0020" + hexText(repeat('w', 32)))},
        {"0x202 no ssid", [] { auto t = fromFactory<XloginTlv_0x202>(0x202); t->sBssid = "0A-0B-0C-0D-0E-0F"; return t; },
         "02020014" "0010" "5a97c28ad9503621d4a64ac82ec9f586" "0000"},
        {"0x153", [] { return fromFactory<XloginTlv_0x153>(0x153); }, "01530002" "0000"},
        {"0x107 set-up", [] { return fromFactory<XloginTlv_0x107>(0x107); }, "01070006" "0001" "01" "0000" "01"},
        {"0x17a", [] { auto t = fromFactory<XloginTlv_0x17a>(0x17a); t->dwSmsAppId = 9; return t; }, "017a0004" "00000009"},
        {"0x197", [] { auto t = fromFactory<XloginTlv_0x197>(0x197); t->ucMobileType = 2; return t; }, "01970001" "02"},
        {"0x17c", [] { auto t = fromFactory<XloginTlv_0x17c>(0x17c); t->sSmsCode = "123456"; return t; }, "017c0008" "0006313233343536"},
        {"0x198", [] { auto t = fromFactory<XloginTlv_0x198>(0x198); t->ucVerifyType = 1; return t; }, "01980001" "01"},
        {"0x180", [] { auto t = fromFactory<XloginTlv_0x180>(0x180); t->sCountryCode = "86"; t->sPhone = "13"; return t; },
         "01800008" "00023836" "00023133"},
        {"0x184", [] { auto t = fromFactory<XloginTlv_0x184>(0x184); t->sMS2 = Bytes(16, 0x33); return t; }, ("01840010" + repeat('3', 32))},
        {"0x191", [] { auto t = fromFactory<XloginTlv_0x191>(0x191); t->cCanWebVerify = 1; return t; }, "01910001" "01"},
        {"0x123", [] { auto t = fromFactory<XloginTlv_0x123>(0x123); t->G = Bytes(8, 1); t->N = Bytes(8, 2); t->Y = Bytes(8, 3);
                       // All four byte strings have their own length prefix, so X may be shorter
                       // than the others: 3 * 10 + 4 + 4 + 2 = 40 bytes, 0x28. The "unmapped
                       // 0x109" row below expects the bare tag: the base class writes neither a
                       // length nor a value.
                       t->X = hex("0405"); t->dwCalTime = 77; return t; },
         "01230028" "00080101010101010101" "00080202020202020202" "00080303030303030303" "00020405" "0000004d" "0000"},
        {"0x166", [] { auto t = fromFactory<XloginTlv_0x166>(0x166); t->setCImgType(5); return t; }, "01660001" "05"},
        {"0x112 string", [] { auto t = fromFactory<XloginTlv_String>(0x112); t->setSString("中"); return t; }, "01120003" "e4b8ad"},
        {"0x106 buff", [] { auto t = fromFactory<XloginTlv_Buff>(0x106); t->setAcSigBuff(hex("0102")); return t; }, "01060002" "0102"},
        {"0x104 empty buff", [] { return fromFactory<XloginTlv_Buff>(0x104); }, "01040000"},
        {"unmapped 0x109", [] { return XloginTlvFactory::initTlvWithTag(0x109); }, "0109"},
        {"qr 17", [] { auto t = fromQrFactory<QRCodeTlv_Sig>(17); t->addSigData(hex("aabbcc")); return t; }, "00110003" "aabbcc"},
        {"qr 102", [] { auto t = fromQrFactory<QRCodeTlv_Sig>(102); t->setSigData(hex("00000001")); return t; }, "00660004" "00000001"},
        {"qr 22", [] { auto t = fromQrFactory<QRCodeTlv_22>(22); t->setDwAppID(9); t->guid = Bytes(16, 0x0F); t->sAppName = "中文";
                       // The guid goes out as 16 raw bytes with no prefix, unlike the strings
                       // after it. The name's prefix counts UTF-8 bytes, 6 for two characters. The
                       // expected value starts from an explicit std::string because its next
                       // operand is another literal, and two literals can't be added.
                       t->sAppVer = "1"; t->sAppSig = "s"; return t; },
         (std::string("0016002a" "00000005" "00000009" "00000001") + "0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f" "0006e4b8ade69687" "000131" "000173")},
        {"qr 27 defaults", [] { return fromQrFactory<QRCodeTlv_27>(27); },
         "001b001e" "00000000" "00000000" "00000003" "00000004" "00000048" "00000002" "00000002" "0000"},
        {"qr 29 fresh", [] { return fromQrFactory<QRCodeTlv_29>(29); }, "001d000a" "00" "00007ffc" "00000000" "00"},
        {"qr 29 three", [] { auto t = fromQrFactory<QRCodeTlv_29>(29); t->cAppidNum = 3; for (std::uint32_t i = 0; i < 3; ++i) t->setAdwAppidList(i + 1, i); return t; },
         "001d0016" "00" "00007ffc" "00000000" "03" "00000001" "00000002" "00000003"},
        {"qr 31 empty", [] { auto t = New<QRCodeTlv_31>(); t->wTlvT = 31; return t; }, "001f000d" "00" "0000" "0000" "0000" "0000" "0000" "0000"},
        {"qr 24 has no encoder", [] { auto t = fromQrFactory<QRCodeTlv_24>(24); t->setAcXya1(hex("01")); return t; }, "0018"},
        {"devlock 2", [] { auto t = std::dynamic_pointer_cast<Tlv_0x2_AppInfo>(DevLockTlv_Factory::initTlvWithTag(2));
                           // The DevLock classes come from a third factory and reuse small tag
                           // numbers, so tag 2 here has a different layout from XloginTlv_0x2 in
                           // the first row.
                           t->dwAppId = 1; t->dwSubAppId = 2; t->sLoginKey = hex("aa"); t->sGUID = hex("bb"); t->sAppName = "n";
                           // Two numbers and six one-byte strings with prefixes: 8 + 6 * 3 = 26
                           // bytes, 0x1a.
                           t->sSdkVersion = "v"; t->sPlatform = "p"; t->sOsVersion = "o"; return t; },
         "0002001a" "00000001" "00000002" "0001aa" "0001bb" "00016e" "000176" "000170" "00016f"},
        {"devlock 5", [] { auto t = std::dynamic_pointer_cast<Tlv_0x5_SmsConfig>(DevLockTlv_Factory::initTlvWithTag(5)); t->dwSmsAppId = 9; return t; },
         "00050004" "00000009"},
        {"devlock 7", [] { auto t = std::dynamic_pointer_cast<Tlv_0x7_VerifySmsCode>(DevLockTlv_Factory::initTlvWithTag(7)); t->sSmsCode = "1234"; return t; },
         "00070006" "000431323334"},
        {"devlock buf", [] { auto t = std::dynamic_pointer_cast<DevLockTlv_Buf>(DevLockTlv_Factory::initTlvWithTag(0xB)); t->acSigBuff = hex("01"); return t; },
         "000b0001" "01"},
    };
}
}  // namespace

// Runs the whole table. Mismatches in bytes or return value are recorded and the loop goes on, so
// one run can report several broken encoders.
TEST(XloginTlvEncodeTest, EveryRequestClassWritesTagLengthAndFields) {
    for (const auto& c : encodeCases()) {
        auto tlv = c.make();
        // Fatal, since the next step dereferences the pointer; a null result ends the test at that
        // row.
        ASSERT_TRUE(tlv) << c.name;
        // The buffer starts non-empty to prove that encode appends and neither clears nor
        // overwrites, which callers rely on when they write several items into one buffer.
        Bytes out = hex("ff");  // appends behind what is there
        EXPECT_EQ(tlv->encode(out), 0) << c.name;
        // The leading ff shifts everything by one: the tag is in out[1] and out[2], the length in
        // out[3] and out[4], so the total is length + 5. The 0x8 row gives 8 + 5 = 13. Rows that
        // write only a tag leave three bytes, which is why the length check below is conditional.
        EXPECT_EQ(hexOf(out), "ff" + c.expected) << c.name;
        // The length field counts exactly the value bytes written.
        if (out.size() >= 5) { EXPECT_EQ((out[3] << 8 | out[4]) + 5u, out.size()) << c.name; }
    }
}

// The length field has 16 bits, so 0xFFFF is the largest value that fits.
TEST(XloginTlvEncodeTest, OversizeValueIsRefusedWithoutWriting) {
    // 0x10000 is one byte too many. The refusal has to come before the tag is written, or the
    // buffer would be left holding half an item.
    auto tlv = New<XloginTlv_Buff>(0x106, Bytes(0x10000, 1));
    Bytes out;
    EXPECT_EQ(tlv->encode(out), -1);
    EXPECT_TRUE(out.empty());
    // The same buffer is reused; it is still empty after the refusal, so its final size is this
    // item alone, 65535 + 4 header bytes.
    auto fits = New<XloginTlv_Buff>(0x106, Bytes(0xFFFF, 1));
    EXPECT_EQ(fits->encode(out), 0);
    EXPECT_EQ(out.size(), 0xFFFFu + 4);
}

// Checks which platform field ends up in which TLV. The factories read the shared platform object
// while creating an item, so the fields must be set before the initTlvWithTag calls.
TEST(XloginTlvFactoryTest, DeviceFactsComeFromThePlatform) {
    auto& platform = XyloginPlatformInfo::shared();
    platform.guid = Bytes(16, 0x47);
    platform.devName = "dev";
    platform.devType = "type";
    platform.cIsNew = 1;
    platform.crtCarrierName = "carrier";
    platform.cCanWebVerify = 1;
    auto guidTlv = std::dynamic_pointer_cast<XloginTlv_Buff>(XloginTlvFactory::initTlvWithTag(0x145));
    ASSERT_TRUE(guidTlv);
    Bytes out;
    guidTlv->encode(out);
    EXPECT_EQ(hexOf(out), "01450010" + hexOf(Bytes(16, 0x47)));
    // One item draws on several platform fields: cIsNew becomes cNewInstall, devType becomes
    // deviceType, and the guid is the same one that 0x145 sends.
    auto facts = std::dynamic_pointer_cast<XloginTlv_0x128>(XloginTlvFactory::initTlvWithTag(0x128));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->cNewInstall, 1);
    EXPECT_EQ(facts->deviceType, "type");
    EXPECT_EQ(facts->guid, Bytes(16, 0x47));
    // 0x16e carries devName, not devType; the two are given different texts so that a mix-up would
    // show.
    auto name = std::dynamic_pointer_cast<XloginTlv_Buff>(XloginTlvFactory::initTlvWithTag(0x16e));
    EXPECT_EQ(toString(name->acSigBuff), "dev");
    auto os = std::dynamic_pointer_cast<XloginTlv_0x124>(XloginTlvFactory::initTlvWithTag(0x124));
    EXPECT_EQ(os->sNetDetail, "carrier");
    auto web = std::dynamic_pointer_cast<XloginTlv_0x191>(XloginTlvFactory::initTlvWithTag(0x191));
    EXPECT_EQ(web->cCanWebVerify, 1);
    // The QR factory uses the same platform object, so both login paths report one guid.
    auto qr22 = std::dynamic_pointer_cast<QRCodeTlv_22>(QRCodeTlvFactory::initTlvWithTag(22));
    EXPECT_EQ(qr22->guid, Bytes(16, 0x47));
    EXPECT_EQ(qr22->dwSSOVer, 5u);
    // Compared with the platform's current value, since this test doesn't set that field.
    EXPECT_EQ(qr22->sAppSig, platform.appMainBundleIndentify);
}

// Pins the mapping from tag to class, including the tags that deliberately end up as a plain item.
// The ksid steps depend on their order.
TEST(XloginTlvFactoryTest, ClassesByTag) {
    EXPECT_TRUE(std::dynamic_pointer_cast<XloginTlv_String>(XloginTlvFactory::initTlvWithTag(0x112)));
    EXPECT_TRUE(std::dynamic_pointer_cast<XloginTlv_0x125>(XloginTlvFactory::initTlvWithTag(0x125)));
    EXPECT_TRUE(std::dynamic_pointer_cast<XloginTlv_Buff>(XloginTlvFactory::initTlvWithTag(0x17e)));
    // These tags fall through to the base class with the tag kept, so a caller gets a usable
    // object rather than null. That includes 0x16b, although XloginTlv_0x16b exists.
    for (std::uint16_t plain : {0x16b, 0x16c, 0x109, 0x999}) {
        auto tlv = XloginTlvFactory::initTlvWithTag(plain);
        // typeid compares the exact dynamic type; a cast to XloginTlv would also succeed for a
        // derived class and prove nothing.
        EXPECT_EQ(typeid(*tlv), typeid(XloginTlv)) << plain;
        EXPECT_EQ(tlv->wTlvT, plain);
    }
    // The form that takes an account has its own mapping: 0x100 gives a plain item here, while the
    // one-argument form gives XloginTlv_0x100.
    EXPECT_EQ(typeid(*XloginTlvFactory::initTlvWithTag(0x100, "acct")), typeid(XloginTlv));
    // With no ksid stored, the result is null instead of an empty item, so callers must check it.
    // This has to run before the first setKsid below.
    EXPECT_FALSE(XloginTlvFactory::initTlvWithTag(0x108, "acct"));
    // This ksid isn't filed under "acct", yet the item requested for "acct" carries it as a
    // fallback.
    XyloginPlatformInfo::shared().setKsid("", hex("0102"));
    auto ksid = std::dynamic_pointer_cast<XloginTlv_Buff>(XloginTlvFactory::initTlvWithTag(0x108, "acct"));
    ASSERT_TRUE(ksid);
    EXPECT_EQ(ksid->acSigBuff, hex("0102"));
    // Once the account has its own ksid, that one wins over the fallback: 0304 instead of 0102.
    XyloginPlatformInfo::shared().setKsid("acct", hex("0304"));
    EXPECT_EQ(std::dynamic_pointer_cast<XloginTlv_Buff>(XloginTlvFactory::initTlvWithTag(0x108, "acct"))->acSigBuff,
              hex("0304"));

    // One class serves all three tags, so the factory must stamp the tag on the object; the type
    // alone doesn't tell them apart.
    for (std::uint16_t tag : {17, 51, 102}) {
        auto sig = std::dynamic_pointer_cast<QRCodeTlv_Sig>(QRCodeTlvFactory::initTlvWithTag(tag));
        ASSERT_TRUE(sig);
        EXPECT_EQ(sig->wTlvT, tag);
    }
    EXPECT_EQ(typeid(*QRCodeTlvFactory::initTlvWithTag(26)), typeid(XloginTlv));
    EXPECT_EQ(typeid(*QRCodeTlvFactory::initTlvWithTag(5)), typeid(XloginTlv));
    // Tag 4 has a class of its own, whereas tag 11 below gets the generic buffer class. In both
    // cases the tag must be set, as encode writes it out.
    auto mobile = DevLockTlv_Factory::initTlvWithTag(4);
    EXPECT_TRUE(std::dynamic_pointer_cast<Tlv_0x4_MbMobileInfo>(mobile));
    EXPECT_EQ(mobile->wTlvT, 4);
    auto other = DevLockTlv_Factory::initTlvWithTag(11);
    EXPECT_TRUE(std::dynamic_pointer_cast<DevLockTlv_Buf>(other));
    EXPECT_EQ(other->wTlvT, 0xB);
}

// The tag text is lower-case hex without leading zeros: 285 = 256 + 16 + 13 gives 0x11d.
TEST(XloginTlvBaseTest, TagTextAndCopy) {
    EXPECT_EQ(XloginTlv::initWithTag(8)->getTlvTagString(), "0x8");
    EXPECT_EQ(XloginTlv::initWithTag(0x16c)->getTlvTagString(), "0x16c");
    EXPECT_EQ(XloginTlv::initWithTag(285)->getTlvTagString(), "0x11d");
    EXPECT_EQ(DevLockTlv_base::initWithTag(0xE)->getTlvTagString(), "0xe");

    // copy() yields an object of the same class and tag but with empty contents. The source is
    // given a payload first, so the emptiness check really shows that nothing was carried over.
    auto buff = New<XloginTlv_Buff>(0x10a, hex("0102"));
    auto copied = std::dynamic_pointer_cast<XloginTlv_Buff>(buff->copy());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->wTlvT, 0x10a);
    EXPECT_TRUE(copied->acSigBuff.empty());
    // Tag 51 shares its class with 17 and 102, so the copy must take the tag from the object and
    // can't derive it from the class.
    auto qr = std::dynamic_pointer_cast<QRCodeTlv_Sig>(QRCodeTlvFactory::initTlvWithTag(51));
    qr->addSigData(hex("01"));
    auto qrCopy = std::dynamic_pointer_cast<QRCodeTlv_Sig>(qr->copy());
    ASSERT_TRUE(qrCopy);
    EXPECT_EQ(qrCopy->wTlvT, 51);
    EXPECT_TRUE(qrCopy->sigData.empty());
    // The same contract for the DevLock family, called through the base pointer, so copy() has to
    // dispatch to the derived class for the cast below to succeed.
    auto devlock = DevLockTlv_Factory::initTlvWithTag(0xB);
    std::dynamic_pointer_cast<DevLockTlv_Buf>(devlock)->acSigBuff = hex("01");
    auto devCopy = std::dynamic_pointer_cast<DevLockTlv_Buf>(devlock->copy());
    ASSERT_TRUE(devCopy);
    EXPECT_EQ(devCopy->wTlvT, 0xB);
    EXPECT_TRUE(devCopy->acSigBuff.empty());
}
