/*
 * Builds the page for one internet bar and turns it into a picture to share. The bar must be set
 * before the view loads: viewDidLoad takes the title from it and buildView hands it to the header
 * and both tabs, while setNetBar itself only stores it. The share button runs shareNetBar, which
 * puts up a progress overlay, waits kShareDelay and then passes the result of shareImage to the
 * share helper.
 */
#include "esports/discovery/OVNetBarDetailVC.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "container/OVSegmentPageViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "core/DispatchQueue.h"
#include "esports/discovery/OVNetBarBasicInfoVC.h"
#include "esports/discovery/OVNetBarGamesVC.h"
#include "esports/discovery/OVNetBarHeaderView.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "render/ImageStack.h"
#include "render/TableSnapshot.h"
#include "render/ViewRenderer.h"
#include "share/OVShareImgUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"

// Created on the first call with an empty frame. buildView and shareImage both come through here,
// so the shared picture shows the same header instance as the page.
const Ref<OVNetBarHeaderView>& OVNetBarDetailVC::topView() {
    if (!topView_) topView_ = New<OVNetBarHeaderView>(CGRect());
    return topView_;
}

void OVNetBarDetailVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The button's handler holds the page weakly, because the page owns the navigation item that
    // owns the button; a strong capture would keep all three alive forever.
    const Weak<OVNetBarDetailVC> weak = weakSelf<OVNetBarDetailVC>();
    auto share = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                      Weak<NSObject>(), [weak](UIBarButtonItem&) {
                                          if (auto page = weak.lock()) page->shareNetBar();
                                      });
    share->setAccessibilityLabel("分享");
    navigationItem()->setRightBarButtonItem(share);
    setTitle(netBar_ ? netBar_->name : std::string());
    buildView();
}

void OVNetBarDetailVC::buildView() {
    // The pager doubles as the "already built" mark, so a second call does not embed a second
    // pager or replace the tabs.
    if (segmentPageVC_) return;
    infoVC_ = New<OVNetBarBasicInfoVC>();
    gamesVC_ = New<OVNetBarGamesVC>();
    infoVC_->setNetBar(netBar_);
    // Without a bar the tab gets an empty list, which makes it show its no-match message.
    gamesVC_->showMatchs(netBar_ ? netBar_->unprofessionalGame : std::vector<Ref<OVEsportMatchDetailModel>>{});
    segmentPageVC_ = New<OVSegmentPageViewController>(std::vector<Ref<UIViewController>>{infoVC_, gamesVC_});
    segmentPageVC_->setHeaderHeight(getSegHeaderHeight());
    segmentPageVC_->setSegmentHeight(getSegmentHeight());
    segmentPageVC_->setSegmentType(0);
    segmentPageVC_->embedInParent(selfRef<UIViewController>(), topView());
    segmentPageVC_->applyAccentTextSegmentLook(UIColor_HexString::colorWithHexString("0x36a6fa"));
    topView()->setNetBar(netBar_);
}

Ref<UIImage> OVNetBarDetailVC::shareImage() {
    const CGFloat scale = UIScreen::mainScreen()->scale();
    Ref<UIScrollView> list;
    if (segmentPageVC_) {
        // A current tab that does not implement the delegate leaves list null; the picture then
        // holds just the header and the tab bar.
        if (auto tab = std::dynamic_pointer_cast<OVSegmentPageViewControllerDelegate>(
                segmentPageVC_->currentDisplayController())) {
            list = tab->streachScrollView();
        }
    }
    std::vector<Ref<UIImage>> parts;
    parts.push_back(ViewRenderer::renderToImage(topView(), scale));
    if (segmentPageVC_ && segmentPageVC_->segmentControl()) {
        parts.push_back(ViewRenderer::renderToImage(segmentPageVC_->segmentControl(), scale));
    }
    // Rendering a whole list works on a table, so a scroll view of another kind adds no part.
    if (auto table = std::dynamic_pointer_cast<UITableView>(list)) {
        parts.push_back(table_snapshot::imageOfWholeTable(table, scale));
    }
    return image_stack::stackVertically(parts);
}

void OVNetBarDetailVC::shareNetBar() {
    auto navigation = navigationController();
    // The navigation controller's view is preferred, so the overlay covers the navigation bar and
    // its share button too.
    const Ref<UIView> host = navigation ? navigation->view() : view();
    ProgressHUD_OVAdd::showMessag("", host);
    // The page stays alive until the delayed step has run.
    auto self = selfRef<OVNetBarDetailVC>();
    // Held weakly, so the wait alone does not keep a navigation controller's view alive; if it is
    // gone, hiding the overlay is skipped.
    const Weak<UIView> weakHost = host;
    DispatchQueue::main()->after(kShareDelay, [self, weakHost] {
        if (auto hostView = weakHost.lock()) ProgressHUD::hideAllHUDsForView(hostView, true);
        auto image = self->shareImage();
        OVBaseViewController::eventShareGuess();
        OVShareImgUtil::showShareWithTitle("电竞赛事", "网吧详情", "", image, self);
        OVShareImgUtil::sharedInstance()->setShareIdentifierType(2);
    });
}
