#pragma once
// An option row of a voted or closed text poll: the text, a bar as long as
// the option's share, the share, and in the thread detail the vote count. In
// lists the first three rows carry rank marks.
#include "base/OVBaseCell.h"

class OVPercentView;
class OVPostVoteModel;
class OVPostVoteOptionModel;
class UIImageView;
class UILabel;

class OVPostVoteRateCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 65; }
    // The bar's width for a share: 10 for none, else (screen width − 110) × share.
    static CGFloat barWidthForShare(double share);
    void setInfoWithModel(const Ref<OVPostVoteOptionModel>& option, const Ref<OVPostVoteModel>& poll, bool isDetail);

    const Ref<UIImageView>& rankView() const { return rankView_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<OVPercentView>& percentBar() const { return percentBar_; }
    const Ref<UILabel>& rateLabel() const { return rateLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<OVPostVoteOptionModel>& option() const { return option_; }

    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<UIImageView> rankView_;
    Ref<UILabel> infoLabel_;
    Ref<OVPercentView> percentBar_;
    Ref<UILabel> rateLabel_;
    Ref<UILabel> countLabel_;
    Ref<OVPostVoteOptionModel> option_;
    bool isDetail_ = false;
    CGFloat barWidth_ = 10;
};
