/*
 * Carries one skin row; the hero's code and name both come from that row, so showing them needs no
 * hero lookup.
 */
#pragma once
// One hero skin.
#include <cstdint>
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class OVSkinOfHeroModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    std::int64_t heroCode = 0;
    OptString heroName;
    OptString icon;
    std::int64_t gold = 0;
    std::int64_t soulStone = 0;
    OptString desc;
    std::int64_t exchangeFlag = 0;

    // "" without an icon.
    std::string getIconUrlString() const;
};
