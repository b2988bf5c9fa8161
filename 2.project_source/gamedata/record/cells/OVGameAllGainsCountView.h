#pragma once
// One half of the totals row's bottom: an icon with a title over a count.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVGameAllGainsCountView : public OVView {
public:
    using OVView::OVView;

    const Ref<UIImageView>& icon() const { return icon_; }
    const Ref<UILabel>& descLabel() const { return descLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> icon_;
    Ref<UILabel> descLabel_;
    Ref<UILabel> countLabel_;
};
