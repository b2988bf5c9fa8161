/*
 * Holds a map type and room for its maps; an unset pveMaps differs from an empty list.
 */
#pragma once
// A PVE map type.
#include <cstdint>
#include <optional>
#include <vector>

#include "8_db/dbManager/FZDbBase.h"
#include "8_db/pve/OVPveMapModel.h"

class OVPveMapTypeModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    std::optional<std::vector<Ref<OVPveMapModel>>> pveMaps;
};
