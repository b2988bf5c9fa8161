// The downloaded free-hero script and its cached lists: any text gives lists
// of bounded size or nothing, and any update text a decision on the week,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "gamedata/browser/free/OVFreeHeroLists.h"
#include "gamedata/browser/free/OVFreeHeroWeek.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto lists = OVFreeHeroLists::fromScript(text)) {
        if (lists->heroZmOld.size() > 200 || lists->heroZmVipNew.size() > 200) __builtin_trap();
        (void)OVFreeHeroWeek::usesNewLists(lists->update, 2026, 12, 31);
    }
    std::string problem;
    if (auto value = JsonReader::parse(text, &problem)) {
        if (auto cached = OVFreeHeroLists::fromDictionary(*value)) {
            (void)OVFreeHeroWeek::usesNewLists(cached->update, 2027, 1, 1);
        }
    }
    (void)OVFreeHeroWeek::usesNewLists(text, 2026, 2, 28);
    return 0;
}
