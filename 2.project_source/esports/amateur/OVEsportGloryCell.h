#pragma once
// One honour of a player: the date and "我参与 <match> , 获得 <place>! 奖金 :
// <prize>" ("TA参与 " on another player's page). A missing place or prize
// drops only its own part of the sentence.
#include <string>

#include "base/OVBaseCell.h"

class OVEsportUserGloryModel;
class NSAttributedString;
class UILabel;

class OVEsportGloryCell : public OVBaseCell {
public:
    static constexpr CGFloat kCellHeight = 83;

    using OVBaseCell::OVBaseCell;

    static CGFloat cellHeightWithModel(const Ref<OVEsportUserGloryModel>&) { return kCellHeight; }
    // The sentence; null when the honour names no match.
    static Ref<NSAttributedString> gloryTextOf(const OVEsportUserGloryModel& glory, bool isMine);

    void setupLayout() override;
    void setInfoWithModel(const Ref<OVEsportUserGloryModel>& glory, bool isMine);

    const Ref<UIView>& bgView() const { return bgView_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& gloryLabel() const { return gloryLabel_; }
    const Ref<OVEsportUserGloryModel>& glory() const { return glory_; }

private:
    Ref<UIView> bgView_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> gloryLabel_;
    Ref<OVEsportUserGloryModel> glory_;
};
