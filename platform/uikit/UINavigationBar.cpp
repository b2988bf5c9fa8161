/*
 * Shows the top item of a stack of navigation items as a row of buttons around a centred title.
 * Changes to the stack, the title attributes or an item lead to rebuild, which discards the
 * current views, makes new ones from the top item and ends with layoutSubviews. Layout works from
 * both edges inwards and gives the title what remains. barSizedViews_ links the two steps: rebuild
 * records there which views the bar may size, and layoutSubviews reads it. Taps leave through the
 * item's press or through backHandler_; the back button itself does not pop the stack.
 */
#include "uikit/UINavigationBar.h"

#include <algorithm>

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIViewAlignmentRect.h"

namespace {
constexpr CGFloat kEdgeMargin = 8;
constexpr CGFloat kItemSpacing = 8;
constexpr CGFloat kTitleFontSize = 17;
constexpr CGFloat kMinButtonWidth = 30;

// One appearance shared by the bars and made on first use; each bar copies from it in didInit.
UINavigationBar::Appearance& appearanceSlot() {
    static UINavigationBar::Appearance appearance;
    return appearance;
}

// The insets of a bar view's alignment rect (none unless the view declares them).
UIEdgeInsets barViewAlignmentInsets(const Ref<UIView>& view) {
    const auto* aligned = dynamic_cast<const UIViewAlignmentRect*>(view.get());
    return aligned ? aligned->alignmentRectInsets() : UIEdgeInsetsZero;
}

// Width a bar view takes in the row: its alignment rect's for views that
// keep their size, its fitting width for buttons the bar sizes.
CGFloat fittedWidth(const Ref<UIView>& view, bool barSized) {
    if (!barSized) {
        const UIEdgeInsets insets = barViewAlignmentInsets(view);
        // A frame 50 wide with a left inset of 10 takes 40 in the row.
        return std::max<CGFloat>(0, view->frame().width() - insets.left - insets.right);
    }
    // A button that fits in 22 points still gets 30, while one that needs 48 keeps 48.
    return std::max(kMinButtonWidth, view->sizeThatFits(CGSize{1000, UINavigationBar::kHeight}).width);
}
}  // namespace

bool UINavigationBar::isBarSized(const UIView& view) const {
    return std::find(barSizedViews_.begin(), barSizedViews_.end(), &view) != barSizedViews_.end();
}

UINavigationBar::Appearance& UINavigationBar::appearance() { return appearanceSlot(); }

void UINavigationBar::resetAppearanceForTesting() { appearanceSlot() = Appearance{}; }

UINavigationBar::UINavigationBar(const CGRect& frame) : UIView(frame) {}

// The shared appearance is read once here, so later changes to it do not reach a bar that already
// exists. Unset colours and translucency leave the bar's own defaults in place.
void UINavigationBar::didInit() {
    UIView::didInit();
    const auto& a = appearance();
    if (a.barTintColor) setBarTintColor(a.barTintColor);
    if (a.tintColor) setTintColor(a.tintColor);
    titleTextAttributes_ = a.titleTextAttributes;
    if (a.translucent) translucent_ = *a.translucent;
    backIndicatorImage_ = a.backIndicatorImage;
    backIndicatorMask_ = a.backIndicatorTransitionMaskImage;
    backgroundImages_ = a.backgroundImages;
    shadowImage_ = a.shadowImage;
    rebuild();
}

void UINavigationBar::setItems(std::vector<Ref<UINavigationItem>> items, bool) {
    items_ = std::move(items);
    observeItems();
    rebuild();
}

void UINavigationBar::pushNavigationItem(const Ref<UINavigationItem>& item, bool) {
    if (!item) return;
    items_.push_back(item);
    observeItems();
    rebuild();
}

Ref<UINavigationItem> UINavigationBar::popNavigationItemAnimated(bool) {
    if (items_.empty()) return nullptr;
    auto top = items_.back();
    items_.pop_back();
    // A popped item may live on elsewhere; without this its changes would go on rebuilding this
    // bar.
    top->setChangeObserver({});
    rebuild();
    return top;
}

Ref<UINavigationItem> UINavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

Ref<UINavigationItem> UINavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void UINavigationBar::setBarTintColor(const Ref<UIColor>& color) {
    barTintColor_ = color;
    setBackgroundColor(color);
}

void UINavigationBar::setTitleTextAttributes(const NSTextAttributes& attributes) {
    titleTextAttributes_ = attributes;
    rebuild();
}

void UINavigationBar::setBackIndicatorImage(const Ref<UIImage>& image) {
    backIndicatorImage_ = image;
    rebuild();
}

Ref<UIImage> UINavigationBar::backgroundImageForBarMetrics(UIBarMetrics metrics) const {
    auto it = backgroundImages_.find(metrics);
    return it == backgroundImages_.end() ? nullptr : it->second;
}

void UINavigationBar::setBackgroundImage(const Ref<UIImage>& image, UIBarMetrics metrics) {
    backgroundImages_[metrics] = image;
}

void UINavigationBar::observeItems() {
    // The bar owns the items and they hold the closure, so a strong reference would form a cycle
    // that keeps the bar alive.
    Weak<UINavigationBar> weak = selfRef<UINavigationBar>();
    for (const auto& item : items_) {
        item->setChangeObserver([weak] {
            if (auto bar = weak.lock()) bar->rebuild();
        });
    }
}

std::string UINavigationBar::backButtonTitle() const {
    auto back = backItem();
    if (!back) return "";
    // The item's own back button wins even when its title is empty; "Back" is used when there is
    // neither such a button nor a title.
    if (auto item = back->backBarButtonItem()) return item->title();
    if (!back->title().empty()) return back->title();
    return "Back";
}

Ref<UIView> UINavigationBar::viewForItem(const Ref<UIBarButtonItem>& item) {
    if (auto custom = item->customView()) return custom;
    if (item->isSystemItem() && (item->systemItem() == UIBarButtonSystemItem::FixedSpace ||
                                 item->systemItem() == UIBarButtonSystemItem::FlexibleSpace)) {
        // A space between items: room, nothing to tap.
        auto space = New<UIView>(CGRect{0, 0, std::max<CGFloat>(0, item->width()), 0});
        space->setUserInteractionEnabled(false);
        return space;
    }
    auto button = New<UIButton>(CGRect(), UIButtonType::System);
    button->setTitle(item->title(), UIControlStateNormal);
    if (item->image()) button->setImage(item->image(), UIControlStateNormal);
    button->setAccessibilityLabel(item->accessibilityLabel());
    auto attributes = item->titleTextAttributesForState(UIControlStateNormal);
    if (attributes.font) button->titleLabel()->setFont(attributes.font);
    // The colour set for the normal state goes before the item's tint; with neither, the button
    // keeps its own colour.
    auto color = attributes.foregroundColor ? attributes.foregroundColor : item->tintColor();
    if (color) button->setTitleColor(color, UIControlStateNormal);
    button->setEnabled(item->isEnabled());
    // The button can outlive the item, and a tap after the item has gone then does nothing.
    Weak<UIBarButtonItem> weakItem = item;
    button->addTarget(
        Weak<NSObject>{},
        [weakItem](UIControl&, UIEvent*) {
            if (auto barItem = weakItem.lock()) barItem->press();
        },
        UIControlEventTouchUpInside);
    return button;
}

// Views are remade and not updated, so one path serves each kind of change; custom views are
// detached and added again. An empty stack leaves the bar bare.
void UINavigationBar::rebuild() {
    auto removeAll = [](std::vector<Ref<UIView>>& views) {
        for (auto& v : views) v->removeFromSuperview();
        views.clear();
    };
    removeAll(leftViews_);
    removeAll(rightViews_);
    if (backButton_) backButton_->removeFromSuperview();
    backButton_.reset();
    if (titleView_) titleView_->removeFromSuperview();
    titleView_.reset();

    auto top = topItem();
    if (!top) return;

    if (auto custom = top->titleView()) {
        titleView_ = custom;
    } else {
        auto label = New<UILabel>();
        label->setText(top->title());
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(titleTextAttributes_.font ? titleTextAttributes_.font
                                                 : UIFont::boldSystemFontOfSize(kTitleFontSize));
        label->setTextColor(titleTextAttributes_.foregroundColor ? titleTextAttributes_.foregroundColor
                                                                 : UIColor::blackColor());
        titleView_ = label;
    }
    addSubview(titleView_);

    // The bar sizes the buttons it makes and custom buttons without a size of
    // their own; other custom views keep their frames' sizes.
    barSizedViews_.clear();
    const auto add = [&](const Ref<UIBarButtonItem>& item, std::vector<Ref<UIView>>& views) {
        auto view = viewForItem(item);
        // A custom button with an empty frame has no size to keep, so the bar sizes it; a custom
        // view that is not a button keeps its frame's size even when that is empty.
        const bool ownSize = item->customView() && !view->frame().isEmpty();
        if (dynamic_cast<UIButton*>(view.get()) && !ownSize) barSizedViews_.push_back(view.get());
        views.push_back(view);
    };
    for (const auto& item : top->leftBarButtonItems()) add(item, leftViews_);
    for (const auto& item : top->rightBarButtonItems()) add(item, rightViews_);
    // A left item takes the place of the back button, and backItem needs two items in the stack,
    // so the root shows none.
    if (leftViews_.empty() && backItem() && !top->hidesBackButton()) {
        backButton_ = New<UIButton>(CGRect(), UIButtonType::System);
        barSizedViews_.push_back(backButton_.get());
        backButton_->setTitle(backButtonTitle(), UIControlStateNormal);
        if (backIndicatorImage_) backButton_->setImage(backIndicatorImage_, UIControlStateNormal);
        Weak<UINavigationBar> weak = selfRef<UINavigationBar>();
        backButton_->addTarget(
            Weak<NSObject>{},
            [weak](UIControl&, UIEvent*) {
                auto bar = weak.lock();
                // The handler is read at tap time, so it may be set or replaced after the button
                // was made.
                if (bar && bar->backHandler_) bar->backHandler_();
            },
            UIControlEventTouchUpInside);
        addSubview(backButton_);
    }
    for (auto& v : leftViews_) addSubview(v);
    for (auto& v : rightViews_) addSubview(v);
    // Runs at once because the new buttons and the title label start with empty frames;
    // barSizedViews_ has to be complete by now.
    layoutSubviews();
}

void UINavigationBar::layoutSubviews() {
    const CGFloat width = bounds().width();
    const CGFloat height = bounds().height();
    // x and w are the alignment rect's; the frame grows by the insets around it.
    auto place = [&](const Ref<UIView>& view, CGFloat x, CGFloat w) {
        // Bar-sized views fill the height; others are centred, so one 30 high in a bar of 44
        // starts at 7.
        CGFloat h = isBarSized(*view) ? height : std::min(height, view->frame().height());
        const UIEdgeInsets insets = barViewAlignmentInsets(view);
        // With x at 8 and a left inset of 10 the frame starts at -2, which puts the alignment
        // rect, not the frame, on the margin.
        view->setFrame(CGRect{x - insets.left, (height - h) / 2, w + insets.left + insets.right, h});
    };
    CGFloat left = kEdgeMargin;
    if (backButton_) {
        CGFloat w = fittedWidth(backButton_, true);
        place(backButton_, left, w);
        left += w + kItemSpacing;
    }
    for (const auto& v : leftViews_) {
        CGFloat w = fittedWidth(v, isBarSized(*v));
        place(v, left, w);
        left += w + kItemSpacing;
    }
    CGFloat right = width - kEdgeMargin;
    for (const auto& v : rightViews_) {
        // Items run from the right edge inwards, the first one outermost: in a width of 320 an
        // item 40 wide starts at 272, and the next one ends at 264.
        CGFloat w = fittedWidth(v, isBarSized(*v));
        right -= w;
        place(v, right, w);
        right -= kItemSpacing;
    }
    if (!titleView_) return;
    // The title is centred on the bar, narrowed symmetrically to clear the items.
    CGFloat inset = std::max(left, width - right);
    // The wider side counts twice: a width of 320 with just a back button of 60 gives left 76, so
    // 168 remain, and a title of 100 starts at 110. When the items leave no room the width is 0,
    // not negative.
    CGFloat available = std::max<CGFloat>(0, width - 2 * inset);
    if (auto label = std::dynamic_pointer_cast<UILabel>(titleView_)) {
        CGFloat w = std::min(available, label->sizeThatFits(CGSize{available, height}).width);
        label->setFrame(CGRect{(width - w) / 2, 0, w, height});
    } else {
        CGFloat w = std::min(available, titleView_->frame().width());
        CGFloat h = std::min(height, titleView_->frame().height());
        titleView_->setFrame(CGRect{(width - w) / 2, (height - h) / 2, w, h});
    }
}
