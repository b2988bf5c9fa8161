#pragma once
// One item of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "8_db/dbManager/FZDbBase.h"

class OVItemModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    std::int64_t use_type = 0;
    OptString icon;
    OptString attributes;
    OptString brief_introduction;
    OptString addition_skill_desc;
    std::int64_t skill = 0;
    OptString synthetic_formula;  // codes of the parts, separated by single blanks
    OptString relate_items;
    std::int64_t strength = 0;
    std::int64_t aglity = 0;
    std::int64_t intelligence = 0;
    std::int64_t speed = 0;
    std::int64_t attack_speed = 0;
    std::int64_t attack_min = 0;
    std::int64_t attack_max = 0;
    std::int64_t defense_short = 0;
    std::int64_t defense_long = 0;
    std::int64_t add_life = 0;
    std::int64_t add_magic = 0;
    std::int64_t dodge = 0;
    std::int64_t life_steal = 0;
    std::int64_t price = 0;
    // The parts, set by the detail query; none otherwise.
    std::optional<std::vector<Ref<OVItemModel>>> syntheticFormulas;
    // Filled by the item page.
    std::optional<std::vector<Ref<OVItemModel>>> relateItems;

    // "" without an icon.
    std::string getIconUrlString() const;
};
