/*
 * Keeps a cell's layers in order, with the content view on top of the optional background and
 * selected background. didInit() creates the content view, and layoutSubviews() uses it without a
 * null check. Changes of state or of the selected background end in updateSelectedBackground(),
 * which decides whether that view is attached.
 */
#include "uikit/UICollectionViewCell.h"

UICollectionViewCell::UICollectionViewCell(const CGRect& frame) : UICollectionReusableView(frame) {}

UICollectionViewCell::~UICollectionViewCell() = default;

void UICollectionViewCell::didInit() {
    UICollectionReusableView::didInit();
    contentView_ = New<UIView>(CGRect{{0, 0}, bounds().size});
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
}

void UICollectionViewCell::setBackgroundView(const Ref<UIView>& view) {
    // Detached before the assignment, while backgroundView_ still refers to the old view.
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts the background below a selected background that is already showing.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

void UICollectionViewCell::setSelectedBackgroundView(const Ref<UIView>& view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    updateSelectedBackground();
}

void UICollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    updateSelectedBackground();
}

void UICollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateSelectedBackground();
}

void UICollectionViewCell::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    // Goes through the virtual setters, so a subclass that overrides them sees the reset too.
    setSelected(false);
    setHighlighted(false);
}

void UICollectionViewCell::updateSelectedBackground() {
    if (!selectedBackgroundView_) return;
    // Clearing one state keeps the view shown while the other still holds.
    bool show = selected_ || highlighted_;
    if (show && !selectedBackgroundView_->superview()) {
        // Just above the background if there is one, else at the bottom; both places are below the
        // content view.
        insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
        selectedBackgroundView_->setFrame({{0, 0}, bounds().size});
    } else if (!show && selectedBackgroundView_->superview()) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void UICollectionViewCell::layoutSubviews() {
    CGRect b{{0, 0}, bounds().size};
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}
