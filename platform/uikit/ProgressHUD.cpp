/*
 * Shows a panel with an indicator and two labels in the middle of its superview, and takes it away
 * at once, after a fade or after a delay. Setters store a value and ask for layout, and
 * layoutSubviews derives the panel and its contents from the current mode and texts. Showing and
 * hiding share generation_ and delayedHide_: each start of either raises the generation and
 * cancels the waiting delayed hide, so an outdated fade cannot finish a HUD that has been shown
 * again. Both kinds of hide end in finish().
 */
#include "uikit/ProgressHUD.h"

#include "core/DispatchQueue.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kLabelGap = 4;
constexpr CGFloat kDimAlpha = 0.5;
constexpr CGFloat kPanelAlpha = 0.8;
}  // namespace

ProgressHUD::ProgressHUD(const CGRect& frame) : UIView(frame) {}

void ProgressHUD::didInit() {
    UIView::didInit();
    setOpaque(false);
    setBackgroundColor(UIColor::clearColor());
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // A new HUD stays invisible until show(), even once it is in a view.
    setHidden(true);
    panel_ = New<UIView>();
    panel_->setBackgroundColor(UIColor::colorWithWhite(0, kPanelAlpha));
    panel_->layer()->setCornerRadius(10);
    spinner_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    label_ = New<UILabel>();
    label_->setFont(UIFont::boldSystemFontOfSize(16));
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignment::Center);
    detailsLabel_ = New<UILabel>();
    detailsLabel_->setFont(UIFont::boldSystemFontOfSize(12));
    detailsLabel_->setTextColor(UIColor::whiteColor());
    detailsLabel_->setTextAlignment(NSTextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    panel_->addSubview(spinner_);
    panel_->addSubview(label_);
    panel_->addSubview(detailsLabel_);
    addSubview(panel_);
    refreshMode();
}

Ref<ProgressHUD> ProgressHUD::hudWithView(const Ref<UIView>& view) {
    return New<ProgressHUD>(view ? view->bounds() : CGRect());
}

Ref<ProgressHUD> ProgressHUD::showHUDAddedTo(const Ref<UIView>& view, bool animated) {
    // Without a view there is nothing to cover, so the caller gets null and must check for it.
    if (!view) return nullptr;
    auto hud = hudWithView(view);
    hud->setRemoveFromSuperViewOnHide(true);
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<Ref<ProgressHUD>> ProgressHUD::allHUDsForView(const Ref<UIView>& view) {
    std::vector<Ref<ProgressHUD>> huds;
    if (!view) return huds;
    for (const auto& sub : view->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub)) huds.push_back(hud);
    }
    return huds;
}

Ref<ProgressHUD> ProgressHUD::HUDForView(const Ref<UIView>& view) {
    auto huds = allHUDsForView(view);
    // Subviews are ordered back to front, so the last match is the front-most one.
    return huds.empty() ? nullptr : huds.back();
}

bool ProgressHUD::hideHUDForView(const Ref<UIView>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    // Set here as well because a HUD made through hudWithView keeps the default, which leaves it
    // in its superview.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

std::size_t ProgressHUD::hideAllHUDsForView(const Ref<UIView>& view, bool animated) {
    auto huds = allHUDsForView(view);
    // The loop runs over a separate list, since an unanimated hide takes the HUD out of the view's
    // subviews at once.
    for (const auto& hud : huds) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return huds.size();
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
    mode_ = mode;
    refreshMode();
}

void ProgressHUD::setCustomView(const Ref<UIView>& view) {
    if (customView_) customView_->removeFromSuperview();
    customView_ = view;
    if (view) panel_->addSubview(view);
    // Applies the current mode to the new view, which stays hidden unless the mode is CustomView.
    refreshMode();
}

std::string ProgressHUD::labelText() const { return label_->text(); }
void ProgressHUD::setLabelText(const std::string& text) {
    label_->setText(text);
    setNeedsLayout();
}
std::string ProgressHUD::detailsLabelText() const { return detailsLabel_->text(); }
void ProgressHUD::setDetailsLabelText(const std::string& text) {
    detailsLabel_->setText(text);
    setNeedsLayout();
}

void ProgressHUD::setDimBackground(bool on) {
    dimBackground_ = on;
    setBackgroundColor(on ? UIColor::colorWithWhite(0, kDimAlpha) : UIColor::clearColor());
}

void ProgressHUD::setSquare(bool on) {
    square_ = on;
    setNeedsLayout();
}

void ProgressHUD::refreshMode() {
    bool spinning = mode_ == ProgressHUDMode::Indeterminate;
    if (spinning) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
    if (customView_) customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
    setNeedsLayout();
}

void ProgressHUD::layoutSubviews() {
    // The HUD follows its superview's size at each layout, so the panel is centred in the current
    // bounds.
    if (auto parent = superview()) setFrame(parent->bounds());
    auto area = bounds();
    // Leaves one margin inside the panel and one outside it on both sides: a 320 wide area gives
    // the texts at most 240.
    CGFloat maxWidth = std::max<CGFloat>(0, area.size.width - 4 * kMargin);
    Ref<UIView> indicator;
    if (mode_ == ProgressHUDMode::Indeterminate) indicator = spinner_;
    // In Text mode, or in CustomView mode without a view, the indicator stays null and takes up no
    // room.
    if (mode_ == ProgressHUDMode::CustomView) indicator = customView_;
    CGSize indicatorSize = indicator ? (indicator == spinner_ ? spinner_->intrinsicContentSize()
                                                              : indicator->frame().size)
                                     : CGSize{};
    // An empty text counts as zero size, so it adds neither height nor a gap.
    CGSize labelSize = label_->text().empty() ? CGSize{} : label_->sizeThatFits(CGSize{maxWidth, 0});
    CGSize detailSize = detailsLabel_->text().empty() ? CGSize{} : detailsLabel_->sizeThatFits(CGSize{maxWidth, 0});
    labelSize.width = std::min(labelSize.width, maxWidth);
    detailSize.width = std::min(detailSize.width, maxWidth);
    // The widest item sets the width. A 40 by 40 custom view over a 100 by 20 label gives 140 by
    // 104 (40 for margins, 40, a gap of 4, then 20); a square panel would be 140 by 140.
    CGFloat width = std::max({indicatorSize.width, labelSize.width, detailSize.width}) + 2 * kMargin;
    CGFloat height = 2 * kMargin + indicatorSize.height;
    if (labelSize.height > 0) height += kLabelGap + labelSize.height;
    if (detailSize.height > 0) height += kLabelGap + detailSize.height;
    if (square_) width = height = std::max(width, height);
    CGRect box{(area.size.width - width) / 2, (area.size.height - height) / 2, width, height};
    panel_->setFrame(box);
    // This comes to kMargin whatever the height. From here y moves down by the same sizes and gaps
    // that were summed into the height, so the two calculations must be changed together.
    CGFloat y = (height - (height - 2 * kMargin)) / 2;
    if (indicator) {
        indicator->setFrame(CGRect{(width - indicatorSize.width) / 2, y, indicatorSize.width, indicatorSize.height});
        y += indicatorSize.height;
    }
    if (labelSize.height > 0) y += kLabelGap;
    label_->setFrame(CGRect{(width - labelSize.width) / 2, y, labelSize.width, labelSize.height});
    y += labelSize.height;
    if (detailSize.height > 0) y += kLabelGap;
    detailsLabel_->setFrame(CGRect{(width - detailSize.width) / 2, y, detailSize.width, detailSize.height});
}

void ProgressHUD::show(bool animated) {
    // Makes the finish of a fade-out still under way stale, so it cannot hide the HUD just shown.
    ++generation_;
    RunLoop::main().cancel(delayedHide_);
    delayedHide_ = 0;
    showing_ = true;
    setHidden(false);
    if (animated) {
        setAlpha(0);
        UIView::animateWithDuration(kAnimationDuration, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    // A HUD that was not shown, or has already finished, is left alone, so its completion block
    // does not run again.
    if (!showing_) return;
    // If this hide takes number 5 and a show() follows, generation_ becomes 6 and the posted task
    // finds 5 and does nothing. An unanimated hide during a fade replaces it in the same way, so
    // finish() runs once.
    auto generation = ++generation_;
    RunLoop::main().cancel(delayedHide_);
    delayedHide_ = 0;
    if (!animated) {
        finish();
        return;
    }
    UIView::animateWithDuration(kAnimationDuration, [this] { setAlpha(0); });
    // The posted task does not keep the HUD alive; if it is gone by then, there is nothing to
    // finish.
    Weak<ProgressHUD> weak = weakSelf<ProgressHUD>();
    RunLoop::main().postAfter(kAnimationDuration, [weak, generation] {
        auto self = weak.lock();
        if (self && self->generation_ == generation) self->finish();
    });
}

void ProgressHUD::hide(bool animated, double afterDelay) {
    // A newer delayed hide replaces the one still waiting, so the latest delay counts.
    RunLoop::main().cancel(delayedHide_);
    Weak<ProgressHUD> weak = weakSelf<ProgressHUD>();
    delayedHide_ = RunLoop::main().postAfter(afterDelay, [weak, animated] {
        if (auto self = weak.lock()) {
            // This task is already running, so its id is forgotten before hide() would try to
            // cancel it.
            self->delayedHide_ = 0;
            self->hide(animated);
        }
    });
}

void ProgressHUD::showWhileExecuting(std::function<void()> task, bool animated) {
    show(animated);
    // A strong reference on purpose: the HUD must outlive the task so that it can be hidden and
    // its completion block run.
    auto self = selfRef<ProgressHUD>();
    DispatchQueue::global()->async([self, task = std::move(task), animated] {
        if (task) task();
        // Views are changed on the main queue, so the hide is passed there. It happens for an
        // empty task too.
        DispatchQueue::main()->async([self, animated] { self->hide(animated); });
    });
}

void ProgressHUD::finish() {
    // removeFromSuperview() may release the last owner while the members below are still needed.
    auto keep = selfRef<ProgressHUD>();
    showing_ = false;
    setAlpha(0);
    setHidden(true);
    if (removeOnHide_) removeFromSuperview();
    if (completion_) {
        // Runs a copy, so the block may set another completion block while it executes. The stored
        // one is kept and runs again after the next show and hide.
        auto block = completion_;
        block();
    }
}
