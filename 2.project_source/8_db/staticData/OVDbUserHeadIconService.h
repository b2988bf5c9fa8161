#pragma once
// Player head icon addresses for the game card.
#include <cstdint>
#include <optional>
#include <string>

class OVDbUserHeadIconService {
public:
    static std::optional<std::string> getUserHeadIconUrlStringById(std::int64_t iconId);
};
