#pragma once
// The tickets of one app-id entry, by name: one ticket per name.
#include <map>
#include <string>
#include <vector>

#include "MemSig.h"
#include "core/NSObject.h"

class MemSigManager {
public:
    // Replaces a ticket of the same name; no ticket is ignored.
    void addSig(const Ref<MemSig>& sig);
    Ref<MemSig> sigByName(const std::string& name) const;
    void removeSigByName(const std::string& name);
    void getAllSig(std::vector<Ref<MemSig>>& list) const;
    void printSig() const;

    std::map<std::string, Ref<MemSig>> sigDict;
};
