#pragma once
// The top of the hero detail page: the picture with the price strip under it,
// and beside them the name, the strengths line and the four ability bars.
// 165 points high at its compressed fitting size.
#include <string>

#include "base/OVView.h"

class OVHeroModel;
class OVHeroPrice;
class OVHeroSkill;
class UIImageView;
class UILabel;

class OVHeroHeaderView : public OVView {
public:
    const Ref<UIImageView>& heroImg() const { return heroImg_; }
    const Ref<UILabel>& heroNameLabel() const { return heroNameLabel_; }
    const Ref<UILabel>& heroSkillLabel() const { return heroSkillLabel_; }
    const Ref<OVHeroSkill>& heroSkillView() const { return heroSkillView_; }
    const Ref<OVHeroPrice>& heroPriceView() const { return heroPriceView_; }

    void showContentWithHeroModel(const Ref<OVHeroModel>& hero);
    // "擅长：" with the attack kind and the positions, each followed by a blank.
    static std::string strengthsText(const OVHeroModel& hero);

protected:
    void didInit() override;

private:
    void setupLayout();
    Ref<UIImageView> heroImg_;
    Ref<UILabel> heroNameLabel_;
    Ref<UILabel> heroSkillLabel_;
    Ref<OVHeroSkill> heroSkillView_;
    Ref<OVHeroPrice> heroPriceView_;
};
