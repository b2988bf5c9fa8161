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
const bool kOVUpdateMessageVCBuilderInstalled [[maybe_unused]] = [] {
    OVAppInnerJumpHelper::setScreenBuilder("OVUpdateMessageVC", [](const OVJumpScreenRequest&) {
        return std::static_pointer_cast<UIViewController>(New<OVUpdateMessageVC>());
    });
    return true;
}();
}  // namespace

Value OVUpdateMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_11ParamsWithStart(start, limit);
}

ModelClass OVUpdateMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfUpdateModel>(); }

void OVUpdateMessageVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_systemNotify"));
    setCellIdentifier("OVUpdateMessageCell");
    setCellClassName("OVUpdateMessageCell");
}

Ref<OVTweetMessageOfUpdateModel> OVUpdateMessageVC::itemAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetMessageOfUpdateModel>(dataArray()[static_cast<std::size_t>(row)]);
}

Ref<UITableViewCell> OVUpdateMessageVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVUpdateMessageCell>(cell);
    auto notice = itemAt(indexPath.row());
    if (!row || !notice) return cell;
    row->msgLabel()->setNumberOfLines(0);
    row->setMsg(notice->msg);
    row->setTime(notice->time);
    return cell;
}

std::optional<CGFloat> OVUpdateMessageVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto notice = itemAt(indexPath.row());
    return OVUpdateMessageCell::getHeightWithMsg(notice ? notice->msg : std::string());
}

void OVUpdateMessageVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}
