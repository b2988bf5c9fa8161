/*
 * Hosts a card view that its owner supplies and forwards calls to it. The card may be absent, so
 * each forwarding method checks for it and the two queries fall back to fixed answers. Set the
 * card before the profile, since filling happens only inside setProfileModel.
 */
#include "gamedata/record/cells/OVPersonalGameCardCell.h"

#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/ConstraintMaker.h"

void OVPersonalGameCardCell::setupLayout() { setSelectionStyle(UITableViewCellSelectionStyle::None); }

void OVPersonalGameCardCell::setPersonalGameCardView(const Ref<OVPersonalGameCardView>& card) {
    // Setting the same card again keeps its place and constraints.
    if (card == personalGameCardView_) return;
    if (personalGameCardView_) personalGameCardView_->removeFromSuperview();
    personalGameCardView_ = card;
    if (!card) return;
    auto content = contentView();
    content->addSubview(card);
    makeConstraints(card, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
}

void OVPersonalGameCardCell::setProfileModel(const Ref<OVGainsProfileModel>& model) {
    // Stored even without a card, so profileModel() still returns it.
    profileModel_ = model;
    if (!personalGameCardView_) return;
    personalGameCardView_->hideTip();
    // A null model still fills the card, with an empty nickname and "LV0".
    personalGameCardView_->setHeaderImg(DeploymentSettings::shared().string(kExampleHeaderSetting),
                                        model ? model->nickName : std::string(), "man",
                                        "LV" + std::to_string(model ? model->level : 0), "公会:无", "战队:无");
}

void OVPersonalGameCardCell::setGroup(const std::string& text) {
    if (personalGameCardView_) personalGameCardView_->setGroup(text);
}

void OVPersonalGameCardCell::setLegion(const std::string& text) {
    if (personalGameCardView_) personalGameCardView_->setBattleTeam(text);
}

void OVPersonalGameCardCell::showHud() {
    if (personalGameCardView_) personalGameCardView_->showHud();
}

void OVPersonalGameCardCell::hideHud() {
    if (personalGameCardView_) personalGameCardView_->hideHud();
}

bool OVPersonalGameCardCell::isAnimal() const { return personalGameCardView_ && personalGameCardView_->isAnimal(); }

// Without a card no tip can be showing, so the answer is true, while isAnimal answers false.
bool OVPersonalGameCardCell::tipIsHide() const { return !personalGameCardView_ || personalGameCardView_->tipIsHide(); }
