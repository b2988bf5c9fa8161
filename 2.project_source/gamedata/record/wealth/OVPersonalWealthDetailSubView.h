#pragma once
// One currency of the wealth row: its icon 10 points from the left, and the
// amount 3 points right of it, shrinking to fit.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVPersonalWealthDetailSubView : public OVView {
public:
    using OVView::OVView;

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& label() const { return label_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> imgView_;
    Ref<UILabel> label_;
};
