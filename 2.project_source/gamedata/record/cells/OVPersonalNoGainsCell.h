#pragma once
// The row the records page shows instead of recent games when there are none.
#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVPersonalNoGainsCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static double getHeight() { return 85.0; }

    void setupLayout() override;

    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& supTipLabel() const { return supTipLabel_; }
    const Ref<UIImageView>& tipImg() const { return tipImg_; }

private:
    Ref<UILabel> tipLabel_;
    Ref<UILabel> supTipLabel_;
    Ref<UIImageView> tipImg_;
};
