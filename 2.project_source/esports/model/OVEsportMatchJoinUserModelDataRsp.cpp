/*
 * Maps the list of enrolled players from the key that the query of OVEsportMatchJoinUserModel asks
 * for, so both names must change together.
 */
#include "esports/model/OVEsportMatchJoinUserModelDataRsp.h"

#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchJoinUserModelDataRsp>& OVEsportMatchJoinUserModelDataRsp::mapping() {
    using M = OVEsportMatchJoinUserModelDataRsp;
    static const auto table = ModelMapping<M>().field("attendUnprofessionalGameUsers", &M::joinUsers);
    return table;
}
