#include "userhome/message/OVGiftSystemMessageVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVUpdateMessageCell.h"

OV_REGISTER_CLASS(OVGiftSystemMessageVC);

namespace {
const bool kOVGiftSystemMessageVCBuilderInstalled [[maybe_unused]] = [] {
    OVAppInnerJumpHelper::setScreenBuilder("OVGiftSystemMessageVC", [](const OVJumpScreenRequest&) {
        return std::static_pointer_cast<UIViewController>(New<OVGiftSystemMessageVC>());
    });
    return true;
}();
}  // namespace

Value OVGiftSystemMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_8ParamsWithStart(start, limit);
}

ModelClass OVGiftSystemMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfSystemSendGiftModel>(); }

void OVGiftSystemMessageVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();

    setCellIdentifier("OVUpdateMessageCell");
    setCellClassName("OVUpdateMessageCell");
}

Ref<OVTweetMessageOfSystemSendGiftModel> OVGiftSystemMessageVC::itemAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetMessageOfSystemSendGiftModel>(dataArray()[static_cast<std::size_t>(row)]);
}

Ref<UITableViewCell> OVGiftSystemMessageVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVUpdateMessageCell>(cell);
    auto notice = itemAt(indexPath.row());
    if (!row || !notice) return cell;
    row->msgLabel()->setNumberOfLines(0);
    row->setMsg(notice->content);
    row->setTime(notice->time);
    return cell;
}

std::optional<CGFloat> OVGiftSystemMessageVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto notice = itemAt(indexPath.row());
    return OVUpdateMessageCell::getHeightWithMsg(notice ? notice->content : std::string());
}

void OVGiftSystemMessageVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}
