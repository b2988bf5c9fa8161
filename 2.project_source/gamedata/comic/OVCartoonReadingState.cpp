/*
 * Reads and writes two entries in the user defaults: the reading position and the list length last
 * seen. Reads go through one check for valid counts, so damaged values look like missing ones.
 */
#include "gamedata/comic/OVCartoonReadingState.h"

#include "core/Value.h"
#include "storage/NSUserDefaults.h"

namespace {

std::optional<std::int64_t> countOf(const Value& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // A larger number would turn negative in the signed type, so it is refused.
        if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
        return std::nullopt;
    }
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

std::optional<OVCartoonReadingState::Breakpoint> OVCartoonReadingState::breakpoint() {
    const Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(kBreakpointKey);
    if (!stored.is_object()) return std::nullopt;
    auto index = stored.find("index");
    auto page = stored.find("page");
    if (index == stored.end() || page == stored.end()) return std::nullopt;
    auto chapter = countOf(*index);
    auto pageIndex = countOf(*page);
    // One bad half discards the pair, since a page means nothing without its chapter.
    if (!chapter || !pageIndex) return std::nullopt;
    return Breakpoint{*chapter, *pageIndex};
}

void OVCartoonReadingState::setBreakpoint(std::int64_t index, std::int64_t page) {
    NSUserDefaults::standardUserDefaults()->setDictionary(kBreakpointKey, Value{{"index", index}, {"page", page}});
}

std::int64_t OVCartoonReadingState::hadReadNewestCount() {
    // With 0 as the fallback, a list with chapters counts as having an unread newest one.
    return countOf(NSUserDefaults::standardUserDefaults()->objectForKey(kHadReadNewestKey)).value_or(0);
}

void OVCartoonReadingState::setHadReadNewestCount(std::int64_t count) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(kHadReadNewestKey, count);
    defaults->synchronize();
}
