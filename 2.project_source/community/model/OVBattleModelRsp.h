/*
 * Carries a list of teams beside the base reply fields, using the list's own element mapping.
 */
#pragma once
// Reply of the clan list ("12-1").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVBattleModel.h"

class OVBattleModelRsp : public OVPostBaseModel {
public:
    std::vector<Ref<OVBattleModel>> dataModel;

    static const ModelMapping<OVBattleModelRsp>& mapping();
};
