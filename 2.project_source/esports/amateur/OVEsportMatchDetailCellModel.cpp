#include "esports/amateur/OVEsportMatchDetailCellModel.h"

// Leaves all fields but the type at their defaults for the caller.
Ref<OVEsportMatchDetailCellModel> OVEsportMatchDetailCellModel::withType(std::int64_t type) {
    auto row = New<OVEsportMatchDetailCellModel>();
    row->type = type;
    return row;
}
