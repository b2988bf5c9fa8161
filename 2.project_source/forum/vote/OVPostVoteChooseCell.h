#pragma once
// An option row of an open text poll: a bullet in lists, a tick mark in the
// thread detail.
#include "base/OVBaseCell.h"

class OVPostVoteOptionModel;
class UIImageView;
class UILabel;

class OVPostVoteChooseCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 41; }
    void setInfoWithModel(const Ref<OVPostVoteOptionModel>& option, bool isDetail);

    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<UIImageView>& tipView() const { return tipView_; }
    const Ref<UIView>& dotView() const { return dotView_; }
    const Ref<OVPostVoteOptionModel>& option() const { return option_; }

    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<UILabel> infoLabel_;
    Ref<UIImageView> tipView_;
    Ref<OVPostVoteOptionModel> option_;
    Ref<UIView> dotView_;
    bool isDetail_ = false;
};
