/*
 * Shows two community pages under a scrolling menu, one at a time. viewDidLoad lays out the menu,
 * a separator and the content area, creates the pages by class name and shows the first. A tap
 * reaches scrollMenuView, which moves the menu's highlight and then swaps the child screen.
 * currentIndex_ records the page shown, and vcs_ keeps both pages alive while they are off screen.
 */
#include "welcome/OVCommunityContainerVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "widgets/OVScrollMenuView.h"

namespace {
const char* const kItemColor = "0x666666";
const char* const kIndicatorColor = "0x36a6fa";
const char* const kSeparatorColor = "0xe2e2e2";
constexpr double kItemWidth = 105;
constexpr double kItemMargin = 50;

// A page whose class is not there: an empty white screen.
Ref<UIViewController> makePage(const std::string& className) {
    // Looking the class up by name avoids a compile-time tie to the page classes; a name that
    // yields no screen costs one page and not the whole container.
    if (auto page = ClassRegistry::createAs<UIViewController>(className)) return page;
    Log::warning("community", "no screen class " + className + "; an empty page stands in");
    auto empty = New<OVBaseViewController>();
    empty->view()->setBackgroundColor(UIColor::whiteColor());
    return empty;
}
}  // namespace

const std::vector<std::string>& OVCommunityContainerVC::pageClassNames() {
    static const std::vector<std::string> names = {"OVLocalCommunityVC", "OVCollegsCommunityVC"};
    return names;
}

Ref<OVScrollMenuView> OVCommunityContainerVC::menuView() {
    if (!menuView_) {
        // Asking for the view may load it, and loading makes the menu.
        const CGFloat width = view()->frame().width();
        // The nested call has already made the menu and placed it on screen. Going on would
        // replace it with a second one that no view holds.
        if (menuView_) return menuView_;
        auto menu = New<OVScrollMenuView>(CGRect{0, 0, width, kMenuHeight});
        menu->setViewbackgroudColor(UIColor::whiteColor());
        menu->setDelegate(Weak<OVScrollMenuViewDelegate>(selfRef<OVCommunityContainerVC>()));
        menu->setItemfont(UIFont::systemFontOfSize(16));
        menu->setMenuItemSelectedFont(UIFont::systemFontOfSize(18));
        menu->setItemTitleColor(UIColor_HexString::colorWithHexString(kItemColor));
        menu->setItemSelectedTitleColor(UIColor::blackColor());
        menu->setItemIndicatorColor(UIColor_HexString::colorWithHexString(kIndicatorColor));
        menu->scrollView()->setScrollsToTop(false);
        menu->setMenuItemWidth(kItemWidth);
        menu->setMenuItemMargin(kItemMargin);
        menu->setItemTitleArray({"同城电竞圈", "高校电竞圈"});
        menuView_ = menu;
    }
    return menuView_;
}

Ref<UIView> OVCommunityContainerVC::contentView() {
    if (!contentView_) contentView_ = New<UIView>();
    return contentView_;
}

void OVCommunityContainerVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    auto menu = menuView();
    root->addSubview(menu);
    menu->setIndicatorViewFrameWithRatio(1, false, 0);

    auto content = contentView();
    root->addSubview(content);
    auto separator = New<UIView>();
    separator->setBackgroundColor(UIColor_HexString::colorWithHexString(kSeparatorColor));
    root->addSubview(separator);
    makeConstraints(menu, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(kMenuHeight);
    });
    makeConstraints(separator, [&](ConstraintMaker& make) {
        make.top().equalTo(menu->layoutBottom());
        make.left().right().equalTo(root);
        make.height().equalTo(kSeparatorHeight);
    });
    makeConstraints(content, [&](ConstraintMaker& make) {
        make.top().equalTo(separator->layoutBottom());
        make.left().right().bottom().equalTo(root);
    });

    vcs_.clear();
    // The order matches the menu titles, since a menu index is used directly as an index into
    // vcs_. A page found in the registry has its view asked for only when it is first shown.
    for (const auto& name : pageClassNames()) vcs_.push_back(makePage(name));

    menu->selectedIndexItem(0);
    // Called directly because scrollMenuView ignores an index equal to currentIndex_, so the first
    // page cannot be left to the menu's own report.
    setChildViewControllerWithCurrentIndex(0);
    scrollMenuViewSelectedIndex(0);
}

void OVCommunityContainerVC::scrollMenuView(OVScrollMenuView&, std::int64_t selectedIndex) {
    // A tap on the item already shown stops here, so the page is not added to its parent again.
    if (selectedIndex == currentIndex_) return;
    scrollMenuViewSelectedIndex(selectedIndex);
    setChildViewControllerWithCurrentIndex(selectedIndex);
}

void OVCommunityContainerVC::scrollMenuViewSelectedIndex(std::int64_t index) {
    currentIndex_ = index;
    auto menu = menuView();
    auto scroll = menu->scrollView();
    const auto count = static_cast<std::int64_t>(menu->itemViewArray().size());
    // A single item would make the divisor below zero, and it has nowhere to scroll.
    if (count > 1) {
        // Spreads the scrollable distance evenly over the items. With content 500 wide in a
        // 320-wide view there are 180 points to scroll: of two items, index 0 gives 0 and index 1
        // gives 180.
        const CGFloat x = (scroll->contentSize().width - scroll->bounds().width()) * index / (count - 1);
        scroll->setContentOffset(CGPoint{x, scroll->contentOffset().y}, true);
    }
    menu->setItemTextColor(UIColor_HexString::colorWithHexString(kItemColor), UIColor::blackColor(), index);
}

// Walks all pages so that the chosen one ends up as a child and the others do not. An index that
// matches no page leaves the content area empty.
void OVCommunityContainerVC::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    if (vcs_.empty()) return;
    auto self = selfRef<OVCommunityContainerVC>();
    for (std::size_t i = 0; i < vcs_.size(); ++i) {
        const auto& page = vcs_[i];
        if (static_cast<std::int64_t>(i) == index) {
            addChildViewController(page);
            page->didMoveToParentViewController(self);
            auto pageView = page->view();
            // A view still in place is not added or constrained a second time.
            if (!pageView->superview()) {
                contentView()->addSubview(pageView);
                makeConstraints(pageView, [&](ConstraintMaker& make) { make.edges().equalTo(contentView()); });
            }
        } else {
            // UIKit's containment order: a leaving child is told before it is removed, while an
            // arriving one is told after it is added.
            page->willMoveToParentViewController(nullptr);
            page->removeFromParentViewController();
            // viewIfLoaded avoids loading a page's view just to remove it. The page itself stays
            // in vcs_, so it returns with its state.
            if (auto pageView = page->viewIfLoaded()) pageView->removeFromSuperview();
        }
    }
}
