#pragma once
// One link between an item and a type.
#include <cstdint>

#include "core/NSObject.h"

class OVItemRelateTypeModel : public NSObject {
public:
    std::int64_t item_code = 0;
    std::int64_t item_type_code = 0;
};
