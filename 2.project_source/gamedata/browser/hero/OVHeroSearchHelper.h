#pragma once
// Turns the filter bits of OVHeroSearchFilterView and a typed text into one
// selection of heroes. The text reaches SQL only as bound LIKE patterns with
// "\" as the escape character, so quotes, "%" and "_" match themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "8_db/hero/OVHeroModel.h"

class OVHeroSearchHelper {
public:
    // Bits 0 and 1: melee, ranged (both set: heroes of both kinds, type 2);
    // bits 2 to 7: positions 1 to 6, all of which the hero must hold.
    static std::vector<Ref<OVHeroModel>> searchWithFilter(std::uint64_t filter, const std::string& text);

    // The where clause ("" for no condition) and the values for its "?".
    static std::string whereClauseWithFilter(std::uint64_t filter, const std::string& text,
                                             std::vector<Value>* arguments);
    // "%text%" with "\", "%" and "_" escaped by "\".
    static std::string containsPattern(const std::string& text);
};
