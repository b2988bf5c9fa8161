#include "userhome/neighbours/OVIMMessageViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/neighbours/OVIMMessageData.h"
#include "userhome/neighbours/OVMessageTypeModel.h"
#include "userhome/neighbours/OVTweetMessageNoReadCell.h"

OV_REGISTER_CLASS(OVIMMessageViewController);

namespace {
// The home pages' message buttons open the centre through the router.
const bool kOVIMMessageViewControllerBuilderInstalled [[maybe_unused]] = [] {
    OVAppInnerJumpHelper::setScreenBuilder("OVIMMessageViewController", [](const OVJumpScreenRequest&) {
        return std::static_pointer_cast<UIViewController>(New<OVIMMessageViewController>());
    });
    return true;
}();

// The team-invitation row shows only whether invitations wait, never how many.
constexpr const char* kMessageCentreDotOnlyScreen = "OVCropsInviteMeVC";
}  // namespace

const Ref<UITableView>& OVIMMessageViewController::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Grouped);
        auto self = selfRef<OVIMMessageViewController>();
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->registerClass<OVTweetMessageNoReadCell>(OVTweetMessageNoReadCell::cellReuseIdentifier());
    }
    return tableView_;
}

void OVIMMessageViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("消息");
    messageData_ = New<OVIMMessageData>();
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    messageData_->setDataChangedBlock([weak] {
        if (auto self = weak.lock()) self->tableView()->reloadData();
    });
    const auto& table = tableView();
    root->addSubview(table);
    makeConstraints(table, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

NSInteger OVIMMessageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section != 0 || !messageData_) return 0;
    return static_cast<NSInteger>(messageData_->messageTypes().size());
}

Ref<UITableViewCell> OVIMMessageViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVTweetMessageNoReadCell>(
        tableView.dequeueReusableCellWithIdentifier(OVTweetMessageNoReadCell::cellReuseIdentifier(), indexPath));
    if (!cell || !messageData_) return cell;
    const auto& types = messageData_->messageTypes();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= types.size()) return cell;
    const auto& type = types[row];
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setIcon(UIImage_Orvyn::ovImageNamed(type->messageTypeIcon));
    cell->setName(type->messageTypeName);
    const bool dotOnly = type->className == kMessageCentreDotOnlyScreen;
    cell->setNoReadCount(dotOnly ? 0 : type->noReadCount);
    cell->setTipShow(dotOnly && type->noReadCount > 0);
    return cell;
}

bool OVIMMessageViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return false; }

std::optional<CGFloat> OVIMMessageViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 50;
}

std::optional<CGFloat> OVIMMessageViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 0;
}

void OVIMMessageViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (!messageData_) return;
    const auto& types = messageData_->messageTypes();
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto nav = navigationController();
    if (indexPath.section() != 0 || row >= types.size() || !nav) return;
    // The title only names the router's stand-in; the built screens set their own.
    auto screen = OVAppInnerJumpHelper::screenFor({types[row]->className, {{"title", types[row]->messageTypeName}}, {}, {}});
    if (screen) nav->pushViewController(screen, true);
}
