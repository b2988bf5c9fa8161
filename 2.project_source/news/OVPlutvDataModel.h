#pragma once
// One PLU room: its cover picture, game tags, channel and viewers.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "news/OVPlutvChannelModel.h"
#include "news/OVPlutvGameModel.h"

class OVPlutvDataModel : public NSObject {
public:
    std::string preview;
    std::vector<Ref<OVPlutvGameModel>> game;
    Ref<OVPlutvChannelModel> channel;
    std::string viewers;

    static const ModelMapping<OVPlutvDataModel>& mapping();
};
