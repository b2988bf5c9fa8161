/*
 * Keeps one account's tickets in two tables keyed by text. Decimal app ids and caller keys such as
 * "OPEN" or "SKEY" share appidSigDic, while setSig and removeMemSigByKey send "OPEN_V2" to
 * openSigDicV2. Storing a ticket creates its entry on demand, but setMemPriority does not, so an
 * app id's ticket must be stored before its priority and lifetime can be set.
 */
#include "store/MemAppidSigManager.h"


#include "core/RunLoop.h"
#include "foundation/WholeNumber.h"
#include "log/XyloginLogLine.h"

namespace {
std::string memSigAppidKey(std::uint32_t appid) { return std::to_string(appid); }

Ref<MemAppidSig> memSigEntryFor(std::map<std::string, Ref<MemAppidSig>>& table, const std::string& key,
                                std::uint32_t appid) {
    // Indexing inserts an empty slot for a new key, and it is filled at once because the loops
    // below dereference entries unchecked. The app id counts only on creation: a shared entry such
    // as "SKEY" keeps that of its first ticket.
    auto& slot = table[key];
    if (!slot) slot = New<MemAppidSig>(appid);
    return slot;
}
}  // namespace

Ref<MemAppidSig> MemAppidSigManager::entry(const std::string& key) const {
    auto it = appidSigDic.find(key);
    return it == appidSigDic.end() ? nullptr : it->second;
}

void MemAppidSigManager::setMemSig(const Ref<MemSig>& sig) {
    if (sig) memSigEntryFor(appidSigDic, memSigAppidKey(sig->dwAppid), sig->dwAppid)->addAppidSig(sig);
}

Ref<MemSig> MemAppidSigManager::memSigByAppid(std::uint32_t appid, const std::string& name) const {
    auto found = entry(memSigAppidKey(appid));
    return found ? found->appidSigByName(name) : nullptr;
}

void MemAppidSigManager::setOpenSig(const Ref<MemSig>& sig) { setSig(sig, kMemSigKeyOpen); }

Ref<MemSig> MemAppidSigManager::openSigByAppid(std::uint32_t appid) const {
    // The app id serves here as a ticket name inside the one "OPEN" entry: for 123 the ticket
    // named "123" is looked up, whatever its own dwAppid says.
    return sigByDomain(memSigAppidKey(appid), kMemSigKeyOpen);
}

void MemAppidSigManager::setOpenSig_v2(const Ref<MemSig>& sig) {
    if (sig) memSigEntryFor(openSigDicV2, memSigAppidKey(sig->dwAppid), sig->dwAppid)->addAppidSig(sig);
}

std::vector<Ref<MemSig>> MemAppidSigManager::openSigByAppid_v2(std::uint32_t appid) const {
    std::vector<Ref<MemSig>> list;
    auto it = openSigDicV2.find(memSigAppidKey(appid));
    if (it != openSigDicV2.end()) it->second->getAllSig(list);
    return list;
}

void MemAppidSigManager::setSig(const Ref<MemSig>& sig, const std::string& key) {
    if (!sig) return;
    // "OPEN_V2" must not become a key of appidSigDic, because archiveUser writes the second table
    // under that same key and would overwrite the entry.
    if (key == kMemSigKeyOpenV2) return setOpenSig_v2(sig);
    memSigEntryFor(appidSigDic, key, sig->dwAppid)->addAppidSig(sig);
}

Ref<MemSig> MemAppidSigManager::sigByDomain(const std::string& name, const std::string& key) const {
    auto found = entry(key);
    return found ? found->appidSigByName(name) : nullptr;
}

bool MemAppidSigManager::removeMemSigByKey(const std::string& key) {
    if (key == kMemSigKeyOpenV2) {
        bool had = !openSigDicV2.empty();
        // This drops the open tickets of every target app id at once.
        openSigDicV2.clear();
        return had;
    }
    return appidSigDic.erase(key) > 0;
}

// Priority, store time and lifetime go with the entry, unlike in the overload that takes a ticket
// name.
void MemAppidSigManager::removeMemSigByAppid(std::uint32_t appid) { appidSigDic.erase(memSigAppidKey(appid)); }

void MemAppidSigManager::removeMemSigByAppid(std::uint32_t appid, const std::string& name) {
    if (auto found = entry(memSigAppidKey(appid))) found->removeSigByName(name);
}

void MemAppidSigManager::setMemPriority(std::uint32_t priority, std::uint32_t lifetime, std::uint32_t appid) {
    auto found = entry(memSigAppidKey(appid));
    if (!found) return;
    // Time and lifetime are set together because expireTimeByAppid adds them; a new lifetime on an
    // old time would end too early.
    found->dwTime = static_cast<std::uint32_t>(RunLoop::main().now());
    found->dwExpTime = lifetime;
    found->dwPriority = priority;
    XYLOGIN_LOG(Info, "setMemPriority %s", found->description().c_str());
}

std::uint32_t MemAppidSigManager::expireTimeByAppid(std::uint32_t appid, std::uint32_t appExpTime) const {
    auto found = entry(memSigAppidKey(appid));
    std::uint32_t time = found ? found->dwTime : 0, lifetime = found ? found->dwExpTime : 0;
    // The caller's limit can only shorten the lifetime, and 0 means no limit. With time 1000 and
    // lifetime 500, a limit of 200 gives 1200, while 0 or 800 gives 1500. A missing entry gives 0.
    return appExpTime != 0 && appExpTime < lifetime ? time + appExpTime : time + lifetime;
}

std::uint32_t MemAppidSigManager::sigTimeByAppid(std::uint32_t appid) const {
    auto found = entry(memSigAppidKey(appid));
    return found ? found->dwTime : 0;
}

std::uint32_t MemAppidSigManager::topPriorityAppid() const {
    std::uint32_t best = 0, bestPriority = 0;
    for (const auto& [key, value] : appidSigDic) {
        // Keys are visited in text order, so "100" comes before "20", and the strict comparison
        // keeps the earlier one when their priorities are equal.
        if (best == 0 || value->dwPriority < bestPriority) {
            best = str::wholeNumber<std::uint32_t>(key).value_or(0);
            bestPriority = value->dwPriority;
        }
    }
    return best;
}

void MemAppidSigManager::printAppidSigAll() const {
    for (const auto& [key, value] : appidSigDic) {
        XYLOGIN_LOG(Trace, "------- SIG for APPID %s", key.c_str());
        value->printAppidSig();
    }
    if (openSigDicV2.empty()) return;
    XYLOGIN_LOG(Trace, "------- SIG for APPID %s", kMemSigKeyOpenV2);
    for (const auto& [appid, value] : openSigDicV2) {
        XYLOGIN_LOG(Trace, "open appid=%s", appid.c_str());
        value->printAppidSig();
    }
}
