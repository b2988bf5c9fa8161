#pragma once
// One game tag of a PLU room; the platform sends each key in two spellings.
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPlutvGameModel : public NSObject {
public:
    std::string upId;
    std::string lowerId;
    std::string upName;
    std::string lowerName;
    std::string tag;

    static const ModelMapping<OVPlutvGameModel>& mapping();
};
