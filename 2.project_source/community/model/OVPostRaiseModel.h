#pragma once
// Reply of praising a thread or a floor ("8-1", "8-4"): "data" holds the new
// experience figures and "extraMessage", left as received.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostRaiseModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    Value data;

    static const ModelMapping<OVPostRaiseModel>& mapping();
};
