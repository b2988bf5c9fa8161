/*
 * Shows one key item at a time, whose image and title are read when setKeyItem is called, so a
 * title changed later appears only after the item is set again.
 */
#pragma once
// The bubble over a pressed smiley key: the key's picture above its title.
#include "uikit/UIView.h"

class EmoticonsKeyboardKeyItem;
class UIImageView;
class UILabel;

class OVKeyboardPressedCellPopupView : public UIView {
public:
    explicit OVKeyboardPressedCellPopupView(const CGRect& frame = CGRect());

    void setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item);
    const Ref<EmoticonsKeyboardKeyItem>& keyItem() const { return keyItem_; }
    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& textLabel() const { return textLabel_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    // Kept for keyItem() alone; drawing uses the two subviews. Null when cleared.
    Ref<EmoticonsKeyboardKeyItem> keyItem_;
    Ref<UIImageView> background_;
    Ref<UIImageView> imageView_;
    Ref<UILabel> textLabel_;
};
