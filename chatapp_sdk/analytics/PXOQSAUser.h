#pragma once
// The analytics user record: one row of the store's user table.
#include <cstdint>
#include <optional>
#include <string>

struct PXOQSAUser {
    std::optional<std::string> uid;
    std::int32_t userType = 0;  // 0 first day, 1 later days; | 2 after an app update
    std::optional<std::string> appVer;
    std::uint32_t tagTime = 0;  // when userType last changed, seconds since 1970
};
