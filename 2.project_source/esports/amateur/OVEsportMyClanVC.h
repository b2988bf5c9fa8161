/*
 * Declares a table page that takes its rows and refresh machinery from OVBaseMoreViewController
 * and receives taps made inside a team cell through OVCircleCropsCellDelegate. Plain fields hold
 * the mode (own list or not, picker or not) and the match being enrolled in; setters fill them one
 * by one and nothing here checks that they agree. An enrolment reports its outcome through a
 * stored callback instead of a return value, so whoever opens the picker has to install that
 * callback on the page.
 */
#pragma once
// A player's teams in three uses: the signed-in player's own list ("我的
// 战队", each row offers to leave), another player's list (join or leave)
// and the team picker of an amateur-match enrolment, which enrols a listed
// team or a temporary team made on the spot and hands the team back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/corps/OVCircleCropsCell.h"

// Forward declarations are enough because this header only names these types in references and
// Ref<> handles. Code that touches their members must include the full headers itself.
class NSNotification;
class OVESMatchDetailCreateClanView;
class OVEsportClanModel;
class OVPersonalNoneReplyView;
class UIButton;
class UIImage;
class UILabel;

class OVEsportMyClanVC : public OVBaseMoreViewController, public OVCircleCropsCellDelegate {
public:
    // (team id, member count; 0 for a team made in the picker)
    using EnrollMatchSucceed = std::function<void(const std::string& teamId, std::int64_t memberCount)>;

    // Notification names are matched as text, so whoever posts one and whoever observes it must
    // use exactly the same string.
    static constexpr const char* kDisbandLeaveTeamNotification = "OVMessageTypeOfDisBandLeaveTeam";
    static constexpr const char* kCreateTeamNotification = "OVMessageTypeOfCreateTeam";
    static constexpr const char* kKickoutMemberNotification = "OVMessageTypeOfKickoutMemberSuccess";
    static constexpr std::int64_t kIncompleteProfileStatus = 107;
    static constexpr std::int64_t kCollegeMatchType = 2;
    static constexpr std::int64_t kCityMatchType = 3;

    // Neither factory takes match data. A page opened for an enrolment also needs matchId,
    // matchName, matchType, gameType and selectedTime through the setters, otherwise they keep
    // their empty or zero defaults.
    static Ref<OVEsportMyClanVC> getMyClanControllerWithUid(std::int64_t uid, bool isMine);
    static Ref<OVEsportMyClanVC> getMyClanControllerWithUid(std::int64_t uid, bool isMine, bool isJoinMatch);
    ~OVEsportMyClanVC() override;

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    bool isMine() const { return isMine_; }
    void setIsMine(bool mine) { isMine_ = mine; }
    bool isJoinMatch() const { return isJoinMatch_; }
    void setIsJoinMatch(bool picker) { isJoinMatch_ = picker; }
    const std::string& matchId() const { return matchId_; }
    void setMatchId(const std::string& id) { matchId_ = id; }
    const std::string& matchName() const { return matchName_; }
    void setMatchName(const std::string& name) { matchName_ = name; }
    std::int64_t matchType() const { return matchType_; }
    void setMatchType(std::int64_t type) { matchType_ = type; }
    std::int64_t gameType() const { return gameType_; }
    void setGameType(std::int64_t type) { gameType_ = type; }
    const std::string& selectedTime() const { return selectedTime_; }
    void setSelectedTime(const std::string& time) { selectedTime_ = time; }
    const EnrollMatchSucceed& enrollMatchSucceed() const { return enrollMatchSucceed_; }
    // Replaces any earlier callback. An empty function is accepted, so it must be tested before it
    // is called, since calling an empty std::function throws. The page owns the callback, so one
    // that captures a strong Ref to this page would form a cycle and keep both alive.
    void setEnrollMatchSucceed(EnrollMatchSucceed block) { enrollMatchSucceed_ = std::move(block); }

    // These two accessors are not const, unlike tipLabel() and createButton(), which leaves them
    // free to fill their member during the call. The returned reference is bound to the page, so
    // copy the Ref if it has to outlive it.
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    const Ref<OVESMatchDetailCreateClanView>& createClanView();
    // Returned by value: adding to or erasing from the result does not alter the page's list,
    // though its Refs still point at shared models.
    std::vector<Ref<OVEsportClanModel>> clans();
    // Plain getters that create nothing, so both return null until the page has assigned the
    // members.
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UIButton>& createButton() const { return createButton_; }

    void viewDidLoad() override;
    void loadMyselfClans();
    void disbandTeamSuccessNotice(const NSNotification& notification);
    void showJoinMatchView();
    void createClick();
    void createClanWithName(const std::string& name, const Ref<UIImage>& logo);
    // Takes the same pair that EnrollMatchSucceed reports, the team id and then the member count.
    void enrollMatchWithTeamId(const std::string& teamId, std::int64_t memberCount);
    void joinMatchWithClan(const Ref<OVEsportClanModel>& clan);
    void leaveTeam(const Ref<OVEsportClanModel>& clan);
    void applyForTeam(const Ref<OVEsportClanModel>& clan);

    // Two of these callbacks identify the team only by its cell. Table cells are reused for other
    // rows while scrolling, so work out the team during the call and don't keep the reference.
    void circleCropsCellTapForTeam(OVCircleCropsCell& cell) override;
    void circleCropsCellTapForMember(std::int64_t uid) override;
    void circleCropsCellTapForAplayFor(OVCircleCropsCell& cell) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void observeOwnListChanges();

    // The defaults describe a page nobody has configured: uid 0, neither own list nor picker. A
    // matchType of 0 equals neither kCollegeMatchType (2) nor kCityMatchType (3), so an unset type
    // matches neither case.
    std::int64_t uid_ = 0;
    bool isMine_ = false;
    bool isJoinMatch_ = false;
    std::string matchId_;
    std::string matchName_;
    std::int64_t matchType_ = 0;
    std::int64_t gameType_ = 0;
    std::string selectedTime_;
    EnrollMatchSucceed enrollMatchSucceed_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    Ref<OVESMatchDetailCreateClanView> createClanView_;
    Ref<UILabel> tipLabel_;
    Ref<UIButton> createButton_;
};
