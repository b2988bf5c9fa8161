#pragma once
// The schedule page of a league page: one table section per stage of the
// league, in the server's order, under a header in the stage's colour. A
// stage that holds groups shows them (four teams with points and promotion
// marks); a knock-out stage or the final shows its matches in bracket cells,
// every other stage in two-team cells. Every group stage loads its own
// groups. Rows open team homes, the latest bet of a match and its live or
// video page. The page also holds a team filter that it never puts on
// screen; the filter keeps group stages whole.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportGameModel;
class OVEsportGroupModel;
class OVEsportMatchModel;
class OVEsportScheduModel;
class OVEsportTeamModel;
class OVClanFilterView;
class OVPostMainNoDataView;
class UIActivityIndicatorView;
class UIButton;

class OVESportMatchScheduNewVC : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr CGFloat kGroupRowHeight = 120;
    static constexpr const char* kEmptyTip = "暂时没有比赛~";

    OVESportMatchScheduNewVC();
    ~OVESportMatchScheduNewVC() override;

    // The league; set before the view loads.
    const Ref<OVEsportGameModel>& model() const { return model_; }
    void setModel(const Ref<OVEsportGameModel>& model) { model_ = model; }

    // The stages shown, and every stage of the last reply that listed some.
    const std::vector<Ref<OVEsportScheduModel>>& shownStages() const { return shownStages_; }
    const std::vector<Ref<OVEsportScheduModel>>& sourceArray() const { return sourceArray_; }
    // The groups a group stage holds once they are loaded (none before).
    std::vector<Ref<OVEsportGroupModel>> groupsOfStage(const OVEsportScheduModel& stage) const;
    bool isHaveGroup() const;

    void loadSchedules();
    void loadScheduleMatchListWithSchudelId(const Ref<OVEsportScheduModel>& stage);

    // ---- team filter ----
    const Ref<OVEsportTeamModel>& selectedTeam() const { return selectedTeam_; }
    Ref<UIButton> filterBtn();
    // The drop-down of the league's teams, led by "所有战队".
    Ref<OVClanFilterView> clanFilterView();
    // The drop-down's choice: a team with an id keeps the matches it plays
    // (and every group stage whole); the entry without an id shows all.
    void didChooseTeam(const Ref<OVEsportTeamModel>& team);
    void tapForFilter();
    // Puts the filter on screen: the button under the page's top, the table
    // and the drop-down below it. The page never does.
    void addSubViewWithAutoLayout();
    // Hides the team filter's drop-down (the league page calls it when
    // another of its pages is picked).
    void showOrHide();

    Ref<OVPostMainNoDataView> postMainNoneDataView();
    Ref<UIActivityIndicatorView> hudView();

    // ---- page of the league page ----
    std::string segmentTitle() override;
    std::optional<std::string> segmentImage() override { return std::string("esport_match_schedu_icon_nor"); }
    std::optional<std::string> segmentSelectedImage() override { return std::string("esport_match_schedu_icon_sel"); }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;

private:
    enum class GroupLoad { Pending, Loaded, Failed };
    void takeStages(const std::vector<Ref<OVEsportScheduModel>>& stages);
    void takeGroups(const Ref<OVEsportScheduModel>& stage, std::uint64_t generation, const Ref<NSObject>& reply);
    void reloadWhenSettled();
    void applyFilter();
    bool showsGroups(const OVEsportScheduModel& stage) const;
    Ref<OVEsportMatchModel> matchAt(const OVEsportScheduModel& stage, std::size_t row) const;
    void pushWebPage(const std::string& url);

    Ref<OVEsportGameModel> model_;
    std::vector<Ref<OVEsportScheduModel>> sourceArray_;
    // The reply's stages less group stages that turned out to have no groups.
    std::vector<Ref<OVEsportScheduModel>> baseStages_;
    std::vector<Ref<OVEsportScheduModel>> shownStages_;
    // While a team is chosen: the matches of each stage that it plays.
    std::map<const OVEsportScheduModel*, std::vector<Ref<OVEsportMatchModel>>> filteredMatches_;
    // Group stages by stage object: their loaded groups and load state.
    std::map<const OVEsportScheduModel*, std::vector<Ref<OVEsportGroupModel>>> groups_;
    std::map<const OVEsportScheduModel*, GroupLoad> groupLoads_;
    // A newer stage reply makes older group replies stale.
    std::uint64_t generation_ = 0;
    Ref<OVEsportTeamModel> selectedTeam_;
    Ref<UIButton> filterBtn_;
    Ref<OVClanFilterView> clanFilterView_;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
    Ref<UIActivityIndicatorView> hudView_;
};
