#pragma once
// One medal of the community's medal catalogue. A non-empty `vUrl` marks a
// verification medal. Archivable: the medal cache keeps the catalogue in a
// file between launches.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "storage/NSCoding.h"

class OVUserMedalModel : public NSObject, public NSCoding {
public:
    std::string name;
    std::string image;
    std::int64_t medalId = 0;
    std::string url;
    std::string vUrl;

    static const ModelMapping<OVUserMedalModel>& mapping();

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
