/*
 * Reuses the list model's table for the detail type, adding no keys.
 */
#include "community/model/OVTweetTeamDetailInfoModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetTeamDetailInfoModel>& OVTweetTeamDetailInfoModel::mapping() {
    static const auto table = ModelMapping<OVTweetTeamDetailInfoModel>().inherit(OVTweetTeamListInfoModel::mapping());
    return table;
}
