#pragma once
// The first row of a stage page: the stage's name on top, an optional line
// of dates at the bottom, and at the upper right the picture that opens the
// league's full schedule through the page's callback.
#include <functional>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVMatchScheduleHeaderCell : public OVBaseCell {
public:
    static constexpr const char* kIdentifier = "OVMatchSchedule16TitleCellId";

    explicit OVMatchScheduleHeaderCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                       std::string reuseIdentifier = kIdentifier);

    std::function<void()> jumpToMoreSchedule;

    void setTopText(const std::string& text);
    void setBottomText(const std::string& text);
    void tapMoreScheduleAction();

    const Ref<UILabel>& labelTop() const { return labelTop_; }
    const Ref<UILabel>& labelBottom() const { return labelBottom_; }
    const Ref<UIImageView>& tipImg() const { return tipImg_; }

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<UILabel> labelTop_;
    Ref<UILabel> labelBottom_;
    Ref<UIImageView> tipImg_;
};
