#pragma once
// The feed row every item uses: a picture on the left, a one-line title, a
// two-line summary and a badge for the type label, sized by screen class.
#include "news/OVInfoContentCell.h"

class UIImageView;
class UIView;

class OVInfoContentOneImageCell : public OVInfoContentCell {
public:
    using OVInfoContentCell::OVInfoContentCell;

    const Ref<UIImageView>& imgView1() const { return imgView1_; }
    const Ref<UILabel>& summaryLabel() const { return summaryLabel_; }
    const Ref<UIView>& kindBackView() const { return kindBackView_; }
    const Ref<UIImageView>& tipImg() const { return tipImg_; }

    void setupLayout() override;
    void setInformationModel(const Ref<OVInformationModel>& item) override;
    void setInformationModel(const Ref<OVInformationModel>& item, bool forReCommand) override;

protected:
    void layoutContent(const CGRect& content) override;

private:
    Ref<UIImageView> imgView1_;
    Ref<UILabel> summaryLabel_;
    Ref<UIView> kindBackView_;
    Ref<UIImageView> tipImg_;
};
