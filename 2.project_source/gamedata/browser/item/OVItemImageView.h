#pragma once
// A tile of the synthesis formula: the picture, a price line and a name line.
#include "uikit/UIView.h"

class UIImageView;
class UILabel;

class OVItemImageView : public UIView {
public:
    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& moneyLabel() const { return moneyLabel_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    void setFontSize(double size);

protected:
    void didInit() override;

private:
    Ref<UIImageView> imgView_;
    Ref<UILabel> moneyLabel_;
    Ref<UILabel> nameLabel_;
};
