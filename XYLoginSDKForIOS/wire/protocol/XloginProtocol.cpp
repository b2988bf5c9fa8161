/*
 * Runs a sign-in conversation over one socket, with state for one request at a time. A request
 * connects if needed, fills a body from stored TLVs, encrypts and frames it, then queues the write
 * and a 16-byte read. The socket events do the rest: they read the remainder, decrypt it, store
 * its TLVs and hand the delegate an outcome. The stores carry state from a reply into the next
 * request, so the order of requests matters and resetProtocol belongs between sign-ins.
 * nowFunction names the request under way and decides whether a lost connection leads to a resend.
 */
#include "protocol/XloginProtocol.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "foundation/IntegerPart.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "notice/XloginHttpRequest.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocolDelegate.h"
#include "protocol/XloginRequestBody.h"
#include "storage/NSError.h"
#include "transport/SocketNetworkAdapter.h"
#include "transport/RemortServerList.h"
#include "tlv/XloginAccountTlvs.h"
#include "tlv/XloginAppTlvs.h"
#include "tlv/XloginCatalogueTlvs.h"
#include "tlv/XloginDeviceTlvs.h"
#include "tlv/XloginServerTlvs.h"
#include "tlv/XloginVerifyTlvs.h"
#include "tlv/XloginTlvFactory.h"
#include "tlv/XloginTlvValueReader.h"
#include "tlv/XloginTlv_Buff.h"
#include "tlv/XloginTlv_String.h"
#include "util/XYLocalTime.h"
#include "util/XloginLog.h"

namespace {
constexpr std::size_t kXloginTicketBagRoom = 10240;
constexpr std::size_t kXloginSmallCipherRoom = 1024;
constexpr std::uint32_t kXloginOpenSubAppidApp = 0x2A9E5427;

// Makes the keys of both TLV stores: lower-case hex without padding, so 0x8 gives "0x8" and 0x17B
// gives "0x17b". Literal keys such as "0x144" and the kKept list must be written the same way or
// lookups miss them.
std::string xloginTagText(std::uint16_t tag) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%x", tag);
    return text;
}

std::string xloginAppidText(std::uint32_t appid) { return std::to_string(appid); }

// addBasicTlv files the tags listed here per appid in reslutSigTlvList_, where basicTlvByTag does
// not look. Adding a tag to the list therefore moves it out of reach of code that reads it from
// the basic store.
bool xloginIsTicketTag(std::uint16_t tag) {
    static constexpr std::uint16_t kTickets[] = {0x101, 0x102, 0x103, 0x106, 0x10a, 0x10b, 0x10c, 0x10d, 0x10e, 0x10f,
                                                 0x110, 0x111, 0x114, 0x115, 0x117, 0x11c, 0x120, 0x121, 0x133, 0x134,
                                                 0x135, 0x136, 0x143, 0x164, 0x16a, 0x16d, 0x171, 0x195, 0x203, 0x305,
                                                 0x317, 0x402, 0x403, 0x512};
    return std::find(std::begin(kTickets), std::end(kTickets), tag) != std::end(kTickets);
}

// Null both when the tag is not stored and when the stored object has another type, so callers
// need only one test.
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
    // The adapter is given this engine for its events, which is why the destructor and
    // resetProtocol detach it before letting it go.
    socketAdapter_ = New<SocketNetworkAdapter>(this);
    placeBasicTlvs(clientVer, pubNo);
}

XloginProtocol::~XloginProtocol() {
    XLOGIN_LOG(Info, "protocol dealloc");
    if (socketAdapter_) socketAdapter_->detachAndDisconnect();
}

// Creates the seven TLVs that start the basic store. setSrcAppid, setOtherAppidList and
// setPkgHeadUin later fill fields of these same objects and skip a missing one silently, so a TLV
// dropped from this list loses those values without any error.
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

// Prepares the engine for a new sign-in. The socket, the tickets and the retry state go, and of
// the basic TLVs only the kept tags survive, among them 0x100 with its appids and 0x18 with its
// uin; the uin in pkgHead_ stays as well.
bool XloginProtocol::resetProtocol() {
    XLOGIN_LOG(Info, "reset Protocol");
    pkgHead_->resetHead();
    if (socketAdapter_) {
        // No event of the old connection may reach the engine.
        socketAdapter_->detachAndDisconnect();
        socketAdapter_.reset();
    }
    cReplyCode_ = 0;
    replyCodeActionType_ = 0;
    // What replies and earlier requests left behind must not survive: a stored 0x104 makes
    // buildLoginWithPasswd continue an old sign-in, and a stored 0x144 would be sent again by
    // genEncryptBody_0x144 although it was encrypted under an earlier key.
    static const std::string kKept[] = {"0x100", "0x142", "0x107", "0x116", "0x18", "0x147", "0x149"};
    for (auto it = basicInfoTlvList_.begin(); it != basicInfoTlvList_.end();) {
        if (std::find(std::begin(kKept), std::end(kKept), it->first) == std::end(kKept)) it = basicInfoTlvList_.erase(it);
        else ++it;
    }
    // 0x116 itself is kept, so the extra appids from setOtherAppidList are switched off by zeroing
    // the bitmap and the count.
    if (auto t116 = xloginStored<XloginTlv_0x116>(basicInfoTlvList_, 0x116)) {
        t116->dwGetAppSig = 0;
        t116->cAppidNum = 0;
    }
    reslutSigTlvList_.clear();
    nowHost_.reset();
    nowPort_ = 0;
    retryTimes_ = 0;
    nowFunction = 0;
    retrySig_.reset();
    retrySig2_.reset();
    retryData_.reset();
    haveGetNoticeInfo_ = false;
    ++noticeGeneration_;  // a notice still under way belongs to the old sign-in
    XyloginPlatformInfo::shared().stServerinfo().resetTryOrder();
    return true;
}

// Sorts one TLV into the place where later code looks for it. Time tags set the clock difference,
// ticket tags go to reslutSigTlvList_ under tag and appid, and the others go to basicInfoTlvList_
// under the tag alone. A newer TLV replaces the older one in the same slot. The result is true on
// each path, null included, so it does not tell whether something was stored.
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
        // Server time minus local time, taken in 64 bits before narrowing: a server time of 1,000
        // against a local 990 stores 10. genTGTGTbyPasswd adds the difference back to the local
        // clock.
        platform.setDwDiffTime(static_cast<std::int32_t>(static_cast<std::int64_t>(serverTime) - std::time(nullptr)));
        XLOGIN_LOG(Info, "reset dwDiffTime is %d serverTime=%u", platform.dwDiffTime, serverTime);
        // 0x130 serves only to set the difference and is not stored; 0x17 also brings the client
        // address and goes on into the basic store.
        if (tag == 0x130) return true;
        platform.setDwClientIP(clientIp);
    }
    std::string appid;
    if (xloginIsTicketTag(tag)) {
        // Tickets are filed under the destination appid in force at this moment, so setSrcAppid
        // has to run before the reply is decoded.
        appid = xloginAppidText(dwDstSigAppid_);
    } else if (tag == 0x11d) {
        auto t11d = std::dynamic_pointer_cast<XloginTlv_0x11d>(tlv);
        // 0x11d names its appid itself, so its slot does not depend on the current destination.
        appid = xloginAppidText(t11d ? t11d->dwAppid : 0);
    } else if (tag == 0x125 || tag == 0x132 || tag == 0x199 || tag == 0x200) {
        // For the one destination appid in kXloginOpenSubAppidApp these tags are filed by
        // sub-appid instead, so that two sub-appids under it do not overwrite each other.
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

// The pointer leads into the store itself: it stays valid through later additions but not past
// resetProtocol, which clears the map. Null when no ticket of that tag is stored.
const std::map<std::string, Ref<XloginTlv>>* XloginProtocol::sigTlvDictByTag(std::uint16_t tag) const {
    auto it = reslutSigTlvList_.find(xloginTagText(tag));
    return it == reslutSigTlvList_.end() ? nullptr : &it->second;
}

// Besides keeping the four ids, this writes them into stored TLVs: the source appid into 0x147 and
// the destination pair into 0x100. genTGTGTbyPasswd reads its appids from 0x100, so this call has
// to come before it.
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

// Does nothing for an empty list, a zero bitmap or a missing 0x116, which leaves an earlier list
// in force. Entries beyond kMaxAppids are dropped without notice.
void XloginProtocol::setOtherAppidList(const std::vector<std::uint32_t>& appids, std::uint32_t bitmap) {
    auto t116 = xloginStored<XloginTlv_0x116>(basicInfoTlvList_, 0x116);
    if (appids.empty() || bitmap == 0 || !t116) return;
    std::size_t count = std::min(appids.size(), XloginTlv_0x116::kMaxAppids);
    t116->dwGetAppSig = bitmap;
    t116->cAppidNum = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) t116->setAdwAppidList(appids[i], static_cast<std::uint32_t>(i));
}

// The uin lives in two places, the packet head and 0x18, and setting it through this method keeps
// them equal. openTicketBag calls it as well when 0x113 brings the uin.
void XloginProtocol::setPkgHeadUin(std::uint32_t uin) {
    pkgHead_->setPkgUin(uin);
    if (auto t18 = xloginStored<XloginTlv_0x18>(basicInfoTlvList_, 0x18)) t18->dwUin = uin;
}

// Builds the A1, the encrypted record that a password login sends as 0x106. It is encrypted under
// a key derived from the password digest and the account number, and it carries a fresh random
// A1_Key_ inside, which is also returned as out.sigKey and later opens the ticket bag of the
// reply. On false, out may be partly filled and must not be used.
bool XloginProtocol::genTGTGTbyPasswd(const Bytes& passwordMd5, std::uint64_t uin, std::int32_t flag, MemSig& out,
                                      std::uint32_t sigSrc, std::uint64_t mUin,
                                      const std::optional<std::string>& name) {
    XLOGIN_LOG(Info, "genTGTGTbyPasswd");
    if (passwordMd5.size() != 16) return false;
    out.sigName = "TGTGT";
    bool byName = name.has_value();
    Bytes keySource = passwordMd5;
    // The key is the MD5 of 24 bytes, the 16-byte password digest followed by an 8-byte big-endian
    // account number. That number is mUin for a sign-in by name or for source 3, and uin
    // otherwise.
    appendU64(keySource, byName || sigSrc == 3 ? mUin : uin);
    Bytes a1Key(16);
    md5Digest(a1Key.data(), keySource.data(), keySource.size());
    auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
    if (!t100) return false;
    out.dwAppid = t100->dwAppID;
    // Without a name the plain record is 96 bytes; a name adds 2 plus its length, so 900 bytes
    // give 998 and leave 26 of the 1,024 for what encryption adds.
    if (byName && name->size() > 900) return false;  // the A1 must fit its 1,024-byte cipher area

    auto& platform = XyloginPlatformInfo::shared();
    // A guessable A1 key would open the ticket bag: no key, no request.
    Bytes freshA1Key(16);
    if (!secureRandomBytes(freshA1Key.data(), freshA1Key.size())) {
        XLOGIN_LOG(Error, "no secure random source for the A1 key");
        return false;
    }
    // Replaced only once the random bytes exist, so a failure above keeps the former key.
    A1_Key_ = std::move(freshA1Key);
    Bytes plain;
    // The leading number tells the two layouts apart: 4 when a name closes the record, 3 when it
    // ends after sigSrc.
    appendU16(plain, byName ? 4 : 3);
    appendU32(plain, static_cast<std::uint32_t>(std::rand()));
    appendU32(plain, t100->wDBBufVer);
    appendU32(plain, t100->dwAppID);
    appendU32(plain, t100->dwAppClientVer);
    appendU64(plain, byName ? mUin : uin);
    // Local time corrected by the server difference from addBasicTlv; while none has arrived the
    // difference is 0 and the local time goes in as it is.
    appendU32(plain, static_cast<std::uint32_t>(std::time(nullptr) + platform.dwDiffTime));
    appendU32(plain, platform.dwClientIP);
    appendU8(plain, static_cast<std::uint8_t>(flag));
    appendBytes(plain, passwordMd5);
    appendBytes(plain, A1_Key_);
    appendU32(plain, 0);
    appendU8(plain, platform.cIsGetGuid);
    Bytes guid = platform.guid;
    // Forces the field to 16 bytes, since a guid of another length would shift the fields after
    // it.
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

// False covers both a missing delegate and a back signature that is not in use; the request
// builders take it as "leave 0x172 out" and not as an error. On true the TLV is only stored, and
// the caller still has to append it.
bool XloginProtocol::addEcdhBackSig() {
    if (!delegate_) return false;
    XLOGIN_LOG(Info, "ecdhback flag(172): %d", delegate_->isEcdhBack());
    if (delegate_->isEcdhBack() != 1) return false;
    basicInfoTlvList_["0x172"] = New<XloginTlv_Buff>(0x172, delegate_->ecdhBackSig());
    return true;
}

// Packs a short TLV list, encrypts it with the first 16 bytes of the record's key and stores the
// cipher text as 0x144 for the caller to append. A 0x144 that is already stored is kept, so a
// resend carries the same bytes and the key record passed then is not looked at.
bool XloginProtocol::genEncryptBody_0x144(const MemSig& keyRecord, std::uint16_t subCmd) {
    if (basicInfoTlvList_.count("0x144")) return true;
    XLOGIN_LOG(Info, "genEncryptBody_0x144 enter");
    auto t511 = basicTlvByTag(0x511);
    // The count is written before the items, so it must match what is appended below: 0x128 and
    // 0x124 make 2, a quick login adds 0x148 and 0x153 for 4, and a stored 0x511 adds one more.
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
            // A quick login needs 0x148 and 0x153 in the basic store beforehand; if either is
            // missing, the whole request fails here.
            if (!tlv || tlv->encode(inner) != 0) return false;
        }
    }
    if (t511) {
        XLOGIN_LOG(Info, "add 0x511");
        if (t511->encode(inner) != 0) return false;
    }
    // The size is checked with the encryption overhead counted in, and a key under 16 bytes is
    // refused before the copy below takes 16 bytes from it.
    if (inner.size() + kXloginTeaOverhead > kXloginSmallCipherRoom || keyRecord.sigKey.size() < 16) return false;
    Bytes key(keyRecord.sigKey.begin(), keyRecord.sigKey.begin() + 16);
    Bytes cipher = teaEncryptBytes(inner, key);
    XLOGIN_LOG(Info, "Tlv 0x144 encrypt body len = %zu", cipher.size());
    basicInfoTlvList_["0x144"] = New<XloginTlv_Buff>(0x144, std::move(cipher));
    return true;
}

// Encrypts a finished body and appends the framed packet to `packet`; 0 on success, -1 otherwise.
// With a back signature the body goes under the fresh sKey_, with key type 2 and no public key;
// otherwise it goes under the ECDH share key, with key type 1 and the client's public key. sKey_
// is part of the frame in both cases, and decodeReply tries it when the share key does not open
// the reply.
int XloginProtocol::geneECDHReqPkg(const Bytes& body, Bytes& packet) {
    Bytes freshBodyKey(16);
    if (!secureRandomBytes(freshBodyKey.data(), freshBodyKey.size())) {
        XLOGIN_LOG(Error, "no secure random source for the body key");
        return -1;
    }
    sKey_ = std::move(freshBodyKey);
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

// The factory picks the codec by tag, and the codec moves cursor and left past the item, so the
// calling loops rely on it to land exactly on the next tag.
bool XloginProtocol::decodeItem(std::uint16_t tag, const std::uint8_t*& cursor, std::int32_t& left,
                                Ref<XloginTlv>& out) {
    out = XloginTlvFactory::initTlvWithTag(tag);
    if (out->decode(cursor, left) != 0) {
        XLOGIN_LOG(Error, "tlv: 0x%x decode fail.", tag);
        return false;
    }
    return true;
}

// Reads a count and that many tagged items, storing them through addBasicTlv except for the
// containers 0x161 and 0x119, which are unpacked instead. Items before a broken one stay stored
// although the result is false.
bool XloginProtocol::decodeTlvList(const std::uint8_t*& cursor, std::int32_t& left) {
    if (!cursor || left < 2) return false;
    std::uint16_t count = readU16At(cursor);
    cursor += 2;
    left -= 2;
    XLOGIN_LOG(Info, "Rsp wTlvNum = %d", count);
    // Cleared for each reply; openTicketBag sets it when a 0x203 turns up, and applyDa2Rule reads
    // it after the loop.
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
            // The eight bytes have two uses: in login states 10 to 12 they are the uin of the SMS
            // sign-in, otherwise the salt. A shorter value is still stored as a TLV but sets
            // neither.
            if (salt && salt->acSigBuff.size() >= 8) {
                const std::uint64_t value = readU64At(salt->acSigBuff.data());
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
    // Runs here, before the callers clear nowFunction, because the rule applies only to functions
    // 1 and 6.
    applyDa2Rule();
    return ok;
}

// Unpacks 0x161, which holds a count and items in the same form as the outer list. Nesting ends at
// this level: a 0x161 or 0x119 inside it is stored like a plain TLV and not opened.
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
        // The delegate gets the new back signature at once, because addEcdhBackSig fetches it from
        // there for the next request and overwrites the stored 0x172 with it.
        if (tag == 0x172 && delegate_) delegate_->setEcdhBackSig(std::dynamic_pointer_cast<XloginTlv_Buff>(item)->acSigBuff);
    }
    return true;
}

// Opens 0x119 with A1_Key_, the key that goes with the ticket sent in the request. The request
// builders set that key, so a new builder that sends another ticket must set A1_Key_ too, or its
// reply cannot be opened. The plain text may take up to 10,240 bytes and holds a count followed by
// items.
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
    // room now holds the plain length and no longer the size of the buffer.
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
            // From here on requests carry this uin in the head and in 0x18; applyDa2Rule, which
            // runs after the list is read, takes it from the head as well.
            setPkgHeadUin(t113->dwUin);
            XLOGIN_LOG(Trace, "0x113 pkgHeadUin=%u", t113->dwUin);
        } else if (auto t186 = std::dynamic_pointer_cast<XloginTlv_0x186>(item)) {
            if (delegate_) delegate_->protocolSetPwdFlag(t186->cFlag);
        } else if (auto t149 = std::dynamic_pointer_cast<XloginTlv_0x149>(item)) {
            // Timed on the engine's own queue, where it is also destroyed, so
            // that the check and the call cannot be split by its end.
            std::weak_ptr<int> alive = aliveToken_;
            auto home = processQueue_ ? processQueue_ : DispatchQueue::main();
            home->after(1.0, [this, alive, t149] {
                if (!alive.expired() && delegate_) delegate_->protocolShowTips(*t149);
            });
        }
    }
    return true;
}

// Has the delegate remove a saved DA2 when one was asked for but the reply brought none. All three
// bits, 0x203 together, must be set in dwGetSig, so 0x201 alone does not count, and only a
// password login or an exchange by A1 qualifies.
void XloginProtocol::applyDa2Rule() {
    auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
    if (!t100) return;
    XLOGIN_LOG(Info, "dwGetSig=0x%x", t100->dwGetSig);
    constexpr std::uint32_t kDa2Bits = 0x200 | 0x2 | 0x1;
    if (!da2Mark_ && (t100->dwGetSig & kDa2Bits) == kDa2Bits && (nowFunction == 1 || nowFunction == 6)) {
        XLOGIN_LOG(Info, "not return DA2 going to delete DA2 in dict");
        if (delegate_) delegate_->protocolRemoveSig("DA2", pkgHead_->pkgUin(), dwDstSigAppid_);
    }
}

// Builds the password login packet without sending it; 0 on success, 4 when a required item or the
// framing fails. The arguments are saved first so that resend can build the packet anew after a
// lost connection.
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
    // Holds the place of the TLV count at offset 2. It is patched after the last item, and count
    // rises only for items that were encoded.
    appendU16(body, 0);
    std::uint16_t count = 0;
    auto append = [&](const Ref<XloginTlv>& tlv) {
        if (!tlv || tlv->encode(body) != 0) return false;
        ++count;
        return true;
    };
    auto appendStored = [&](std::uint16_t tag, bool required) {
        auto tlv = basicTlvByTag(tag);
        // A missing optional TLV counts as success and adds nothing, so the && chains go on past
        // it.
        if (!tlv) return !required;
        return append(tlv);
    };
    // Appends a TLV and also files it in the basic store, where later requests of the same sign-in
    // find it; append alone leaves nothing in the stores.
    auto appendKept = [&](const Ref<XloginTlv>& tlv) {
        if (!tlv) return false;
        basicInfoTlvList_[xloginTagText(tlv->wTlvT)] = tlv;
        return append(tlv);
    };
    auto& platform = XyloginPlatformInfo::shared();
    bool smsVerify = loginFlag == kLoginFlagSmsVerify;
    bool ok = true;
    // A stored 0x104 marks a sign-in in progress: it goes first, and 0x100, 0x107 and 0x116 follow
    // only for an SMS verification. Without it this is the first request, which carries those
    // three and, when the factory has one to give, the ksid in 0x108.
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
    // geneECDHReqPkg asks the delegate for the same flag, so a packet with 0x172 also gets the key
    // type that belongs to it.
    if (ok && addEcdhBackSig()) ok = appendStored(0x172, true);
    ok = ok && appendStored(0x318, false) && genEncryptBody_0x144(a1, kSubCmdPasswordLogin) &&
         appendStored(0x144, true) && appendKept(XloginTlvFactory::initTlvWithTag(0x145)) && appendStored(0x18, true);
    // Up to here a missing required item ends the build. Of the items below only 0x191 does so;
    // the others are simply not counted when they cannot be added.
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
    // The A1 and the noPicSig are taken from the arguments each time and not filed in the stores;
    // resend supplies them from retryA1Sig_ and retryNoPicSig_.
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
    // Set once the packet exists, so that the reply's ticket bag is opened with the key of the A1
    // that was packed. A key under 16 bytes is copied as it is and then refused by openTicketBag.
    A1_Key_.assign(a1.sigKey.begin(), a1.sigKey.begin() + std::min<std::size_t>(16, a1.sigKey.size()));
    XLOGIN_LOG(Info, "Body pack finished len = %zu", body.size());
    return 0;
}

// Returns how many bytes are still to be read. The frame reader accepts only totals above 16, so
// the subtraction cannot wrap: a total of 120 gives 104, the cipher text and the end byte
// together.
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

// Makes the outcome for an unreadable reply, with 6 as result and error code, and clears
// nowFunction. Passing it on to the delegate is left to the caller.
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

// Takes what follows the first 16 bytes, opens it and stores its content. The plain text starts
// with a 2-byte sub-command and the 1-byte reply code, hence the minimum of 3, and the TLV list
// comes after them. The sub-command is only logged.
bool XloginProtocol::decodeReply(const Bytes& rest) {
    Bytes cipher;
    if (!XloginPacket::readReplyRest(rest, cipher)) {
        XLOGIN_LOG(Error, "can not find ETX");
        return false;
    }
    XLOGIN_LOG(Info, "Recv PkgHead recv body len %zu, decode", cipher.size());
    XLOGIN_LOG(Info, "try ECDHKey decrypt");
    Bytes plain;
    bool usedBodyKey = false;
    if (!XloginPacket::decryptReplyBody(cipher, XyloginPlatformInfo::shared().ecdhShareKey, sKey_, plain, &usedBodyKey)) {
        // The keys themselves are never written out, only the cipher's length.
        XLOGIN_LOG(Error, "Content[%zu]", cipher.size());
        XLOGIN_LOG(Error, "Default Key Decrypt error again!!");
        return false;
    }
    if (usedBodyKey) XLOGIN_LOG(Error, "ECDH decrypt ERROR, try DefaultKey:%d.", 1);
    if (plain.size() < 3) return false;
    std::uint16_t subCmd = readU16At(plain.data());
    cReplyCode_ = plain[2];
    XLOGIN_LOG(Info, "Rsp SubCmd = %d Rsp cReplyCode = 0x%x", subCmd, cReplyCode_);
    const std::uint8_t* cursor = plain.data() + 3;
    std::int32_t left = static_cast<std::int32_t>(plain.size() - 3);
    if (!decodeTlvList(cursor, left)) return false;
    XLOGIN_LOG(Info, "Decode TLV list end");
    return true;
}

// Decodes and judges a reply in one call and returns the outcome. Unlike the socket path it sends
// no statistics record, leaves the server lists alone and asks for no notice.
XloginReplyOutcome XloginProtocol::handleReplyRest(const Bytes& rest) {
    if (!decodeReply(rest)) return packageError();
    nowFunction = 0;
    return actOnReply(cReplyCode_);
}

// Turns a reply code into what the delegate is to do next. The server's own text from 0x146 is
// filled in first and wins over the built-in wording; a fetched notice wins over both and makes
// the outcome a failure with result 257, whatever the reply code.
XloginReplyOutcome XloginProtocol::actOnReply(std::uint8_t replyCode, const std::optional<XloginReplyOutcome>& notice) {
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
    if (notice) {
        XLOGIN_LOG(Info, "Get Notice Info callback");
        outcome.call = Call::Failed;
        outcome.result = 257;
        outcome.wErrorCode = 257;
        outcome.sErrorMsg = notice->sErrorMsg;
        // A notice without a title keeps the title set above, from 0x146 or the default. The
        // additional type and text of 0x146 stay in the outcome too.
        if (!notice->sErrorTitle.empty()) outcome.sErrorTitle = notice->sErrorTitle;
        return outcome;
    }
    auto fill = [&](std::uint16_t code, const char* wording) {
        if (serverText) return;
        outcome.wErrorCode = code;
        outcome.sErrorMsg = wording;
    };
    // The two numbers are the outcome's result and the fallback error code, which counts only
    // without a server text: reply code 216 then gives result 216 and error code 81. A null
    // wording, as for 220, leaves code and message as they are.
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
    // Codes 10 and 154 give result 1, the same as a lost connection in
    // onSocketDidDisconnectWithError, so the result alone does not tell them apart.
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
    case 160: {
        XLOGIN_LOG(Info, "Need inputSmsCode");
        XloginDevLockPhone phone;
        // The SMS step needs a phone to show: without 0x174 and 0x178 the same reply code becomes
        // a general failure.
        if (onDevLockSmsCheck(phone)) {
            XLOGIN_LOG(Info, "tagsms TimeLimit = %d", phone.wTimeLimit);
            outcome.call = Call::InputSmsCode;
            outcome.mbPhone = std::move(phone);
        } else {
            XLOGIN_LOG(Error, "onDevLockSmsCheck ERROR");
            fail(Call::Failed, 19, false, 18, "kWordingLoginFailed");
        }
        break;
    }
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

// ---- connection ----

void XloginProtocol::ensureAdapter() {
    // resetProtocol drops the adapter, so it is made again on demand and given the queue that was
    // set earlier.
    if (!socketAdapter_) socketAdapter_ = New<SocketNetworkAdapter>(this);
    socketAdapter_->setSocketDispatchQueue(processQueue_);
}

// An existing adapter is switched at once, and one made later gets the queue from ensureAdapter. A
// null queue stands for the main queue, as the fallbacks in openTicketBag and fetchNotice show.
void XloginProtocol::setProtocolDispatchQueue(std::shared_ptr<DispatchQueue> queue) {
    XLOGIN_LOG(Info, "protocol set processQueue=%s", queue ? queue->label().c_str() : "(main)");
    processQueue_ = std::move(queue);
    if (socketAdapter_) socketAdapter_->setSocketDispatchQueue(processQueue_);
}

// With a host the lists are set to the fixed type and their answer is returned; without one the
// type goes back to unknown and the result is true.
bool XloginProtocol::setServerIp(const std::optional<std::string>& host, std::uint16_t port) {
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    if (host) return lists.setHostType(RemortServerList::kHostTypeFixed, host, port);
    lists.setWHostType(RemortServerList::kHostTypeUnknown);
    return true;
}

// Starts a connection: 0 when one is open or was started, 5 when the lists offer no server, 1 when
// the attempt could not be started. The first try asks for the current server; once retryTimes_ is
// above 0 the network type is switched and the next server is asked for.
int XloginProtocol::connectToRemortServer() {
    ensureAdapter();
    if (socketAdapter_->isConnected()) return 0;
    stInfo_.cConn = 1;
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    std::string host;
    std::uint16_t port = 0, timeout = 0;
    bool found = false;
    if (retryTimes_ == 0) {
        found = lists.getRemortHost(host, port, timeout);
    } else {
        lists.switchNetworkType();
        found = lists.getNextRemortHost(host, port, timeout);
    }
    if (!found) return 5;
    timeOut_ = timeout;
    // The name is cut to 31 bytes for the statistics record only; the connection below uses it in
    // full.
    stInfo_.acHostName = XloginNetStat::fit(host, XloginNetStat::kHostRoom);
    stInfo_.wPort = port;
    stInfo_.cNetType = static_cast<std::uint8_t>(lists.wHostType());
    stInfo_.cNetwork = static_cast<std::uint8_t>(lists.wNetworkType());
    if (!socketAdapter_->connectToHost(host, port, timeOut_)) {
        XLOGIN_LOG(Info, "tag:network connect to %s:%u failed", host.c_str(), port);
        return 1;
    }
    XLOGIN_LOG(Info, "tag:network connectting %s:%u timeout=%u retry=%d", host.c_str(), port, timeout, retryTimes_);
    return 0;
}

void XloginProtocol::disconnect() {
    XLOGIN_LOG(Info, "tag:network Protocol disconnect");
    if (socketAdapter_ && socketAdapter_->isConnected()) socketAdapter_->disconnect();
}

void XloginProtocol::printAppid() const {
    if (auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100))
        XLOGIN_LOG(Info, "tagappid: 目的APPID。tlv0x100.dwAppID: 0x%x subAppID: %u", t100->dwAppID, t100->dwSubAppID);
    else
        XLOGIN_LOG(Info, "tagappid: Not Found tlv0x100");
    if (auto t142 = xloginStored<XloginTlv_0x142>(basicInfoTlvList_, 0x142))
        XLOGIN_LOG(Info, "tagappid: 源APPID。tlv0x142.sIdentifier: %s", t142->sIdentifier.c_str());
    else
        XLOGIN_LOG(Info, "tagappid: Not Found tlv0x142");
    if (auto t147 = xloginStored<XloginTlv_0x147>(basicInfoTlvList_, 0x147))
        XLOGIN_LOG(Info, "tagappid: 源APPID。tlv0x147.dwAppID: 0x%x", t147->dwAppVerID);
    else
        XLOGIN_LOG(Info, "tagappid: Not Found tlv0x147");
    if (auto t148 = xloginStored<XloginTlv_0x148>(basicInfoTlvList_, 0x148))
        XLOGIN_LOG(Info, "tagappid: 目的APPID。tlv0x148.sAppName: %s dwAppID: 0x%x subAppID: %u sAppSig: %zu bytes",
                   t148->sAppName.c_str(), t148->dwAppId, t148->dwSubAppId, t148->sAppSig.size());
    else
        XLOGIN_LOG(Info, "tagappid: Not Found tlv0x148");
}

// ---- the request frame ----

int XloginProtocol::writeRequest(const Bytes& packet) {
    stInfo_.wSendDataLen = static_cast<std::uint16_t>(std::min<std::size_t>(packet.size(), 0xFFFF));
    socketAdapter_->writeData(packet, timeOut_, 1);
    XLOGIN_LOG(Info, "Send pkg and wait for return");
    // Asks for the reply's first 16 bytes under tag 1, and onSocketDidReadData goes on from there.
    // This method returns 0 in any case and leaves failures to the socket events.
    socketAdapter_->readDataToLength(kXloginReplyHeadRead, timeOut_, 1);
    // Clears the previous reply's code, so that it is not taken for the answer to this request.
    cReplyCode_ = 0;
    return 0;
}

// Common path of the requests other than the password login: connect, note the start time, let
// `before` save its data, fill the body, encrypt and send. Returns 5 when no connection could be
// started and 4 when the body or the packet could not be built. service appears only in the log.
int XloginProtocol::sendRequest(int opCode, std::uint16_t subCmd, const char* service, const BodyFill& fill,
                                const std::function<void()>& before) {
    stInfo_ = XloginNetStat{};
    if (!(socketAdapter_ && socketAdapter_->isConnected()) && connectToRemortServer() != 0) {
        XLOGIN_LOG(Warn, "Not connect yet");
        return 5;
    }
    startTime_ = RunLoop::main().now();
    nowFunction = opCode;
    // Runs once a connection is open or started and before the body is filled, so a request that
    // fails to connect leaves the retry data of the last one alone.
    if (before) before();
    XLOGIN_LOG(Info, "request %s sub-command %u", service, subCmd);
    pkgHead_->setPkgCmd(kXloginCmdLogin);
    stInfo_.wCmd = kXloginCmdLogin;
    stInfo_.wSubCmd = subCmd;
    stInfo_.wTry = static_cast<std::uint16_t>(retryTimes_);
    XloginRequestBody body(subCmd, basicInfoTlvList_);
    if (!fill(body)) return 4;
    Bytes packet;
    if (geneECDHReqPkg(body.finish(), packet) != 0) return 4;
    return writeRequest(packet);
}

// Follows the same path as sendRequest, but its body comes from buildLoginWithPasswd, which sets
// nowFunction and the retry data itself. A result of 0 means only that the packet was handed to
// the socket; the outcome comes later through the delegate.
int XloginProtocol::loginWithPasswd(const MemSig& a1, const std::optional<Bytes>& noPicSig, std::uint8_t loginFlag) {
    stInfo_ = XloginNetStat{};
    XLOGIN_LOG(Info, "try to connect");
    if (!(socketAdapter_ && socketAdapter_->isConnected()) && connectToRemortServer() != 0) {
        XLOGIN_LOG(Warn, "Not connect yet");
        return 5;
    }
    startTime_ = RunLoop::main().now();
    stInfo_.wCmd = kXloginCmdLogin;
    stInfo_.wSubCmd = kSubCmdPasswordLogin;
    stInfo_.wTry = static_cast<std::uint16_t>(retryTimes_);
    Bytes packet;
    int built = buildLoginWithPasswd(a1, noPicSig, loginFlag, packet);
    if (built != 0) return built;
    writeRequest(packet);
    XLOGIN_LOG(Info, "login return for async");
    printAppid();
    return 0;
}

namespace {
Ref<XloginTlv> xloginNetworkTlv() {
    auto& platform = XyloginPlatformInfo::shared();
    auto t141 = std::dynamic_pointer_cast<XloginTlv_0x141>(XloginTlvFactory::initTlvWithTag(0x141));
    t141->wNetType = static_cast<std::uint16_t>(platform.stServerinfo().wHostType() & 0xFFFF);
    t141->sOperator = platform.crtCarrierName;
    return t141;
}

// The current Wi-Fi network, or none.
Ref<XloginTlv> xloginWifiTlv() {
    auto& platform = XyloginPlatformInfo::shared();
    // Null when no BSSID is known, which the callers test before adding 0x202; a missing SSID
    // becomes an empty text.
    if (!platform.wifiBssid) return nullptr;
    auto t202 = std::dynamic_pointer_cast<XloginTlv_0x202>(XloginTlvFactory::initTlvWithTag(0x202));
    t202->sBssid = *platform.wifiBssid;
    t202->sSsid = platform.wifiSsid.value_or("");
    return t202;
}

// A shorter key comes back as it is; genEncryptBody_0x144 and openTicketBag check the length
// themselves.
Bytes xloginFirst16(const Bytes& key) {
    return Bytes(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(16, key.size())));
}
}  // namespace

// Sends one of two answers to the picture, 0x193 when it is stored and 0x2 otherwise. Function 2
// is not among those that resend handles, so a lost connection ends the request instead of
// repeating it.
int XloginProtocol::checkPic() {
    return sendRequest(2, 2, "xylogin.login", [this](XloginRequestBody& body) {
        return body.stored(0x104, true) && (body.has(0x193) ? body.stored(0x193, true) : body.stored(0x2, true)) &&
               body.stored(0x8, false) && body.stored(0x116, true);
    });
}

int XloginProtocol::refreshPic() {
    XLOGIN_LOG(Info, "Try to connect");
    return sendRequest(3, 3, "xylogin.login", [](XloginRequestBody& body) {
        return body.stored(0x104, true) && body.stored(0x8, false) && body.stored(0x116, true);
    });
}

int XloginProtocol::checkChallenge(std::uint32_t calUsedMs) {
    return sendRequest(
        7, 6, "xylogin.login",
        [](XloginRequestBody& body) {
            return body.stored(0x104, true) && body.stored(0x123, true) && body.stored(0x8, false);
        },
        [this, calUsedMs] { stInfo_.dwCalUsed = calUsedMs; });
}

int XloginProtocol::checkSmsCode() {
    // Function 8 goes out as sub-command 7. The two numberings are separate: nowFunction steers
    // this engine, while the sub-command is what the packet carries.
    return sendRequest(8, 7, "xylogin.login", [](XloginRequestBody& body) {
        return body.stored(0x104, true) && body.stored(0x174, true) && body.stored(0x17c, true) &&
               body.stored(0x8, false) && body.stored(0x116, true) && body.stored(0x198, false) &&
               body.stored(0x401, false);
    });
}

int XloginProtocol::refreshSmsCode() {
    XLOGIN_LOG(Info, "Try to connect");
    return sendRequest(9, 8, "xylogin.login", [](XloginRequestBody& body) {
        return body.stored(0x104, true) && body.stored(0x17a, true) && body.stored(0x174, true) &&
               body.stored(0x8, false) && body.stored(0x116, true) && body.stored(0x197, false);
    });
}

int XloginProtocol::nameToUin() {
    return sendRequest(4, 4, "xylogin.name2uin", [this](XloginRequestBody& body) {
        XLOGIN_LOG(Info, "Name to Uin");
        auto t112 = std::dynamic_pointer_cast<XloginTlv_String>(basicTlvByTag(0x112));
        // The name, empty when 0x112 is missing, is passed for the ksid where the other requests
        // pass the uin, since the uin is what this request is meant to find out.
        std::string name = t112 ? t112->sString.value_or("") : std::string();
        if (auto ksid = XloginTlvFactory::initTlvWithTag(0x108, name)) body.kept(ksid);
        return body.stored(0x100, true) && body.stored(0x107, true) && body.stored(0x116, true) &&
               body.stored(0x112, true) && body.kept(XloginTlvFactory::initTlvWithTag(0x128)) &&
               body.stored(0x8, false) && body.kept(XloginTlvFactory::initTlvWithTag(0x191));
    });
}

// Sends a ticket as 0x10a to get new signatures. The first 16 bytes of its key encrypt 0x144 and
// become A1_Key_ for the reply's ticket bag. Copies of the ticket and its key are saved through
// `before`, so that resend can repeat the request after the caller's record is gone.
int XloginProtocol::exchangeSig(const MemSig& tgt) {
    Bytes sig = tgt.sig, key = tgt.sigKey;
    int sent = sendRequest(
        5, 10, "xylogin.exchange_emp",
        [this, &tgt](XloginRequestBody& body) {
            XLOGIN_LOG(Info, "Exchage sig");
            if (auto ksid = XloginTlvFactory::initTlvWithTag(0x108, std::to_string(pkgHead_->pkgUin()))) body.kept(ksid);
            bool ok = body.stored(0x166, false) && body.stored(0x100, true) && body.stored(0x142, true) &&
                      body.stored(0x511, false) && body.kept(XloginTlvFactory::initTlvWithTag(0x16e)) &&
                      body.stored(0x147, false);
            if (ok && addEcdhBackSig()) ok = body.stored(0x172, true);
            // The sub-command given here must be that of the request, since it decides whether
            // 0x148 and 0x153 go into 0x144.
            ok = ok && genEncryptBody_0x144(tgt, 10) && body.stored(0x144, true) &&
                 body.kept(XloginTlvFactory::initTlvWithTag(0x145)) && body.stored(0x116, true) &&
                 body.stored(0x18, true) && body.made(xloginNetworkTlv());
            if (!ok) return false;
            if (auto wifi = xloginWifiTlv()) body.made(wifi);
            body.made(New<XloginTlv_Buff>(0x10a, tgt.sig));
            A1_Key_ = xloginFirst16(tgt.sigKey);
            body.stored(0x8, false);
            body.stored(0x177, false);
            auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
            if (t100 && (t100->dwGetSig & 0x800000)) body.kept(XloginTlvFactory::initTlvWithTag(0x201));
            return true;
        },
        [this, sig, key] {
            retrySig_ = std::make_pair(sig, key);
            // Removes a D2 pair that an earlier exchangeSigByD2 may have left.
            retrySig2_.reset();
        });
    if (sent == 0) printAppid();
    return sent;
}

// Differs from exchangeSig in sending an A1 as 0x106, in also requiring 0x107, and in the optional
// noPicSig sent as 0x16a. That value is kept in retryData_, so a resend as function 6 includes it
// again.
int XloginProtocol::exchangeSigWithNoPicSig(const MemSig& a1, const std::optional<Bytes>& noPicSig) {
    Bytes sig = a1.sig, key = a1.sigKey;
    int sent = sendRequest(
        6, 15, "xylogin.exchange_emp",
        [this, &a1, &noPicSig](XloginRequestBody& body) {
            XLOGIN_LOG(Info, "Exchage sig.nowFunc=%d", nowFunction);
            auto& platform = XyloginPlatformInfo::shared();
            if (auto ksid = XloginTlvFactory::initTlvWithTag(0x108, std::to_string(pkgHead_->pkgUin()))) body.kept(ksid);
            bool ok = body.stored(0x166, false) && body.stored(0x100, true) && body.stored(0x142, true) &&
                      body.stored(0x511, false) && body.kept(XloginTlvFactory::initTlvWithTag(0x16e)) &&
                      body.stored(0x147, false);
            if (ok && addEcdhBackSig()) ok = body.stored(0x172, true);
            ok = ok && genEncryptBody_0x144(a1, 15) && body.stored(0x144, true) && body.stored(0x107, true) &&
                 body.kept(XloginTlvFactory::initTlvWithTag(0x145)) && body.stored(0x116, true) &&
                 body.stored(0x18, true) && body.made(xloginNetworkTlv());
            if (!ok) return false;
            if (auto wifi = xloginWifiTlv()) body.made(wifi);
            body.made(New<XloginTlv_Buff>(0x106, a1.sig));
            XLOGIN_LOG(Info, "encode tlv 106");
            A1_Key_ = xloginFirst16(a1.sigKey);
            if (noPicSig) body.made(New<XloginTlv_Buff>(0x16a, *noPicSig));
            body.stored(0x8, false);
            body.stored(0x177, false);
            body.stored(0x400, false);
            if (!platform.sMacInfo.empty()) body.kept(XloginTlvFactory::initTlvWithTag(0x187));
            if (!platform.sVendorID.empty()) body.kept(XloginTlvFactory::initTlvWithTag(0x190));
            auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
            if (t100 && (t100->dwGetSig & 0x800000)) body.kept(XloginTlvFactory::initTlvWithTag(0x201));
            return true;
        },
        [this, sig, key, noPicSig] {
            retrySig_ = std::make_pair(sig, key);
            retryData_ = noPicSig;
        });
    if (sent == 0) printAppid();
    return sent;
}

// Sends a ticket as 0x10a together with a D2 as 0x143. Both 0x144 and the reply's ticket bag use
// the MD5 of the D2 key, 16 bytes whatever the length of that key, and not the ticket's own key.
int XloginProtocol::exchangeSigByD2(const MemSig& tgt, const MemSig& d2) {
    Bytes sig = tgt.sig, key = tgt.sigKey, d2Sig = d2.sig, d2Key = d2.sigKey;
    int sent = sendRequest(
        10, 11, "xylogin.exchange_emp",
        [this, &tgt, &d2](XloginRequestBody& body) {
            XLOGIN_LOG(Trace, "exchange sig D2");
            if (auto ksid = XloginTlvFactory::initTlvWithTag(0x108, std::to_string(pkgHead_->pkgUin()))) body.kept(ksid);
            if (!body.stored(0x100, true) || !body.made(New<XloginTlv_Buff>(0x10a, tgt.sig)) ||
                !body.made(New<XloginTlv_Buff>(0x143, d2.sig)))
                return false;
            Bytes digest(16);
            md5Digest(digest.data(), d2.sigKey.data(), d2.sigKey.size());
            A1_Key_ = digest;
            bool ok = body.stored(0x116, true) && body.stored(0x142, true) && body.stored(0x166, false) &&
                      body.stored(0x511, false) && body.kept(XloginTlvFactory::initTlvWithTag(0x16e)) &&
                      body.stored(0x147, false);
            if (ok && addEcdhBackSig()) ok = body.stored(0x172, true);
            // A temporary record that only carries the digest as sigKey, the one field
            // genEncryptBody_0x144 reads.
            MemSig record("D2", 0, {}, digest);
            ok = ok && genEncryptBody_0x144(record, 11) && body.stored(0x144, true);
            if (!ok) return false;
            body.stored(0x8, false);
            body.stored(0x177, false);
            if (auto wifi = xloginWifiTlv()) body.made(wifi);
            return true;
        },
        [this, sig, key, d2Sig, d2Key] {
            retrySig_ = std::make_pair(sig, key);
            retrySig2_ = std::make_pair(d2Sig, d2Key);
        });
    if (sent == 0) printAppid();
    return sent;
}

// Sends an A1 as the first TLV. 0x148 and 0x153 must be stored beforehand, because 0x144 includes
// them for this sub-command. Function 11 is not among those that resend handles, so a connection
// lost midway is reported as a failure.
int XloginProtocol::quickLogin(const MemSig& a1, const std::optional<Bytes>& noPicSig) {
    int sent = sendRequest(11, kSubCmdQuickLogin, "xylogin.login", [this, &a1, &noPicSig](XloginRequestBody& body) {
        XLOGIN_LOG(Info, "quick Login");
        auto& platform = XyloginPlatformInfo::shared();
        if (!body.made(New<XloginTlv_Buff>(0x106, a1.sig)) || !body.kept(XloginTlvFactory::initTlvWithTag(0x16e)))
            return false;
        A1_Key_ = xloginFirst16(a1.sigKey);
        bool ok = body.stored(0x147, false);
        if (ok && addEcdhBackSig()) ok = body.stored(0x172, true);
        ok = ok && genEncryptBody_0x144(a1, kSubCmdQuickLogin) && body.stored(0x144, true) && body.stored(0x100, true);
        if (!ok) return false;
        if (auto ksid = XloginTlvFactory::initTlvWithTag(0x108, std::to_string(pkgHead_->pkgUin()))) body.kept(ksid);
        ok = body.stored(0x116, true) && body.stored(0x166, false) && body.stored(0x112, false) &&
             body.stored(0x142, true) && body.kept(XloginTlvFactory::initTlvWithTag(0x145)) &&
             body.stored(0x18, true) && body.made(xloginNetworkTlv());
        if (!ok) return false;
        if (auto wifi = xloginWifiTlv()) body.made(wifi);
        if (noPicSig) body.made(New<XloginTlv_Buff>(0x16a, *noPicSig));
        body.stored(0x8, false);
        body.stored(0x400, false);
        if (!platform.sMacInfo.empty()) body.kept(XloginTlvFactory::initTlvWithTag(0x187));
        if (!platform.sVendorID.empty()) body.kept(XloginTlvFactory::initTlvWithTag(0x190));
        return true;
    });
    if (sent == 0) printAppid();
    return sent;
}

// Needs no 0x104, unlike refreshSmsVerifyLoginCode, and sends 0x100 with the account name of 0x112
// when that is stored.
int XloginProtocol::checkSmsVerifyLoginAccount() {
    return sendRequest(12, 17, "xylogin.login", [](XloginRequestBody& body) {
        XLOGIN_LOG(Info, "check SMS_VERIRY_LOGIN_CHECK_ACCOUNT");
        return body.stored(0x100, true) && body.stored(0x112, false) && body.stored(0x8, false) &&
               body.stored(0x116, true) && body.stored(0x142, true) &&
               body.kept(XloginTlvFactory::initTlvWithTag(0x145));
    });
}

int XloginProtocol::checkSmsVerifyLoginCode() {
    return sendRequest(13, 18, "xylogin.login", [](XloginRequestBody& body) {
        XLOGIN_LOG(Info, "checkSmsVerifyLoginCode");
        // A missing 0x104 is logged but does not stop the request, as it is passed as optional
        // below; 0x127 and 0x184 are passed as required.
        if (!body.has(0x104)) XLOGIN_LOG(Error, "Can not find 0x104, first req");
        return body.stored(0x104, false) && body.stored(0x127, true) && body.stored(0x184, true) &&
               body.stored(0x8, false) && body.stored(0x116, true) && body.stored(0x142, true);
    });
}

int XloginProtocol::refreshSmsVerifyLoginCode() {
    XLOGIN_LOG(Info, "Try to connect");
    return sendRequest(14, 19, "xylogin.login", [](XloginRequestBody& body) {
        XLOGIN_LOG(Info, "refreshSmsVerifyLoginCode");
        return body.stored(0x104, true) && body.stored(0x8, false) && body.stored(0x116, true);
    });
}

// The step that reply code 204 asks the delegate for. It passes 0x401 as required, whereas
// checkSmsCode takes the same TLV as optional.
int XloginProtocol::negotiateSecGUID() {
    XLOGIN_LOG(Info, "Try to connect");
    return sendRequest(15, 20, "xylogin.login", [](XloginRequestBody& body) {
        XLOGIN_LOG(Info, "negotiateSecGUID");
        return body.stored(0x104, true) && body.stored(0x8, false) && body.stored(0x116, true) &&
               body.stored(0x401, true);
    });
}

// ---- socket events and the reply ----

void XloginProtocol::onSocketDidConnectToHost(SocketNetworkAdapter&, const std::string& host, std::uint16_t port) {
    XLOGIN_LOG(Info, "tag:network Connected to Server  %s : %u", host.c_str(), port);
    // An empty host is ignored, which keeps nowHost_ from holding a blank: later code only tests
    // whether nowHost_ is set before it reports a network error or updates the server lists.
    if (host.empty()) {
        XLOGIN_LOG(Info, "host nill.");
        return;
    }
    nowHost_ = host;
    nowPort_ = port;
    stInfo_.acHostIp = XloginNetStat::fit(host, XloginNetStat::kHostRoom);
}

void XloginProtocol::onSocketDidReadData(SocketNetworkAdapter&, const Bytes& data, long tag) {
    // Tag 1 is the 16-byte opening and tag 2 the rest, matching the two readDataToLength calls: a
    // total of 100 means 16 bytes under tag 1, then 84 under tag 2.
    if (tag == 1) {
        stInfo_.wResvDataLen = static_cast<std::uint16_t>(data.size());
        auto rest = readReplyHead(data);
        if (!rest) return recvPkgError(data.size());
        socketAdapter_->readDataToLength(*rest, timeOut_, 2);
    } else if (tag == 2) {
        // Adds to the count from tag 1, so the record shows the length of the whole reply.
        stInfo_.wResvDataLen = static_cast<std::uint16_t>(stInfo_.wResvDataLen + data.size());
        if (!decodeReply(data)) return recvPkgError(data.size());
        actOnDecodedReply();
    }
}

void XloginProtocol::onSocketDidDisconnect(SocketNetworkAdapter&) {
    XLOGIN_LOG(Info, "tag:network Disconnect from Server");
}

// Decides between a resend and a failure after a connection error. Only the functions in kResent
// are repeated, at most three times: retryTimes_ goes from 0 to 1, 2 and 3, and the next loss is
// reported. A resend that cannot be started falls through to the failure at once.
void XloginProtocol::onSocketDidDisconnectWithError(SocketNetworkAdapter&, const Ref<NSError>& error) {
    long code = error ? error->code() : 0;
    std::string text = error ? error->localizedDescription() : std::string();
    // Unset until a connection has succeeded after construction or resetProtocol; without it
    // neither the statistics record nor the delegate's retry call is made, but the resend below
    // still applies.
    if (nowHost_) {
        XLOGIN_LOG(Info, "tag:network PROTOCOL_NETWORK_ERROR  called  error %s retryTime=%d nowHost=%s nowPort=%u",
                   text.c_str(), retryTimes_, nowHost_->c_str(), nowPort_);
        networkInfoReport(-2001, text);
        if (delegate_) delegate_->protocolRetryHost(retryTimes_, *nowHost_, nowPort_, code);
        // An unreachable network: no other server would answer either.
        if (error && error->domain() == SocketNetworkAdapter::kPosixErrorDomain && code == ENETUNREACH) {
            endRequest();
            XLOGIN_LOG(Warn, "No connect return");
            reportFailure(5, 5, "kWordingNetNotConnect");
            return;
        }
    }
    // Must stay in step with the cases of resend: a function listed only here would reach its
    // default there and fail without being repeated.
    static constexpr int kResent[] = {1, 4, 5, 6, 10};
    if (std::find(std::begin(kResent), std::end(kResent), nowFunction) != std::end(kResent)) {
        if (retryTimes_ <= 2) {
            ++retryTimes_;
            if (resend()) return;
        }
    } else {
        XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
    }
    XLOGIN_LOG(Warn, "PROTOCOL_NETWORK_ERROR  return");
    // The request state is cleared before the delegate hears of the failure, so that a new request
    // started from its callback is not wiped afterwards. The other endings keep the same order.
    endRequest();
    reportFailure(1, 1, "kWordingNetErr");
}

// Repeats the request named by nowFunction from its saved arguments; true when it was handed to
// the socket again. The saved values are copied into locals first, because the request methods
// write those same members while they still read their arguments.
bool XloginProtocol::resend() {
    auto record = [](const std::optional<std::pair<Bytes, Bytes>>& saved) {
        return saved ? MemSig("", 0, saved->first, saved->second) : MemSig();
    };
    switch (nowFunction) {
    case 1: {
        XLOGIN_LOG(Info, "LOGIN_WITH_PASSWD  trying %d times", retryTimes_);
        MemSig a1("TGTGT", 0, retryA1Sig_, retryA1Key_);
        auto noPic = retryNoPicSig_;
        return loginWithPasswd(a1, noPic, cRetryFlag_) == 0;
    }
    case 4:
        XLOGIN_LOG(Info, "NAME_TO_UIN  trying %d times", retryTimes_);
        return nameToUin() == 0;
    case 5: {
        XLOGIN_LOG(Info, "EXCHANGE_SIG  trying %d times", retryTimes_);
        MemSig tgt = record(retrySig_);
        return exchangeSig(tgt) == 0;
    }
    case 6: {
        XLOGIN_LOG(Info, "EXCHANGE_SIG_A1  trying %d times", retryTimes_);
        MemSig a1 = record(retrySig_);
        auto noPic = retryData_;
        return exchangeSigWithNoPicSig(a1, noPic) == 0;
    }
    case 10: {
        XLOGIN_LOG(Info, "EXCHANGE_SIG_D2  trying %d times", retryTimes_);
        MemSig tgt = record(retrySig_);
        MemSig d2 = record(retrySig2_);
        return exchangeSigByD2(tgt, d2) == 0;
    }
    default: return false;
    }
}

// Ends the request but not the sign-in: the TLV stores, nowHost_ and the saved A1 of the password
// login stay, since a following step such as a picture or SMS check builds on the stores.
void XloginProtocol::endRequest() {
    retryTimes_ = 0;
    nowFunction = 0;
    retrySig_.reset();
    retrySig2_.reset();
    retryData_.reset();
}

void XloginProtocol::deliver(const XloginReplyOutcome& outcome) {
    if (delegate_) delegate_->protocolReplyOutcome(outcome);
}

// Serves failures that come without a reply, so a stored 0x146 is not consulted and the given
// wording is used as it is.
void XloginProtocol::reportFailure(int result, std::uint16_t code, const char* message) {
    XloginReplyOutcome outcome;
    outcome.call = XloginReplyOutcome::Call::Failed;
    outcome.result = result;
    outcome.wErrorCode = code;
    outcome.sErrorTitle = "kWordingLoginFailed";
    outcome.sErrorMsg = message;
    deliver(outcome);
}

// The statistics record gets -2006 while the outcome for the delegate carries 6, so the two
// numbers differ for the same event.
void XloginProtocol::recvPkgError(std::size_t length) {
    networkInfoReport(-2006, std::string("return pkg error"));
    XLOGIN_LOG(Info, "recvPkgError: data.length: %zu", length);
    endRequest();
    deliver(packageError());
}

void XloginProtocol::networkInfoReport(std::int16_t result, const std::optional<std::string>& errorText) {
    // Milliseconds since the request left; 0 when none was timed, the most
    // the field holds when it waited longer than that.
    const double used = startTime_ > 0 ? (RunLoop::main().now() - startTime_) * 1000.0 : 0;
    stInfo_.dwUsed = used > 0 ? num::integerPartOf<std::uint32_t>(used).value_or(std::numeric_limits<std::uint32_t>::max())
                              : 0;
    stInfo_.wRst = result;
    if (errorText) stInfo_.acErrorStr = XloginNetStat::fit(*errorText, XloginNetStat::kErrorRoom);
    if (delegate_) delegate_->networkInfo(stInfo_);
}

// Updates the server lists and the statistics record, then ends the request. 0x150 is held in a
// local, so it outlives changes to the stores while a notice is fetched. A non-zero reply code may
// lead to such a fetch, and finishReply then runs later on the engine's queue; in the other cases
// it runs at once.
void XloginProtocol::actOnDecodedReply() {
    if (nowHost_) updateIPList();
    networkInfoReport(static_cast<std::int16_t>(cReplyCode_), std::nullopt);
    auto t150 = xloginStored<XloginTlv_0x150>(basicInfoTlvList_, 0x150);
    endRequest();
    if (cReplyCode_ != 0) {
        int timeout = canGetNoticeInfo();
        if (timeout > 0) {
            XLOGIN_LOG(Trace, "begin get notice timeout=%d dwReplyCode=0x%x", timeout, cReplyCode_);
            auto serverText = xloginStored<XloginTlv_0x146>(basicInfoTlvList_, 0x146);
            // Uses the server's error code when 0x146 brings one other than 0, else the reply
            // code.
            std::uint32_t errorCode = serverText && serverText->wErrorCode ? serverText->wErrorCode : cReplyCode_;
            NoticeItems items;
            noticeInfoAdd0x2(items);
            noticeInfoAdd0x8(items);
            noticeInfoAdd0x200(items, false, errorCode);
            fetchNotice(std::move(items), timeout, t150);
            return;
        }
    }
    finishReply(std::nullopt, t150);
}

void XloginProtocol::fetchNotice(NoticeItems items, int timeout, Ref<XloginTlv_0x150> t150) {
    // The wait is off the engine's queue, which every public call of the
    // library waits on; the answer comes back to it, unless the engine was
    // reset or destroyed meanwhile.
    auto home = processQueue_ ? processQueue_ : DispatchQueue::main();
    // The work on the global queue uses only captured copies. `this` is used again on the home
    // queue, after the token shows that the engine still exists and the generation, which
    // resetProtocol raises, is unchanged. The token must be tested first, since noticeGeneration_
    // is itself a member.
    std::weak_ptr<int> alive = aliveToken_;
    const std::uint64_t generation = noticeGeneration_;
    std::string url = XloginHttpRequest::getDomainName();
    DispatchQueue::global()->async([this, home, alive, generation, url = std::move(url), items = std::move(items),
                                    timeout, t150] {
        auto answer = XloginHttpRequest().startHttpRequestSync(url, items, timeout);
        home->async([this, alive, generation, answer = std::move(answer), t150] {
            if (alive.expired() || generation != noticeGeneration_) return;
            std::optional<XloginReplyOutcome> notice;
            // A notice counts only with response code 0 and a message. Otherwise the reply is
            // finished with its own texts, so a failed fetch delays the outcome but does not lose
            // it.
            if (!answer.rspCode && answer.msg) {
                XloginReplyOutcome fetched;
                fetched.sErrorMsg = answer.msg;
                fetched.sErrorTitle = answer.title.value_or("");
                notice = std::move(fetched);
            }
            finishReply(notice, t150);
        });
    });
}

// Where each readable socket reply ends, with or without a notice: the delegate gets the outcome
// first, then the logs that 0x150 asks for are uploaded.
void XloginProtocol::finishReply(const std::optional<XloginReplyOutcome>& notice, const Ref<XloginTlv_0x150>& t150) {
    deliver(actOnReply(cReplyCode_, notice));
    if (t150) uploadRequestedLogs(t150->dwBitmap, t150->cNet);
}

void XloginProtocol::uploadRequestedLogs(std::uint32_t bitmap, std::int8_t net) {
    // A net of 0 allows any network and 1 only Wi-Fi, which is netState 2; with other values
    // nothing is uploaded.
    bool allowed = net == 0 || (net == 1 && XyloginPlatformInfo::shared().netState == 2);
    if (!allowed || !delegate_) return;
    std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // Bit n stands for the day n days back, in steps of 86,400 seconds, so a bitmap of 5 asks for
    // today and the day before yesterday.
    for (int bit = 0; bit < 32; ++bit) {
        if (!(bitmap & (1u << bit))) continue;
        std::int64_t moment = now - static_cast<std::int64_t>(bit) * 86400;
        XloginCalendarTime day;
        XYLocalTime::localTimeFromSeconds(&moment, &day);
        char text[40];
        // tm_year counts from 1900 and tm_mon from 0, hence the two corrections; the padding keeps
        // month and day at two digits.
        std::snprintf(text, sizeof text, "%d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        delegate_->uploadLogWithDay(text);
    }
}

// ---- reply follow-ups ----

void XloginProtocol::updateIPList() {
    // Tells the lists which server comes next. 0x173 takes precedence and brings separate hosts
    // for HTTP and binary, of which only the one for the network type in use is taken. Without it,
    // 0x140 gives the next host; when that is missing too, the current server is passed on with no
    // successor. nowHost_ must be set, which the caller checks.
    auto& lists = XyloginPlatformInfo::shared().stServerinfo();
    if (auto t173 = xloginStored<XloginTlv_0x173>(basicInfoTlvList_, 0x173)) {
        XLOGIN_LOG(Info, "SetIP bin:%s:%d, http:%s:%d", t173->sBinHost.value_or("").c_str(), t173->wBinPort,
                   t173->sHttpHost.value_or("").c_str(), t173->wHttpPort);
        if (lists.wNetworkType() == TryServerSet::Http) {
            XLOGIN_LOG(Info, "NETWORK_TYPE_HTTP");
            lists.setNextIP(nowHost_, nowPort_, t173->sHttpHost, t173->wHttpPort, true);
        } else if (lists.wNetworkType() == TryServerSet::Binary) {
            XLOGIN_LOG(Info, "NETWORK_TYPE_BIN");
            lists.setNextIP(nowHost_, nowPort_, t173->sBinHost, t173->wBinPort, false);
        }
        return;
    }
    std::optional<std::string> nextHost;
    std::uint16_t nextPort = 0;
    if (auto t140 = xloginStored<XloginTlv_0x140>(basicInfoTlvList_, 0x140)) {
        nextHost = t140->sLoginHost;
        nextPort = t140->vAvoviPort;
        XLOGIN_LOG(Info, "Next Server IP %s : %u", nextHost.value_or("").c_str(), nextPort);
    }
    lists.setNowIp(nowHost_, nowPort_, nextHost, nextPort);
}

// Collects what an SMS prompt needs from several TLVs. Of 0x174 only the presence matters here,
// because checkSmsCode and refreshSmsCode send it back later; 0x178 supplies the phone. The others
// are optional, and a missing one leaves the defaults of its fields.
bool XloginProtocol::onDevLockSmsCheck(XloginDevLockPhone& phone) const {
    auto t174 = basicTlvByTag(0x174);
    auto t178 = xloginStored<XloginTlv_0x178>(basicInfoTlvList_, 0x178);
    if (!t174 || !t178) {
        XLOGIN_LOG(Error, "tlv_174=%p, tlv_178=%p", static_cast<void*>(t174.get()), static_cast<void*>(t178.get()));
        return false;
    }
    phone.sCountryCode = t178->sCountryCode.value_or("");
    phone.sPhoneNo = t178->sPhoneNo.value_or("");
    phone.dwMbPhoneStatus = t178->dwMbPhoneStatus;
    phone.wAvailMsgCnt = t178->wAvailMsgCnt;
    phone.wTimeLimit = t178->wTimeLimit;
    // 0x17b overrides the message count and time limit just taken from 0x178, so it has to be read
    // after it.
    if (auto t17b = xloginStored<XloginTlv_0x17b>(basicInfoTlvList_, 0x17b)) {
        phone.wAvailMsgCnt = t17b->wAvailMsgCnt;
        phone.wTimeLimit = t17b->wTimeLimit;
    }
    if (auto t179 = xloginStored<XloginTlv_0x179>(basicInfoTlvList_, 0x179)) phone.sUnionVerifyUrl = t179->sUnionVerifyUrl;
    if (auto t17d = xloginStored<XloginTlv_0x17d>(basicInfoTlvList_, 0x17d)) {
        phone.wMbGuideType = t17d->wMbGuideType;
        phone.sMbGuideMsg = t17d->sMbGuideMsg;
        phone.wMbGuideInfoType = t17d->wMbGuideInfoType;
        phone.sMbGuideInfo = t17d->sMbGuideInfo;
    }
    if (auto t17e = xloginStored<XloginTlv_Buff>(basicInfoTlvList_, 0x17e)) {
        phone.sProtectInfo = XloginTlvValueReader::utf8Text(t17e->acSigBuff.data(), t17e->acSigBuff.size());
        XLOGIN_LOG(Info, "DevLockProtectInfo:%s", phone.sProtectInfo.value_or("").c_str());
    }
    if (auto t196 = xloginStored<XloginTlv_0x196>(basicInfoTlvList_, 0x196)) {
        phone.sBakCountryCode = t196->sCountryCode;
        phone.sBakMobile = t196->sBakMobile;
        phone.ucBackMobileState = t196->ucBackMobileState;
    }
    return true;
}

// ---- notice report ----

int XloginProtocol::canGetNoticeInfo() {
    // Returns the seconds to wait for a notice, or 0 for no fetch. Despite its name it has a side
    // effect: a call that passes both checks uses up the one fetch allowed until resetProtocol, so
    // a second call returns 0.
    auto t508 = xloginStored<XloginTlv_0x508>(basicInfoTlvList_, 0x508);
    if (t508 && !t508->canGetNoticeInfo()) {
        XLOGIN_LOG(Info, "Not get notice info");
        return 0;
    }
    if (haveGetNoticeInfo_) return 0;
    haveGetNoticeInfo_ = true;
    XLOGIN_LOG(Info, "need to get notice info");
    int timeout = t508 ? t508->getOutTime() : 0;
    // A missing 0x508, or one without a positive time, gives a wait of 3 seconds.
    if (timeout <= 0) return 3;
    // The server's value would otherwise hold the sign-in for up to 49 days.
    return std::min(timeout, XloginHttpRequest::kMaxTimeoutSeconds);
}

void XloginProtocol::noticeInfoAdd0x2(NoticeItems& items) const {
    auto t508 = xloginStored<XloginTlv_0x508>(basicInfoTlvList_, 0x508);
    XLOGIN_LOG(Info, "0x508 buf=%zu bytes", t508 ? t508->buf.size() : 0);
    if (t508) items.emplace_back("0x2", t508->buf);
}

void XloginProtocol::noticeInfoAdd0x8(NoticeItems& items) const {
    Bytes locale;
    // Eight bytes, the language between two zero words: 2052 is 0x0804 and gives 00 00 00 00 08 04
    // 00 00.
    appendU16(locale, 0);
    appendU32(locale, XyloginPlatformInfo::shared().lang);
    appendU16(locale, 0);
    XLOGIN_LOG(Trace, "0x8 localeId=%u", XyloginPlatformInfo::shared().lang);
    items.emplace_back("0x8", std::move(locale));
}

// Builds the error report of a notice request: server address, appids, app version, uin, library
// version, command pair, timeout flag and error code. Both version texts follow a 2-byte length,
// so "1.0" and "1.5.0" make 41 bytes in all. Command and address come from stInfo_, which the next
// request empties.
void XloginProtocol::noticeInfoAdd0x200(NoticeItems& items, bool isTimeout, std::uint32_t errorCode) const {
    XLOGIN_LOG(Trace, "isTimeout=%d err=%u", isTimeout ? 1 : 0, errorCode);
    auto& platform = XyloginPlatformInfo::shared();
    Bytes report;
    report.reserve(256);
    in_addr address{};
    // Text that is not a dotted IPv4 address, such as a host name, is sent as four zero bytes, so
    // the field keeps its size.
    if (stInfo_.acHostIp.empty() || inet_pton(AF_INET, stInfo_.acHostIp.c_str(), &address) != 1) address.s_addr = 0;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&address.s_addr);  // network order already
    report.insert(report.end(), raw, raw + 4);
    auto t100 = xloginStored<XloginTlv_0x100>(basicInfoTlvList_, 0x100);
    appendU32(report, t100 ? t100->dwAppID : 0);
    appendU32(report, t100 ? t100->dwSubAppID : 0);
    // Cut to 65,535 bytes so that the 2-byte length written next matches the text that follows it.
    std::string appVer = platform.appBundleShortVersionString.substr(0, 0xFFFF);
    appendU16(report, static_cast<std::uint16_t>(appVer.size()));
    appendBytes(report, appVer);
    appendU64(report, pkgHead_->pkgUin());
    std::string sdkVer = platform.xyloginIosSdkVer.substr(0, 0xFFFF);
    appendU16(report, static_cast<std::uint16_t>(sdkVer.size()));
    appendBytes(report, sdkVer);
    appendU16(report, stInfo_.wCmd);
    appendU16(report, stInfo_.wSubCmd);
    appendU8(report, isTimeout ? 1 : 0);
    appendU32(report, errorCode);
    XLOGIN_LOG(Info, "0x200 buf=%zu bytes", report.size());
    items.emplace_back("0x200", std::move(report));
}
