/*
 * Loads the player's channel order into the grid at construction and writes it back after a move.
 * A stored order is used whole or not at all.
 */
#include "news/OVInfoCollectionObject.h"

#include <algorithm>

#include "core/Value.h"
#include "news/OVInfoConstant.h"
#include "storage/NSUserDefaults.h"

std::vector<std::string> OVInfoCollectionObject::storedChannelCodes() {
    const auto& fixed = OVInfoConstant::sharedInstance()->informationCodes();
    Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(kChannelOrderKey);
    // The fixed list is not empty, so equal sizes also make the front() call below valid.
    if (!stored.is_array() || stored.size() != fixed.size()) return fixed;
    std::vector<std::string> codes;
    for (const auto& code : stored) {
        if (!code.is_string()) return fixed;
        codes.push_back(code.get<std::string>());
    }
    // A stale or damaged order (a channel added or dropped since, a
    // duplicate, the first channel moved) falls back to the fixed order.
    auto sortedStored = codes, sortedFixed = fixed;
    // Copies are sorted, since codes must keep the player's order. With A, B, C fixed, a stored A,
    // C, B passes, B, A, C fails on its first channel and A, B, B fails the comparison.
    std::sort(sortedStored.begin(), sortedStored.end());
    std::sort(sortedFixed.begin(), sortedFixed.end());
    if (sortedStored != sortedFixed || codes.front() != fixed.front()) return fixed;
    return codes;
}

OVInfoCollectionObject::OVInfoCollectionObject() { setDatas(storedChannelCodes()); }

std::string OVInfoCollectionObject::getTitleWithCode(const std::string& code) {
    return OVInfoConstant::sharedInstance()->informationTitleWithCode(code);
}

void OVInfoCollectionObject::saveDefaultDataAfterMoveItem() {
    Value codes = Value::array();
    for (const auto& code : datas()) codes.push_back(code);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(kChannelOrderKey, codes);
    defaults->synchronize();
}
