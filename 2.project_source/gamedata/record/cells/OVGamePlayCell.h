#pragma once
// One row of "最近战绩": the hero's icon, the mode's name, "匹配模式", a
// result badge, the start time and the kills, deaths and assists in the
// result's colour (green win, red loss, grey otherwise).
#include <cstdint>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;
class UIView;

class OVGamePlayCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    // Only a game record fills the row; anything else changes nothing.
    void setData(const Ref<NSObject>& data);
    void setAssistTextColorWithResult(std::int64_t result);

    // "yyyy-MM-dd HH:mm" of digits yyyyMMddHHmm; "" when they are no time.
    static std::string startTimeText(std::int64_t gameTime);

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& mapTypeLabel() const { return mapTypeLabel_; }
    const Ref<UILabel>& gameTypeLabel() const { return gameTypeLabel_; }
    const Ref<UIView>& kindBackView() const { return kindBackView_; }
    const Ref<UILabel>& statusLabel() const { return statusLabel_; }
    const Ref<UILabel>& killLabel() const { return killLabel_; }
    const Ref<UILabel>& deadLabel() const { return deadLabel_; }
    const Ref<UILabel>& assistLabel() const { return assistLabel_; }
    const Ref<UILabel>& dateLabel() const { return dateLabel_; }

protected:
    void didInit() override;

private:
    void lookUpHeroIcon(std::int64_t heroType);

    // Bumped by every fill: the icon lookup of an earlier record is dropped.
    std::uint64_t fillGeneration_ = 0;
    Ref<UIView> backContentView_;
    Ref<UIImageView> imgView_;
    Ref<UILabel> mapTypeLabel_;
    Ref<UILabel> gameTypeLabel_;
    Ref<UIView> kindBackView_;
    Ref<UILabel> statusLabel_;
    Ref<UILabel> killLabel_;
    Ref<UIImageView> killImgView_;
    Ref<UILabel> deadLabel_;
    Ref<UIImageView> deadImgView_;
    Ref<UILabel> assistLabel_;
    Ref<UIImageView> assistImgView_;
    Ref<UILabel> dateLabel_;
};
