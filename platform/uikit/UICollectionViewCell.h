/*
 * Declares a cell whose selected and highlighted flags share one selected background, attached
 * while either flag is set and detached when both are clear.
 */
#pragma once
// An item of a collection view: a content view over an optional background,
// with selected and highlighted states.
#include "uikit/UICollectionReusableView.h"

class UICollectionViewCell : public UICollectionReusableView {
public:
    explicit UICollectionViewCell(const CGRect& frame = CGRect());
    ~UICollectionViewCell() override;

    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const Ref<UIView>& view);
    const Ref<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    // If the cell is already selected or highlighted, the new view appears at once.
    void setSelectedBackgroundView(const Ref<UIView>& view);

    bool isSelected() const { return selected_; }
    // An override should call this version, which stores the flag and updates the selected
    // background.
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // Clears selection and highlight.
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void updateSelectedBackground();

    // Null until didInit() has run.
    Ref<UIView> contentView_;
    Ref<UIView> backgroundView_;
    // Held here even while detached, so that the next selection can attach it again.
    Ref<UIView> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};
