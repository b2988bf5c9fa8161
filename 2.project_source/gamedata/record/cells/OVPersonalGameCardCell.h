#pragma once
// A game card in a table row. The owner gives the row its card; a profile
// fills the card with the name and level and fixed example texts.
#include <string>

#include "base/OVBaseCell.h"

class OVGainsProfileModel;
class OVPersonalGameCardView;

class OVPersonalGameCardCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // The deployment setting of the example avatar shown on a filled card.
    static constexpr const char* kExampleHeaderSetting = "gameCardExampleHeaderUrl";

    const Ref<OVPersonalGameCardView>& personalGameCardView() const { return personalGameCardView_; }
    // The card fills the content view (an earlier card leaves it).
    void setPersonalGameCardView(const Ref<OVPersonalGameCardView>& card);

    const Ref<OVGainsProfileModel>& profileModel() const { return profileModel_; }
    // Hides the card's tip and fills it: the example avatar, the model's
    // nickname, "man", "LV<level>", "公会:无" and "战队:无".
    void setProfileModel(const Ref<OVGainsProfileModel>& model);

    void setGroup(const std::string& text);
    void setLegion(const std::string& text);
    void showHud();
    void hideHud();
    bool isAnimal() const;
    bool tipIsHide() const;

    void setupLayout() override;

private:
    Ref<OVPersonalGameCardView> personalGameCardView_;
    Ref<OVGainsProfileModel> profileModel_;
};
