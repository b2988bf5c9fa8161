#pragma once
// One circle of the level segment: the level number over the word "level",
// filled blue with white text while selected.
#include <string>

#include "base/OVView.h"

class UIButton;
class UILabel;

class PropertyLevelSegmentItem : public OVView {
public:
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UIButton>& button() const { return button_; }
    void setLevel(const std::string& level);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UILabel> titleLabel_;
    Ref<UIButton> button_;
    bool selected_ = false;
};
