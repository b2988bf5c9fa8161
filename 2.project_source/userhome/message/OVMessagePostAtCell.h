#pragma once
// A forum mention row: the notice row with the subject line under its text,
// 100 high whatever the texts; each text one line, cut when longer.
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
