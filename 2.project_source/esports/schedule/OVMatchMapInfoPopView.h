#pragma once
// The callout the amateur-match map shows along its bottom edge while a pin
// is selected: the match's kind icon, title, prize, dates and address, and a
// "详情" button that hands the match to the map. Its height follows its
// content (heightForWidth).
#include <functional>
#include <string>

#include "base/OVView.h"

class OVEsportMatchDetailModel;
class UIButton;
class UIImageView;
class UILabel;

class OVMatchMapInfoPopView : public OVView {
public:
    std::function<void(const Ref<OVEsportMatchDetailModel>& match)> detailClickBlock;

    // The pin and callout picture of a match kind (2 school, 3 city, else red).
    static std::string kindPicture(std::int64_t type);

    void showMatchInfo(const Ref<OVEsportMatchDetailModel>& match);
    void detailClick();
    const Ref<OVEsportMatchDetailModel>& match() const { return match_; }

    const Ref<UIImageView>& iconImageView() const { return iconImageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& rewardLabel() const { return rewardLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIImageView>& locationImageView() const { return locationImageView_; }
    const Ref<UILabel>& addrLabel() const { return addrLabel_; }
    const Ref<UIButton>& detailButton() const { return detailButton_; }

    CGFloat heightForWidth(CGFloat width) const;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<OVEsportMatchDetailModel> match_;
    Ref<UIImageView> iconImageView_;
    Ref<UILabel> titleLabel_;
    Ref<UILabel> rewardLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UIImageView> locationImageView_;
    Ref<UILabel> addrLabel_;
    Ref<UIButton> detailButton_;
};
