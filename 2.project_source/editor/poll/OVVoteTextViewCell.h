#pragma once
// The poll editor's description row: a text view with a placeholder.
#include "base/OVBaseCell.h"

class OVTextView;

class OVVoteTextViewCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 124; }
    const Ref<OVTextView>& infoTextView() const { return infoTextView_; }
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<OVTextView> infoTextView_;
};
