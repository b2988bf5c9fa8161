/*
 * Keeps tickets in a map keyed by their own sigName, so storing a second ticket of one name drops
 * the manager's reference to the first. Lookup of an unknown name gives null, and removing one
 * does nothing.
 */
#include "store/MemSigManager.h"

#include "log/XyloginLogLine.h"

void MemSigManager::addSig(const Ref<MemSig>& sig) {
    if (sig) sigDict[sig->sigName] = sig;
}

Ref<MemSig> MemSigManager::sigByName(const std::string& name) const {
    auto it = sigDict.find(name);
    return it == sigDict.end() ? nullptr : it->second;
}

void MemSigManager::removeSigByName(const std::string& name) { sigDict.erase(name); }

// Appends in name order and leaves what the list already holds.
void MemSigManager::getAllSig(std::vector<Ref<MemSig>>& list) const {
    for (const auto& [name, sig] : sigDict) list.push_back(sig);
}

void MemSigManager::printSig() const {
    // Names, app ids and lengths only: ticket bytes never reach the log.
    for (const auto& [name, sig] : sigDict)
        XYLOGIN_LOG(Trace, "key=%s MemSig Appid=%u, %s(%s), siglen=%zu, sigKeylen=%zu, time=%u, valid=%u", name.c_str(),
                   sig->dwAppid, sig->sigName.c_str(), sig->sigDesc.value_or("(null)").c_str(), sig->sig.size(),
                   sig->sigKey.size(), sig->dwSigTime, sig->dwValidTime);
}
