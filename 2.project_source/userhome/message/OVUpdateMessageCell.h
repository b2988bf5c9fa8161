#pragma once
// A system notice: a white panel with the time above the whole notice text.
// Rows grow with their text.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class UILabel;
class UIView;

class OVUpdateMessageCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setMsg(const std::string& msg);
    // Unix seconds, shown as a relative time.
    void setTime(std::int64_t unixSeconds);
    // The row height of a notice text: "CACU" stands in for an empty one.
    static CGFloat getHeightWithMsg(const std::string& msg);

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& msgLabel() const { return msgLabel_; }

    void setupLayout() override;

private:
    Ref<UIView> backView_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> msgLabel_;
};
