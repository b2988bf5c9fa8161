#pragma once
// The base collection cell: an icon and a text side by side, both centred
// vertically, made on first access. setupLayout() runs after the platform's
// set-up; subclasses that override it and call this one keep the two views.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVBaseCollectionCell : public UICollectionViewCell {
public:
    static constexpr CGFloat kIconSize = 36;
    static constexpr CGFloat kMargin = 10;

    explicit OVBaseCollectionCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    virtual void setupLayout();

    const Ref<UIImageView>& baseImgView();
    // Replaces the stored view without moving it in the view tree.
    void setBaseImgView(const Ref<UIImageView>& view) { baseImgView_ = view; }
    const Ref<UILabel>& baseLabel();
    void setBaseLabel(const Ref<UILabel>& label) { baseLabel_ = label; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> baseImgView_;
    Ref<UILabel> baseLabel_;
};
