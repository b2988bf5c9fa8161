#pragma once
// One honour on a white card: date, match and placing. The match name alone
// sets the row's height. Other screens reuse it as a column header
// (setNoneInfo: "比分"; the nil fillers: "名次") and in a compact 13-point
// style; each filler sets the fonts and colours of its role.
#include <string>

#include "base/OVBaseCell.h"

class OVEsportTeamHonorModel;
class UILabel;

class OVCropsHonerCell : public OVBaseCell {
public:
    static constexpr const char* kDateFormat = "yyyy/MM/dd";

    using OVBaseCell::OVBaseCell;

    void setHonorModel(const Ref<OVEsportTeamHonorModel>& honor);
    void setNewInfoWithHonorModel(const Ref<OVEsportTeamHonorModel>& honor);
    void setNoneInfo();
    void setHonor(double dateTime, const std::string& gameName, const std::string& honor);

    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& matchName() const { return matchName_; }
    const Ref<UILabel>& honerLabel() const { return honerLabel_; }

    void setupLayout() override;

private:
    void setHeader(const char* third, double size);
    void style(const Ref<UILabel>& label, double size, const char* colour);

    Ref<UIView> backView_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> matchName_;
    Ref<UILabel> honerLabel_;
};
