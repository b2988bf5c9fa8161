/*
 * Loads the stages of a league and embeds the page of the last one as a child controller that
 * fills the view. A load that ends offline or with a reply goes on to reloadControllerView, which
 * shows the empty view or swaps the child page. hasLoadModules_ keeps the empty view away until a
 * load has been tried. When the child asks for more, openStagePager pushes a pager over all the
 * stages.
 */
#include "esports/schedule/OVESportMatchScheduVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/schedule/OVMatchScheduleStagePage.h"
#include "esports/schedule/OVMatchScheduleViewController.h"
#include "forum/OVPostMainNoDataView.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVESportMatchScheduVC);

void OVESportMatchScheduVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->addSubview(hudView());
    loadSchedules();
}

void OVESportMatchScheduVC::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    hudView()->setCenter(CGPoint{b.width() / 2, b.height() / 2});
    if (baseVc_) baseVc_->view()->setFrame(b);
    // Tests the member, because the getter would build the view just to lay it out. On a screen
    // 320 wide the top offset is 320 * 9 / 32 = 90.
    if (postMainNoneDataView_ && postMainNoneDataView_->superview()) {
        postMainNoneDataView_->setFrame(
            CGRect{0, UIScreen::mainScreen()->bounds().width() * 9 / 32, b.width(), b.height()});
    }
}

Ref<UIActivityIndicatorView> OVESportMatchScheduVC::hudView() {
    if (!hudView_) {
        hudView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
        hudView_->setHidesWhenStopped(true);
    }
    return hudView_;
}

Ref<OVPostMainNoDataView> OVESportMatchScheduVC::postMainNoneDataView() {
    if (!postMainNoneDataView_) {
        postMainNoneDataView_ = New<OVPostMainNoDataView>();
        postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        postMainNoneDataView_->setTipText(kEmptyTip);
        Weak<OVESportMatchScheduVC> weak = weakSelf<OVESportMatchScheduVC>();
        postMainNoneDataView_->tapLoadPostMain = [weak] {
            if (auto self = weak.lock()) self->loadSchedules();
        };
    }
    return postMainNoneDataView_;
}

Ref<UIScrollView> OVESportMatchScheduVC::streachScrollView() {
    // Only a last stage of type 0 to 3 can supply a scroll view. Before a child page exists, the
    // cast below turns the null pointer into null, so the result is null as well.
    if (schedules_.empty() || !schedules_.back() || schedules_.back()->type < 0 || schedules_.back()->type > 3) {
        return nullptr;
    }
    auto* page = dynamic_cast<OVSegmentPageViewControllerDelegate*>(baseVc_.get());
    return page ? page->streachScrollView() : nullptr;
}

void OVESportMatchScheduVC::loadSchedules() {
    // One request at a time: a second tap would add a second stage page.
    if (isLoading_) return;
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        // Being offline counts as a finished try, so with no stages the empty view comes up and
        // offers its tap to load again.
        hasLoadModules_ = true;
        reloadControllerView();
        return;
    }
    isLoading_ = true;
    hudView()->startAnimating();
    Weak<OVESportMatchScheduVC> weak = weakSelf<OVESportMatchScheduVC>();
    OVMatchApiClient::queryEsportScheduleListWithGameId(
        model_ ? model_->game_id : "",
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoading_ = false;
            self->hasLoadModules_ = true;
            self->hudView()->stopAnimating();
            const auto rsp = as<OVEsportScheduModelRsp>(reply);
            // An empty or bad reply keeps the stages of an earlier load, and the child page is
            // then rebuilt from those.
            if (rsp && rsp->isGood() && rsp->data && !rsp->data->schedules.empty()) {
                self->schedules_.clear();
                for (const auto& stage : rsp->data->schedules) {
                    if (stage) self->schedules_.push_back(stage);
                }
            }
            self->reloadControllerView();
        },
        [weak](const auto&, const auto&) {
            auto self = weak.lock();
            if (!self) return;
            // Has to be reset on failure too, or the test at the top of loadSchedules would turn
            // away all later calls.
            self->isLoading_ = false;
            self->hasLoadModules_ = true;
            self->hudView()->stopAnimating();
        });
}

void OVESportMatchScheduVC::reloadControllerView() {
    if (hasLoadModules_ && schedules_.empty()) {
        view()->addSubview(postMainNoneDataView());
        // The empty view gets its frame in viewDidLayoutSubviews, so a layout pass is requested
        // once it has been added.
        view()->setNeedsLayout();
    } else if (postMainNoneDataView_) {
        postMainNoneDataView_->removeFromSuperview();
    }
    if (schedules_.empty()) return;
    // If the last stage has no page, the method ends before the swap and the former child stays in
    // place.
    auto page = OVMatchScheduleViewController::pageForStage(schedules_.back());
    if (!page) return;
    // Only a page that is also a stage page takes the block and the header setting. Both are set
    // before the page's view is requested below, so a view built at that moment can already use
    // them.
    if (auto* stagePage = dynamic_cast<OVMatchScheduleStagePage*>(page.get())) {
        Weak<OVESportMatchScheduVC> weak = weakSelf<OVESportMatchScheduVC>();
        stagePage->setJumpToMoreScheduleBlock([weak] {
            if (auto self = weak.lock()) self->openStagePager();
        });
        stagePage->setShowHeader(true);
    }
    if (baseVc_) {
        // UIKit's order for removing a child: announce the move, take out the view, then cut the
        // parent link. Without this step each reload would leave another page under the new one.
        baseVc_->willMoveToParentViewController(nullptr);
        baseVc_->view()->removeFromSuperview();
        baseVc_->removeFromParentViewController();
    }
    baseVc_ = page;
    addChildViewController(page);
    page->view()->setFrame(view()->bounds());
    page->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(page->view());
    // Closes the adding sequence that addChildViewController opened, and therefore comes after the
    // view is in place.
    page->didMoveToParentViewController(selfRef<UIViewController>());
    // Called last, when baseVc_ already points to the new page, so a listener that asks for
    // streachScrollView gets the new one.
    if (reloadIndexStreachView) reloadIndexStreachView(0);
}

void OVESportMatchScheduVC::openStagePager() {
    const auto nav = navigationController();
    if (!nav) return;
    auto pager = New<OVMatchScheduleViewController>(schedules_);
    pager->setGameModel(model_);
    // Set before the push, because UIKit reads this property while it pushes the controller.
    pager->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(pager, true);
}
