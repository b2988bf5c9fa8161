/*
 * Carries a status code, a message and the floors in a vector, which stays empty until a reply is
 * read into it.
 */
#pragma once
// Reply of the floors of a thread ("5-1", "5-5").
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVFollowListFollowModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostContentApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<OVFollowListFollowModel>> data;

    static const ModelMapping<OVPostContentApiModel>& mapping();
};
