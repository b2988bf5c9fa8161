#pragma once
// Paging shared by the demo's user and notice lists: "start" and "limit"
// of a request, and one page of a list in the community reply envelope.
#include <algorithm>
#include <cstdint>

#include "core/Value.h"

namespace demo {

inline std::int64_t demoListParam(const Value& params, const char* key, std::int64_t fallback) {
    const auto it = params.find(key);
    return it != params.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

inline Value demoListPage(const Value& items, const Value& params) {
    const std::int64_t start = std::max<std::int64_t>(0, demoListParam(params, "start", 0));
    const std::int64_t limit = demoListParam(params, "limit", 20);
    Value page = Value::array();
    for (std::int64_t i = start; i < static_cast<std::int64_t>(items.size()) && static_cast<std::int64_t>(page.size()) < limit;
         ++i) {
        page.push_back(items[static_cast<std::size_t>(i)]);
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", page}};
}

}  // namespace demo
