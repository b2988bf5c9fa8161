/*
 * Shows one of two pages under a title menu, with a thin separator strip between the menu and the
 * page area. viewDidLoad lays out the views, creates both page controllers with the university id
 * from the shared esport profile, and attaches the first page. After that a menu tap arrives in
 * scrollMenuView, which adjusts the menu and then swaps the child controller. currentIndex_
 * records the page on show, so a second tap on the same title returns early.
 */
#include "esports/discovery/OVGameCircleDetaiVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "esports/discovery/OVGameCircleCorpsVC.h"
#include "esports/discovery/OVGameCircleMemberVC.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "widgets/OVScrollMenuView.h"

OV_REGISTER_CLASS(OVGameCircleDetaiVC);

namespace {
// The order is tied to vcs_: the title at index 0 opens memberVC_ and the one at index 1 opens
// cropsVC_.
const char* const kCircleMenuTitles[] = {"成员列表", "发现校内战队"};
}  // namespace

// Built on first use, with its width taken from the controller's view at that moment. The delegate
// is a weak reference because this controller owns the menu.
const Ref<OVScrollMenuView>& OVGameCircleDetaiVC::menuView() {
    if (!menuView_) {
        menuView_ = New<OVScrollMenuView>(CGRect{0, 0, view()->bounds().width(), kMenuHeight});
        menuView_->setBackgroundColor(UIColor::whiteColor());
        menuView_->setDelegate(weakSelf<OVGameCircleDetaiVC>());
        menuView_->setItemfont(UIFont::systemFontOfSize(16));
        menuView_->setMenuItemSelectedFont(UIFont::systemFontOfSize(18));
        menuView_->setItemTitleColor(UIColor_HexString::colorWithHexString("0x666666"));
        menuView_->setItemSelectedTitleColor(UIColor::blackColor());
        menuView_->setItemIndicatorColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        menuView_->scrollView()->setScrollsToTop(false);
        menuView_->setMenuItemWidth(120);
        menuView_->setMenuItemMargin(50);
        menuView_->setItemTitleArray({kCircleMenuTitles[0], kCircleMenuTitles[1]});
    }
    return menuView_;
}

const Ref<UIView>& OVGameCircleDetaiVC::contentView() {
    if (!contentView_) contentView_ = New<UIView>();
    return contentView_;
}

void OVGameCircleDetaiVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->addSubview(menuView());
    makeConstraints(menuView_, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(kMenuHeight);
    });
    menuView_->setIndicatorViewFrameWithRatio(1, false, 0);
    root->addSubview(contentView());
    auto separator = New<UIView>();
    separator->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    root->addSubview(separator);
    makeConstraints(separator, [&](ConstraintMaker& make) {
        make.top().equalTo(menuView_->layoutBottom());
        make.left().right().equalTo(root);
        make.height().equalTo(5);
    });
    // The page area begins at the separator's bottom edge, 44 + 5 = 49 points below the top of the
    // root view.
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.top().equalTo(separator->layoutBottom());
    });

    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    // Stays empty when there is no profile or the profile has no university; the pages are created
    // either way. The ids must be set before a page is attached, because attaching asks for its
    // view, and the member page starts its first load from viewDidLoad.
    const std::string mine = profile && profile->university ? profile->university->universityId : std::string();
    memberVC_ = New<OVGameCircleMemberVC>();
    memberVC_->isMyUniversity = true;
    memberVC_->uiniversityId = mine;
    cropsVC_ = New<OVGameCircleCorpsVC>();
    cropsVC_->isMyUniversity = true;
    cropsVC_->universityId = mine;
    vcs_ = {memberVC_, cropsVC_};

    // These calls come after vcs_ is filled, since attaching returns at once on an empty list.
    // currentIndex_ is already 0, so if the menu reports this selection back, scrollMenuView
    // ignores it; the first page therefore has to be attached directly here.
    menuView_->selectedIndexItem(0);
    setChildViewControllerWithCurrentIndex(0);
    scrollMenuViewSelectedIndex(0);
}

// Walks through all pages, attaching the one at index and detaching whichever other page is still
// a child. An index outside the list matches no page, so the current one is removed and the area
// stays blank.
void OVGameCircleDetaiVC::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    if (vcs_.empty()) return;
    for (std::size_t i = 0; i < vcs_.size(); ++i) {
        const auto& page = vcs_[i];
        if (!page) continue;
        const bool isChild = page->parentViewController().get() == this;
        if (static_cast<std::int64_t>(i) == index) {
            if (!isChild) addChildViewController(page);
            page->didMoveToParentViewController(selfRef<UIViewController>());
            auto pageView = page->view();
            // A view that already sits in the area is left alone, so selecting the shown page
            // again does not add a second set of edge constraints.
            if (!pageView->superview()) {
                contentView_->addSubview(pageView);
                makeConstraints(pageView, [&](ConstraintMaker& make) { make.edges().equalTo(contentView_); });
            }
        } else if (isChild) {
            // UIKit's order for removing a child: announce the move to no parent, then remove the
            // controller. The page object itself survives because vcs_ still holds it.
            page->willMoveToParentViewController(nullptr);
            page->removeFromParentViewController();
            page->view()->removeFromSuperview();
        }
    }
}

void OVGameCircleDetaiVC::scrollMenuView(OVScrollMenuView&, std::int64_t selectedIndex) {
    if (selectedIndex == currentIndex_) return;
    // Only the shown list scrolls to the top on a status-bar tap.
    const bool members = selectedIndex == 0;
    if (memberVC_ && memberVC_->tableView()) memberVC_->tableView()->setScrollsToTop(members);
    if (cropsVC_) cropsVC_->tableView()->setScrollsToTop(!members);
    scrollMenuViewSelectedIndex(selectedIndex);
    setChildViewControllerWithCurrentIndex(selectedIndex);
}

void OVGameCircleDetaiVC::scrollMenuViewSelectedIndex(std::int64_t index) {
    currentIndex_ = index;
    const auto& scroll = menuView()->scrollView();
    const auto items = static_cast<std::int64_t>(menuView_->itemTitleArray().size());
    if (items > 1) {
        // Spreads the menu's hidden width evenly over the items. With content 400 wide in a 375
        // frame the overflow is 25, so index 0 of two items scrolls to 0 and index 1 to 25. The
        // check above keeps the divisor, items - 1, from being zero.
        const CGFloat overflow = scroll->contentSize().width - scroll->frame().width();
        scroll->setContentOffset(CGPoint{overflow * static_cast<CGFloat>(index) / static_cast<CGFloat>(items - 1),
                                         scroll->contentOffset().y},
                                 true);
    }
    menuView_->setItemTextColor(UIColor_HexString::colorWithHexString("0x666666"), UIColor::blackColor(), index);
}
