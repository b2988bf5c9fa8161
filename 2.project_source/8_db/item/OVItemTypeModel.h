#pragma once
// An item type: a main type (parent 0) or one of its sub types.
#include <cstdint>
#include <optional>
#include <vector>

#include "8_db/dbManager/FZDbBase.h"
#include "8_db/item/OVItemModel.h"

class OVItemTypeModel : public NSObject {
public:
    std::int64_t code = 0;
    std::int64_t parent_code = 0;
    OptString name;
    // The items of a sub type (set by the type tree).
    std::optional<std::vector<Ref<OVItemModel>>> relateItems;
    // The sub types of a main type (set by the type tree).
    std::optional<std::vector<Ref<OVItemTypeModel>>> subItemTypes;
};
