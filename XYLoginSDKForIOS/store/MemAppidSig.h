#pragma once
// One app-id entry of an account: the server's priority and lifetime for the
// app id, when they were set, and the entry's tickets by name.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "store/MemSigManager.h"

class MemAppidSig : public NSObject {
public:
    MemAppidSig() = default;
    explicit MemAppidSig(std::uint32_t appid) : dwAppid(appid) {}

    void addAppidSig(const Ref<MemSig>& sig) { memSigManager.addSig(sig); }
    Ref<MemSig> appidSigByName(const std::string& name) const { return memSigManager.sigByName(name); }
    void removeSigByName(const std::string& name) { memSigManager.removeSigByName(name); }
    void getAllSig(std::vector<Ref<MemSig>>& list) const { memSigManager.getAllSig(list); }
    void printAppidSig() const { memSigManager.printSig(); }

    // Two entries are the same when their app ids are.
    bool isEqual(const MemAppidSig& other) const { return dwAppid == other.dwAppid; }
    std::size_t hash() const { return dwAppid; }
    std::string description() const;

    std::uint32_t dwAppid = 0;
    // Smaller wins.
    std::uint32_t dwPriority = 0;
    // When priority and lifetime were last set, and the lifetime from then.
    std::uint32_t dwTime = 0;
    std::uint32_t dwExpTime = 0;
    MemSigManager memSigManager;
};
