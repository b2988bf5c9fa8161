#pragma once
// Where the reader stopped and how long the list was when its newest chapter
// was last opened, kept in the standard user defaults. Stored values are
// checked when read: anything but whole numbers of at least 0 counts as
// nothing stored.
#include <cstdint>
#include <optional>

class OVCartoonReadingState {
public:
    static constexpr const char* kBreakpointKey = "OVCartoonBreakpoint";
    static constexpr const char* kHadReadNewestKey = "OVCartoonHadReadNewestIndex";

    struct Breakpoint {
        std::int64_t index = 0;  // chapter, in file order
        std::int64_t page = 0;   // 0-based
    };

    static std::optional<Breakpoint> breakpoint();
    static void setBreakpoint(std::int64_t index, std::int64_t page);
    // 0 when nothing valid is stored.
    static std::int64_t hadReadNewestCount();
    static void setHadReadNewestCount(std::int64_t count);
};
