#pragma once
// One line of the currency bill: its time (bill time text), the event, the
// change (orange when above 0, green otherwise) and, on red-packet lines
// (types 2000 and 2001), a "查看" button.
#include <functional>

#include "base/OVBaseCell.h"

class OVEsportUserCashModel;
class UIButton;
class UILabel;

class OVSoulGoldRecordCell : public OVBaseCell {
public:
    static constexpr std::int64_t kTypeRedPacketSent = 2000;
    static constexpr std::int64_t kTypeRedPacketTaken = 2001;

    using OVBaseCell::OVBaseCell;

    void setTapForMore(std::function<void()> block) { tapForMore_ = std::move(block); }
    void setCash(const Ref<OVEsportUserCashModel>& cash);

    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& descLabel() const { return descLabel_; }
    const Ref<UILabel>& diffLabel() const { return diffLabel_; }
    const Ref<UIButton>& moreButton() const { return moreButton_; }

    void setupLayout() override;

private:
    std::function<void()> tapForMore_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> descLabel_;
    Ref<UILabel> diffLabel_;
    Ref<UIButton> moreButton_;
};
