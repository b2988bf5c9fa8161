#pragma once
// The attribute texts of a hero, held as stored.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVHeroAttrModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString hp;
    OptString intelligence;  // column "int"
    OptString mp;
    OptString dex;
    OptString str;
    OptString herotype;
    OptString atk;
    OptString atkdistance;
};
