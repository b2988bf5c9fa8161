/*
 * Turns a numeric item type into a ready menu entry with its title, icon name and action. The
 * texts come from a fixed table indexed by the type, so the table's order has to follow the Type
 * enum.
 */
#include "social/corps/OVCropsOperationModel.h"

#include <array>
#include <utility>

Ref<OVCropsOperationModel> OVCropsOperationModel::getModelWithType(std::int64_t type, std::function<void()> action) {
    static const std::array<std::pair<const char*, const char*>, 7> kOVCropsOperationItems{{
        {"分享", "post_operation_share"},
        {"解散战队", "esport_clan_quit"},
        {"邀请好友", "esport_clan_invite"},
        {"申请列表", "esport_clan_list"},
        {"退出战队", "esport_clan_quit"},
        {"战队招募", "esport_clan_Recruit"},
        {"取消招募", "esport_clan_outRecruit"},
    }};
    auto model = New<OVCropsOperationModel>();
    model->type = type;
    model->cellAction = std::move(action);
    // Checked while still signed, so a negative type can't become a huge index. Type 5 picks
    // "战队招募"; type 7 leaves title and icon empty.
    if (type >= 0 && type < static_cast<std::int64_t>(kOVCropsOperationItems.size())) {
        model->cellName = kOVCropsOperationItems[static_cast<std::size_t>(type)].first;
        model->cellIcon = kOVCropsOperationItems[static_cast<std::size_t>(type)].second;
    }
    return model;
}
