/*
 * Fills a two-section table from two server requests: section 0 is one cell holding the whole
 * module grid, section 1 has a row per recommended thread. viewDidLoad reads the login state once
 * and, when signed in, creates the table and starts the module request; a good module reply starts
 * the recommendation request. Replies replace moduleArrays_ or recommandArrays_, and the table
 * callbacks read those vectors directly, so a reload has to follow a change to them. An empty
 * module list after a finished load brings up the tap-to-load view, whose tap starts the module
 * request again.
 */
#include "forum/OVPostMainVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/model/OVPostMainModuleModel.h"
#include "community/model/OVPostMainModuleModelRsp.h"
#include "community/model/OVPostMainModuleRecommondModel.h"
#include "community/model/OVPostMainModuleRecommondModelRsp.h"
#include "core/ClassRegistry.h"
#include "forum/OVPostMainCell.h"
#include "forum/OVPostMainNoDataView.h"
#include "forum/OVPostViewController.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVSession.h"
#include "uikit/UIColor.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVPostMainVC);

namespace {
constexpr const char* kPostMainTitle = "社区";
constexpr const char* kPostMainModuleCellId = "OVPostMainCell";
constexpr const char* kPostMainRecommendCellId = "OVListPostCell";
}  // namespace

OVPostMainVC::OVPostMainVC() { setTitle(kPostMainTitle); }

void OVPostMainVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(kPostMainTitle);
    if (OVSession::sharedInstance()->isLogin()) {
        view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        tableView_ = New<UITableView>(view()->bounds(), UITableViewStyle::Plain);
        tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        tableView_->setBackgroundColor(UIColor::clearColor());
        // The controller is the table's data source and delegate while it also owns the table, so
        // both links are weak to avoid an ownership cycle.
        auto self = selfRef<OVPostMainVC>();
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        view()->addSubview(tableView_);
    } else {
        view()->setBackgroundColor(UIColor::whiteColor());
        noLoginView_ = New<OVPersonalNoLoginView>(1);
        const CGFloat height = 300;
        noLoginView_->setFrame(CGRect{0, (view()->bounds().height() - height) / 2, view()->bounds().width(), height});
        noLoginView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                                          UIViewAutoresizingFlexibleBottomMargin);
        view()->addSubview(noLoginView_);
    }
    // Added after the table or the signed-out view, so the spinner is drawn above it.
    hudView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    hudView_->setHidesWhenStopped(true);
    hudView_->setCenter(CGPoint{view()->bounds().width() / 2, view()->bounds().height() / 2});
    view()->addSubview(hudView_);
    // loadPostModules and finishModuleLoad use tableView_ without a check, so the load has to stay
    // behind this test; signed out there is no table.
    if (tableView_) loadPostModules();
}

// Built on first use. The view is a member of this controller and stores the closure, so the
// closure holds the controller weakly; a strong capture would keep both alive for good.
Ref<OVPostMainNoDataView> OVPostMainVC::postMainNoneDataView() {
    if (!postMainNoneDataView_) {
        postMainNoneDataView_ = New<OVPostMainNoDataView>(view()->bounds());
        postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        Weak<OVPostMainVC> weakSelf = selfRef<OVPostMainVC>();
        postMainNoneDataView_->tapLoadPostMain = [weakSelf] {
            if (auto self = weakSelf.lock()) self->loadPostModules();
        };
    }
    return postMainNoneDataView_;
}

// Common ending for a good, a refused and a failed module request. The flag has to be set before
// the reload, because the row count callback reads it to decide whether the empty view may appear.
void OVPostMainVC::finishModuleLoad() {
    hasLoadModules_ = true;
    hudView_->stopAnimating();
    tableView_->reloadData();
}

// Offline, the attempt counts as finished: the flag is set and the table reloads, which shows the
// empty view if no modules are held and leaves an earlier list in place otherwise. This path
// returns before the spinner starts, so it has nothing to stop.
void OVPostMainVC::loadPostModules() {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        hasLoadModules_ = true;
        tableView_->reloadData();
        return;
    }
    hudView_->startAnimating();
    Weak<OVPostMainVC> weakSelf = selfRef<OVPostMainVC>();
    OVPostApiClient::loadPostModulesWithBlockSuccess(
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto modules = std::dynamic_pointer_cast<OVPostMainModuleModelRsp>(reply);
            // A reply of another type or with a non-zero code keeps the modules already held and
            // asks for no recommendations. finishModuleLoad still runs below, so the spinner stops
            // either way.
            if (modules && modules->code == 0) {
                self->moduleArrays_ = modules->data;
                self->loadPostRecommands();
            }
            self->finishModuleLoad();
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->finishModuleLoad();
        });
}

void OVPostMainVC::loadPostRecommands() {
    Weak<OVPostMainVC> weakSelf = selfRef<OVPostMainVC>();
    OVPostApiClient::loadPostRecommodWithBlockSuccess(
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            auto recommended = std::dynamic_pointer_cast<OVPostMainModuleRecommondModelRsp>(reply);
            // A failed refresh leaves the shown recommendations as they are and gives the user no
            // message, as does the empty failure handler below.
            if (!self || !recommended || recommended->code != 0) return;
            self->recommandArrays_ = recommended->data;
            self->tableView_->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

NSInteger OVPostMainVC::numberOfSectionsInTableView(UITableView&) { return 2; }

// Besides counting rows, this is where the empty view comes and goes, so each reload brings it in
// line with the data. Before the first load ends the vector is empty too, but hasLoadModules_ is
// still false and nothing is shown. Recommendations play no part in the choice.
NSInteger OVPostMainVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (hasLoadModules_ && moduleArrays_.empty()) {
        // The table asks once per section, so the superview test keeps the view from being added
        // twice in one reload. The getter call also creates the view, which is why the member can
        // be used right after it.
        if (!postMainNoneDataView()->superview()) view()->addSubview(postMainNoneDataView_);
    } else if (postMainNoneDataView_) {
        postMainNoneDataView_->removeFromSuperview();
    }
    // The grid is a single row however many modules there are: 9 modules give 1 row, none give 0.
    if (section == 0) return moduleArrays_.empty() ? 0 : 1;
    return static_cast<NSInteger>(recommandArrays_.size());
}

Ref<UITableViewCell> OVPostMainVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        auto cell = std::dynamic_pointer_cast<OVPostMainCell>(table.dequeueReusableCellWithIdentifier(kPostMainModuleCellId));
        if (!cell) cell = New<OVPostMainCell>();
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setModuleArrayDatas(moduleArrays_);
        // The cell is held by the table, which this controller owns, so its click handler captures
        // the controller weakly.
        Weak<OVPostMainVC> weakSelf = selfRef<OVPostMainVC>();
        cell->clickPostBlock = [weakSelf](const Ref<OVPostMainModuleModel>& module) {
            if (auto self = weakSelf.lock()) self->openModule(module);
        };
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kPostMainRecommendCellId);
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, kPostMainRecommendCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto icon = UIImage_Orvyn::ovImageNamed("post_recommond");
    cell->imageView()->setImage(icon);
    cell->imageView()->setMissingImageName(icon ? "" : "post_recommond");
    cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x36A6FA"));
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Guards the lookup if the table asks for a row that the vector no longer has; the cell is
    // then returned without a new text.
    if (row < recommandArrays_.size()) {
        cell->textLabel()->setText(OVStrUtil::editHtmlEscChar(recommandArrays_[row]->subject));
    }
    return cell;
}

// The grid row's height follows from the number of modules, so it is right only if the table is
// reloaded after moduleArrays_ changes.
std::optional<CGFloat> OVPostMainVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        return OVPostMainCell::getHeightWithModules(static_cast<std::int64_t>(moduleArrays_.size()));
    }
    return 35;
}

// The 55 has to match the frame made in buildHeaderView, and the condition has to match the one in
// tableViewViewForHeaderInSection, or space and view would disagree.
std::optional<CGFloat> OVPostMainVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 1 && !moduleArrays_.empty() ? 55 : 0;
}

// With no modules the gap under section 0 collapses to 0. The 10 and 15 are repeated in the footer
// view's frame.
std::optional<CGFloat> OVPostMainVC::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    if (section == 0) return moduleArrays_.empty() ? 0 : 10;
    return 15;
}

Ref<UIView> OVPostMainVC::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section != 1 || moduleArrays_.empty()) return nullptr;
    return buildHeaderView();
}

Ref<UIView> OVPostMainVC::tableViewViewForFooterInSection(UITableView& table, NSInteger section) {
    auto footer = New<UIView>(CGRect{0, 0, table.bounds().width(), section == 0 ? 10.0 : 15.0});
    // The strip under the grid takes the page's background grey and so reads as a gap between two
    // blocks.
    footer->setBackgroundColor(section == 0 && !moduleArrays_.empty() ? UIColor_HexString::colorWithHexString("0xe2e2e2")
                                                                      : UIColor::clearColor());
    return footer;
}

// The widths leave room for the button on the right: at a width of 375 the labels run from 20 to
// 285 and the button from 305 to 365.
Ref<UIView> OVPostMainVC::buildHeaderView() {
    const CGFloat width = view()->bounds().width();
    auto header = New<UIView>(CGRect{0, 0, width, 55});
    header->setBackgroundColor(UIColor::whiteColor());
    auto grey = UIColor_HexString::colorWithHexString("0x999999");
    auto title = New<UILabel>(CGRect{20, 10, width - 110, 18});
    title->setText("你可能感兴趣的内容:");
    title->setFont(UIFont::systemFontOfSize(14));
    title->setTextColor(grey);
    auto subtitle = New<UILabel>(CGRect{20, 33, width - 110, 14});
    subtitle->setText("What you might be interested in");
    subtitle->setFont(UIFont::systemFontOfSize(11));
    subtitle->setTextColor(grey);
    auto bar = New<UIView>(CGRect{10, 10, 2, 37});
    bar->setBackgroundColor(grey);
    auto change = UIButton::buttonWithType(UIButtonType::Custom);
    change->setTitle("换一换", UIControlStateNormal);
    change->setTitleColor(UIColor_HexString::colorWithHexString("0xf68929"), UIControlStateNormal);
    change->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    change->setFrame(CGRect{width - 10 - 60, 0, 60, 55});
    Weak<OVPostMainVC> weakSelf = selfRef<OVPostMainVC>();
    change->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        // Fetches another set of recommendations without asking for the modules again; the reload
        // after a good reply also rebuilds this header.
        if (auto self = weakSelf.lock()) self->loadPostRecommands();
    }, UIControlEventTouchUpInside);
    for (const Ref<UIView>& part : {Ref<UIView>(bar), Ref<UIView>(title), Ref<UIView>(subtitle), Ref<UIView>(change)}) {
        header->addSubview(part);
    }
    return header;
}

// A null module is ignored. An empty name falls back to the tab's title for the board page and
// sends no event.
void OVPostMainVC::openModule(const Ref<OVPostMainModuleModel>& module) {
    if (!module) return;
    auto board = New<OVPostViewController>();
    board->setFid(module->fid);
    board->setTitle(module->name.empty() ? kPostMainTitle : module->name);
    board->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(board, true);
    // Clears the mark on the model object itself, then reloads so that the grid cell is configured
    // again from moduleArrays_.
    module->isNew = 0;
    tableView_->reloadData();
    if (!module->name.empty()) OVBaseViewController::eventPostBlock(module->name);
}

// Taps in section 0 are left to the cell's clickPostBlock. The unsigned cast turns a negative row
// into a huge number, so one comparison rejects both ends.
void OVPostMainVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (indexPath.section() != 1 || row >= recommandArrays_.size()) return;
    OVBaseViewController::eventPostInteresting();
    OVAppInnerJumpHelper::jumpToTiebaWithId(std::to_string(recommandArrays_[row]->tid), navigationController());
}
