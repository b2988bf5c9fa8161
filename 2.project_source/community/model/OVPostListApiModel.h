#pragma once
// Reply of the thread lists and of one thread ("4-1", "4-2", "4-4").
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostListPostModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostListApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<OVPostListPostModel>> data;

    static const ModelMapping<OVPostListApiModel>& mapping();
};
