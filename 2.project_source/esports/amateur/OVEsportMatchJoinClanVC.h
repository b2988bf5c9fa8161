#pragma once
// The teams enrolled in an amateur match on one play date ("已报名战队"): a
// strip of play dates, the count against the date's limit and the teams, 20
// a page. A player without a team in the match may apply to join one; an
// enrolled player may leave his own team from its row.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Value.h"
#include "list/OVBaseMoreViewController.h"
#include "social/corps/OVCircleCropsCell.h"

class OVEsportMatchEnjionNumCell;
class OVEsportMatchTimeCell;
class OVPersonalNoneReplyView;

class OVEsportMatchJoinClanVC : public OVBaseMoreViewController, public OVCircleCropsCellDelegate {
public:
    static constexpr std::int64_t kPageSize = 20;

    // The limit a play date gives: its "todayTeamsNumber" as a number or a
    // numeric text, else 0.
    static std::int64_t limitOfPlayTime(const Value& playTime);

    const std::string& matchId() const { return matchId_; }
    void setMatchId(const std::string& id) { matchId_ = id; }
    const Value& timeArray() const { return timeArray_; }
    void setTimeArray(const Value& dates) { timeArray_ = dates.is_array() ? dates : Value::array(); }
    const Value& selectedPlayTime() const { return selectedPlayTime_; }
    void setSelectedPlayTime(const Value& date) { selectedPlayTime_ = date; }
    std::int64_t teamsNum() const { return teamsNum_; }
    void setTeamsNum(std::int64_t count) { teamsNum_ = count; }
    bool hadJoinMatch() const { return hadJoinMatch_; }
    void setHadJoinMatch(bool joined) { hadJoinMatch_ = joined; }
    void setQuitClanSucceed(std::function<void()> block) { quitClanSucceed_ = std::move(block); }
    std::int64_t alreadyJoinClanNum() const { return alreadyJoinClanNum_; }

    const Ref<OVEsportMatchTimeCell>& timeCell();
    const Ref<OVEsportMatchEnjionNumCell>& joinNumCell();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void getDayJoinClans(bool refresh);
    void refreshNumProgress();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void circleCropsCellTapForMember(std::int64_t uid) override;
    void circleCropsCellTapForAplayFor(OVCircleCropsCell& cell) override;

private:
    void layoutStrip();
    void showEmptyState();
    void leaveTeam(const std::string& teamId);
    void applyForTeam(const std::string& teamId);

    std::string matchId_;
    Value timeArray_ = Value::array();
    Value selectedPlayTime_;
    std::int64_t teamsNum_ = 0;
    bool hadJoinMatch_ = false;
    std::function<void()> quitClanSucceed_;
    std::int64_t alreadyJoinClanNum_ = 0;
    Ref<OVEsportMatchTimeCell> timeCell_;
    Ref<OVEsportMatchEnjionNumCell> joinNumCell_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    bool viewHadAppear_ = false;
};
