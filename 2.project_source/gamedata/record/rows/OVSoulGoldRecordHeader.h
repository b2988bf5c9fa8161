#pragma once
// The column header of the soul-coin bill: "时间", "事件", "收支" on a white card.
#include "uikit/UIView.h"

class UILabel;

class OVSoulGoldRecordHeader : public UIView {
public:
    static constexpr CGFloat kHeight = 34;

    using UIView::UIView;

    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& eventLabel() const { return eventLabel_; }
    const Ref<UILabel>& incomeLabel() const { return incomeLabel_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> timeLabel_;
    Ref<UILabel> eventLabel_;
    Ref<UILabel> incomeLabel_;
};
