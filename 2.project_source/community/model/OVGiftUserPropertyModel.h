/*
 * Plain whole-number balances that start at zero, so an unmapped object reads as having nothing.
 */
#pragma once
// The signed-in user's gift balances.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGiftUserPropertyModel : public NSObject {
public:
    std::int64_t diamonds = 0;
    std::int64_t flowers = 0;
    std::int64_t credits = 0;

    static const ModelMapping<OVGiftUserPropertyModel>& mapping();
};
