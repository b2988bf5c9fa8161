/*
 * Fills a paged notice list with the forum's system messages and registers a builder that creates
 * the screen for in-app jumps. The request parameters and row class go to the inherited loading
 * code, which leaves mapped models in dataArray(). noticeAt then reads the text and time of one
 * row from that array, and the cell override adds only the separator.
 */
#include "userhome/message/OVBoardSystemMessageListVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetMessageOfSystemBoardModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"
#include "userhome/message/OVUpdateMessageCell.h"

OV_REGISTER_CLASS(OVBoardSystemMessageListVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVBoardSystemMessageListVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVBoardSystemMessageListVC>());
});
}  // namespace

Value OVBoardSystemMessageListVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_5ParamsWithStart(start, limit);
}

ModelClass OVBoardSystemMessageListVC::rowClass() { return ModelClass::of<OVTweetMessageOfSystemBoardModel>(); }

// Gives nullopt for a row outside the list or a model of another class. The negative test comes
// before the cast to size_t, where -1 would turn into a huge index.
std::optional<std::pair<std::string, std::int64_t>> OVBoardSystemMessageListVC::noticeAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return std::nullopt;
    auto notice =
        std::dynamic_pointer_cast<OVTweetMessageOfSystemBoardModel>(dataArray()[static_cast<std::size_t>(row)]);
    if (!notice) return std::nullopt;
    return std::make_pair(notice->msg, notice->time);
}

Ref<UITableViewCell> OVBoardSystemMessageListVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
    auto cell = OVUpdateMessageVC::tableViewCellForRowAtIndexPath(table, indexPath);
    if (auto row = std::dynamic_pointer_cast<OVUpdateMessageCell>(cell)) {
        // Set on each pass, after the parent has prepared the cell; a cell of another class is
        // returned as it came.
        row->hidenBottomLine(false);
        row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    }
    return cell;
}
