#pragma once
// How much of a record answer is kept: the servers are outside our control,
// so lists are cut before any screen walks them.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace record_limits {

inline constexpr std::size_t kMaxGames = 100;
inline constexpr std::size_t kMaxNames = 100;
inline constexpr std::size_t kMaxCodes = 1000;

template <class T>
std::vector<T> capped(std::vector<T> list, std::size_t limit) {
    if (list.size() > limit) list.resize(limit);
    return list;
}

// Accessors for a mapping table's `property` entry of a list that is cut to
// `limit` elements as it is read.
template <class M, class T>
auto getter(T M::*member) {
    return [member](const M& model) { return model.*member; };
}
template <class M, class T>
auto cappedSetter(std::vector<T> M::*member, std::size_t limit) {
    return [member, limit](M& model, std::vector<T> list) { model.*member = capped(std::move(list), limit); };
}

// A JSON array cut to `limit` elements; anything else is kept as it is.
Value cappedArray(Value array, std::size_t limit);
// A code list as received, cut to kMaxCodes: an array (null reads as an empty
// one); anything else is refused.
std::optional<Value> codeListOf(const Value& value);

}  // namespace record_limits
