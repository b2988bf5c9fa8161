#pragma once
// The picture of a store product.
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProductIconModel : public NSObject {
public:
    std::string secure_url;

    static const ModelMapping<OVEsportProductIconModel>& mapping();
};
