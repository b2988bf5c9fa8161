/*
 * Builds operation tiles from a fixed table, with the type as the row index and the operated flag
 * choosing between the two looks of that row.
 */
#include "forum/OVOperationModel.h"

#include <array>

namespace {
struct OperationLook {
    const char* name;
    const char* operatedName;
    const char* icon;
    const char* operatedIcon;
};

// The rows must stay in the order of OVOperationModel::Type, because the enum value is the index.
// A new type needs its row at the same position and a larger array size; a row left out would hold
// null pointers.
constexpr std::array<OperationLook, 11> kOperationLooks{{
    {"置顶", "取消置顶", "post_operation_top_normal.png", "post_operation_top_selected.png"},
    {"加精", "取消加精", "post_operation_best_normal.png", "post_operation_best_selected.png"},
    {"分享", "分享", "post_operation_share.png", "post_operation_share.png"},
    {"删除", "删除", "post_operation_delete.png", "post_operation_delete.png"},
    {"倒序查看", "顺序查看", "post_operation_order_normal.png", "post_operation_order_selected.png"},
    {"收藏", "取消收藏", "post_operation_collect_normal.png", "post_operation_collect_selected.png"},
    {"举报", "举报", "post_operation_report.png", "post_operation_report.png"},
    {"关闭", "取消关闭", "post_operation_close.png", "post_operation_close_selected.png"},
    {"提升", "提升", "post_operation_up.png", "post_operation_up.png"},
    {"下沉", "下沉", "post_operation_down.png", "post_operation_down.png"},
    {"订阅", "取消订阅", "post_operation_collect_normal.png", "post_operation_collect_selected.png"},
}};
}  // namespace

Ref<OVOperationModel> OVOperationModel::getModelWithType(int type, bool isOperated, std::function<void()> action) {
    auto model = New<OVOperationModel>();
    model->cellAction = std::move(action);
    // Checked before the cast, so -1 and 11 both return here with the action already set. Type 0
    // with isOperated true goes on to "取消置顶" and the selected icon.
    if (type < 0 || type >= static_cast<int>(kOperationLooks.size())) return model;
    const auto& look = kOperationLooks[static_cast<std::size_t>(type)];
    model->cellName = isOperated ? look.operatedName : look.name;
    model->cellIcon = isOperated ? look.operatedIcon : look.icon;
    return model;
}
