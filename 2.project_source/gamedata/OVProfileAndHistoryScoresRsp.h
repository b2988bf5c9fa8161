#pragma once
// The scores of three modes keyed by their codes.
#include "core/NSObject.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVProfileAndHistoryScoresRsp : public NSObject {
public:
    Ref<OVProfileAndHistoryScoresModel> clsz;
    Ref<OVProfileAndHistoryScoresModel> lfgd;
    Ref<OVProfileAndHistoryScoresModel> rpg;

    static const ModelMapping<OVProfileAndHistoryScoresRsp>& mapping();
};
