#pragma once
// The picture of an app menu entry: its address and size in pixels.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMatchAppMenuItemImageModel : public NSObject {
public:
    std::string url;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t size = 0;

    static const ModelMapping<OVMatchAppMenuItemImageModel>& mapping();
};
