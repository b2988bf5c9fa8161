/*
 * Pairs the common reply fields of the base class with a list of honours, filled through
 * mapping().
 */
#pragma once
// Reply of a clan's honours ("12-8").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVBattleHonorModel.h"

class OVBattleHonorModelRsp : public OVPostBaseModel {
public:
    std::vector<Ref<OVBattleHonorModel>> dataModel;

    static const ModelMapping<OVBattleHonorModelRsp>& mapping();
};
