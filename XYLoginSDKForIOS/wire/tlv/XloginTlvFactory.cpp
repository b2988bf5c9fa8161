/*
 * Picks the class for a login tag by trying four sources in order: the table of structured
 * classes, the single string tag, the tags filled from XyloginPlatformInfo, and the list of tags
 * carried as raw bytes. A tag found in none of them becomes a plain XloginTlv. The first match
 * wins, so a tag added to the table hides any later entry for it. Whatever the source, the tag is
 * set on the object at the end. The overload with an account is a separate path that uses none of
 * these sources.
 */
#include "tlv/XloginTlvFactory.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platforminfo/XyloginPlatformInfo.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginDeviceTlvs.h"
#include "tlv/XloginServerTlvs.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"
#include "tlv/XloginVerifyTlvs.h"
#include "util/XloginLog.h"

namespace {
using XloginTlvMaker = std::function<Ref<XloginTlv>()>;

// Wraps the construction of T in a callable, so the table stores makers and not objects; each
// lookup then yields a new TLV that shares no fields with earlier ones.
template <class T>
XloginTlvMaker xloginMake() {
    return [] { return New<T>(); };
}

// The table is a function-local static: it is built once, on the first call, and that
// initialisation is thread-safe.
const std::unordered_map<std::uint16_t, XloginTlvMaker>& xloginStructuredTlvs() {
    static const std::unordered_map<std::uint16_t, XloginTlvMaker> table = {
        {0x2, xloginMake<XloginTlv_0x2>()},     {0x8, xloginMake<XloginTlv_0x8>()},
        {0xa, xloginMake<XloginTlv_0xa>()},     {0x17, xloginMake<XloginTlv_0x17>()},
        {0x18, xloginMake<XloginTlv_0x18>()},   {0x100, xloginMake<XloginTlv_0x100>()},
        {0x105, xloginMake<XloginTlv_0x105>()}, {0x107, xloginMake<XloginTlv_0x107>()},
        {0x113, xloginMake<XloginTlv_0x113>()}, {0x116, xloginMake<XloginTlv_0x116>()},
        {0x118, xloginMake<XloginTlv_0x118>()}, {0x11a, xloginMake<XloginTlv_0x11a>()},
        {0x11d, xloginMake<XloginTlv_0x11d>()}, {0x11f, xloginMake<XloginTlv_0x11f>()},
        {0x122, xloginMake<XloginTlv_0x122>()}, {0x123, xloginMake<XloginTlv_0x123>()},
        {0x125, xloginMake<XloginTlv_0x125>()}, {0x126, xloginMake<XloginTlv_0x126>()},
        {0x127, xloginMake<XloginTlv_0x127>()}, {0x129, xloginMake<XloginTlv_0x129>()},
        {0x130, xloginMake<XloginTlv_0x130>()}, {0x132, xloginMake<XloginTlv_0x132>()},
        {0x138, xloginMake<XloginTlv_0x138>()}, {0x140, xloginMake<XloginTlv_0x140>()},
        {0x141, xloginMake<XloginTlv_0x141>()}, {0x142, xloginMake<XloginTlv_0x142>()},
        {0x146, xloginMake<XloginTlv_0x146>()}, {0x147, xloginMake<XloginTlv_0x147>()},
        {0x148, xloginMake<XloginTlv_0x148>()}, {0x149, xloginMake<XloginTlv_0x149>()},
        {0x150, xloginMake<XloginTlv_0x150>()}, {0x153, xloginMake<XloginTlv_0x153>()},
        {0x165, xloginMake<XloginTlv_0x165>()}, {0x166, xloginMake<XloginTlv_0x166>()},
        {0x167, xloginMake<XloginTlv_0x167>()}, {0x168, xloginMake<XloginTlv_0x168>()},
        {0x173, xloginMake<XloginTlv_0x173>()}, {0x177, xloginMake<XloginTlv_0x177>()},
        {0x178, xloginMake<XloginTlv_0x178>()}, {0x179, xloginMake<XloginTlv_0x179>()},
        {0x17a, xloginMake<XloginTlv_0x17a>()}, {0x17b, xloginMake<XloginTlv_0x17b>()},
        {0x17c, xloginMake<XloginTlv_0x17c>()}, {0x17d, xloginMake<XloginTlv_0x17d>()},
        {0x180, xloginMake<XloginTlv_0x180>()}, {0x182, xloginMake<XloginTlv_0x182>()},
        {0x184, xloginMake<XloginTlv_0x184>()}, {0x185, xloginMake<XloginTlv_0x185>()},
        {0x186, xloginMake<XloginTlv_0x186>()}, {0x196, xloginMake<XloginTlv_0x196>()},
        {0x197, xloginMake<XloginTlv_0x197>()}, {0x198, xloginMake<XloginTlv_0x198>()},
        {0x199, xloginMake<XloginTlv_0x199>()}, {0x200, xloginMake<XloginTlv_0x200>()},
        {0x202, xloginMake<XloginTlv_0x202>()}, {0x508, xloginMake<XloginTlv_0x508>()},
        {0x511, xloginMake<XloginTlv_0x511>()}, {0x512, xloginMake<XloginTlv_0x512>()},
    };
    return table;
}

// Tags whose value is carried as one block of bytes. A new object for them starts without content
// from the device facts.
constexpr std::uint16_t kXloginRawTlvTags[] = {
    0x101, 0x102, 0x103, 0x104, 0x106, 0x108, 0x10a, 0x10b, 0x10c, 0x10d, 0x10e, 0x10f, 0x110,
    0x111, 0x114, 0x115, 0x117, 0x119, 0x11c, 0x120, 0x121, 0x133, 0x134, 0x135, 0x136, 0x143,
    0x144, 0x161, 0x164, 0x169, 0x16a, 0x16d, 0x171, 0x172, 0x174, 0x175, 0x176, 0x17e, 0x181,
    0x183, 0x192, 0x193, 0x195, 0x203, 0x305, 0x317, 0x318, 0x400, 0x401, 0x402, 0x403};

// Returns a TLV filled with the device facts as they are at the time of the call, or null for a
// tag outside kFilledTags, which lets the caller go on to the raw list.
Ref<XloginTlv> xloginDeviceFactTlv(std::uint16_t tag) {
    // Must name the same tags as the switch below: a case whose tag is absent here is never
    // reached. Checking first also keeps other tags from touching the platform object.
    static constexpr std::uint16_t kFilledTags[] = {0x124, 0x128, 0x145, 0x16e, 0x187, 0x190, 0x191, 0x201};
    if (std::find(std::begin(kFilledTags), std::end(kFilledTags), tag) == std::end(kFilledTags)) return nullptr;
    auto& platform = XyloginPlatformInfo::shared();
    switch (tag) {
    case 0x124: {
        auto tlv = New<XloginTlv_0x124>();
        tlv->sOs = platform.osName;
        tlv->sOsVer = platform.iosVer;
        tlv->sNetDetail = platform.crtCarrierName;
        tlv->sAddr = "";
        return tlv;
    }
    // The class has no decodeValue, so if a reply carries this tag its value is skipped and the
    // object still holds the local facts.
    case 0x128: {
        auto tlv = New<XloginTlv_0x128>();
        tlv->wVer = 0;
        tlv->cNewInstall = platform.cIsNew;
        tlv->cReadGuid = platform.cIsGetGuid;
        tlv->cGuidChg = platform.cIsDiff;
        tlv->cGUIDSrc = platform.cGUIDSrc;
        tlv->cReadFailFlag = platform.cReadFailFlag;
        tlv->cDevChgFlag = platform.cDevChgFlag;
        tlv->cResvFlag = 0;
        tlv->deviceType = platform.devType;
        tlv->guid = platform.guid;
        return tlv;
    }
    case 0x145: return New<XloginTlv_Buff>(tag, platform.guid);
    // The raw TLV takes bytes, hence the conversion of the text.
    case 0x16e: return New<XloginTlv_Buff>(tag, toBytes(platform.devName));
    case 0x187: return New<XloginTlv_Buff>(tag, platform.sMacInfo);
    case 0x190: return New<XloginTlv_Buff>(tag, platform.sVendorID);
    case 0x191: {
        auto tlv = New<XloginTlv_0x191>();
        tlv->cCanWebVerify = platform.cCanWebVerify;
        return tlv;
    }
    // Filled from constants alone; nothing here depends on the platform object.
    case 0x201: {
        auto tlv = New<XloginTlv_0x201>();
        tlv->sPlatform = "ios";
        tlv->sInstallSource = "1001";
        tlv->sAcountSys = "zk";
        tlv->sUserDef = "";
        return tlv;
    }
    default: return nullptr;
    }
}
}  // namespace

Ref<XloginTlv> XloginTlvFactory::initTlvWithTag(std::uint16_t tag) {
    Ref<XloginTlv> tlv;
    const auto& structured = xloginStructuredTlvs();
    // Tag 0x2, for example, is found here and the later branches are not tried; 0x124 is not in
    // the table and falls through to the device facts.
    if (auto it = structured.find(tag); it != structured.end()) {
        tlv = it->second();
    } else if (tag == 0x112) {
        tlv = New<XloginTlv_String>();
    } else if (auto filled = xloginDeviceFactTlv(tag)) {
        tlv = filled;
    } else if (std::find(std::begin(kXloginRawTlvTags), std::end(kXloginRawTlvTags), tag) !=
               std::end(kXloginRawTlvTags)) {
        tlv = New<XloginTlv_Buff>();
    } else {
        // The plain object still reads the length and steps over the value, so an unknown tag does
        // not stop the decoding of a list.
        tlv = New<XloginTlv>();
    }
    // Needed because the makers use default constructors, which leave the tag at 0. For the filled
    // raw TLVs it only repeats the tag.
    tlv->setWTlvT(tag);
    return tlv;
}

// Not a general variant of the one-argument form: even tags the table maps, such as 0x2, come back
// as a plain XloginTlv. For 0x108 the one-argument form gives a raw TLV without a ksid, while this
// one looks it up.
Ref<XloginTlv> XloginTlvFactory::initTlvWithTag(std::uint16_t tag, const std::string& account) {
    if (tag != 0x108) return New<XloginTlv>(tag);
    Bytes ksid = XyloginPlatformInfo::shared().ksidForUser(account);
    // Logs the size alone, not the bytes.
    XLOGIN_LOG(Trace, "ksid is %zu", ksid.size());
    // Callers must handle this null. The test has to come before the move below, which gives the
    // bytes away.
    if (ksid.empty()) return nullptr;
    return New<XloginTlv_Buff>(tag, std::move(ksid));
}
