#pragma once
// The table header of the skills tab: the attribute rings, the level choice
// (5, 9, 13, 18), HP and MP at the chosen level, the grid of derived
// attributes at that level and the title of the skill list. Without a hero
// every value is 0.
#include <string>
#include <vector>

#include "base/OVView.h"

class OVHeroDetailPropertiesView;
class OVHeroDetailPropertyLevelSegment;
class OVHeroFirstPropertyView;
class OVHeroModel;
class OVHeroPropertyModel;
class UILabel;

class OVHeroDetailPropertyTabHeader : public OVView {
public:
    explicit OVHeroDetailPropertyTabHeader(Ref<OVHeroModel> hero) : heroModel_(std::move(hero)) {}

    const Ref<OVHeroModel>& heroModel() const { return heroModel_; }
    const Ref<OVHeroFirstPropertyView>& firstPropertyView() const { return firstPropertyView_; }
    const Ref<OVHeroDetailPropertyLevelSegment>& levelView() const { return levelView_; }
    const Ref<UILabel>& hpLabel() const { return hpLabel_; }
    const Ref<UILabel>& mpLabel() const { return mpLabel_; }
    const Ref<OVHeroDetailPropertiesView>& propertyView() const { return propertyView_; }

    void segmentValueChanged();
    void showPropertiesWithIndex(int index);

    // The level of a segment index: 5, 9, 13, else 18.
    static int levelForIndex(int index);
    struct LevelTexts {
        std::string hp, mp, defense, attackSpeed, attack, move;
    };
    // Every whole number is the value cut toward zero.
    static LevelTexts textsAtLevel(const OVHeroModel* hero, int level, const std::string& perText,
                                   const std::string& secondText);

protected:
    void didInit() override;

private:
    void createSubView();
    Ref<OVHeroModel> heroModel_;
    Ref<OVHeroFirstPropertyView> firstPropertyView_;
    Ref<OVHeroDetailPropertyLevelSegment> levelView_;
    Ref<UILabel> hpLabel_;
    Ref<UILabel> mpLabel_;
    Ref<OVHeroDetailPropertiesView> propertyView_;
};
