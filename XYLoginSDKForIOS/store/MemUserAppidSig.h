#pragma once
// One account's ticket tree: its user information and its app-id entries,
// and the two encrypted single-ticket records it writes and reads (the
// remembered password ticket and the jump-login record).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "XloginUserInfo.h"
#include "core/Bytes.h"
#include "core/NSObject.h"
#include "store/MemAppidSigManager.h"

class MemUserAppidSig : public NSObject {
public:
    // The largest plain single-ticket record (its cipher stays within 10,240 bytes).
    static constexpr std::size_t kSingleTicketPlainMax = 10223;

    MemUserAppidSig();

    const Ref<XloginUserInfo>& userInfo() const { return userInfo_; }
    void setUserInfo(Ref<XloginUserInfo> info) { userInfo_ = info ? std::move(info) : New<XloginUserInfo>(); }
    MemAppidSigManager& userSigList() { return userSigList_; }
    const MemAppidSigManager& userSigList() const { return userSigList_; }

    void setUserUin(std::uint32_t uin) { userInfo_->dwUserUin = uin; }
    std::uint32_t userUin() const { return userInfo_->dwUserUin; }

    void setSig(const Ref<MemSig>& sig) { userSigList_.setMemSig(sig); }
    Ref<MemSig> sigByAppid(std::uint32_t appid, const std::string& name) const {
        return userSigList_.memSigByAppid(appid, name);
    }
    bool removeSigByKey(const std::string& key) { return userSigList_.removeMemSigByKey(key); }
    void removeSigByAppid(std::uint32_t appid) { userSigList_.removeMemSigByAppid(appid); }
    void removeSigByAppid(std::uint32_t appid, const std::string& name) { userSigList_.removeMemSigByAppid(appid, name); }
    void setOpenSig(const Ref<MemSig>& sig);
    Ref<MemSig> openSigByAppid(std::uint32_t appid) const { return userSigList_.openSigByAppid(appid); }
    void setOpenSig_v2(const Ref<MemSig>& sig);
    std::vector<Ref<MemSig>> openSigByAppid_v2(std::uint32_t appid) const { return userSigList_.openSigByAppid_v2(appid); }
    void setSKeySig(const Ref<MemSig>& sig) { userSigList_.setSKeySig(sig); }
    Ref<MemSig> skeySigByDomain(const std::string& domain) const { return userSigList_.skeySigByDomain(domain); }
    void setKeySig(const Ref<MemSig>& sig, const std::string& key) { userSigList_.setSig(sig, key); }
    Ref<MemSig> sigByDomain(const std::string& name, const std::string& key) const {
        return userSigList_.sigByDomain(name, key);
    }
    void setPriority(std::uint32_t priority, std::uint32_t lifetime, std::uint32_t appid) {
        userSigList_.setMemPriority(priority, lifetime, appid);
    }
    std::uint32_t topPriorityAppid() const { return userSigList_.topPriorityAppid(); }

    // Expired when now is at or past the entry's store time plus its lifetime
    // (or the app's own, when shorter); an app id without entry is expired.
    bool hasExpireByAppid(std::uint32_t appid, std::uint32_t appExpTime) const;
    // Expired when now is at or past the entry's store time plus the
    // validity configured for the signature type.
    bool hasExpireBySigType(std::uint32_t sigType, std::uint32_t appid, std::uint32_t validity) const;

    void printUserAndSig() const;
    void printUserInfo() const;

    // Single-ticket records, encrypted under the caller's key (at least 16
    // bytes; a shorter key is refused, there is no built-in fallback key).
    bool encodeUserPwdSig(const Ref<MemSig>& sig, const Bytes& key, Bytes& out) const;
    // 0, or -1 when the record does not decrypt, is cut short or names another account.
    int decodeUserPwdSigData(const Bytes& record, std::uint32_t appid, const Bytes& key, MemSig& out) const;
    bool encodeUserJumpLoginBuff(std::uint32_t appid, const Bytes& key, Bytes& out) const;
    int decodeUserJumpLoginBuff(const Bytes& record, const Bytes& key, MemSig& out);

private:
    bool encodeSingleTicket(const MemSig& sig, const Bytes& key, Bytes& out) const;
    static int readSingleTicket(const Bytes& plain, std::uint32_t& uin, MemSig& out);

    Ref<XloginUserInfo> userInfo_;
    MemAppidSigManager userSigList_;
};
