// Every reply TLV class: fields read, bounds refused, cursor and count moved
// as the decode contract says. Each input starts at the length field.
#include <gtest/gtest.h>

#include <functional>

#include "XloginTestSupport.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "core/Value.h"
#include "tlv/DevLockTlv_Factory.h"
#include "tlv/DevLockTlvs.h"
#include "tlv/QRCodeTlvFactory.h"
#include "tlv/QRCodeTlvs.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginServerTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlvList.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"
#include "tlv/XloginVerifyTlvs.h"

using xlogintest::hex;
using xlogintest::hexOf;

namespace {
// Each family numbers its tags on its own, so a tag means nothing without it: tag 4 is an account
// in the QRCode family and a phone number in the DevLock family.
enum class Family { Login, QRCode, DevLock };

// Builds an empty item by tag alone, as the list decoder does when it meets the tag. The factories
// also answer tags they have no class for: the Login one gives a plain XloginTlv that skips the
// value, the DevLock one a DevLockTlv_Buf that keeps it.
Ref<XloginTlvItem> makeItem(Family family, std::uint16_t tag) {
    switch (family) {
    case Family::Login: return XloginTlvFactory::initTlvWithTag(tag);
    case Family::QRCode: return QRCodeTlvFactory::initTlvWithTag(tag);
    case Family::DevLock: return DevLockTlv_Factory::initTlvWithTag(tag);
    }
    // Reached only for a value outside the enumerators; the null item is then caught by the
    // ASSERT_TRUE in the decode test.
    return nullptr;
}

// One row of the table: which class to create, the bytes it gets, and what decode must return,
// consume and store. To cover a new tag, add a row here; the test body stays as it is.
struct DecodeCase {
    const char* name;
    Family family;
    std::uint16_t tag;
    // Neighbouring literals join at compile time, so the splits only mark the fields for the
    // reader. In "0002aabb" "ff" the length is 2, the value is aabb and ff must be left for the
    // next item.
    std::string input;  // hex from the length field on, trailing bytes allowed
    // 0 on success, -1 on refusal. A refusal can have two causes: the length field claims more
    // bytes than are left, or a field inside the value runs past the value's end.
    int result;
    // Checked on refusals too. A single byte cannot hold the length field, so nothing is consumed.
    // In "0003aabb" the length claims three bytes where two remain, and decoding stops after the
    // length field, at 2. If only a field inside is bad, the whole value is still passed: "0x11d
    // too short" has length 0x15, or 21, and consumes 23.
    std::int32_t consumed;  // bytes the count drops by
    // Runs after a refused decode as well, because fields read before the bad one keep their
    // values: "0x178 ends after the phone" returns -1 with country code and phone set. A null
    // entry means there is nothing more to check.
    std::function<void(XloginTlvItem&)> check;
};

// Adapts a check on a concrete class to the table's common signature. T has to be named by the
// caller, because the generic lambdas in the table give nothing to deduce it from.
template <class T>
std::function<void(XloginTlvItem&)> as(std::function<void(T&)> check) {
    return [check](XloginTlvItem& item) {
        // The cast is a test in itself: it fails if the factory made another class for the tag.
        // ASSERT_NE then returns from this lambda, so the typed check is not run on a null
        // pointer.
        auto* typed = dynamic_cast<T*>(&item);
        ASSERT_NE(typed, nullptr);
        check(*typed);
    };
}

// Encodes a text as a 16-bit length and its bytes, all in hex: "ti" becomes 00027469. The length
// counts UTF-8 bytes, not characters.
std::string text16(const std::string& text) {
    // Four hex digits and the terminating zero; a text longer than 65535 bytes would have its
    // length cut short.
    char count[5];
    std::snprintf(count, sizeof count, "%04zx", text.size());
    return count + hexOf(toBytes(text));
}

// A good row consumes its length plus 2 for the length field. Less obvious rules held by the rows:
// invalid UTF-8 gives an unset string but still succeeds, while an empty text gives a set, empty
// one. In 0x508, milliseconds are cut to whole seconds, so 0xbb7, or 2999, gives 2. In 0x173 a
// later entry of the same type replaces the earlier one, type 3 is passed over, and a count byte
// of 0x80 yields no entries. In 0x512 an empty key is not stored.
std::vector<DecodeCase> decodeCases() {
    return {
        {"base skips the value", Family::Login, 0x109, "0003aabbcc" "ee", 0, 5, nullptr},
        {"base length equal to the count", Family::Login, 0x109, "0002aabb", 0, 4, nullptr},
        {"base length past the count", Family::Login, 0x109, "0003aabb", -1, 2, nullptr},
        {"one byte left", Family::Login, 0x109, "00", -1, 0, nullptr},
        {"buff", Family::Login, 0x10a, "0002aabb" "ff", 0, 4, as<XloginTlv_Buff>([](auto& t) { EXPECT_EQ(hexOf(t.acSigBuff), "aabb"); })},
        {"buff empty", Family::Login, 0x10a, "0000", 0, 2, as<XloginTlv_Buff>([](auto& t) { EXPECT_TRUE(t.acSigBuff.empty()); })},
        {"string", Family::Login, 0x112, "0003e4b8ad", 0, 5, as<XloginTlv_String>([](auto& t) { EXPECT_EQ(t.sString, "中"); })},
        {"string empty", Family::Login, 0x112, "0000", 0, 2, as<XloginTlv_String>([](auto& t) { EXPECT_EQ(t.sString, ""); })},
        {"string invalid utf-8", Family::Login, 0x112, "0002c328", 0, 4, as<XloginTlv_String>([](auto& t) { EXPECT_FALSE(t.sString); })},
        {"0x105", Family::Login, 0x105, "0008" "0002aabb" "0002ccdd", 0, 10,
         as<XloginTlv_0x105>([](auto& t) { EXPECT_EQ(hexOf(t.acSig), "aabb"); EXPECT_EQ(hexOf(t.acPicData), "ccdd"); })},
        {"0x118", Family::Login, 0x118, "0008" "00000007" "03616263", 0, 10,
         as<XloginTlv_0x118>([](auto& t) { EXPECT_EQ(t.dwFlag, 7u); EXPECT_EQ(t.sName, "abc"); })},
        {"0x11d", Family::Login, 0x11d, "0018" "00000005" + std::string(32, '1') + "0002abcd", 0, 26,
         as<XloginTlv_0x11d>([](auto& t) { EXPECT_EQ(t.dwAppid, 5u); EXPECT_EQ(t.acSigKey, Bytes(16, 0x11)); EXPECT_EQ(hexOf(t.acSig), "abcd"); })},
        {"0x11d too short", Family::Login, 0x11d, "0015" "00000005" + std::string(32, '1') + "00", -1, 23, nullptr},
        {"0x122", Family::Login, 0x122, "000f" "000101" "000102" "000103" "000104" "000105", 0, 17,
         as<XloginTlv_0x122>([](auto& t) { EXPECT_EQ(hexOf(t.G), "01"); EXPECT_EQ(hexOf(t.S), "04"); })},
        {"0x122 without the fifth field", Family::Login, 0x122, "000c" "000101" "000102" "000103" "000104", -1, 14, nullptr},
        {"0x130", Family::Login, 0x130, "0011" "0001" "5f5e1000" "0a000001" "1f90" "0003" "aabbcc", 0, 19,
         as<XloginTlv_0x130>([](auto& t) { EXPECT_EQ(t.dwTime, 0x5f5e1000u); EXPECT_EQ(t.dwClientIP, 0x0a000001u); EXPECT_EQ(t.wResvLen, 3); })},
        {"0x146", Family::Login, 0x146, "0012" "0001" "0007" + text16("ti") + text16("msg") + "0001" + text16("u"), 0, 20,
         as<XloginTlv_0x146>([](auto& t) { EXPECT_EQ(t.wErrorCode, 7); EXPECT_EQ(t.sErrorTitle, "ti"); EXPECT_EQ(t.sErrorMsg, "msg");
                                           // The value adds up to 2 + 2 + 4 + 5 + 2 + 3 = 18
                                           // bytes, the 0x12 in its length field; with that field
                                           // itself, 20 are consumed.
                                           EXPECT_EQ(t.wErrorInfoType, 1); EXPECT_EQ(t.sErrorInfo, "u"); })},
        {"0x149", Family::Login, 0x149, "000a" "0001" + text16("t") + text16("c") + text16(""), 0, 12,
         as<XloginTlv_0x149>([](auto& t) { EXPECT_EQ(t.wTipsType, 1); EXPECT_EQ(t.sTipsContent, "c"); EXPECT_EQ(t.sOtherInfo, ""); })},
        {"0x165 no entries", Family::Login, 0x165, "0004" "00000000", 0, 6,
         as<XloginTlv_0x165>([](auto& t) { ASSERT_EQ(t.picWordings.size(), 1u); EXPECT_EQ(t.picWordings["pic_reason"], xloginWordingNeedPic()); })},
        {"0x165 one entry", Family::Login, 0x165, "000d" "00000001" "016b" "00000003" "616263", 0, 15,
         as<XloginTlv_0x165>([](auto& t) { EXPECT_EQ(t.picWordings.at("k"), "abc"); })},
        {"0x165 key of 132", Family::Login, 0x165, "0089" "00000001" "84" + std::string(264, '6'), -1, 139, nullptr},
        {"0x16c unmapped is skipped", Family::Login, 0x16c, "0002" "0000", 0, 4, [](XloginTlvItem& t) { EXPECT_EQ(typeid(t), typeid(XloginTlv)); }},
        {"0x17b", Family::Login, 0x17b, "0004" "0003" "003c", 0, 6, as<XloginTlv_0x17b>([](auto& t) { EXPECT_EQ(t.wAvailMsgCnt, 3); EXPECT_EQ(t.wTimeLimit, 60); })},
        {"0x17d", Family::Login, 0x17d, "000a" "0002" + text16("m") + "0001" + text16("l"), 0, 12,
         as<XloginTlv_0x17d>([](auto& t) { EXPECT_EQ(t.wMbGuideType, 2); EXPECT_EQ(t.sMbGuideInfo, "l"); })},
        {"0x182", Family::Login, 0x182, "0005" "01" "0002" "003c", 0, 7, as<XloginTlv_0x182>([](auto& t) { EXPECT_EQ(t.wMsgCnt, 2); EXPECT_EQ(t.wTimeOut, 60); })},
        {"0x186", Family::Login, 0x186, "0002" "01ff", 0, 4, as<XloginTlv_0x186>([](auto& t) { EXPECT_EQ(t.cVer, 1); EXPECT_EQ(t.cFlag, -1); })},
        {"0x196", Family::Login, 0x196, "0008" "01" + text16("86") + text16("1"), 0, 10,
         as<XloginTlv_0x196>([](auto& t) { EXPECT_EQ(t.ucBackMobileState, 1); EXPECT_EQ(t.sCountryCode, "86"); EXPECT_EQ(t.sBakMobile, "1"); })},
        {"0x199", Family::Login, 0x199, "0006" "0001aa" "0001bb", 0, 8,
         as<XloginTlv_0x199>([](auto& t) { EXPECT_EQ(hexOf(t.openId), "aa"); EXPECT_EQ(hexOf(t.payToken), "bb"); })},
        {"0x126", Family::Login, 0x126, "0005" "0001" "0001aa", 0, 7, as<XloginTlv_0x126>([](auto& t) { EXPECT_EQ(t.wVer, 1); EXPECT_EQ(hexOf(t.randData), "aa"); })},
        {"0x129 order", Family::Login, 0x129, "000b" "00000001" "00000002" + text16("1"), 0, 13,
         as<XloginTlv_0x129>([](auto& t) { EXPECT_EQ(t.dwTimeout, 1u); EXPECT_EQ(t.dwHoldTime, 2u); EXPECT_EQ(t.phoneNo, "1"); })},
        {"0x178", Family::Login, 0x178, "0010" + text16("86") + text16("13") + "00000001" "0005" "003c", 0, 18,
         as<XloginTlv_0x178>([](auto& t) { EXPECT_EQ(t.sPhoneNo, "13"); EXPECT_EQ(t.wAvailMsgCnt, 5); EXPECT_EQ(t.wTimeLimit, 60); })},
        {"0x178 ends after the phone", Family::Login, 0x178, "0007" + text16("86") + text16("1"), -1, 9,
         as<XloginTlv_0x178>([](auto& t) { EXPECT_EQ(t.sCountryCode, "86"); EXPECT_EQ(t.sPhoneNo, "1"); })},
        {"0x179 invalid utf-8", Family::Login, 0x179, "0004" "0002ff41", 0, 6, as<XloginTlv_0x179>([](auto& t) { EXPECT_FALSE(t.sUnionVerifyUrl); })},
        {"0x17e is raw", Family::Login, 0x17e, "0003" "616263", 0, 5, as<XloginTlv_Buff>([](auto& t) { EXPECT_EQ(toString(t.acSigBuff), "abc"); })},
        {"0x113", Family::Login, 0x113, "000b" "00003039" "0000" + text16("abc"), 0, 13,
         as<XloginTlv_0x113>([](auto& t) { EXPECT_EQ(t.dwUin, 12345u); EXPECT_EQ(t.sName, "abc"); })},
        {"0x113 name past the value", Family::Login, 0x113, "0009" "00003039" "0007" "0009aa", -1, 11,
         as<XloginTlv_0x113>([](auto& t) { EXPECT_EQ(t.dwUin, 12345u); EXPECT_EQ(t.wNameTag, 7); })},
        {"0x11a 200-byte nick", Family::Login, 0x11a, "00cd" "0001" "12" "01" "c8" + std::string(400, '6'), 0, 207,
         as<XloginTlv_0x11a>([](auto& t) { EXPECT_EQ(t.sNickName->size(), 200u); EXPECT_EQ(t.cAge, 18); })},
        {"0x167", Family::Login, 0x167, "0005" "01" "02" + text16("u"), 0, 7, as<XloginTlv_0x167>([](auto& t) { EXPECT_EQ(t.sImgUrl, "u"); })},
        {"0x125", Family::Login, 0x125, "0006" "0001aa" "0001bb", 0, 8,
         as<XloginTlv_0x125>([](auto& t) { EXPECT_EQ(hexOf(t.openId), "aa"); EXPECT_EQ(hexOf(t.acSigBuff), "bb"); })},
        {"0x132", Family::Login, 0x132, "000a" "0001aa" "00000064" "0001bb", 0, 12,
         as<XloginTlv_0x132>([](auto& t) { EXPECT_EQ(t.dwExpireTime, 100u); EXPECT_EQ(hexOf(t.openId), "bb"); })},
        {"0x200", Family::Login, 0x200, "0006" "0001aa" "0001bb", 0, 8, as<XloginTlv_0x200>([](auto& t) { EXPECT_EQ(hexOf(t.PFKey), "bb"); })},
        {"0x512 none", Family::Login, 0x512, "0002" "0000", 0, 4,
         as<XloginTlv_0x512>([](auto& t) { EXPECT_TRUE(t.pskeyDict.empty()); EXPECT_TRUE(t.pt4tokenDict.empty()); })},
        {"0x512 token only", Family::Login, 0x512, "000f" "0001" + text16("a.b") + "0000" "000401020304", 0, 17,
         as<XloginTlv_0x512>([](auto& t) { EXPECT_TRUE(t.pskeyDict.empty()); EXPECT_EQ(hexOf(t.pt4tokenDict.at("a.b")), "01020304"); })},
        {"0x11f 8 bytes", Family::Login, 0x11f, "0008" "0000000100000002", -1, 10, nullptr},
        {"0x11f 10 bytes", Family::Login, 0x11f, "000a" "0000000100000002" "0000", 0, 12,
         as<XloginTlv_0x11f>([](auto& t) { EXPECT_EQ(t.dwExchangeTime, 1u); EXPECT_EQ(t.dwPriority, 2u); })},
        {"0xa", Family::Login, 0xa, "0007" "0001" "0002" + text16("e"), 0, 9, as<XloginTlv_0xa>([](auto& t) { EXPECT_EQ(t.wErrorCode, 2); EXPECT_EQ(t.sErrorInfo, "e"); })},
        {"0x17 skips reserved", Family::Login, 0x17, "0011" "0001" "00000064" "0a000002" "0050" "0003" "aabbcc" "0001", 0, 19,
         as<XloginTlv_0x17>([](auto& t) { EXPECT_EQ(t.dwTime, 100u); EXPECT_EQ(t.wResvLen, 3); })},
        {"0x150", Family::Login, 0x150, "0005" "00000005" "01", 0, 7, as<XloginTlv_0x150>([](auto& t) { EXPECT_EQ(t.dwBitmap, 5u); EXPECT_EQ(t.cNet, 1); })},
        {"0x173 count 0x80", Family::Login, 0x173, "0002" "0080", 0, 4,
         as<XloginTlv_0x173>([](auto& t) { EXPECT_FALSE(t.sBinHost); EXPECT_EQ(t.wBinPort, 0); EXPECT_EQ(t.wHttpPort, 0); })},
        {"0x173 types 3, 1, 2", Family::Login, 0x173, "0014" "00" "03" "03" + text16("x") + "0001" "01" + text16("b") + "01bb" "02" + text16("h") + "0050", 0, 22,
         as<XloginTlv_0x173>([](auto& t) { EXPECT_EQ(t.sBinHost, "b"); EXPECT_EQ(t.wBinPort, 443); EXPECT_EQ(t.sHttpHost, "h"); EXPECT_EQ(t.wHttpPort, 80); })},
        {"0x173 last of a type wins", Family::Login, 0x173, "000e" "00" "02" "01" + text16("a") + "0001" "01" + text16("b") + "0002", 0, 16,
         as<XloginTlv_0x173>([](auto& t) { EXPECT_EQ(t.sBinHost, "b"); EXPECT_EQ(t.wBinPort, 2); })},
        {"0x140", Family::Login, 0x140, "000b" "0000" + text16("h") + "01bb" "0002" "aabb", 0, 13,
         as<XloginTlv_0x140>([](auto& t) { EXPECT_EQ(t.sLoginHost, "h"); EXPECT_EQ(t.vAvoviPort, 443); })},
        {"0x140 reserved past the value", Family::Login, 0x140, "0009" "0000" + text16("h") + "01bb" "0005", -1, 11, nullptr},
        {"0x508 of 6", Family::Login, 0x508, "0006" "01000003e8" "00", -1, 8, nullptr},
        {"0x508 of 7", Family::Login, 0x508, "0007" "01000003e8" "0000", 0, 9,
         as<XloginTlv_0x508>([](auto& t) { EXPECT_TRUE(t.canGetNoticeInfo()); EXPECT_TRUE(t.buf.empty()); EXPECT_EQ(t.getOutTime(), 1); })},
        {"0x508 2999 ms", Family::Login, 0x508, "0008" "0000000bb7" "0001aa", 0, 10,
         as<XloginTlv_0x508>([](auto& t) { EXPECT_FALSE(t.canGetNoticeInfo()); EXPECT_EQ(t.getOutTime(), 2); EXPECT_EQ(hexOf(t.buf), "aa"); })},
        {"qr 2", Family::QRCode, 2, "0006" "0000" "0002" "6f6b", 0, 8, as<QRCodeTlv_2>([](auto& t) { EXPECT_EQ(t.sBuf, "ok"); })},
        {"qr 4", Family::QRCode, 4, "0009" "0001" "0005" "3132333435", 0, 11, as<QRCodeTlv_4>([](auto& t) { EXPECT_EQ(t.wAccountType, 1); EXPECT_EQ(t.sAccount, "12345"); })},
        {"qr 4 text past the value", Family::QRCode, 4, "0009" "0001" "0006" "3132333435", -1, 11, nullptr},
        {"qr 23", Family::QRCode, 23, "0003" "89504e", 0, 5, as<QRCodeTlv_23>([](auto& t) { EXPECT_EQ(hexOf(t.acQrPicBuf), "89504e"); })},
        {"qr 24", Family::QRCode, 24, "0002" "a1a1", 0, 4, as<QRCodeTlv_24>([](auto& t) { EXPECT_EQ(hexOf(t.getV()), "a1a1"); })},
        {"qr 24 past the count", Family::QRCode, 24, "0003" "a1a1", -1, 2, as<QRCodeTlv_24>([](auto& t) { EXPECT_TRUE(t.acXya1.empty()); })},
        {"qr 25", Family::QRCode, 25, "0001" "5a", 0, 3, as<QRCodeTlv_25>([](auto& t) { EXPECT_EQ(hexOf(t.acNoPicSig), "5a"); })},
        {"qr 28 of 6", Family::QRCode, 28, "0006" "0000012c" "0002", 0, 8, as<QRCodeTlv_28>([](auto& t) { EXPECT_EQ(t.dwExpireTime, 300u); EXPECT_EQ(t.wQueryTime, 2); })},
        {"qr 28 of 5", Family::QRCode, 28, "0005" "0000012c" "00", -1, 7, nullptr},
        {"qr 30", Family::QRCode, 30, "0002" "0102", 0, 4, as<QRCodeTlv_30>([](auto& t) { EXPECT_EQ(hexOf(t.acXya1_key), "0102"); })},
        {"qr unknown 26", Family::QRCode, 26, "0002" "0102", 0, 4, nullptr},
        {"devlock 1 of 16", Family::DevLock, 1, "0010" "00000000" "00000000" "0000" "0000" "0000" "0000", 0, 18,
         as<Tlv_0x1_CommRsp>([](auto& t) { EXPECT_EQ(t.dwRetCode, 0u); EXPECT_EQ(t.sErrorTitle, ""); EXPECT_EQ(t.sErrorInfo, ""); })},
        {"devlock 3", Family::DevLock, 3, "0012" "00000001" "ff" + text16("p") + text16("t") + text16("m") + "0001" + text16(""), 0, 20,
         as<Tlv_0x3_DevSetupInfo>([](auto& t) { EXPECT_EQ(t.dwDevSetup, 1u); EXPECT_EQ(t.cAllowSet, -1); EXPECT_EQ(t.sWarnMsg, "m"); })},
        {"devlock 4", Family::DevLock, 4, "0010" + text16("86") + text16("13") + "00000001" "0005" "003c", 0, 18,
         as<Tlv_0x4_MbMobileInfo>([](auto& t) { EXPECT_EQ(t.sPhoneNo, "13"); EXPECT_EQ(t.wTimeLimit, 60); })},
        {"devlock 4 ends after the phone", Family::DevLock, 4, "0008" + text16("86") + text16("13"), -1, 10,
         as<Tlv_0x4_MbMobileInfo>([](auto& t) { EXPECT_EQ(t.sCountryCode, "86"); EXPECT_EQ(t.sPhoneNo, "13"); })},
        {"devlock 6", Family::DevLock, 6, "0004" "0002" "003c", 0, 6, as<Tlv_0x6_SmsInfo>([](auto& t) { EXPECT_EQ(t.wAvailMsgCnt, 2); })},
        {"devlock e", Family::DevLock, 0xE, "000a" "0001" + text16("m") + "0002" + text16("u"), 0, 12,
         as<Tlv_0xE_MbGuideInfo>([](auto& t) { EXPECT_EQ(t.sMbGuideMsg, "m"); EXPECT_EQ(t.wMbGuideInfoType, 2); })},
        {"devlock f", Family::DevLock, 0xF, "0003" + text16("u"), 0, 5, as<Tlv_0xF_UnionVerifyInfo>([](auto& t) { EXPECT_EQ(t.sUnionVerifyUrl, "u"); })},
        {"devlock text past the value", Family::DevLock, 0xF, "0003" "0005" "75", -1, 5, nullptr},
        {"devlock unmapped keeps the value", Family::DevLock, 9, "0003" "010203", 0, 5, as<DevLockTlv_Buf>([](auto& t) { EXPECT_EQ(hexOf(t.acSigBuff), "010203"); })},
    };
}
}  // namespace

TEST(XloginTlvDecodeTest, EveryReplyClassReadsItsFieldsWithinItsValue) {
    for (const auto& c : decodeCases()) {
        Bytes input = hex(c.input);
        // Catches a mistyped table row: hex text that converts to nothing would otherwise be
        // decoded as an input without bytes.
        ASSERT_FALSE(input.empty() && !c.input.empty()) << c.name;
        auto item = makeItem(c.family, c.tag);
        ASSERT_TRUE(item) << c.name;
        // The tag is not part of the input, so the item can only have it from the factory.
        EXPECT_EQ(item->wTlvT, c.tag) << c.name;
        const std::uint8_t* cursor = input.data();
        std::int32_t left = static_cast<std::int32_t>(input.size());
        // Decode moves both the cursor and the count. The two checks after it hold them to the
        // same distance; if they drifted apart, the next item in a list would be read from the
        // wrong place or against a wrong limit.
        EXPECT_EQ(item->decode(cursor, left), c.result) << c.name;
        EXPECT_EQ(static_cast<std::int32_t>(input.size()) - left, c.consumed) << c.name;
        EXPECT_EQ(cursor - input.data(), c.consumed) << c.name;
        // Calling an empty std::function throws, so rows without a check are passed over.
        if (c.check) c.check(*item);
    }
}

TEST(XloginTlvDecodeTest, RoundTripsOfEncodeAndDecodeClasses) {
    // Classes that code both directions.
    auto buff = New<XloginTlv_Buff>(0x106, hex("0a0b0c"));
    auto text = New<XloginTlv_String>(0x112, "name");
    Bytes list;
    // The common base type lets one loop run over both classes, and encode is reached through it.
    for (const Ref<XloginTlv>& tlv : std::vector<Ref<XloginTlv>>{buff, text}) {
        Bytes out;
        ASSERT_EQ(tlv->encode(out), 0);
        // Made from the tag only, so whatever it encodes later must have come from the decoded
        // bytes.
        auto fresh = XloginTlvFactory::initTlvWithTag(tlv->wTlvT);
        // Encode writes the tag first, but decode starts at the length field, so the two tag bytes
        // are stepped over. For the buffer item the output is 0106 0003 0a0b0c: 7 bytes, 5 of them
        // for decode, with none left afterwards.
        const std::uint8_t* cursor = out.data() + 2;
        std::int32_t left = static_cast<std::int32_t>(out.size() - 2);
        ASSERT_EQ(fresh->decode(cursor, left), 0);
        EXPECT_EQ(left, 0);
        Bytes again;
        fresh->encode(again);
        // Comparing the encoded bytes covers tag, length and value in one check for both classes.
        EXPECT_EQ(again, out);
    }
}

TEST(XloginTlvDecodeTest, SignatureValidityTimesGoToThePlatform) {
    auto& platform = XyloginPlatformInfo::shared();
    // Type 1 already holds the 100 that the reply repeats, so the reply brings one known value and
    // one new one for type 2.
    platform.setSigVailidateTime(100, 1);
    // The length 0x18 is 24: a 32-bit count of 2, then two entries of 10 bytes, each a 16-bit
    // type, a 32-bit time and four zero bytes. 0x64 is 100 and 0xc8 is 200.
    Bytes input = hex("0018" "00000002" "0001" "00000064" "00000000" "0002" "000000c8" "00000000");
    auto tlv = XloginTlvFactory::initTlvWithTag(0x138);
    const std::uint8_t* cursor = input.data();
    std::int32_t left = static_cast<std::int32_t>(input.size());
    ASSERT_EQ(tlv->decode(cursor, left), 0);
    // The decoded times are not read from the item: decode hands them to the shared platform
    // object itself.
    EXPECT_EQ(platform.sigVailidateBySigType(1), 100u);
    EXPECT_EQ(platform.sigVailidateBySigType(2), 200u);
    auto stored = PropertyList::read(XyloginPlatformInfo::configurationFilePath());
    ASSERT_TRUE(stored);
    // In the file the signature type is a text key, "2", below SigValidity.
    EXPECT_EQ((*stored)["SigValidity"]["2"], 200);
    // A short entry: the first is applied, the file is not written again.
    Bytes shortInput = hex("000e" "00000002" "0003" "0000012c" "00000000");
    // Cursor and count belong together, so both are pointed at the new buffer before decoding
    // again. Its length of 14 covers the count and one entry, while the count claims two.
    cursor = shortInput.data();
    left = static_cast<std::int32_t>(shortInput.size());
    EXPECT_EQ(tlv->decode(cursor, left), -1);
    // Entries are applied one by one as they are read, and a later refusal does not take them
    // back: 0x12c, or 300, stays in memory for type 3.
    EXPECT_EQ(platform.sigVailidateBySigType(3), 300u);
    // Reads the file afresh. It is written only once the whole value has been read, so after a
    // refusal memory and file can differ.
    EXPECT_FALSE((*PropertyList::read(XyloginPlatformInfo::configurationFilePath()))["SigValidity"].contains("3"));
}

TEST(XloginTlvListTest, ListsOfEachFamily) {
    // An unknown tag between two known ones is skipped whole.
    Bytes login = hex("0003" "0109" "0002" "aaaa" "0186" "0002" "0101" "0017" "000e" "0001" "00000064" "00000000" "0000" "0000");
    std::vector<Ref<XloginTlvItem>> items;
    // A list is a 16-bit item count followed by tag, length and value for each item. The factory
    // passed in decides which family's classes the tags stand for.
    ASSERT_TRUE(XloginTlvList::decode(login, XloginTlvList::loginFactory(), items));
    // The tag without a class of its own still takes a place in the result, so positions match the
    // order on the wire and 0x186 is found at index 1.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->wTlvT, 0x186);
    // 0x17 without reserved bytes: 2 + 4 + 4 + 2 + 2 = 14, the length 0x0e. Reading its time
    // correctly also shows that the two items before it consumed exactly their own bytes.
    EXPECT_EQ(std::dynamic_pointer_cast<XloginTlv_0x17>(items[2])->dwTime, 100u);

    // A count that claims more items than the bytes hold stops at the first short one.
    Bytes claims = hex("0003" "0186" "0002" "0101" "0109");
    // Emptied before each decode, so the size checked afterwards counts this list's items only.
    items.clear();
    // The count says three, but after the complete 0x186 only a bare tag follows, with no length
    // field.
    EXPECT_FALSE(XloginTlvList::decode(claims, XloginTlvList::loginFactory(), items));
    // The item read before the failure stays in the vector, so a caller must go by the return
    // value and not by whether items is empty.
    EXPECT_EQ(items.size(), 1u);

    Bytes devlock = hex("0002" "0006" "0004" "0002003c" "000b" "0001" "ff");
    items.clear();
    ASSERT_TRUE(XloginTlvList::decode(devlock, XloginTlvList::devLockFactory(), items));
    // Tag 0x0b has no class in this family, yet its value ff is kept raw, where the Login
    // factory's plain item would drop it.
    EXPECT_EQ(hexOf(std::dynamic_pointer_cast<DevLockTlv_Buf>(items[1])->acSigBuff), "ff");

    items.clear();
    // A count of zero is a complete, empty list. One byte cannot hold the count and is refused, so
    // an empty reply and a cut-off one are told apart.
    EXPECT_TRUE(XloginTlvList::decode(hex("0000"), XloginTlvList::qrCodeFactory(), items));
    EXPECT_FALSE(XloginTlvList::decode(hex("00"), XloginTlvList::qrCodeFactory(), items));

    auto encoded = XloginTlvList::encode({New<XloginTlv_Buff>(0x106, hex("01")), New<XloginTlv_String>(0x112, "a")});
    ASSERT_TRUE(encoded);
    // The count 0002 comes first, then each item as tag, length and value: 0106 0001 01 and 0112
    // 0001 61, in the order given.
    EXPECT_EQ(hexOf(*encoded), "0002" "0106000101" "0112000161");
}
