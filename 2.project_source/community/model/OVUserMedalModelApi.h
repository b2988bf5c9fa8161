/*
 * Holds status, message and typed medals directly on NSObject, so "data" has no raw counterpart in
 * a reply base class.
 */
#pragma once
// Reply of the medal catalogue ("25-1").
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVUserMedalModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVUserMedalModelApi : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<OVUserMedalModel>> data;

    static const ModelMapping<OVUserMedalModelApi>& mapping();
};
