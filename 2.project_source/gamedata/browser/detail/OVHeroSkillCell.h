#pragma once
// A skill row: picture, name with its key, up to three value lines
// (cooldown, range, MP cost: only values of at least 1, packed from the top),
// the description and the usage tip.
#include <string>

#include "uikit/UITableViewCell.h"

class OVSkillModel;
class UIImageView;
class UILabel;

class OVHeroSkillCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OVHeroSkillCellID";

    OVHeroSkillCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
        : UITableViewCell(style, reuseIdentifier) {}

    void setContentWithSkillModel(const OVSkillModel& skill);

    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& coolDownLabel() const { return coolDownLabel_; }
    const Ref<UILabel>& rangeLabel() const { return rangeLabel_; }
    const Ref<UILabel>& expendMpLabel() const { return expendMpLabel_; }
    const Ref<UILabel>& descriptionLabel() const { return descriptionLabel_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& tipDetailLabel() const { return tipDetailLabel_; }

    // The leading whole number of a text is at least 1 ("10/9/8" yes, "0.5" no).
    static bool showsSkillValue(const std::string& text);

protected:
    void didInit() override;

private:
    void createSubViews();
    void setAttr();
    Ref<UIImageView> avatarImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> coolDownLabel_;
    Ref<UILabel> rangeLabel_;
    Ref<UILabel> expendMpLabel_;
    Ref<UILabel> descriptionLabel_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> tipDetailLabel_;
};
