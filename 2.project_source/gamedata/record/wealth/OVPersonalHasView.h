#pragma once
// A one-line row of a text, a count and an arrow; the owner fills all three.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVPersonalHasView : public OVView {
public:
    using OVView::OVView;

    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UIImageView>& arrowImg() const { return arrowImg_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> infoLabel_;
    Ref<UILabel> countLabel_;
    Ref<UIImageView> arrowImg_;
};
