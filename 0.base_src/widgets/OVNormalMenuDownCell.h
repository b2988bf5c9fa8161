#pragma once
// A row of the drop-down menu: the selected row in the "light" colour pair,
// the others in the "normal" pair; highlighting changes no colour.
#include "base/OVBaseCell.h"

class OVNormalMenuDownCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    Ref<UIColor> lightTextColor, lightBackColor, normalTextColor, normalBackColor;

    void setupLayout() override;
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    void setTextAndBackForLight(bool light);
};
