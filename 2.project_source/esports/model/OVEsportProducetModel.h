#pragma once
// A product of the currency store, and the texts of the product queries.
// The server sends the icon as a text holding a JSON object.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProductIconModel;

class OVEsportProducetModel : public NSObject {
public:
    std::string productId;
    std::string name;
    Ref<OVEsportProductIconModel> icon;
    std::string desc;
    Value pictures;  // as sent
    std::int64_t price = 0;
    std::int64_t state = 0;  // -1 when the server sends null
    std::int64_t stock = 0;

    static std::string getJsonParam();
    static std::string getJsonParamWithProductId(const std::string& productId);

    static const ModelMapping<OVEsportProducetModel>& mapping();
};
