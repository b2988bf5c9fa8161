#pragma once
// The "data" of OVEsportMatchUnpScheduleModelRsp: a page of the rounds of an amateur match.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchUnpScheduleModel;

class OVEsportMatchUnpScheduleModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchUnpScheduleModel>> unprofessionalSchedules;

    static const ModelMapping<OVEsportMatchUnpScheduleModelDataRsp>& mapping();
};
