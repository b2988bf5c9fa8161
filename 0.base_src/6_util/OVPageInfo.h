#pragma once
// A small paging record: total pages, current page index and page size.
#include <cstdint>
#include <optional>

#include "core/NSObject.h"

class OVPageInfo : public NSObject {
public:
    std::optional<std::int64_t> totalPageCount;
    std::optional<std::int64_t> currentPageIndex;
    std::optional<std::int64_t> currentPageSize;

    // The current index below the total (a missing number counts as 0).
    bool hasMorePage() const { return currentPageIndex.value_or(0) < totalPageCount.value_or(0); }
};
