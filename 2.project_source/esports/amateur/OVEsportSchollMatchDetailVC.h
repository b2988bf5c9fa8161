#pragma once
// The page of one amateur (city or school) match: banner, state and
// description; time, place, organiser and rules; while enrolment is open the
// play dates with the teams of the selected date and the participants; the
// viewer's own team; the schedule, results or rewards, news, guests and the
// first comments. The bottom bar opens the comments and enrols (state 1) or
// opens the schedule. The more button opens sharing and a reminder.
//
// Opened with a model holding nothing but the id; it loads the rest itself.
// Links, pushes and share cards only open it for a plain id (letters, digits,
// "-", "_", at most kMaxMatchIdLength).
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportBetCommListVC;
class OVEsportGuessCommentModel;
class OVEsportMatchDetailCellModel;
class OVEsportMatchDetailDataModel;
class OVEsportMatchDetailModel;
class OVEsportUserModel;
class OVESMatchDetailCreateClanView;
class OVESportSchoolMatchDetailBottom;
class OVMatchDetailShareView;
class OVPostMainNoDataView;
class OVPostOperationSelectView;
class ProgressHUD;
class TemplateCellHeightCalculator;
class UIImage;
class UITableView;

class OVEsportSchollMatchDetailVC : public OVBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    static constexpr std::size_t kMaxMatchIdLength = 64;
    static constexpr const char* kMatchLinkFormat = "app://com.wq.orvyn/match?id=";
    static constexpr const char* kMatchNewsChannel = "20193";
    static constexpr int kMatchCommentTopicType = 2;
    static constexpr std::size_t kShownComments = 5;

    OVEsportSchollMatchDetailVC();
    ~OVEsportSchollMatchDetailVC() override;

    // Letters, digits, "-" and "_", 1 to kMaxMatchIdLength of them.
    static bool isPlainMatchId(const std::string& matchId);
    // The in-app link of a match.
    static std::string matchLink(const std::string& matchId);
    // The state label of a match: " 未开始 " ... " 报名结束 " with its colour;
    // empty for a state outside 0 to 4.
    static std::string stateText(std::int64_t state);
    static std::string stateColor(std::int64_t state);

    const Ref<OVEsportMatchDetailModel>& matchDetail() const { return matchDetail_; }
    void setMatchDetail(const Ref<OVEsportMatchDetailModel>& match);
    const Ref<UITableView>& tableView();
    const Ref<OVEsportMatchDetailDataModel>& dataModel();
    const Ref<OVEsportBetCommListVC>& commentListVc();
    const Ref<OVESportSchoolMatchDetailBottom>& bottomView();
    const Ref<OVPostOperationSelectView>& opetationSelectView();
    const Ref<OVMatchDetailShareView>& shareView() const { return shareView_; }
    const Ref<OVESMatchDetailCreateClanView>& createClanView();
    const std::vector<std::string>& favoringArrays() const { return favoringArrays_; }
    // Shown when the first load failed, with a retry.
    const Ref<OVPostMainNoDataView>& failedView() const { return failedView_; }

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

    // ---- loading ----
    void getMatchDetail();
    void getMatchNews();
    void getDayJoinClans();
    void getMyJionClan();
    void getJionPerson();
    void showAutoHideTip(const std::string& text);

    // ---- actions ----
    void opetationSelect();
    void collectClick();
    void share();
    void shareToFriend();
    void shareToTweet();
    void toCropsDetailWithClan(const Value& clan);
    void toJoinClanVC();
    void toMatchSchedule();
    void toJoinUserVC();
    void likeComment(const Ref<OVEsportGuessCommentModel>& comment);

    // ---- enrolment ----
    // Full name, IM number, telephone and id number, and for a school match
    // (type 2) a university.
    static bool isProfileComplete(const OVEsportUserModel& user, std::int64_t matchType);
    void enrollClick();
    void compeletInfo();
    void createClanWithName(const std::string& name, const Ref<UIImage>& logo);
    void enrollMatchWithTeamId(const std::string& teamId);
    void inviteClanMemberWithTeamId(const std::string& teamId);

    // ---- table ----
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    Ref<OVEsportMatchDetailCellModel> rowAt(const NSIndexPath& indexPath) const;
    Ref<UITableViewCell> commCellWithTableView(UITableView& tableView, const Ref<OVEsportMatchDetailCellModel>& row);

private:
    void addSubViewWithAutoLayout();
    void reloadTable();
    void refreshBottom();
    void pushHidingTabBar(const Ref<UIViewController>& page);
    void takeComments();
    void showFailedState();
    void hideFailedState();
    void pushHomeOfUid(std::int64_t uid);
    bool isTopOfNavigation() const;
    Weak<ProgressHUD> showLoadSpinner();
    static void hideLoadSpinner(const Weak<ProgressHUD>& spinner);

    Ref<OVEsportMatchDetailModel> matchDetail_;
    Ref<UITableView> tableView_;
    Ref<OVEsportMatchDetailDataModel> dataModel_;
    Ref<ProgressHUD> hud_;
    std::vector<std::string> favoringArrays_;
    Ref<OVEsportBetCommListVC> commentListVc_;
    Ref<OVESportSchoolMatchDetailBottom> bottomView_;
    Ref<OVESMatchDetailCreateClanView> createClanView_;
    Ref<OVPostOperationSelectView> opetationSelectView_;
    Ref<OVMatchDetailShareView> shareView_;
    Ref<OVPostMainNoDataView> failedView_;
    Ref<TemplateCellHeightCalculator> heightCalculator_;
    bool loaded_ = false;
};
