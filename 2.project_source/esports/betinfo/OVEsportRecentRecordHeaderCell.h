/*
 * A fixed-height table row with an image view and a label, created in setupLayout and refilled for
 * each team through displayInfoWithModel.
 */
#pragma once
// The title row of one team's section: its logo and name on grey.
#include "base/OVBaseCell.h"

class OVEsportTeamModel;
class UIImageView;
class UILabel;

class OVEsportRecentRecordHeaderCell : public OVBaseCell {
public:
    explicit OVEsportRecentRecordHeaderCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                            std::string reuseIdentifier = "");

    // Leaves 5 above and below the 30 high icon that setupLayout centres.
    static float cellHeight() { return 40; }

    void setupLayout() override;
    void displayInfoWithModel(const Ref<OVEsportTeamModel>& model);

    const Ref<UIImageView>& teamIcon() const { return teamIcon_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }

private:
    Ref<UIImageView> teamIcon_;
    Ref<UILabel> titleLabel_;
};
