/*
 * Builds a section header or footer whose labels are made on first use and placed by hand in
 * layoutSubviews(). didInit() makes the content view that holds them, so it must run before either
 * label is asked for.
 */
#include "uikit/UITableViewHeaderFooterView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kMargin = 15;
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)) {}

UITableViewHeaderFooterView::~UITableViewHeaderFooterView() = default;

void UITableViewHeaderFooterView::didInit() {
    UIView::didInit();
    contentView_ = New<UIView>(bounds());
    addSubview(contentView_);
}

const Ref<UILabel>& UITableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = New<UILabel>();
        textLabel_->setFont(UIFont::systemFontOfSize(14));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

const Ref<UILabel>& UITableViewHeaderFooterView::detailTextLabel() {
    if (!detailTextLabel_) {
        detailTextLabel_ = New<UILabel>();
        detailTextLabel_->setFont(UIFont::systemFontOfSize(12));
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

void UITableViewHeaderFooterView::setBackgroundView(const Ref<UIView>& view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 keeps the background behind the content view.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

void UITableViewHeaderFooterView::layoutSubviews() {
    CGRect b{{0, 0}, bounds().size};
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    // Leaves the margin on both sides, so 320 points give 290; below 30 points the width stops at
    // zero instead of going negative.
    CGFloat width = std::max<CGFloat>(0, b.size.width - 2 * kMargin);
    if (textLabel_) textLabel_->setFrame({kMargin, 0, width, b.size.height});
    if (detailTextLabel_) detailTextLabel_->setFrame({kMargin, b.size.height / 2, width, b.size.height / 2});
}
