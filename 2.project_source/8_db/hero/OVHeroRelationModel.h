#pragma once
// The relations of a hero; each text is a comma-separated list of hero codes.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVHeroRelationModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString wo_shi_da_sha_shen;   // heroes this hero dominates
    OptString zui_qiang_dui_shou;   // its strongest opponents
    OptString pei_he_yi_qi_fei;     // its best partners
    OptString tong_lei_ying_xiong;  // similar heroes
};
