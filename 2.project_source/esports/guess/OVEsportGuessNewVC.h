#pragma once
// The guess home "赛事竞猜": the function bar over the account row (balances
// and hot-bet banners) and one section per guessable match, whose first row
// expands into one row per bet. A bet row opens the bet detail with the
// account the page holds. Given isEsportMatchGuess and a league's game id it
// is that league's guessing list inside a league page: no function bar, no
// account row, no store switch, no first-visit activity.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ValueFwd.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "esports/guess/OVEsportGuessFuncViewDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportBetModel;
class OVEsportGameModel;
class OVEsportGuessFuncView;
class OVEsportGuessInfoCell;
class OVEsportMatchModel;
class OVEsportUserModel;
class OVPersonalNoLoginView;
class OVPostMainNoDataView;

class OVEsportGuessNewVC : public OVBaseMoreViewController,
                           public OVEsportGuessFuncViewDelegate,
                           public OVSegmentPageViewControllerDelegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr const char* kTitle = "赛事竞猜";

    bool isEsportMatchGuess() const { return isEsportMatchGuess_; }
    void setIsEsportMatchGuess(bool on) { isEsportMatchGuess_ = on; }
    const std::string& gameId() const { return gameId_; }
    void setGameId(const std::string& id) { gameId_ = id; }

    // Made on first use.
    const Ref<OVEsportGuessFuncView>& funcHeaderView();
    const Ref<OVEsportGuessInfoCell>& infoCell();
    const Ref<OVPostMainNoDataView>& noDataView();
    const Ref<OVPersonalNoLoginView>& noLoginView() const { return noLoginView_; }
    const std::vector<Ref<OVEsportBetModel>>& hotBets() const { return hotBets_; }
    const Ref<OVEsportUserModel>& userInfo() const { return userInfo_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadUserInfo();
    // YES: a refresh from the top; NO: the next page.
    void loadBetList(bool refresh);
    void esportFirstVisitActivity();
    void applyForConfigures();
    void createNoLoginView();
    void jumpToGameDetail(const Ref<OVEsportGameModel>& game);

    // Function bar.
    void guessFuncViewTapGuessOrder(OVEsportGuessFuncView& view) override;
    void guessFuncViewTapGuessRecord(OVEsportGuessFuncView& view) override;
    void guessFuncViewTapGuessRule(OVEsportGuessFuncView& view) override;
    void guessFuncViewTapGuessStore(OVEsportGuessFuncView& view) override;

    // Segment page of a league page.
    std::string segmentTitle() override { return kTitle; }
    std::optional<std::string> segmentImage() override { return "esport_match_guess_icon_nor"; }
    std::optional<std::string> segmentSelectedImage() override { return "esport_match_guess_icon_sel"; }
    Ref<UIScrollView> streachScrollView() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The status of a first-visit activity reply (data.attendActivity.status),
    // none for any other shape; `message` gets its msg.
    static std::optional<std::int64_t> activityStatus(const Value& reply, std::string* message = nullptr);

private:
    void setUpList();
    void takeMatches(const std::vector<Ref<OVEsportMatchModel>>& matches, bool refresh);
    void takeActivityReply(const Ref<NSObject>& reply);
    Ref<OVEsportMatchModel> matchAtSection(NSInteger section);
    Ref<UIViewController> betDetailFor(const Ref<OVEsportBetModel>& bet, const std::string& title) const;
    void pushPage(const Ref<UIViewController>& page);
    bool containerIsOnTop() const;
    void openIntroduction();
    void openHotBet(const Ref<OVEsportBetModel>& bet);
    void toggleMatchAtSection(NSInteger section);

    bool isEsportMatchGuess_ = false;
    std::string gameId_;
    bool listSetUp_ = false;
    std::uint64_t listGeneration_ = 0;
    Ref<OVEsportGuessFuncView> funcHeaderView_;
    Ref<OVEsportGuessInfoCell> infoCell_;
    std::vector<Ref<OVEsportBetModel>> hotBets_;
    Ref<OVEsportUserModel> userInfo_;
    Ref<OVPostMainNoDataView> noDataView_;
    Ref<OVPersonalNoLoginView> noLoginView_;
};
