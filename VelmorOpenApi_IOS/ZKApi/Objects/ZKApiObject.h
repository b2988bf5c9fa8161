#pragma once
// The base of every share object: title, description and the control flags. Shares are checked against their
// limits when sent, not here; a missing value is empty (nullopt).
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/NSObject.h"

class ZKApiObject : public NSObject {
public:
    // Control flags the share core reads.
    static constexpr std::uint64_t kFlagFavorites = 8, kFlagDataLine = 16;

    std::optional<std::string> title{};
    std::optional<std::string> description{};
    std::uint64_t cflag{};
};

// The object is of exactly this class, not a subclass.
template <class T, class U>
bool isExactly(const Ref<U>& object) {
    return object && typeid(*object) == typeid(T);
}
