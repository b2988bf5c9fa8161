/*
 * Builds a board page in which the segment index, the pager page and the entry in controllers_
 * share one numbering: 0 is the latest list, 1 the digest list. Signed out, loading stops before
 * these are made, so later methods test for empty or null members. Choosing a segment moves the
 * pager and swiping the pager moves the segment; both end in
 * setChildViewControllerWithCurrentIndex, which makes the chosen list the page's child. The add
 * button opens a menu that pushes an editor for the same board.
 */
#include "forum/OVPostViewController.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "community/editor/OVBoardPostComposer.h"
#include "container/OVSegmentStripeStyle.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "6_util/UIImage+Orvyn.h"
#include "forum/OVPostCreateMenuView.h"
#include "forum/OVPostListViewController.h"
#include "session/OVSession.h"
#include "uikit/UIColor.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVPostViewController);

namespace {
constexpr CGFloat kBoardSegmentHeight = 30;
}  // namespace

// Sign-in is tested once, here; the early return also leaves the page without title view and add
// button. The board id must be set before the view loads, because both lists are handed it below
// and a later setFid does not reach them.
void OVPostViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    if (!OVSession::sharedInstance()->isLogin()) {
        view()->setBackgroundColor(UIColor::whiteColor());
        createNoLoginView();
        return;
    }
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    for (auto type : {OVPostListViewController::kLatestList, OVPostListViewController::kDigestList}) {
        auto list = New<OVPostListViewController>(type);
        list->setFid(fid_);
        controllers_.push_back(list);
    }
    titles_ = {"最新", "精华"};
    // Order matters: addSubControllers puts the lists into the content view that createScrollView
    // makes.
    createSegmentedControl();
    createScrollView();
    addSubControllers();
    segmentedControl_->setSelectedSegmentIndex(0);
    setChildViewControllerWithCurrentIndex(0);

    auto titleLabel = New<UILabel>(CGRect{0, 0, 150, 44});
    titleLabel->setText(title());
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    // A custom title view is not styled by the bar: take the app's bar title look explicitly.
    const auto& barTitle = UINavigationBar::appearance().titleTextAttributes;
    titleLabel->setFont(barTitle.font ? barTitle.font : UIFont::boldSystemFontOfSize(17));
    if (barTitle.foregroundColor) titleLabel->setTextColor(barTitle.foregroundColor);
    // A label ignores touches by default, so without this the double tap would never arrive.
    titleLabel->setUserInteractionEnabled(true);
    // The recognizer hangs on a view this controller owns; a strong capture would keep the
    // controller alive through its own title view.
    Weak<OVPostViewController> weakSelf = std::static_pointer_cast<OVPostViewController>(selfRef());
    auto doubleTap = New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->topDoubleClick();
    });
    doubleTap->setNumberOfTapsRequired(2);
    titleLabel->addGestureRecognizer(doubleTap);
    navigationItem()->setTitleView(titleLabel);

    auto addImage = UIImage_Orvyn::ovImageNamed("post_add");
    auto addButton = New<UIButton>(CGRect{0, 0, 30, 30}, UIButtonType::Custom);
    addButton->setImage(addImage ? addImage->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal) : nullptr,
                        UIControlStateNormal);
    addButton->setAccessibilityIdentifier("boardNewThread");
    addButton->setAccessibilityLabel("发帖");
    addButton->addTarget(weakSelf, [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->createPostClick();
    }, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(addButton));
}

// Opens the menu in the navigation controller's view, anchored 25 in from the right edge and 55
// down: (350, 55) on a screen 375 wide. The menu is kept in createMenu_ so that pushComposer can
// dismiss it.
void OVPostViewController::createPostClick() {
    auto nav = navigationController();
    if (!nav) return;
    createMenu_ = New<OVPostCreateMenuView>();
    Weak<OVPostViewController> weakSelf = std::static_pointer_cast<OVPostViewController>(selfRef());
    createMenu_->setCreateNormalPost([weakSelf] {
        if (auto self = weakSelf.lock()) self->createNormalPost();
    });
    createMenu_->setCreateVotePost([weakSelf] {
        if (auto self = weakSelf.lock()) self->createVotePost();
    });
    createMenu_->showInView(nav->view(), CGPoint{UIScreen::mainScreen()->bounds().size.width - 25, 55});
}

void OVPostViewController::createNormalPost() { pushComposer("OVPostCreateViewController"); }

void OVPostViewController::createVotePost() { pushComposer("OVPostVoteVC"); }

// Dismisses the menu first, so it goes away even when no editor can be made or there is no
// navigation controller to push on; in those cases nothing is pushed.
void OVPostViewController::pushComposer(const std::string& className) {
    if (createMenu_) createMenu_->dismiss();
    // Created by name: the editors live in the editor library, above the forum.
    auto editor = std::dynamic_pointer_cast<UIViewController>(ClassRegistry::create(className));
    auto nav = navigationController();
    if (!editor || !nav) return;
    // Only an editor with the composer interface is told the board; another kind of view
    // controller is still pushed, just without it.
    if (auto composer = std::dynamic_pointer_cast<OVBoardPostComposer>(editor)) composer->setFid(fid_);
    editor->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(editor, true);
}

void OVPostViewController::createNoLoginView() {
    noLoginView_ = New<OVPersonalNoLoginView>(1);
    view()->addSubview(noLoginView_);
}

void OVPostViewController::createSegmentedControl() {
    segmentedControl_ = New<UISegmentedControl>(titles_);
    const auto blue = UIColor_HexString::colorWithHexString("0x36a6fa");
    OVSegmentStripeStyle::apply(*segmentedControl_, blue, 2,
                                {UIFont::systemFontOfSize(18), UIColor_HexString::colorWithHexString("0x666666")},
                                {UIFont::systemFontOfSize(18), blue});
    Weak<OVPostViewController> weakSelf = std::static_pointer_cast<OVPostViewController>(selfRef());
    segmentedControl_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->segmentValueChanged();
    }, UIControlEventValueChanged);
    view()->addSubview(segmentedControl_);
}

void OVPostViewController::createScrollView() {
    scrollView_ = New<UIScrollView>();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    // A status bar tap scrolls to the top only when a single scroll view on screen accepts it, so
    // the pager steps aside for the lists.
    scrollView_->setScrollsToTop(false);
    scrollView_->setDelegate(std::static_pointer_cast<OVPostViewController>(selfRef()));
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
    view()->addSubview(scrollView_);
}

void OVPostViewController::addSubControllers() {
    // Reading each list's view loads both lists at once: each shows its cache
    // and starts its refresh now, not when its segment is first chosen.
    for (const auto& list : controllers_) contentView_->addSubview(list->view());
}

// Signed out, the notice is centred at its own height, or fills the page when it reports none: 200
// high in a page of 600 sits at y = 200. Signed in, the lists stand side by side below the
// segments, so at width 375 the second starts at x = 375 and the content is 750 wide.
void OVPostViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    if (noLoginView_) {
        const CGSize size = noLoginView_->sizeThatFits(view()->bounds().size);
        const CGFloat height = size.height > 0 ? size.height : view()->bounds().height();
        noLoginView_->setFrame(CGRect{0, (view()->bounds().height() - height) / 2, view()->bounds().width(), height});
        return;
    }
    if (!scrollView_) return;
    const CGRect bounds = view()->bounds();
    segmentedControl_->setFrame(CGRect{0, 0, bounds.width(), kBoardSegmentHeight});
    scrollView_->setFrame(CGRect{0, kBoardSegmentHeight, bounds.width(), bounds.height() - kBoardSegmentHeight});
    const CGFloat w = scrollView_->bounds().width();
    const CGFloat h = scrollView_->bounds().height();
    contentView_->setFrame(CGRect{0, 0, w * static_cast<CGFloat>(controllers_.size()), h});
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        controllers_[i]->view()->setFrame(CGRect{w * static_cast<CGFloat>(i), 0, w, h});
    }
    scrollView_->setContentSize(contentView_->frame().size);
}

void OVPostViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

// The jump is not animated and lands exactly on a page, so the child is switched here at once
// instead of at the end of a swipe. An index below 0 means no segment is chosen.
void OVPostViewController::segmentValueChanged() {
    const int index = segmentedControl_->selectedSegmentIndex();
    if (index < 0) return;
    scrollView_->setContentOffset(CGPoint{index * scrollView_->bounds().width(), 0}, false);
    setChildViewControllerWithCurrentIndex(static_cast<std::size_t>(index));
}

// Marks the nearest page while the pager moves: at width 375 an offset of 180 gives floor(0.98) =
// 0 and 200 gives floor(1.03) = 1. Only the highlight changes here; the child waits until the
// swipe ends. The width test keeps a pager without a size from dividing by zero.
void OVPostViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    const CGFloat width = scrollView.bounds().width();
    if (width <= 0 || !segmentedControl_) return;
    const int index = static_cast<int>(std::floor((scrollView.contentOffset().x + 0.5 * width) / width));
    if (index != segmentedControl_->selectedSegmentIndex()) segmentedControl_->setSelectedSegmentIndex(index);
}

// At rest a paged offset is a whole multiple of the width, so no half page is added: 375 / 375
// gives 1. This is where a swipe changes the child list.
void OVPostViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const CGFloat width = scrollView.bounds().width();
    if (width <= 0 || !segmentedControl_) return;
    const int index = static_cast<int>(std::floor(scrollView.contentOffset().x / width));
    segmentedControl_->setSelectedSegmentIndex(index);
    if (index >= 0) setChildViewControllerWithCurrentIndex(static_cast<std::size_t>(index));
}

// Changes only the parent link: the other list's view stays in the content view, ready to be
// swiped to. An index past the end is ignored.
void OVPostViewController::setChildViewControllerWithCurrentIndex(std::size_t index) {
    if (controllers_.empty() || index >= controllers_.size()) return;
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        if (i != index) controllers_[i]->removeFromParentViewController();
    }
    // Only the current list is a child: it alone reaches the navigation
    // controller it pushes through.
    if (controllers_[index]->parentViewController().get() != this) addChildViewController(controllers_[index]);
}

// The empty test comes first because it also covers the signed-out page, where the segmented
// control is null and must not be read.
void OVPostViewController::topDoubleClick() {
    if (controllers_.empty()) return;
    const int index = segmentedControl_->selectedSegmentIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < controllers_.size()) controllers_[index]->refreshAction();
}
