#pragma once
// A registered team in detail: the same members as in a list.
#include "community/model/OVTweetTeamListInfoModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetTeamDetailInfoModel : public OVTweetTeamListInfoModel {
public:
    static const ModelMapping<OVTweetTeamDetailInfoModel>& mapping();
};
