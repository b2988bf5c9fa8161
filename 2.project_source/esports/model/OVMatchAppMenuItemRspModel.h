#pragma once
// The esports server's reply to the app menu query (plain JSON, not the
// esports envelope): the error code and "data.appMenuItems".
#include <cstdint>
#include <vector>

#include "esports/model/OVMatchAppMenuItemModel.h"

class OVMatchAppMenuItemRspModel : public NSObject {
public:
    std::int64_t esport_error = 0;
    std::vector<Ref<OVMatchAppMenuItemModel>> appMenuItems;

    static const ModelMapping<OVMatchAppMenuItemRspModel>& mapping();
};
