#pragma once
// A PVE drop item; also a good of the honour shop.
#include <cstdint>
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class OVPveDropItemModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    OptString icon;
    OptString desc;
    std::int64_t glory_shop = 0;
    std::int64_t glory_point = 0;
    std::int64_t shop_limit_num = 0;
    std::int64_t rank = 0;

    // "" without an icon.
    std::string getIconUrlString() const;
};
