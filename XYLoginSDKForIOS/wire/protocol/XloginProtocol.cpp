#include "protocol/XloginProtocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocolDelegate.h"
#include "transport/RemortServerList.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginDeviceTlvs.h"
#include "tlv/XloginServerTlvs.h"
#include "tlv/XloginVerifyTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlv_Buff.h"
#include "util/XloginLog.h"

namespace {
constexpr std::size_t kXloginTicketBagRoom = 10240;
constexpr std::size_t kXloginSmallCipherRoom = 1024;
constexpr std::uint32_t kXloginOpenSubAppidApp = 0x2A9E5427;

std::string xloginTagText(std::uint16_t tag) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%x", tag);
    return text;
}

std::string xloginAppidText(std::uint32_t appid) { return std::to_string(appid); }

bool xloginIsTicketTag(std::uint16_t tag) {
    static constexpr std::uint16_t kTickets[] = {0x101, 0x102, 0x103, 0x106, 0x10a, 0x10b, 0x10c, 0x10d, 0x10e, 0x10f,
                                                 0x110, 0x111, 0x114, 0x115, 0x117, 0x11c, 0x120, 0x121, 0x133, 0x134,
                                                 0x135, 0x136, 0x143, 0x164, 0x16a, 0x16d, 0x171, 0x195, 0x203, 0x305,
                                                 0x317, 0x402, 0x403, 0x512};
    return std::find(std::begin(kTickets), std::end(kTickets), tag) != std::end(kTickets);
}

template <class T>
Ref<T> xloginStored(const XloginProtocol::TlvStore& store, std::uint16_t tag) {
    auto it = store.find(xloginTagText(tag));
    return it == store.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}
}  // namespace

XloginProtocol::XloginProtocol(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                               XloginProtocolDelegate* delegate)
    : pkgHead_(XloginPkgHead::initWithVerWithEcdh(clientVer, pubNo, clientType)), delegate_(delegate) {
    XLOGIN_LOG(Info, "Init XloginProtocol");
    ensureSharedPlatformInfo();
    placeBasicTlvs(clientVer, pubNo);
}

XloginProtocol::~XloginProtocol() = default;

void XloginProtocol::placeBasicTlvs(std::uint16_t clientVer, std::uint32_t pubNo) {
    auto& platform = XyloginPlatformInfo::shared();
    auto t100 = std::dynamic_pointer_cast<XloginTlv_0x100>(XloginTlvFactory::initTlvWithTag(0x100));
    t100->dwAppClientVer = pubNo;
    t100->dwSSOVer = platform.xyloginBigVer;
    auto t142 = std::dynamic_pointer_cast<XloginTlv_0x142>(XloginTlvFactory::initTlvWithTag(0x142));
    t142->sIdentifier = platform.appMainBundleIndentify;
    auto t147 = std::dynamic_pointer_cast<XloginTlv_0x147>(XloginTlvFactory::initTlvWithTag(0x147));
    t147->sAppVer = platform.appBundleShortVersionString;
    t147->sAppSig = platform.appMainBundleIndentify;
    auto t18 = std::dynamic_pointer_cast<XloginTlv_0x18>(XloginTlvFactory::initTlvWithTag(0x18));
    t18->dwSSOVer = platform.xyloginBigVer;
    t18->dwAppClientVer = clientVer;
    auto t177 = std::dynamic_pointer_cast<XloginTlv_0x177>(XloginTlvFactory::initTlvWithTag(0x177));
    t177->sBuildVer = platform.xyloginIosSdkVer;
    for (const Ref<XloginTlv>& tlv : std::vector<Ref<XloginTlv>>{t100, t142, t147, XloginTlvFactory::initTlvWithTag(0x116),
                                                                 XloginTlvFactory::initTlvWithTag(0x107), t18, t177})
        addBasicTlv(tlv);
}

bool XloginProtocol::resetProtocol() {
    XLOGIN_LOG(Info, "reset Protocol");
    pkgHead_->resetHead();
    cReplyCode_ = 0;
    replyCodeActionType_ = 0;
    static const std::string kKept[] = {"0x100", "0x142", "0x107", "0x116", "0x18", "0x147", "0x149"};
    for (auto it = basicInfoTlvList_.begin(); it != basicInfoTlvList_.end();) {
        if (std::find(std::begin(kKept), std::end(kKept), it->first) == std::end(kKept)) it = basicInfoTlvList_.erase(it);
        else ++it;
    }
    if (auto t116 = xloginStored<XloginTlv_0x116>(basicInfoTlvList_, 0x116)) {
        t116->dwGetAppSig = 0;
        t116->cAppidNum = 0;
    }
    reslutSigTlvList_.clear();
    nowFunction = 0;
    XyloginPlatformInfo::shared().stServerinfo().resetTryOrder();
    return true;
}

bool XloginProtocol::addBasicTlv(const Ref<XloginTlv>& tlv) {
    if (!tlv) return true;
    std::uint16_t tag = tlv->wTlvT;
    auto& platform = XyloginPlatformInfo::shared();
    if (tag == 0x130 || tag == 0x17) {
        std::uint32_t serverTime = 0, clientIp = 0;
        if (auto t130 = std::dynamic_pointer_cast<XloginTlv_0x130>(tlv)) serverTime = t130->dwTime;
        if (auto t17 = std::dynamic_pointer_cast<XloginTlv_0x17>(tlv)) {
            serverTime = t17->dwTime;
            clientIp = t17->dwClientIP;
        }
        platform.setDwDiffTime(static_cast<std::int32_t>(static_cast<std::int64_t>(serverTime) - std::time(nullptr)));
        XLOGIN_LOG(Info, "reset dwDiffTime is %d serverTime=%u", platform.dwDiffTime, serverTime);
        if (tag == 0x130) return true;
        platform.setDwClientIP(clientIp);
    }
    std::string appid;
    if (xloginIsTicketTag(tag)) {
        appid = xloginAppidText(dwDstSigAppid_);
    } else if (tag == 0x11d) {
        auto t11d = std::dynamic_pointer_cast<XloginTlv_0x11d>(tlv);
        appid = xloginAppidText(t11d ? t11d->dwAppid : 0);
    } else if (tag == 0x125 || tag == 0x132 || tag == 0x199 || tag == 0x200) {
        appid = xloginAppidText(dwDstSigAppid_ == kXloginOpenSubAppidApp ? dwDstSigSubAppid_ : dwDstSigAppid_);
        XLOGIN_LOG(Trace, "OpenSig(0x%x) AppId=%u-%u.", tag, dwDstSigAppid_, dwDstSigSubAppid_);
    }
    if (!appid.empty()) {
        reslutSigTlvList_[xloginTagText(tag)][appid] = tlv;
        return true;
    }
    basicInfoTlvList_[xloginTagText(tag)] = tlv;
    return true;
}

Ref<XloginTlv> XloginProtocol::basicTlvByTag(std::uint16_t tag) const {
    auto it = basicInfoTlvList_.find(xloginTagText(tag));
    return it == basicInfoTlvList_.end() ? nullptr : it->second;
}

const std::map<std::string, Ref<XloginTlv>>* XloginProtocol::sigTlvDictByTag(std::uint16_t tag) const {
    auto it = reslutSigTlvList_.find(xloginTagText(tag));
    return it == reslutSigTlvList_.end() ? nullptr : &it->second;
}

void XloginProtocol::setSrcAppid(std::uint32_t srcAppid, std::uint32_t srcSubAppid, std::uint32_t dstAppid,
                                 std::uint32_t dstSubAppid) {
    dwSrcSigAppid_ = srcAppid;
    dwSrcSigSubAppid_ = srcSubAppid;
    dwDstSigAppid_ = dstAppid;
    dwDstSigSubAppid_ = dstSubAppid;
    if (auto t147 = xloginStored<XloginTlv_0x147>(basicInfoTlvList_, 0x147)) t147->dwAppVerID = srcAppid;
    if (auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100)) {
        t100->dwAppID = dstAppid;
        t100->dwSubAppID = dstSubAppid;
    }
    XLOGIN_LOG(Info, "setSrcAppid: 0x%x dwSrcSubAppid: %d dwDstAppid: 0x%x dwDstSubAppid: %d", srcAppid,
               static_cast<int>(srcSubAppid), dstAppid, static_cast<int>(dstSubAppid));
}

void XloginProtocol::setOtherAppidList(const std::vector<std::uint32_t>& appids, std::uint32_t bitmap) {
    auto t116 = xloginStored<XloginTlv_0x116>(basicInfoTlvList_, 0x116);
    if (appids.empty() || bitmap == 0 || !t116) return;
    std::size_t count = std::min(appids.size(), XloginTlv_0x116::kMaxAppids);
    t116->dwGetAppSig = bitmap;
    t116->cAppidNum = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) t116->setAdwAppidList(appids[i], static_cast<std::uint32_t>(i));
}

void XloginProtocol::setPkgHeadUin(std::uint32_t uin) {
    pkgHead_->setPkgUin(uin);
    if (auto t18 = xloginStored<XloginTlv_0x18>(basicInfoTlvList_, 0x18)) t18->dwUin = uin;
}

bool XloginProtocol::genTGTGTbyPasswd(const Bytes& passwordMd5, std::uint64_t uin, std::int32_t flag, MemSig& out,
                                      std::uint32_t sigSrc, std::uint64_t mUin,
                                      const std::optional<std::string>& name) {
    XLOGIN_LOG(Info, "genTGTGTbyPasswd");
    if (passwordMd5.size() != 16) return false;
    out.sigName = "TGTGT";
    bool byName = name.has_value();
    Bytes keySource = passwordMd5;
    appendU64(keySource, byName || sigSrc == 3 ? mUin : uin);
    Bytes a1Key(16);
    md5Digest(a1Key.data(), keySource.data(), keySource.size());
    auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
    if (!t100) return false;
    out.dwAppid = t100->dwAppID;
    if (byName && name->size() > 900) return false;  // the A1 must fit its 1,024-byte cipher area

    auto& platform = XyloginPlatformInfo::shared();
    A1_Key_.assign(16, 0);
    randomBytes(A1_Key_.data(), A1_Key_.size());
    Bytes plain;
    appendU16(plain, byName ? 4 : 3);
    appendU32(plain, static_cast<std::uint32_t>(std::rand()));
    appendU32(plain, t100->wDBBufVer);
    appendU32(plain, t100->dwAppID);
    appendU32(plain, t100->dwAppClientVer);
    appendU64(plain, byName ? mUin : uin);
    appendU32(plain, static_cast<std::uint32_t>(std::time(nullptr) + platform.dwDiffTime));
    appendU32(plain, platform.dwClientIP);
    appendU8(plain, static_cast<std::uint8_t>(flag));
    appendBytes(plain, passwordMd5);
    appendBytes(plain, A1_Key_);
    appendU32(plain, 0);
    appendU8(plain, platform.cIsGetGuid);
    Bytes guid = platform.guid;
    guid.resize(16, 0);
    appendBytes(plain, guid);
    appendU32(plain, t100->dwSubAppID);
    appendU32(plain, sigSrc);
    if (byName) {
        appendU16(plain, static_cast<std::uint16_t>(name->size()));
        appendBytes(plain, *name);
    }
    out.sigKey = A1_Key_;
    out.sig = teaEncryptBytes(plain, a1Key);
    XLOGIN_LOG(Trace, "******************* Gen A1 len = %zu", out.sig.size());
    return true;
}

bool XloginProtocol::addEcdhBackSig() {
    if (!delegate_) return false;
    XLOGIN_LOG(Info, "ecdhback flag(172): %d", delegate_->isEcdhBack());
    if (delegate_->isEcdhBack() != 1) return false;
    basicInfoTlvList_["0x172"] = New<XloginTlv_Buff>(0x172, delegate_->ecdhBackSig());
    return true;
}

bool XloginProtocol::genEncryptBody_0x144(const MemSig& keyRecord, std::uint16_t subCmd) {
    if (basicInfoTlvList_.count("0x144")) return true;
    XLOGIN_LOG(Info, "genEncryptBody_0x144 enter");
    auto t511 = basicTlvByTag(0x511);
    std::uint16_t count = static_cast<std::uint16_t>((subCmd == kSubCmdQuickLogin ? 4 : 2) + (t511 ? 1 : 0));
    Bytes inner;
    appendU16(inner, count);
    for (std::uint16_t tag : {std::uint16_t(0x128), std::uint16_t(0x124)}) {
        auto tlv = XloginTlvFactory::initTlvWithTag(tag);
        basicInfoTlvList_[xloginTagText(tag)] = tlv;
        if (tlv->encode(inner) != 0) return false;
    }
    if (subCmd == kSubCmdQuickLogin) {
        for (std::uint16_t tag : {std::uint16_t(0x148), std::uint16_t(0x153)}) {
            auto tlv = basicTlvByTag(tag);
            if (!tlv || tlv->encode(inner) != 0) return false;
        }
    }
    if (t511) {
        XLOGIN_LOG(Info, "add 0x511");
        if (t511->encode(inner) != 0) return false;
    }
    if (inner.size() + kXloginTeaOverhead > kXloginSmallCipherRoom || keyRecord.sigKey.size() < 16) return false;
    Bytes key(keyRecord.sigKey.begin(), keyRecord.sigKey.begin() + 16);
    Bytes cipher = teaEncryptBytes(inner, key);
    XLOGIN_LOG(Info, "Tlv 0x144 encrypt body len = %zu", cipher.size());
    basicInfoTlvList_["0x144"] = New<XloginTlv_Buff>(0x144, std::move(cipher));
    return true;
}

int XloginProtocol::geneECDHReqPkg(const Bytes& body, Bytes& packet) {
    sKey_.assign(16, 0);
    randomBytes(sKey_.data(), sKey_.size());
    if (body.size() + kXloginTeaOverhead > kXloginMaxPlainBody) return -1;
    auto& platform = XyloginPlatformInfo::shared();
    bool backSig = delegate_ && delegate_->isEcdhBack() == 1;
    std::uint8_t keyType = backSig ? kXloginKeyTypeBodyKey : kXloginKeyTypeEcdh;
    Bytes cipher = teaEncryptBytes(body, backSig ? sKey_ : platform.ecdhShareKey);
    if (cipher.empty()) return -1;
    XLOGIN_LOG(Info, backSig ? "Body encrypt len = %zu(Kc)" : "Body encrypt len = %zu(ECDH)", cipher.size());
    auto framed = XloginPacket::frameRequest(*pkgHead_, keyType, sKey_, backSig ? Bytes{} : platform.ecdhCliPubKey, cipher);
    if (!framed) return -1;
    appendBytes(packet, *framed);
    XLOGIN_LOG(Info, "Pkg pack finish len = %zu", packet.size());
    return 0;
}

bool XloginProtocol::decodeItem(std::uint16_t tag, const std::uint8_t*& cursor, std::int32_t& left,
                                Ref<XloginTlv>& out) {
    out = XloginTlvFactory::initTlvWithTag(tag);
    if (out->decode(cursor, left) != 0) {
        XLOGIN_LOG(Error, "tlv: 0x%x decode fail.", tag);
        return false;
    }
    return true;
}

bool XloginProtocol::decodeTlvList(const std::uint8_t*& cursor, std::int32_t& left) {
    if (!cursor || left < 2) return false;
    std::uint16_t count = readU16At(cursor);
    cursor += 2;
    left -= 2;
    XLOGIN_LOG(Info, "Rsp wTlvNum = %d", count);
    da2Mark_ = false;
    bool ok = true;
    for (std::uint16_t i = 0; i < count && ok; ++i) {
        if (left < 2) {
            ok = false;
            break;
        }
        std::uint16_t tag = readU16At(cursor);
        cursor += 2;
        left -= 2;
        Ref<XloginTlv> item;
        if (!decodeItem(tag, cursor, left, item)) {
            ok = false;
            break;
        }
        if (tag == 0x183) {
            auto salt = std::dynamic_pointer_cast<XloginTlv_Buff>(item);
            if (salt && salt->acSigBuff.size() >= 8) {
                std::uint64_t value = (std::uint64_t(readU32At(salt->acSigBuff.data())) << 32) |
                                      readU32At(salt->acSigBuff.data() + 4);
                int state = delegate_ ? delegate_->iLoginState() : 0;
                if (state >= 10 && state <= 12) XyloginPlatformInfo::shared().setDdwSmsVerifyLoginMUin(value);
                else XyloginPlatformInfo::shared().setDdwRandSalt(value);
            }
            addBasicTlv(item);
        } else if (tag == 0x161) {
            ok = decodeNestedList(std::dynamic_pointer_cast<XloginTlv_Buff>(item)->acSigBuff);
        } else if (tag == 0x119) {
            ok = openTicketBag(std::dynamic_pointer_cast<XloginTlv_Buff>(item)->acSigBuff);
        } else {
            addBasicTlv(item);
        }
    }
    applyDa2Rule();
    return ok;
}

bool XloginProtocol::decodeNestedList(const Bytes& value) {
    const std::uint8_t* cursor = value.data();
    std::int32_t left = static_cast<std::int32_t>(value.size());
    if (left < 2) {
        XLOGIN_LOG(Error, "0x161 tlv decode fail.");
        return false;
    }
    std::uint16_t count = readU16At(cursor);
    cursor += 2;
    left -= 2;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (left < 2) {
            XLOGIN_LOG(Error, "0x161 tlv decode fail.");
            return false;
        }
        std::uint16_t tag = readU16At(cursor);
        cursor += 2;
        left -= 2;
        Ref<XloginTlv> item;
        if (!decodeItem(tag, cursor, left, item)) return false;
        addBasicTlv(item);
        if (tag == 0x172 && delegate_) delegate_->setEcdhBackSig(std::dynamic_pointer_cast<XloginTlv_Buff>(item)->acSigBuff);
    }
    return true;
}

bool XloginProtocol::openTicketBag(const Bytes& value) {
    XLOGIN_LOG(Trace, "len %zu", value.size());
    Bytes plain(kXloginTicketBagRoom);
    std::int32_t room = static_cast<std::int32_t>(plain.size());
    if (A1_Key_.size() != 16 || value.size() > 0x7fff0000u ||
        !teaDecrypt(value.data(), static_cast<std::int32_t>(value.size()), A1_Key_.data(), plain.data(), &room)) {
        XLOGIN_LOG(Error, "0x119 Decrypt error");
        return false;
    }
    plain.resize(static_cast<std::size_t>(room));
    const std::uint8_t* cursor = plain.data();
    std::int32_t left = room;
    if (left < 2) {
        XLOGIN_LOG(Error, "0x119 tlv decode fail.");
        return false;
    }
    std::uint16_t count = readU16At(cursor);
    cursor += 2;
    left -= 2;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (left < 2) {
            XLOGIN_LOG(Error, "0x119 tlv decode fail.");
            return false;
        }
        std::uint16_t tag = readU16At(cursor);
        cursor += 2;
        left -= 2;
        XLOGIN_LOG(Info, "******Decode 0x119 tlv t=0x%x, len=%d", tag, left);
        if (tag == 0x203) da2Mark_ = true;
        Ref<XloginTlv> item;
        if (!decodeItem(tag, cursor, left, item)) return false;
        addBasicTlv(item);
        if (auto t113 = std::dynamic_pointer_cast<XloginTlv_0x113>(item)) {
            setPkgHeadUin(t113->dwUin);
            XLOGIN_LOG(Trace, "0x113 pkgHeadUin=%u", t113->dwUin);
        } else if (auto t186 = std::dynamic_pointer_cast<XloginTlv_0x186>(item)) {
            if (delegate_) delegate_->protocolSetPwdFlag(t186->cFlag);
        }
    }
    return true;
}

void XloginProtocol::applyDa2Rule() {
    auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
    if (!t100) return;
    XLOGIN_LOG(Info, "dwGetSig=0x%x", t100->dwGetSig);
    constexpr std::uint32_t kDa2Bits = 0x200 | 0x2 | 0x1;
    if (!da2Mark_ && (t100->dwGetSig & kDa2Bits) == kDa2Bits && (nowFunction == 1 || nowFunction == 6)) {
        XLOGIN_LOG(Info, "not return DA2 going to delete DA2 in dict");
        da2Dropped_ = true;
    }
}

int XloginProtocol::buildLoginWithPasswd(const MemSig& a1, const std::optional<Bytes>& noPicSig, std::uint8_t loginFlag,
                                         Bytes& packet) {
    retryA1Sig_ = a1.sig;
    retryA1Key_ = a1.sigKey;
    retryNoPicSig_ = noPicSig;
    cRetryFlag_ = loginFlag;
    nowFunction = 1;
    XLOGIN_LOG(Info, "login with passwd");
    pkgHead_->setPkgCmd(kXloginCmdLogin);
    Bytes body;
    appendU16(body, kSubCmdPasswordLogin);
    appendU16(body, 0);
    std::uint16_t count = 0;
    auto append = [&](const Ref<XloginTlv>& tlv) {
        if (!tlv || tlv->encode(body) != 0) return false;
        ++count;
        return true;
    };
    auto appendStored = [&](std::uint16_t tag, bool required) {
        auto tlv = basicTlvByTag(tag);
        if (!tlv) return !required;
        return append(tlv);
    };
    auto appendKept = [&](const Ref<XloginTlv>& tlv) {
        if (!tlv) return false;
        basicInfoTlvList_[xloginTagText(tlv->wTlvT)] = tlv;
        return append(tlv);
    };
    auto& platform = XyloginPlatformInfo::shared();
    bool smsVerify = loginFlag == kLoginFlagSmsVerify;
    bool ok = true;
    if (basicTlvByTag(0x104)) {
        ok = appendStored(0x104, true);
        if (smsVerify) ok = ok && appendStored(0x100, true) && appendStored(0x107, true) && appendStored(0x116, true);
    } else {
        XLOGIN_LOG(Info, "Can not find 0x104, first req");
        if (auto ksid = XloginTlvFactory::initTlvWithTag(0x108, std::to_string(pkgHead_->pkgUin()))) ok = appendKept(ksid);
        ok = ok && appendStored(0x100, true) && appendStored(0x107, true) && appendStored(0x116, true);
    }
    ok = ok && appendStored(0x166, false) && appendStored(0x112, false) && appendStored(0x142, true) &&
         appendStored(0x511, false) && appendKept(XloginTlvFactory::initTlvWithTag(0x16e)) &&
         appendStored(0x147, false);
    if (ok && addEcdhBackSig()) ok = appendStored(0x172, true);
    ok = ok && appendStored(0x318, false) && genEncryptBody_0x144(a1, kSubCmdPasswordLogin) &&
         appendStored(0x144, true) && appendKept(XloginTlvFactory::initTlvWithTag(0x145)) && appendStored(0x18, true);
    if (!ok) return 4;
    if (smsVerify) {
        auto t185 = std::dynamic_pointer_cast<XloginTlv_0x185>(XloginTlvFactory::initTlvWithTag(0x185));
        t185->cVer = 1;
        t185->cFlag = 1;
        append(t185);
    }
    auto t141 = std::dynamic_pointer_cast<XloginTlv_0x141>(XloginTlvFactory::initTlvWithTag(0x141));
    t141->wNetType = static_cast<std::uint16_t>(platform.stServerinfo().wHostType() & 0xFFFF);
    t141->sOperator = platform.crtCarrierName;
    append(t141);
    if (platform.wifiBssid) {
        auto t202 = std::dynamic_pointer_cast<XloginTlv_0x202>(XloginTlvFactory::initTlvWithTag(0x202));
        t202->sBssid = *platform.wifiBssid;
        t202->sSsid = platform.wifiSsid.value_or("");
        append(t202);
    }
    append(New<XloginTlv_Buff>(0x106, a1.sig));
    if (noPicSig) append(New<XloginTlv_Buff>(0x16a, *noPicSig));
    appendStored(0x8, false);
    appendStored(0x177, false);
    appendStored(0x400, false);
    if (!platform.sMacInfo.empty()) appendKept(XloginTlvFactory::initTlvWithTag(0x187));
    if (!platform.sVendorID.empty()) appendKept(XloginTlvFactory::initTlvWithTag(0x190));
    if (!appendKept(XloginTlvFactory::initTlvWithTag(0x191))) return 4;
    auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
    if (t100 && (t100->dwGetSig & 0x800000)) appendKept(XloginTlvFactory::initTlvWithTag(0x201));
    XLOGIN_LOG(Info, "total tlv num = %d", count);
    patchU16(body, 2, count);
    if (geneECDHReqPkg(body, packet) != 0) return 4;
    A1_Key_.assign(a1.sigKey.begin(), a1.sigKey.begin() + std::min<std::size_t>(16, a1.sigKey.size()));
    XLOGIN_LOG(Info, "Body pack finished len = %zu", body.size());
    return 0;
}

std::optional<std::size_t> XloginProtocol::readReplyHead(const Bytes& head16) {
    std::uint16_t total = 0;
    if (head16.empty() || head16[0] != kXloginStx) {
        XLOGIN_LOG(Error, "STX not found");
        return std::nullopt;
    }
    if (!XloginPacket::readReplyHead(head16, *pkgHead_, total)) return std::nullopt;
    XLOGIN_LOG(Info, "Recv PkgHead seccess, pkglen = %d, recv body", total);
    return static_cast<std::size_t>(total) - kXloginReplyHeadRead;
}

XloginReplyOutcome XloginProtocol::packageError() {
    XLOGIN_LOG(Info, "recvPkgError");
    nowFunction = 0;
    XloginReplyOutcome outcome;
    outcome.call = XloginReplyOutcome::Call::Failed;
    outcome.result = 6;
    outcome.wErrorCode = 6;
    outcome.sErrorTitle = "kWordingLoginFailed";
    outcome.sErrorMsg = "kWordingReturnPkgErr";
    return outcome;
}

XloginReplyOutcome XloginProtocol::handleReplyRest(const Bytes& rest) {
    Bytes cipher;
    if (!XloginPacket::readReplyRest(rest, cipher)) {
        XLOGIN_LOG(Error, "can not find ETX");
        return packageError();
    }
    XLOGIN_LOG(Info, "try ECDHKey decrypt");
    Bytes plain;
    bool usedBodyKey = false;
    if (!XloginPacket::decryptReplyBody(cipher, XyloginPlatformInfo::shared().ecdhShareKey, sKey_, plain, &usedBodyKey)) {
        XLOGIN_LOG(Error, "Default Key Decrypt error again!!");
        return packageError();
    }
    if (usedBodyKey) XLOGIN_LOG(Error, "ECDH decrypt ERROR, try DefaultKey:%d.", 1);
    if (plain.size() < 3) return packageError();
    std::uint16_t subCmd = readU16At(plain.data());
    cReplyCode_ = plain[2];
    XLOGIN_LOG(Info, "Rsp SubCmd = %d Rsp cReplyCode = 0x%x", subCmd, cReplyCode_);
    const std::uint8_t* cursor = plain.data() + 3;
    std::int32_t left = static_cast<std::int32_t>(plain.size() - 3);
    if (!decodeTlvList(cursor, left)) return packageError();
    XLOGIN_LOG(Info, "Decode TLV list end");
    nowFunction = 0;
    return actOnReply(cReplyCode_);
}

XloginReplyOutcome XloginProtocol::actOnReply(std::uint8_t replyCode) {
    using Call = XloginReplyOutcome::Call;
    XloginReplyOutcome outcome;
    outcome.replyCode = replyCode;
    auto serverText = xloginStored<XloginTlv_0x146>(basicInfoTlvList_, 0x146);
    if (serverText) {
        outcome.wErrorCode = serverText->wErrorCode;
        outcome.sErrorTitle = serverText->sErrorTitle.value_or("");
        outcome.sErrorMsg = serverText->sErrorMsg;
        outcome.wErrorAddType = serverText->wErrorInfoType;
        outcome.sErrorAdd = serverText->sErrorInfo.value_or("");
    } else {
        outcome.sErrorTitle = "kWordingLoginFailed";
    }
    auto fill = [&](std::uint16_t code, const char* wording) {
        if (serverText) return;
        outcome.wErrorCode = code;
        outcome.sErrorMsg = wording;
    };
    auto fail = [&](Call call, int result, bool actionType, std::uint16_t code, const char* wording) {
        outcome.call = call;
        outcome.result = result;
        if (actionType) replyCodeActionType_ = 1;
        if (wording) fill(code, wording);
    };
    switch (replyCode) {
    case 0: outcome.call = Call::Success; break;
    case 1: case 12: case 43: case 44: case 176: fail(Call::Failed, 16, true, 18, "kWordingAccountOrPasswordError"); break;
    case 2: outcome.call = Call::ShowPicture; break;
    case 3: outcome.call = Call::Challenge; break;
    case 5: case 18: fail(Call::Failed, 16, true, 18, "kWordingNeedCurrectAccount"); break;
    case 6: fail(Call::Failed, 19, false, 18, "kWordingTryLater"); break;
    case 9: case 155: fail(Call::Failed, 16, true, 18, "kWordingLoginFailedAndTry"); break;
    case 10:
        XLOGIN_LOG(Warn, "FREQUENCY LIMIT");
        XLOGIN_LOG(Warn, "TIME OUT");
        fail(Call::Failed, 1, false, 18, "kWordingNetTimeOutAndTry");
        break;
    case 154:
        XLOGIN_LOG(Warn, "TIME OUT");
        fail(Call::Failed, 1, false, 18, "kWordingNetTimeOutAndTry");
        break;
    case 15: case 16: fail(Call::Failed, 16, true, 18, "kWordingLongTimeNoSee"); break;
    case 160:
        if (basicTlvByTag(0x174) && basicTlvByTag(0x178)) outcome.call = Call::InputSmsCode;
        else fail(Call::Failed, 19, false, 18, "kWordingLoginFailed");
        break;
    case 161: fail(Call::Error, 18, false, 18, "kWordingSmsLimitedAndTry"); break;
    case 162: fail(Call::Error, 18, false, 18, "kWordingSmsGetErrAndTry"); break;
    case 163: fail(Call::Error, 163, false, 163, "kWordingSmsErrAndTry"); break;
    case 180: fail(Call::Failed, 256, false, 256, "kWordingTryLater"); break;
    case 204: outcome.call = Call::NegotiateSecGUID; break;
    case 208: outcome.call = Call::InputSmsCodeBySmsVerifyLogin; break;
    case 216: fail(Call::Error, 216, false, 81, "kWordingSmsErrAndTry"); break;
    case 220: fail(Call::Error, 220, false, 0, nullptr); break;
    default:
        XLOGIN_LOG(Info, "OTHER ERROR");
        fail(Call::Failed, 19, false, 18, "kWordingLoginFailed");
        break;
    }
    return outcome;
}
