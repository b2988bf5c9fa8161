#include "userhome/message/OVUpdateMessageVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetMessageOfUpdateModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVUpdateMessageCell.h"

OV_REGISTER_CLASS(OVUpdateMessageVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVUpdateMessageVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVUpdateMessageVC>());
});
}  // namespace

Value OVUpdateMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_11ParamsWithStart(start, limit);
}

ModelClass OVUpdateMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfUpdateModel>(); }

void OVUpdateMessageVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();
    if (const std::string key = titleKey(); !key.empty()) setTitle(NSBundle_Orvyn::ovLocalizedString(key));
    setCellIdentifier("OVUpdateMessageCell");
    setCellClassName("OVUpdateMessageCell");
}

std::optional<std::pair<std::string, std::int64_t>> OVUpdateMessageVC::noticeAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return std::nullopt;
    auto notice = std::dynamic_pointer_cast<OVTweetMessageOfUpdateModel>(dataArray()[static_cast<std::size_t>(row)]);
    if (!notice) return std::nullopt;
    return std::make_pair(notice->msg, notice->time);
}

Ref<UITableViewCell> OVUpdateMessageVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVUpdateMessageCell>(cell);
    const auto notice = noticeAt(indexPath.row());
    if (!row || !notice) return cell;
    row->msgLabel()->setNumberOfLines(0);
    row->setMsg(notice->first);
    row->setTime(notice->second);
    return cell;
}

std::optional<CGFloat> OVUpdateMessageVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                           const NSIndexPath& indexPath) {
    const auto notice = noticeAt(indexPath.row());
    return OVUpdateMessageCell::getHeightWithMsg(notice ? notice->first : std::string());
}

void OVUpdateMessageVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}
