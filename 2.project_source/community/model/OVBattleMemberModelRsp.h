/*
 * Couples the base reply fields with a list of members, which is empty until a reply is mapped.
 */
#pragma once
// Reply of a clan's members ("12-4").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVBattleMemberModel.h"

class OVBattleMemberModelRsp : public OVPostBaseModel {
public:
    std::vector<Ref<OVBattleMemberModel>> dataModel;

    static const ModelMapping<OVBattleMemberModelRsp>& mapping();
};
