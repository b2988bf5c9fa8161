#pragma once
// One option of an image poll: the picture with its caption, a tick mark
// while the poll is open in the thread detail, and the votes and share once
// results show (rank marks in lists).
#include "uikit/UICollectionViewCell.h"

class OVPercentView;
class OVPostVoteModel;
class OVPostVoteOptionModel;
class UIImageView;
class UILabel;

class OVPostVoteImageCell : public UICollectionViewCell {
public:
    static constexpr const char* kThumbnailSuffix = "?imageView2/1/w/400";

    explicit OVPostVoteImageCell(const CGRect& frame = CGRect());

    void setInfoWithModel(const Ref<OVPostVoteOptionModel>& option, const Ref<OVPostVoteModel>& poll, bool isDetail);
    // Result views of a detail item by the poll's state.
    void setInfoHidden(const OVPostVoteModel& poll);

    bool isDetail() const { return isDetail_; }
    const Ref<UIImageView>& rankView() const { return rankView_; }
    const Ref<UIImageView>& chooseView() const { return chooseView_; }
    const Ref<OVPercentView>& percentBar() const { return percentBar_; }
    const Ref<UILabel>& desLabel() const { return desLabel_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<OVPostVoteOptionModel>& option() const { return option_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    bool isDetail_ = false;
    Ref<UIImageView> rankView_;
    Ref<UIImageView> chooseView_;
    Ref<OVPercentView> percentBar_;
    Ref<UILabel> desLabel_;
    Ref<UILabel> infoLabel_;
    Ref<UILabel> countLabel_;
    Ref<UIImageView> iconView_;
    Ref<OVPostVoteOptionModel> option_;
    CGFloat barWidth_ = 0;
};
