/*
 * Declares a row that creates its views in setupLayout and positions them in layoutSubviews on top
 * of the base card. The accessors expose the views themselves and give null until setupLayout has
 * run.
 */
#pragma once
// The four-team stage row: a card with fixed texts and two empty pairings
// one below the other. It shows no data.
#include "esports/schedule/OVMatchScheduleCardCell.h"

class OVMatchSchedulePKSubView;
class UIImageView;
class UILabel;

class OVMatchSchedule4Cell : public OVMatchScheduleCardCell {
public:
    // Includes the 10-point gap above the card, which leaves 220 points for the card. The stack in
    // layoutSubviews does not adapt to this value, so change the two together.
    static constexpr CGFloat kRowHeight = 230;

    explicit OVMatchSchedule4Cell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");

    const Ref<UIImageView>& matchStatu() const { return matchStatu_; }
    const Ref<OVMatchSchedulePKSubView>& pk1SubView() const { return pk1SubView_; }
    const Ref<OVMatchSchedulePKSubView>& pk2SubView() const { return pk2SubView_; }
    const Ref<UILabel>& groupNameLabel() const { return groupNameLabel_; }
    const Ref<UILabel>& matchtTimeLabel() const { return matchtTimeLabel_; }
    const Ref<UILabel>& noteLabel() const { return noteLabel_; }

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<UIImageView> matchStatu_;
    Ref<OVMatchSchedulePKSubView> pk1SubView_;
    Ref<OVMatchSchedulePKSubView> pk2SubView_;
    Ref<UILabel> groupNameLabel_;
    Ref<UILabel> matchtTimeLabel_;
    Ref<UILabel> noteLabel_;
};
