#pragma once
// The statistics of a finished professional match, one game ("round") at a
// time: a round picker in the navigation bar, the score header, and the
// member and team data pages under a segment bar. Each round is asked of the
// esports server once and kept for the page's lifetime; a reply is filed
// under the round it was asked for, so late replies never land on another
// round. Opened by the bet detail with init, setMatchId and setRounds.
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "core/ValueFwd.h"

class NSAttributedString;
class OVEsportGameDataTopView;
class OVEsportOffGameDataMemberVC;
class OVEsportOffGameDataTeamVC;
class OVEsportTeamMatchOffDataModel;
class OVNormalMenuPickerView;
class OVPostMainNoDataView;
class OVSegmentPageViewController;


class OVEsportOffGameDataMainVC : public OVBaseViewController {
public:
    using Teams = std::vector<Ref<OVEsportTeamMatchOffDataModel>>;
    static constexpr std::int64_t kRoundUnset = std::numeric_limits<std::int64_t>::max();

    OVEsportOffGameDataMainVC();
    ~OVEsportOffGameDataMainVC() override;

    // Set by the opener before the view loads.
    const std::string& matchId() const { return matchId_; }
    void setMatchId(const std::string& matchId) { matchId_ = matchId; }
    std::int64_t rounds() const { return rounds_; }
    void setRounds(std::int64_t rounds) { rounds_ = rounds; }
    std::int64_t currentRound() const { return currentRound_; }

    // The round titles of the picker: "第一场" …, or "暂无数据" without rounds.
    static std::vector<std::string> menuTitlesForRounds(std::int64_t rounds);
    std::vector<std::string> getMenuTitles() const { return menuTitlesForRounds(rounds_); }
    static double getSegHeaderHeight() { return 115; }
    static double getSegmentHeight() { return 40; }

    void viewDidLoad() override;
    // Shows the current round from the cache, or asks the server for it.
    void loadGameData();
    // Shows or hides the empty state for the current round.
    void reloadData();
    void buildView();
    // Picks a round by its 0-based index, as the picker's menu does.
    void selectRoundAtIndex(std::int64_t index);

    // Per round (its decimal text): the two teams, or empty when the server
    // had no usable data for it. A round without a key was not answered.
    const std::map<std::string, Teams>& dataDic() const { return dataDic_; }
    const Ref<OVPostMainNoDataView>& postMainNoneDataView();
    const Ref<OVNormalMenuPickerView>& pickerView();
    const Ref<OVEsportGameDataTopView>& topView();
    const Ref<OVSegmentPageViewController>& segmentPageVC() const { return segmentPageVC_; }
    const Ref<OVEsportOffGameDataMemberVC>& vcmem() const { return vcmem_; }
    const Ref<OVEsportOffGameDataTeamVC>& vcteam() const { return vcteam_; }

private:
    void handleReply(std::int64_t round, const Value* reply);
    void showRound(const Teams& teams);
    void showEmptyState(const std::string& tip);
    void openRoundMenu();
    Ref<NSAttributedString> pickerTitle(const std::string& text) const;

    std::string matchId_;
    std::int64_t rounds_ = 0;
    std::int64_t currentRound_ = kRoundUnset;
    std::map<std::string, Teams> dataDic_;
    Ref<OVNormalMenuPickerView> pickerView_;
    Ref<OVSegmentPageViewController> segmentPageVC_;
    Ref<OVEsportGameDataTopView> topView_;
    Ref<OVEsportOffGameDataMemberVC> vcmem_;
    Ref<OVEsportOffGameDataTeamVC> vcteam_;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
};
