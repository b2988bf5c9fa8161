#pragma once
// The internet bar detail's header: backdrop, full-size logo, name and the
// hourly fee ("%zd-%zd元/小时", none when the bar gives no highest fee).
#include <string>

#include "base/OVView.h"

class OVEsportNetBarModel;
class UIImageView;
class UILabel;

class OVNetBarHeaderView : public OVView {
public:
    explicit OVNetBarHeaderView(const CGRect& frame = CGRect()) : OVView(frame) {}

    static std::string feeTextOfBar(const OVEsportNetBarModel& bar);

    const Ref<OVEsportNetBarModel>& netBar() const { return netBar_; }
    void setNetBar(const Ref<OVEsportNetBarModel>& bar);

    const Ref<UIImageView>& bgView();
    const Ref<UIImageView>& netBarImgView();
    const Ref<UILabel>& nameLabel();
    const Ref<UILabel>& priceLabel();

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<OVEsportNetBarModel> netBar_;
    Ref<UIImageView> bgView_;
    Ref<UIImageView> netBarImgView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> priceLabel_;
};
