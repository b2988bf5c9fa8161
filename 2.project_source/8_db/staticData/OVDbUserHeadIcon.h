#pragma once
// The table "user_head_icon": addresses of player head icons.
#include <cstdint>

#include "8_db/dbManager/OVDbBase.h"

class OVDbUserHeadIcon : public OVDbBase {
public:
    // The url of the last row with that id; none when there is none or it is NULL.
    OptString getUserHeadIconUrlStringById(std::int64_t iconId) const;
};
