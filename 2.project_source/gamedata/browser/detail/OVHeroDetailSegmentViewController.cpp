/*
 * Shows several view controllers as tabs by placing their views side by side in a scroll view and
 * moving its offset. All page views are put in the strip when this view loads, while the parent
 * relation follows the selected tab. A tab change runs through segmentValueChanged, which moves
 * the strip, swaps the child controller and tells the delegate, in that order.
 */
#include "gamedata/browser/detail/OVHeroDetailSegmentViewController.h"

#include "6_util/UIColor+HexString.h"
#include "container/OVSegmentStripeStyle.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"

OVHeroDetailSegmentViewController::OVHeroDetailSegmentViewController(std::vector<Ref<UIViewController>> controllers)
    : controllers_(std::move(controllers)) {
    // Reads the member, because the parameter has been moved from. A null controller gets an empty
    // title, so titles and controllers keep the same indexes. Titles are copied now, so a later
    // change does not reach the tab bar.
    for (const auto& controller : controllers_) titles_.push_back(controller ? controller->title() : std::string());
}

void OVHeroDetailSegmentViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    createSegmentedControl();
    createScrollView();
    addSubControllers();
    // In UIKit a selection set in code sends no value-changed event, so the first page is attached
    // and reported by hand. The offset already starts at 0. A delegate has to be set before the
    // view loads to hear of this first tab.
    segmentedControl_->setSelectedSegmentIndex(0);
    setChildViewControllerWithCurrentIndex(0);
    tellDelegate(0);
}

void OVHeroDetailSegmentViewController::createSegmentedControl() {
    auto root = view();
    segmentedControl_ = New<UISegmentedControl>(titles_);
    Weak<OVHeroDetailSegmentViewController> weakSelf = selfRef<OVHeroDetailSegmentViewController>();
    // The control is owned through this controller, so a strong capture would form a cycle.
    segmentedControl_->addTarget(weakSelf.lock(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->segmentValueChanged();
    }, UIControlEventValueChanged);
    // The chosen tab is marked by an orange stripe under its orange title,
    // not by a tint fill, on which the orange would not read.
    const auto orange = UIColor::colorWithRed(254 / 255.0, 154 / 255.0, 8 / 255.0, 1);
    NSTextAttributes normal;
    normal.foregroundColor = UIColor_HexString::colorWithHexString("0x000000");
    normal.font = UIFont::systemFontOfSize(14);
    // Copied after the font is set, so both states share it and differ only in colour.
    NSTextAttributes selected = normal;
    selected.foregroundColor = orange;
    OVSegmentStripeStyle::applyOnBackground(*segmentedControl_, UIColor_HexString::colorWithHexString("0xedeef0"),
                                            orange, 2, normal, selected);
    root->addSubview(segmentedControl_);
    makeConstraints(segmentedControl_, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(root);
        make.height().equalTo(30);
    });
}

void OVHeroDetailSegmentViewController::createScrollView() {
    auto root = view();
    scrollView_ = New<UIScrollView>();
    scrollView_->setScrollEnabled(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    root->addSubview(scrollView_);
    makeConstraints(scrollView_, [&](ConstraintMaker& make) {
        make.top().equalTo(segmentedControl_->layoutBottom());
        make.left().bottom().right().equalTo(root);
    });
    // The content is placed by frame (viewDidLayoutSubviews): constraints to
    // a scroll view follow its content offset.
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
}

void OVHeroDetailSegmentViewController::addSubControllers() {
    Ref<UIView> previous;
    for (const auto& controller : controllers_) {
        if (!controller) continue;
        // Asking for the view loads it, so the pages are loaded here and not on their first
        // showing. Whatever a page reads while loading has to be set before this.
        auto page = controller->view();
        contentView_->addSubview(page);
        makeConstraints(page, [&](ConstraintMaker& make) {
            if (previous) make.left().equalTo(previous->layoutRight());
            else make.left().equalTo(contentView_->layoutLeft());
            make.top().bottom().equalTo(contentView_);
            // Tied to the visible width and not to the wider content view, so one page fills the
            // strip.
            make.width().equalTo(scrollView_);
        });
        previous = page;
    }
}

void OVHeroDetailSegmentViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    // The strip's content is the pages side by side.
    if (!scrollView_ || !contentView_) return;
    // With three pages in a 320 by 400 strip the content becomes 960 by 400, and the last page
    // starts at 640.
    const CGSize page = scrollView_->bounds().size;
    const CGSize size{page.width * static_cast<double>(controllers_.size()), page.height};
    contentView_->setFrame(CGRect{CGPoint{0, 0}, size});
    // Places the pages within the new frame at once instead of in a later layout pass.
    contentView_->layoutIfNeeded();
    scrollView_->setContentSize(size);
}

void OVHeroDetailSegmentViewController::segmentValueChanged() {
    const int index = segmentedControl_->selectedSegmentIndex();
    // A negative index means that no tab is selected, so the current page stays.
    if (index < 0) return;
    scrollView_->setContentOffset(CGPoint{index * scrollView_->frame().width(), 0}, false);
    setChildViewControllerWithCurrentIndex(static_cast<std::size_t>(index));
    tellDelegate(index);
}

// Compares each controller's real parent with this one, so a second call with the same index
// changes nothing. Page views stay in the strip either way; only the parent relation moves.
void OVHeroDetailSegmentViewController::setChildViewControllerWithCurrentIndex(std::size_t index) {
    auto self = selfRef<OVHeroDetailSegmentViewController>();
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        const auto& controller = controllers_[i];
        if (!controller) continue;
        const bool isChild = controller->parentViewController().get() == this;
        if (i == index && !isChild) {
            addChildViewController(controller);
            // By UIKit's containment rules, adding a child sends the "will move" call itself and
            // leaves this one to the container. For removal it is the other way round, hence the
            // call before removeFromParentViewController.
            controller->didMoveToParentViewController(self);
        } else if (i != index && isChild) {
            controller->willMoveToParentViewController(nullptr);
            controller->removeFromParentViewController();
        }
    }
}

// The delegate is held weakly; if it is gone or was not set, the change is simply not reported.
void OVHeroDetailSegmentViewController::tellDelegate(std::int64_t index) {
    if (auto delegate = delegate_.lock()) delegate->detailSegmentViewControllerSeletedIndex(*this, index);
}
