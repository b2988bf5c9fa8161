/*
 * Holds one account's user information and ticket tree, and converts single tickets to and from
 * encrypted records. Both encoders end in encodeSingleTicket, which writes the account number, the
 * app id and three length-prefixed fields, then encrypts them. Both decoders decrypt first and
 * parse with readSingleTicket, but treat the account number differently: the password record must
 * match this account, while the jump-login record sets it. Expiry checks compare the run loop's
 * clock in whole seconds with times kept in the ticket tree.
 */
#include "store/MemUserAppidSig.h"

#include "core/RunLoop.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginSigFile.h"
#include "log/XyloginLogLine.h"

namespace {
std::uint32_t memUserNow() { return static_cast<std::uint32_t>(RunLoop::main().now()); }
}  // namespace

// userInfo_ is created here and setUserInfo replaces null with a new object, so userUin and
// setUserUin can dereference it without a check.
MemUserAppidSig::MemUserAppidSig() : userInfo_(New<XloginUserInfo>()) { XYLOGIN_LOG(Info, "Init MemUserAppidSig"); }

void MemUserAppidSig::setOpenSig(const Ref<MemSig>& sig) {
    if (!sig) return;
    XYLOGIN_LOG(Trace, "MemUserAppidSig  %u setOPEN appid=%u name=%s", userUin(), sig->dwAppid, sig->sigName.c_str());
    userSigList_.setOpenSig(sig);
}

void MemUserAppidSig::setOpenSig_v2(const Ref<MemSig>& sig) {
    if (!sig) return;
    XYLOGIN_LOG(Trace, "MemUserAppidSig  %u setOPEN appid=%u name=%s", userUin(), sig->dwAppid, sig->sigName.c_str());
    userSigList_.setOpenSig_v2(sig);
}

bool MemUserAppidSig::hasExpireByAppid(std::uint32_t appid, std::uint32_t appExpTime) const {
    return memUserNow() >= userSigList_.expireTimeByAppid(appid, appExpTime);
}

// The end time itself counts as expired: stored 1000 with validity 600 is still good at 1599 and
// expired at 1600. sigType goes to the log only; the caller has already turned it into a validity.
bool MemUserAppidSig::hasExpireBySigType(std::uint32_t sigType, std::uint32_t appid, std::uint32_t validity) const {
    std::uint32_t stored = userSigList_.sigTimeByAppid(appid), now = memUserNow();
    std::uint32_t until = stored + validity;
    if (now < until) {
        XYLOGIN_LOG(Trace, "GenTime : %u, vailidateTime : %u, time : %u type=0x%x", stored, validity, now, sigType);
        return false;
    }
    XYLOGIN_LOG(Info, "GenTime : %u, vailidateTime : %u, time : %u type=0x%x", stored, validity, now, sigType);
    return true;
}

void MemUserAppidSig::printUserInfo() const {
    XYLOGIN_LOG(Trace, "********** FOR USER %u  ******", userUin());
    XYLOGIN_LOG(Info, "%s", userInfo_->description().c_str());
}

void MemUserAppidSig::printUserAndSig() const {
    printUserInfo();
    userSigList_.printAppidSigAll();
}

bool MemUserAppidSig::encodeSingleTicket(const MemSig& sig, const Bytes& key, Bytes& out) const {
    if (key.size() < kXloginTeaKeySize) {
        XYLOGIN_LOG(Error, "no usable key for the ticket record: %zu", key.size());
        return false;
    }
    // Checked before the casts below, since a 65,536-byte field would otherwise be written with
    // length 0.
    if (sig.sigName.size() > 0xFFFF || sig.sigKey.size() > 0xFFFF || sig.sig.size() > 0xFFFF) return false;
    // The order must match readSingleTicket. A ticket named "TGT" with a 16-byte sigKey and a
    // 100-byte sig takes 4+4+2+3+2+16+2+100 = 133 plain bytes.
    Bytes plain;
    appendU32(plain, userUin());
    appendU32(plain, sig.dwAppid);
    appendU16(plain, static_cast<std::uint16_t>(sig.sigName.size()));
    appendBytes(plain, sig.sigName);
    appendU16(plain, static_cast<std::uint16_t>(sig.sigKey.size()));
    appendBytes(plain, sig.sigKey);
    appendU16(plain, static_cast<std::uint16_t>(sig.sig.size()));
    appendBytes(plain, sig.sig);
    if (plain.size() > kSingleTicketPlainMax) return false;
    // A longer key is accepted, but just its first kXloginTeaKeySize bytes are used.
    Bytes cipher = teaEncryptBytes(plain, Bytes(key.begin(), key.begin() + kXloginTeaKeySize));
    if (cipher.empty()) return false;
    // The cipher is appended after every check has passed, so a refused ticket leaves the caller's
    // buffer as it was.
    appendBytes(out, cipher);
    return true;
}

bool MemUserAppidSig::encodeUserPwdSig(const Ref<MemSig>& sig, const Bytes& key, Bytes& out) const {
    return sig && encodeSingleTicket(*sig, key, out);
}

bool MemUserAppidSig::encodeUserJumpLoginBuff(std::uint32_t appid, const Bytes& key, Bytes& out) const {
    auto tgt = sigByAppid(appid, "TGT");
    if (!tgt) {
        XYLOGIN_LOG(Error, "Can not find A2 in Mem for encodeUserJumpLoginBuff");
        return false;
    }
    return encodeSingleTicket(*tgt, key, out);
}

// Fills out field by field while reading, so a record cut short leaves the earlier fields set. A
// caller that must keep its ticket on failure passes a scratch one.
int MemUserAppidSig::readSingleTicket(const Bytes& plain, std::uint32_t& uin, MemSig& out) {
    XloginRecordReader reader(plain);
    if (!reader.u32(uin)) return -1;
    if (!reader.u32(out.dwAppid)) return -1;
    std::string name;
    if (!reader.lenText(name)) return -1;
    out.sigName = name;
    if (!reader.lenBytes(out.sigKey)) return -1;
    if (!reader.lenBytes(out.sig)) return -1;
    return 0;
}

int MemUserAppidSig::decodeUserPwdSigData(const Bytes& record, std::uint32_t /*appid*/, const Bytes& key,
                                          MemSig& out) const {
    auto plain = XyloginSigFile::tryDecrypt(record, key);
    if (!plain) {
        XYLOGIN_LOG(Warn, "decodeUserPwdSigData error");
        return -1;
    }
    // Read into a scratch record so that a record of another account changes nothing.
    MemSig read;
    std::uint32_t uin = 0;
    int result = readSingleTicket(*plain, uin, read);
    if (result == 0 && uin != userUin()) {
        XYLOGIN_LOG(Warn, "dwUin error");
        return -1;
    }
    if (result != 0) return -1;
    // Copies just the four fields the record carries; the caller's store time, validity and
    // description stay as they were.
    out.dwAppid = read.dwAppid;
    out.sigName = read.sigName;
    out.sigKey = read.sigKey;
    out.sig = read.sig;
    return 0;
}

int MemUserAppidSig::decodeUserJumpLoginBuff(const Bytes& record, const Bytes& key, MemSig& out) {
    auto plain = XyloginSigFile::tryDecrypt(record, key);
    if (!plain) {
        XYLOGIN_LOG(Warn, "decodeUserJumpLoginBuff error");
        return -1;
    }
    std::uint32_t uin = 0;
    XloginRecordReader reader(*plain);
    if (!reader.u32(uin)) return -1;
    // The record decides the account here: its number replaces the one in userInfo_.
    // readSingleTicket then starts again at the first byte with its own reader, so it reads the
    // same number once more.
    setUserUin(uin);
    return readSingleTicket(*plain, uin, out);
}
