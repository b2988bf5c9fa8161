#pragma once
// A comment on a bet, league or amateur match.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportGuessCommentModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;
    Ref<OVEsportUserModel> replyToUser;

    static const ModelMapping<OVEsportGuessCommentModel>& mapping();
};
