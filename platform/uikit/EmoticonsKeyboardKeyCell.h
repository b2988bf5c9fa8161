#pragma once
// A key of the emoticon keyboard on screen: a button that fills the cell and
// shows the key's picture or, without one, its title. Groups may use a
// subclass with their own look (setKeyItem and setSelected are the hooks).
#include "uikit/UIView.h"

class EmoticonsKeyboardKeyItem;
class UIButton;

class EmoticonsKeyboardKeyCell : public UIView {
public:
    explicit EmoticonsKeyboardKeyCell(const CGRect& frame = CGRect());

    const Ref<EmoticonsKeyboardKeyItem>& keyItem() const { return keyItem_; }
    virtual void setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    const Ref<UIButton>& keyButton() const { return keyButton_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<EmoticonsKeyboardKeyItem> keyItem_;
    Ref<UIButton> keyButton_;
    bool selected_ = false;
};
