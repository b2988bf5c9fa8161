/*
 * Holds just the ids and the subject of a recommended thread; it is not an OVPostListPostModel.
 */
#pragma once
// A recommended thread of the community tab ("21-2").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostMainModuleRecommondModel : public NSObject {
public:
    std::int64_t tid = 0;
    std::int64_t fid = 0;
    std::string subject;

    static const ModelMapping<OVPostMainModuleRecommondModel>& mapping();
};
