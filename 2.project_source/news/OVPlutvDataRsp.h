/*
 * Holds one page of PLU rooms together with the figures sent beside them, flattened by mapping().
 */
#pragma once
// The PLU room-list reply.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "news/OVPlutvDataModel.h"

class OVPlutvDataRsp : public NSObject {
public:
    std::string apiVersion;
    std::int64_t lastupdate = 0;
    std::int64_t totalItems = 0;
    std::string sort;
    // Check an entry for null before using it, as the list page does.
    std::vector<Ref<OVPlutvDataModel>> items;

    static const ModelMapping<OVPlutvDataRsp>& mapping();
};
