#pragma once
// The key of the smiley keyboard's text group: its title in a grey 14-point
// font over the whole cell, on a light grey background while selected.
#include "uikit/EmoticonsKeyboardKeyCell.h"

class OVKeyboardTextKeyCell : public EmoticonsKeyboardKeyCell {
public:
    explicit OVKeyboardTextKeyCell(const CGRect& frame = CGRect());

    void setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item) override;
    void setSelected(bool selected) override;

protected:
    void didInit() override;
};
