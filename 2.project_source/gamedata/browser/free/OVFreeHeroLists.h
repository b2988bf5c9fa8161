#pragma once
// The free-hero lists of a week change: short names of the heroes free for
// everyone and of the VIP heroes (by band position), before and from the
// update day, and the update day ("MMdd").
#include <optional>
#include <string>
#include <vector>

#include "core/ValueFwd.h"

struct OVFreeHeroLists {
    std::vector<std::string> heroZmOld;
    std::vector<std::string> heroZmNew;
    std::vector<std::string> heroZmVipOld;
    std::vector<std::string> heroZmVipNew;
    std::string update;

    // Runs the downloaded script in a sandboxed script context of its own
    // (no native objects, time and memory limits) and reads only its four
    // lists and "update". A missing or malformed variable reads as empty;
    // none when the script does not run at all.
    static std::optional<OVFreeHeroLists> fromScript(const std::string& script);
    // The cached dictionary ("heroZmOld", ..., "update"); none for anything
    // else than a dictionary.
    static std::optional<OVFreeHeroLists> fromDictionary(const Value& dictionary);
};
