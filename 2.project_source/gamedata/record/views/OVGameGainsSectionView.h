#pragma once
// A section strip for a list of game records: a title over an orange tab on
// the left, and kills, deaths, assists and money on the right, each an icon
// and its text.
#include <string>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVGameGainsSectionView : public OVView {
public:
    using OVView::OVView;

    void setTitle(const std::string& title, const std::string& kill, const std::string& dead,
                  const std::string& assist, const std::string& money);
    void drawRect(const CGRect& rect) override;

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& killLabel() const { return killLabel_; }
    const Ref<UIImageView>& killImgView() const { return killImgView_; }
    const Ref<UILabel>& deadLabel() const { return deadLabel_; }
    const Ref<UIImageView>& deadImgView() const { return deadImgView_; }
    const Ref<UILabel>& assistLabel() const { return assistLabel_; }
    const Ref<UIImageView>& assistImgView() const { return assistImgView_; }
    const Ref<UILabel>& moneyLabel() const { return moneyLabel_; }
    const Ref<UIImageView>& moneyImgView() const { return moneyImgView_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> titleLabel_;
    Ref<UILabel> killLabel_;
    Ref<UIImageView> killImgView_;
    Ref<UILabel> deadLabel_;
    Ref<UIImageView> deadImgView_;
    Ref<UILabel> assistLabel_;
    Ref<UIImageView> assistImgView_;
    Ref<UILabel> moneyLabel_;
    Ref<UIImageView> moneyImgView_;
};
