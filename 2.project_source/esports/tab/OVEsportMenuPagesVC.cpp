/*
 * Keeps a title menu and the page below it in step. viewDidLoad builds the menu and the page area
 * and selects page 0; later taps arrive through scrollMenuView. Either way
 * firstScrollMenuViewSelectedIndex stores the index, scrolls and colours the menu, and hands over
 * to setChildViewControllerWithCurrentIndex, which attaches the chosen page and detaches the rest.
 * The menu and the pages are made on first use and held in members, so detaching a page does not
 * destroy it.
 */
#include "esports/tab/OVEsportMenuPagesVC.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "widgets/OVScrollMenuView.h"

const Ref<OVScrollMenuView>& OVEsportMenuPagesVC::firstMenuView() {
    if (firstMenuView_) return firstMenuView_;
    using UIColor_HexString::colorWithHexString;
    firstMenuView_ = New<OVScrollMenuView>(CGRect{0, 0, view()->bounds().size.width, menuHeight()});
    firstMenuView_->setBackgroundColor(UIColor::whiteColor());
    firstMenuView_->setDelegate(Weak<OVScrollMenuViewDelegate>(selfRef<OVEsportMenuPagesVC>()));
    firstMenuView_->setItemfont(UIFont::systemFontOfSize(menuFontSize()));
    firstMenuView_->setMenuItemSelectedFont(UIFont::systemFontOfSize(menuFontSize()));
    firstMenuView_->setItemTitleColor(colorWithHexString("0x666666"));
    firstMenuView_->setItemSelectedTitleColor(UIColor::blackColor());
    firstMenuView_->setItemIndicatorColor(colorWithHexString("0x36a6fa"));
    // UIKit scrolls to the top on a status bar tap only when a single visible scroll view allows
    // it, so the menu must not compete with a page's list.
    if (firstMenuView_->scrollView()) firstMenuView_->scrollView()->setScrollsToTop(false);
    firstMenuView_->setTitleSelectedBackColor(UIColor::clearColor());
    firstMenuView_->setTitleunSelectedBackColor(UIColor::clearColor());
    firstMenuView_->setMenuItemMargin(menuItemMargin());
    firstMenuView_->setMenuItemWidth(menuItemWidth());
    firstMenuView_->setItemTitleArray(firstMenuData_);
    return firstMenuView_;
}

const std::vector<Ref<UIViewController>>& OVEsportMenuPagesVC::childControllers() {
    if (childControllers_.empty()) childControllers_ = makePages();
    return childControllers_;
}

void OVEsportMenuPagesVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    // The titles have to be stored before firstMenuView makes the menu, since they are handed to
    // it there and not again later.
    firstMenuData_ = menuTitles();
    auto menu = firstMenuView();
    view()->addSubview(menu);
    makeConstraints(menu, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(view());
        make.height().equalTo(menuHeight());
    });
    contentScrollView_ = New<UIView>();
    view()->addSubview(contentScrollView_);
    makeConstraints(contentScrollView_, [&](ConstraintMaker& make) {
        make.top().equalTo(menu->layoutBottom());
        make.left().right().bottom().equalTo(view());
    });
    // Called directly and not through scrollMenuView: firstCurrentIndex_ is already 0, so the
    // check there would return and no page would show.
    firstScrollMenuViewSelectedIndex(0);
}

void OVEsportMenuPagesVC::scrollMenuView(OVScrollMenuView&, std::int64_t selectedIndex) {
    if (selectedIndex == firstCurrentIndex_) return;
    logMenuTap(selectedIndex);
    firstScrollMenuViewSelectedIndex(selectedIndex);
}

void OVEsportMenuPagesVC::firstScrollMenuViewSelectedIndex(std::int64_t index) {
    logSelection(index);
    firstCurrentIndex_ = index;
    auto menu = firstMenuView();
    if (auto scroll = menu->scrollView()) {
        const auto count = static_cast<std::int64_t>(menu->itemViewArray().size());
        double x = 0;
        // Spreads the scrollable distance evenly over the items: with content 600 wide in a frame
        // of 320 and three items, indexes 0, 1 and 2 give offsets 0, 140 and 280. Fewer than two
        // items stay at 0, which also avoids a division by zero.
        if (count >= 2) {
            x = (scroll->contentSize().width - scroll->frame().size.width) * static_cast<double>(index) /
                static_cast<double>(count - 1);
        }
        scroll->setContentOffset(CGPoint{x, scroll->contentOffset().y}, true);
    }
    menu->setItemTextColor(UIColor_HexString::colorWithHexString("0x666666"), UIColor::blackColor(), index);
    setChildViewControllerWithCurrentIndex(index);
}

void OVEsportMenuPagesVC::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    const auto& pages = childControllers();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto& page = pages[i];
        if (!page) continue;
        if (static_cast<std::int64_t>(i) == index) {
            addChildViewController(page);
            // Selecting the shown page again must not add its view and constraints a second time.
            if (!page->view()->superview()) {
                contentScrollView_->addSubview(page->view());
                makeConstraints(page->view(), [&](ConstraintMaker& make) {
                    make.top().equalTo(contentScrollView_).offset(pageTopGap());
                    make.left().bottom().right().equalTo(contentScrollView_);
                });
            }
        } else {
            // Asking for view() would build the view of a page not opened yet, so isViewLoaded is
            // tested first.
            if (page->isViewLoaded()) page->view()->removeFromSuperview();
            // A page that was not attached here is left alone. UIKit expects the willMove call
            // with null before the removal.
            if (page->parentViewController().get() == this) {
                page->willMoveToParentViewController(nullptr);
                page->removeFromParentViewController();
            }
        }
    }
}
