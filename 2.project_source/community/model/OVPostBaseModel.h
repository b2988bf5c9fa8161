#pragma once
// The generic community reply {code, msg, data}, and the base of the
// community reply classes whose names end in "Rsp". A subclass maps "data"
// onto its own data class: its table inherits this one and gives "data" again
// (the later entry replaces this one), e.g.
//
//     static const auto table = ModelMapping<OVFooModelRsp>()
//         .inherit(OVPostBaseModel::mapping())
//         .field("data", &OVFooModelRsp::items);
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostBaseModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    Value data;

    static const ModelMapping<OVPostBaseModel>& mapping();
};
