#pragma once
// The older team detail's header: logo, name, contact phone and ZK number
// and a more button; it is laid out only, nothing fills it.
#include "base/OVView.h"

class UIButton;
class UIImageView;
class UILabel;

class OVCorpsDetailHeader : public OVView {
public:
    explicit OVCorpsDetailHeader(const CGRect& frame = CGRect()) : OVView(frame) {}

    const Ref<UIImageView>& teamIcon() const { return teamIcon_; }
    const Ref<UILabel>& teamName() const { return teamName_; }
    const Ref<UILabel>& phoneInfo() const { return phoneInfo_; }
    const Ref<UILabel>& zkInfo() const { return zkInfo_; }
    const Ref<UIButton>& moreInfoBtn() const { return moreInfoBtn_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> teamIcon_;
    Ref<UILabel> teamName_;
    Ref<UILabel> phoneInfo_;
    Ref<UILabel> zkInfo_;
    Ref<UIButton> moreInfoBtn_;
};
