#pragma once
// A row of the area dropdown: the chosen or pressed row is lit.
#include "base/OVBaseCell.h"

class OVGameServerCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // Lit: white on "0x2775b0"; unlit: "0x7d878e" on white.
    void setTextAndBackForLight(bool light);
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
};
