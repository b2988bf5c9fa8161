#pragma once
// A forum mention row: the notice row with the quoted post under its text.
#include "userhome/message/OVMessageBaseCell.h"

class OVMessagePostAtCell : public OVMessageBaseCell {
public:
    using OVMessageBaseCell::OVMessageBaseCell;

    static float cellHeight() { return 100; }
    const Ref<UILabel>& subjectLabel() const { return subjectLabel_; }

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<UILabel> subjectLabel_;
};
