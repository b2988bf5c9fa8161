#pragma once
// One option tile of a bet card: the option's title on the left, a thin
// separator, the odds on the right. The tile's own picture is its background
// (not backed, backed, …); its tag is the option's index in the bet.
#include "uikit/UIImageView.h"

class UILabel;

class OVEsportBetBaseView : public UIImageView {
public:
    using UIImageView::UIImageView;

    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& scoreLabe() const { return scoreLabe_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> nameLabel_;
    Ref<UILabel> scoreLabe_;
    Ref<UIView> separator_;
};
