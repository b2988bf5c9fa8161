/*
 * Shows a tab menu over a content area and keeps one page per tab, with only the chosen page
 * attached. Class names from OVInfoConstant are turned into pages once, when the view loads. A
 * menu choice then reaches scrollMenuView, which moves the strip and swaps the page. The menu
 * index is also the index into vcs_, so titles and class names must be in the same order.
 */
#include "gamedata/browser/module/OVGameModuleVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "base/OVUnservedPageViewController.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "news/OVInfoConstant.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "widgets/OVScrollMenuView.h"

OV_REGISTER_CLASS(OVGameModuleVC);

void OVGameModuleVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Without the menu the page is just a background: vcs_ stays empty and no child page is
    // attached.
    if (!showMenuView_) return;
    auto menu = menuView();
    auto content = contentView();
    root->addSubview(menu);
    root->addSubview(content);
    makeConstraints(menu, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(44);
    });
    auto separator = New<UIView>();
    separator->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    root->addSubview(separator);
    makeConstraints(separator, [&](ConstraintMaker& make) {
        make.top().equalTo(menu->layoutBottom());
        make.left().right().equalTo(root);
        make.height().equalTo(5);
    });
    makeConstraints(content, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        // The content starts 49 points down, below the 44 of the menu and the 5 of the separator.
        make.top().equalTo(separator->layoutBottom());
    });
    // Pages are added in the order of the class names, since a page's place here is the menu index
    // that selects it.
    vcs_.clear();
    for (const auto& className : OVInfoConstant::sharedInstance()->gameCodesClassNames()) {
        auto page = ClassRegistry::createAs<UIViewController>(className);
        if (!page) {
            // Keeps the menu and the pages in step when a page's code is missing.
            Log::error("gamedata", "no page class " + className + "; an empty page stands in");
            page = New<OVUnservedPageViewController>();
        }
        vcs_.push_back(page);
    }
    menu->selectedIndexItem(0);
    // Called directly and not left to the menu's callback, because scrollMenuView ignores an index
    // equal to currentIndex_ and the first page might then not be attached.
    setChildViewControllerWithCurrentIndex(0);
    scrollMenuViewSelectedIndex(0);
}

const Ref<OVScrollMenuView>& OVGameModuleVC::menuView() {
    if (!menuView_) {
        menuView_ = New<OVScrollMenuView>(CGRect{0, 0, view()->frame().width(), 44});
        menuView_->setBackgroundColor(UIColor::whiteColor());
        menuView_->setDelegate(Weak<OVScrollMenuViewDelegate>(selfRef<OVGameModuleVC>()));
        menuView_->setItemfont(UIFont::systemFontOfSize(14));
        menuView_->setMenuItemSelectedFont(UIFont::systemFontOfSize(14));
        menuView_->setItemTitleColor(UIColor_HexString::colorWithHexString("0x666666"));
        menuView_->setItemSelectedTitleColor(UIColor::blackColor());
        menuView_->setItemIndicatorColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        // A tap on the status bar scrolls to the top only if a single scroll view on screen
        // accepts it, so the strip steps aside for the page's own list.
        menuView_->scrollView()->setScrollsToTop(false);
        menuView_->setMenuItemWidth(50);
        menuView_->setMenuItemMargin(20);
        menuView_->setItemTitleArray(OVInfoConstant::sharedInstance()->gameTitles());
    }
    return menuView_;
}

const Ref<UIView>& OVGameModuleVC::contentView() {
    if (!contentView_) contentView_ = New<UIView>();
    return contentView_;
}

// Choosing the current tab again changes nothing. Otherwise the strip and currentIndex_ are
// updated first and the page is swapped after that.
void OVGameModuleVC::scrollMenuView(OVScrollMenuView&, std::int64_t index) {
    if (index == currentIndex_) return;
    scrollMenuViewSelectedIndex(index);
    setChildViewControllerWithCurrentIndex(index);
}

// Records the index, then scrolls the strip in proportion to it, so the first tab sits at the left
// end and the last at the right end.
void OVGameModuleVC::scrollMenuViewSelectedIndex(std::int64_t index) {
    currentIndex_ = index;
    auto menu = menuView();
    const auto& strip = menu->scrollView();
    const auto count = static_cast<std::int64_t>(menu->itemTitleArray().size());
    // A single title would make count - 1 zero in the division below.
    if (count > 1) {
        // With content 600 wide in a strip of 400, travel is 200; index 2 of 5 titles gives 200 *
        // 2 / 4 = 100. When the titles fit the strip, travel is 0 and nothing moves.
        const double travel = std::max(0.0, strip->contentSize().width - strip->frame().width());
        const double x = travel * static_cast<double>(currentIndex_) / static_cast<double>(count - 1);
        strip->setContentOffset(CGPoint{x, strip->contentOffset().y}, true);
    }
    menu->setItemTextColor(UIColor_HexString::colorWithHexString("0x666666"), UIColor::blackColor(), index);
}

// Goes through every page, attaching the one at index and detaching the others, so it needs no
// record of which page was shown before. An index that matches no page detaches them all.
void OVGameModuleVC::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    if (vcs_.empty()) return;
    auto self = selfRef<OVGameModuleVC>();
    auto content = contentView();
    for (std::size_t k = 0; k < vcs_.size(); ++k) {
        const auto& page = vcs_[k];
        if (!page) continue;
        if (static_cast<std::int64_t>(k) == index) {
            addChildViewController(page);
            page->didMoveToParentViewController(self);
            auto pageView = page->view();
            // Keeps a repeated call for the same tab from adding the view and its constraints
            // twice.
            if (!pageView->superview()) {
                content->addSubview(pageView);
                makeConstraints(pageView, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
            }
        } else {
            page->willMoveToParentViewController(nullptr);
            page->removeFromParentViewController();
            // Taking the view out also drops its constraints to the content area, which is why
            // they are made again when the tab is next chosen.
            page->view()->removeFromSuperview();
        }
    }
}
