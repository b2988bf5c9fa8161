#pragma once
// A slot of the chosen-heroes strip: the hero's icon with a delete button on
// its top right corner (hidden for an empty slot).
#include <functional>

#include "uikit/UICollectionViewCell.h"

class UIButton;
class UIImageView;

class OVAdeptHeroCollectionCell : public UICollectionViewCell {
public:
    explicit OVAdeptHeroCollectionCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}
    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UIButton>& cancelButton() const { return cancelButton_; }
    void setDeleteImageClick(std::function<void()> block) { deleteImageClick_ = std::move(block); }
    void deleteImageClick();

protected:
    void didInit() override;

private:
    Ref<UIImageView> iconView_;
    Ref<UIButton> cancelButton_;
    std::function<void()> deleteImageClick_;
};
