/*
 * Holds a single team object beside the base reply fields; the reference starts out null.
 */
#pragma once
// Reply of one clan's detail ("12-3").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVBattleModel.h"

class OVBattleInfoModelRsp : public OVPostBaseModel {
public:
    Ref<OVBattleModel> dataModel;

    static const ModelMapping<OVBattleInfoModelRsp>& mapping();
};
