#pragma once
// The home page of a registered esports team; as the root of the "me" tab of
// a team account it shows that account's own team. Stand-in until the team
// pages are built: an empty list that keeps its team model.
#include "base/OVStandInListViewController.h"

class OVBattleModel;

class OVClanContainerViewController : public OVStandInListViewController {
public:
    OVClanContainerViewController() = default;
    explicit OVClanContainerViewController(Ref<OVBattleModel> teamModel) : teamModel_(std::move(teamModel)) {}
    static Ref<OVClanContainerViewController> initWithTeamModel(const Ref<OVBattleModel>& teamModel);

    const Ref<OVBattleModel>& teamModel() const { return teamModel_; }
    // The page is a tab root; as the root of the "me" tab it is titled like
    // that tab.
    bool isMainHome() const { return isMainHome_; }
    void setIsMainHome(bool on);

private:
    Ref<OVBattleModel> teamModel_;
    bool isMainHome_ = false;
};
