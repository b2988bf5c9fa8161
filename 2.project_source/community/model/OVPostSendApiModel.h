#pragma once
// Reply of sending a thread or a floor ("2-1", "3-1").
#include <cstdint>
#include <string>

#include "community/model/OVPostSendRetDataModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostSendApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    Ref<OVPostSendRetDataModel> data;

    static const ModelMapping<OVPostSendApiModel>& mapping();
};
