/*
 * Reuses the followed-user table unchanged under the fan type, adding no fields itself.
 */
#include "community/model/OVTweetUserFansModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserFansModel>& OVTweetUserFansModel::mapping() {
    static const auto table = ModelMapping<OVTweetUserFansModel>().inherit(OVTweetUserAttentionModel::mapping());
    return table;
}
