#pragma once
// One tile of the free-hero grid: the picture (with a VIP band badge in its
// lower right corner) over the name.
#include "uikit/UIView.h"

class OVHeroModel;
class UIImageView;
class UILabel;

class OVHeroGridView : public UIView {
public:
    explicit OVHeroGridView(const CGRect& frame = CGRect()) : UIView(frame) {}
    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UIImageView>& vipImgView() const { return vipImgView_; }
    const Ref<UILabel>& vipLabel() const { return vipLabel_; }
    const Ref<OVHeroModel>& heroModel() const { return heroModel_; }
    void setHeroModel(const Ref<OVHeroModel>& hero) { heroModel_ = hero; }
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> label_;
    Ref<UIImageView> vipImgView_;
    Ref<UILabel> vipLabel_;
    Ref<OVHeroModel> heroModel_;
};
