#pragma once
// One movement of the soul-coin bill: when, what, and the coins in or out; a
// red-packet movement (types 2000 and 2001) has a "查看" button. A movement
// without a time shows none (a reused row never keeps the time of the
// movement it showed before).
#include <functional>

#include "base/OVBaseCell.h"

class OVEsportUserCashModel;
class UIButton;
class UILabel;

class OVSoulGoldRecordCell : public OVBaseCell {
public:
    static constexpr CGFloat kRowHeight = 54;

    using OVBaseCell::OVBaseCell;

    const Ref<OVEsportUserCashModel>& cash() const { return cash_; }
    void setCash(const Ref<OVEsportUserCashModel>& cash);
    void setTapForMore(std::function<void()> block) { tapForMore_ = std::move(block); }
    // The button's action: runs the block when there is one.
    void tapForMore();

    const Ref<UIView>& bgView() const { return bgView_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& eventLabel() const { return eventLabel_; }
    const Ref<UILabel>& incomeLabel() const { return incomeLabel_; }
    const Ref<UIButton>& moreBtn() const { return moreBtn_; }

    void setupLayout() override;

protected:
    void didInit() override;

private:
    Ref<OVEsportUserCashModel> cash_;
    std::function<void()> tapForMore_;
    Ref<UIView> bgView_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> eventLabel_;
    Ref<UILabel> incomeLabel_;
    Ref<UIButton> moreBtn_;
};
