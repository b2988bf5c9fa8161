#pragma once
// The team analysis of a bet's match, a menu page of the bet detail: an
// option bar over one list showing the figures side by side, each team's
// recent matches, the head-to-head record or each team's honours. The owner
// sets the bet and calls reloadData; the three lists are asked when their
// option is chosen.
#include <map>
#include <string>
#include <vector>

#include "esports/betinfo/OVEsportAnalysisOptionsViewDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportAnalysisOptionsView;
class OVEsportBetModel;
class OVEsportMatchModel;
class OVEsportTeamHonorModel;
class OVEsportTeamModel;
class OVEsportTeamVSModel;
class TemplateCellHeightCalculator;

class OVEsportBetDetailAnalysisVC : public OVBaseMoreViewController, public OVEsportAnalysisOptionsViewDelegate {
public:
    enum Option : unsigned { kDataCompare = 0, kRecentRecord = 1, kHistory = 2, kHoner = 3 };
    static constexpr const char* kLeftTeamKey = "leftTeamKey";
    static constexpr const char* kRightTeamKey = "rightTeamKey";

    void viewDidLoad() override;

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    void reloadData();

    unsigned type() const { return type_; }
    const Ref<OVEsportAnalysisOptionsView>& optionsView();
    const std::map<std::string, std::vector<Ref<OVEsportMatchModel>>>& recentDict() const { return recentDict_; }
    const std::map<std::string, std::vector<Ref<OVEsportTeamHonorModel>>>& hornerDict() const { return hornerDict_; }
    const std::vector<Ref<OVEsportTeamVSModel>>& teamsVSArray() const { return teamsVSArray_; }

    void esportAnalysisOptionsViewDidTapForDataCompare(OVEsportAnalysisOptionsView&) override;
    void esportAnalysisOptionsViewDidTapForRecentRecord(OVEsportAnalysisOptionsView&) override;
    void esportAnalysisOptionsViewDidTapForHistory(OVEsportAnalysisOptionsView&) override;
    void esportAnalysisOptionsViewDidTapForHoner(OVEsportAnalysisOptionsView&) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    void setupConteView();
    void requestForAllRecent();
    void loadRecentRecordWithTeamId(const std::string& teamId, std::function<void()> complete);
    void requestForAllTeamHoner();
    void requestForSingleTemaHoner(const std::string& teamId, std::function<void()> complete);
    void loadGainsRecord();
    Ref<UITableViewCell> createNoneDataCellWithTableView(UITableView& tableView, const std::string& title);
    // The side key of a team id among the match's two teams; empty for none.
    std::string sideKeyOf(const std::string& teamId) const;
    Ref<OVEsportTeamModel> teamOfSection(NSInteger section) const;
    // The entries of the current option for a section's side; -1 when absent.
    NSInteger entryCount(NSInteger section) const;
    void openMore(const Ref<OVEsportTeamModel>& team);

    Ref<OVEsportBetModel> betModel_;
    Ref<OVEsportAnalysisOptionsView> optionsView_;
    unsigned type_ = kDataCompare;
    std::map<std::string, std::vector<Ref<OVEsportMatchModel>>> recentDict_;
    std::map<std::string, std::vector<Ref<OVEsportTeamHonorModel>>> hornerDict_;
    std::vector<Ref<OVEsportTeamVSModel>> teamsVSArray_;
    Ref<TemplateCellHeightCalculator> heights_;
};
