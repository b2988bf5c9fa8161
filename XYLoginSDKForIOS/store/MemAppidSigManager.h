#pragma once
// The app-id entries of one account: by app id in decimal, plus entries
// under caller keys ("OPEN" open tickets named by their target app id,
// "SKEY" domain tickets, "PT4TOKEN", ...) and the "OPEN_V2" table of open
// tickets per target app id.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "store/MemAppidSig.h"

inline constexpr const char* kMemSigKeyOpen = "OPEN";
inline constexpr const char* kMemSigKeyOpenV2 = "OPEN_V2";
inline constexpr const char* kMemSigKeySkey = "SKEY";

class MemAppidSigManager {
public:
    void setMemSig(const Ref<MemSig>& sig);
    Ref<MemSig> memSigByAppid(std::uint32_t appid, const std::string& name) const;
    void setOpenSig(const Ref<MemSig>& sig);
    Ref<MemSig> openSigByAppid(std::uint32_t appid) const;
    void setOpenSig_v2(const Ref<MemSig>& sig);
    std::vector<Ref<MemSig>> openSigByAppid_v2(std::uint32_t appid) const;
    void setSKeySig(const Ref<MemSig>& sig) { setSig(sig, kMemSigKeySkey); }
    Ref<MemSig> skeySigByDomain(const std::string& domain) const { return sigByDomain(domain, kMemSigKeySkey); }
    void setSig(const Ref<MemSig>& sig, const std::string& key);
    Ref<MemSig> sigByDomain(const std::string& name, const std::string& key) const;
    // Removes the whole value under the key; false when there was none.
    bool removeMemSigByKey(const std::string& key);
    void removeMemSigByAppid(std::uint32_t appid);
    // Removes one ticket; the entry stays, even when empty.
    void removeMemSigByAppid(std::uint32_t appid, const std::string& name);
    // Sets the entry's priority, lifetime and store time (now); a missing entry is left alone.
    void setMemPriority(std::uint32_t priority, std::uint32_t lifetime, std::uint32_t appid);
    std::uint32_t expireTimeByAppid(std::uint32_t appid, std::uint32_t appExpTime) const;
    std::uint32_t sigTimeByAppid(std::uint32_t appid) const;
    // The app id of the smallest priority; ties keep the first in table order.
    std::uint32_t topPriorityAppid() const;
    void printAppidSigAll() const;

    Ref<MemAppidSig> entry(const std::string& key) const;

    std::map<std::string, Ref<MemAppidSig>> appidSigDic;
    // The "OPEN_V2" value: target app id in decimal → entry.
    std::map<std::string, Ref<MemAppidSig>> openSigDicV2;
};
