// The shipped university list as the picker reads it: any bytes give a list
// ("无" first) or nothing, never a crash; grouping keeps every entry and the
// index has one title per group after the search symbol.
#include <cstddef>
#include <cstdint>
#include <string>

#include "personal/contest/OVUniversityPickerVC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto list = OVUniversityPickerVC::entriesOfList(text);
    if (!list) return 0;
    const auto groups = OVUniversityPickerVC::getAttenDataBy(*list);
    std::size_t count = 0;
    for (const auto& group : groups) {
        if (group.empty()) __builtin_trap();
        count += group.size();
    }
    if (count != list->size()) __builtin_trap();
    if (OVUniversityPickerVC::getAttenSectionBy(groups).size() != groups.size() + 1) __builtin_trap();
    return 0;
}
