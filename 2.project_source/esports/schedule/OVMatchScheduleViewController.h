#pragma once
// The stage pager: one page per stage of a league under a 30-point bar,
// titled "赛程", with "对阵图" opening the league's against-plan page. Built
// from the esports server's stages (in type order, stages of other types
// left out) or, for a league-server league, from its five fixed rounds.
#include <vector>

#include "container/OVSegmentPageViewController.h"

class OVEsportGameModel;
class OVEsportScheduModel;
class OVRplMatchListModel;

class OVMatchScheduleViewController : public OVSegmentPageViewController {
public:
    explicit OVMatchScheduleViewController(const std::vector<Ref<OVEsportScheduModel>>& stages);
    explicit OVMatchScheduleViewController(const Ref<OVRplMatchListModel>& league);

    // The page of a stage by its type (group stage, eight-team, semi-final,
    // final); null for any other type.
    static Ref<UIViewController> pageForStage(const Ref<OVEsportScheduModel>& stage);

    const Ref<OVEsportGameModel>& gameModel() const { return gameModel_; }
    void setGameModel(const Ref<OVEsportGameModel>& league) { gameModel_ = league; }
    const Ref<OVRplMatchListModel>& model() const { return model_; }

    void matchScheduleClicked();
    void viewDidLoad() override;
    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void didInit() override;

private:
    Ref<OVEsportGameModel> gameModel_;
    Ref<OVRplMatchListModel> model_;
};
