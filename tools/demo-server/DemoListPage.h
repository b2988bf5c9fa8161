#pragma once
// Request parameters as the demo's handlers read them, and paging shared by
// the demo's lists: one page of a list in the community reply envelope.
#include <algorithm>
#include <cstdint>

#include "core/Value.h"

namespace demo {

// A parameter of a request, or null when the request lacks it (a plain
// `params[key]` on a const object is undefined for a missing key).
inline const Value& demoParamOf(const Value& params, const char* key) {
    static const Value missing;
    const auto it = params.is_object() ? params.find(key) : params.end();
    return params.is_object() && it != params.end() ? *it : missing;
}

inline std::int64_t demoListParam(const Value& params, const char* key, std::int64_t fallback) {
    const auto it = params.find(key);
    return it != params.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

inline Value demoListPage(const Value& items, const Value& params, std::int64_t defaultLimit = 20) {
    const std::int64_t start = std::max<std::int64_t>(0, demoListParam(params, "start", 0));
    const std::int64_t limit = demoListParam(params, "limit", defaultLimit);
    Value page = Value::array();
    for (std::int64_t i = start; i < static_cast<std::int64_t>(items.size()) && static_cast<std::int64_t>(page.size()) < limit;
         ++i) {
        page.push_back(items[static_cast<std::size_t>(i)]);
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", page}};
}

}  // namespace demo
