#pragma once
// The older detail page of one bet, opened by a push link: one table of
// seven sections (the bet card with its options, the teams' figures, the
// head-to-head record, the hosts and experts who backed each side, the
// player's orders, the earnings ranking, the newest comments) over a comment
// bar. A tap on an option runs the stake flow: status and balances, the
// currency chooser, the amount dialog, the confirm dialog when the odds
// moved, the order with the device's position. One order at a time.
//
// The position is asked for only while the app is in use, kept in memory,
// sent only inside an order, and every monitoring stops with the page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/location/CLLocationManagerDelegate.h"
#include "esports/bet/OVEsportGuessConfirmAlertViewDelegate.h"
#include "esports/bet/OVEsportGuessInputAlertViewDelegate.h"
#include "list/OVBaseMoreViewController.h"

class AlertContainerController;
class CLLocation;
class CLLocationManager;
class OVBaseHeaderFooterView;
class OVEsportBetCommListVC;
class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportEarnestRanksModel;
class OVEsportGuessCommentModel;
class OVEsportGuessCommentToolbar;
class OVEsportGuessCommentView;
class OVEsportMyBetHistoryModelDataRsp;
class OVEsportOrderModel;
class OVEsportTeamVSModel;
class OVEsportUserModel;
class OVPostMainNoDataView;
class TemplateCellHeightCalculator;

class OVEsportBetDetailVC : public OVBaseMoreViewController,
                            public OVEsportGuessInputAlertViewDelegate,
                            public OVEsportGuessConfirmAlertViewDelegate,
                            public CLLocationManagerDelegate {
public:
    enum Section : NSInteger { kBetCard, kTeams, kHeadToHead, kSupport, kMyOrders, kRanking, kComments, kSectionCount };
    static constexpr CGFloat kHeaderHeight = 44;
    static constexpr CGFloat kCommentBarHeight = 44;
    static constexpr CGFloat kCommentInputHeight = 145;
    static constexpr CGFloat kAlertTopDistance = 100;
    static constexpr std::int64_t kSideListLimit = 100;
    static constexpr std::size_t kMaxBetIdLength = 64;

    OVEsportBetDetailVC();
    ~OVEsportBetDetailVC() override;

    const std::string& betId() const { return betId_; }
    void setBetId(const std::string& betId) { betId_ = betId; }
    // Letters, digits, "-" and "_", 1 to kMaxBetIdLength of them.
    static bool isPlainBetId(const std::string& betId);

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    const Ref<OVEsportUserModel>& userInfo() const { return userInfo_; }
    const std::vector<Ref<OVEsportOrderModel>>& myOrders() const { return myOrders_; }
    const Ref<OVEsportMyBetHistoryModelDataRsp>& mySpecialOrder() const { return mySpecialOrder_; }
    std::vector<Ref<OVEsportEarnestRanksModel>> ranks();
    const std::vector<Ref<OVEsportTeamVSModel>>& teamsVSArray() const { return teamsVSArray_; }
    const std::vector<Ref<OVEsportOrderModel>>& leftTeamInsistArray() const { return leftTeamInsistArray_; }
    const std::vector<Ref<OVEsportOrderModel>>& rightTeamInsistArray() const { return rightTeamInsistArray_; }
    const Ref<OVPostMainNoDataView>& noDataView();

    // The distinct teams among the options (options without a team skipped).
    static std::size_t getNumOfRowsWithBet(const Ref<OVEsportBetModel>& bet);
    static std::vector<Ref<OVEsportBetOptionModel>> getNoRepeatOptions(const Ref<OVEsportBetModel>& bet);
    // The name the comment kit shows for the bet.
    static std::string betNameOf(const Ref<OVEsportBetModel>& bet);
    // The title of a section's header and its link ("" for none); an empty
    // title means no header.
    struct Header {
        std::string title;
        std::string link;
    };
    Header headerOf(NSInteger section);

    // ---- loading ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadBetInfomation();
    void queryMyGuessOrderRecord();
    void loadUserInfo();
    void loadGainsRecord();
    void loadInsistRecord();
    void reloadData();
    void shareBetDetail();
    void matchScheduleClicked();
    void jumpToTeamVS();
    void jumpToMoreBetGetList();
    void jumpToGameOff();

    // ---- comments ----
    const Ref<OVEsportBetCommListVC>& commentListVc();
    const Ref<OVEsportGuessCommentToolbar>& commentToolbar();
    const Ref<OVEsportGuessCommentView>& commentView();
    std::size_t commentCount();

    // ---- the stake flow ----
    const std::string& currentSelectBetOptionId() const { return currentSelectBetOptionId_; }
    float currentSelecteBetOptionOdds() const { return currentSelecteBetOptionOdds_; }
    std::int64_t paymentType() const { return paymentType_; }
    bool isPaying() const { return isPaying_; }
    const Ref<AlertContainerController>& alertController() const { return alertController_; }
    const Ref<CLLocation>& location() const { return location_; }
    const Ref<CLLocationManager>& locationManager() const { return locationManager_; }
    void beforeHandleChipInClick(NSInteger index);
    void handleChipInClick(NSInteger index);
    void reloadBetInfoForChipWithDoublePaymentTypes(bool fromChooser, NSInteger index);
    void betInWithMoneyCount(std::int64_t amount, const Ref<OVEsportBetOptionModel>& option);
    void judgeLocation();
    void configLocationManager();
    void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) override;
    void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) override;
    void guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView& view, std::int64_t amount,
                                          const Ref<OVEsportBetModel>& betModel,
                                          const Ref<OVEsportBetOptionModel>& option) override;
    void guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView& view, std::int64_t amount,
                                            const Ref<OVEsportBetModel>& betModel,
                                            const Ref<OVEsportBetOptionModel>& option) override;
    using OVEsportGuessConfirmAlertViewDelegate::guessConfirmAlertViewDidTapConfirm;
    using OVEsportGuessInputAlertViewDelegate::guessInputAlertViewDidTapConfirm;

    bool shouldAutorotate() const { return false; }

    // ---- table ----
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    float comparisonHeight() const;
    Ref<UITableViewCell> cellForRanking(UITableView& tableView, NSInteger row);
    void pushPage(const Ref<UIViewController>& page, bool hidesBottomBar = true);
    void runHeaderLink(const std::string& link);
    void keyboardWillChangeFrame(const Value& userInfo);
    Ref<UITableViewCell> commentRow(UITableView& tableView, const Ref<OVEsportGuessCommentModel>& comment);
    void setCommentMessages(std::size_t most);
    Ref<OVEsportBetOptionModel> currentOption() const;
    Ref<AlertContainerController> presentAlert(const Ref<UIView>& card, bool dismissesOnTapOutside, bool store);
    Ref<OVEsportGuessConfirmAlertView> makeConfirmDialog(const Ref<OVEsportBetOptionModel>& option,
                                                          std::int64_t amount);
    void handleOrderReply(const Ref<NSObject>& reply, std::int64_t amount, const Ref<OVEsportBetOptionModel>& option);

    std::string betId_;
    Ref<OVEsportBetModel> betModel_;
    Ref<OVEsportUserModel> userInfo_;
    std::vector<Ref<OVEsportOrderModel>> myOrders_;
    Ref<OVEsportMyBetHistoryModelDataRsp> mySpecialOrder_;
    std::vector<Ref<OVEsportTeamVSModel>> teamsVSArray_;
    std::vector<Ref<OVEsportOrderModel>> leftTeamInsistArray_;
    std::vector<Ref<OVEsportOrderModel>> rightTeamInsistArray_;
    Ref<OVPostMainNoDataView> noDataView_;
    Ref<TemplateCellHeightCalculator> heights_;
    bool scheduleButtonShown_ = false;

    Ref<OVEsportBetCommListVC> commentListVc_;
    Ref<OVEsportGuessCommentToolbar> commentToolbar_;
    Ref<OVEsportGuessCommentView> commentView_;

    std::string currentSelectBetOptionId_;
    float currentSelecteBetOptionOdds_ = 0;
    std::int64_t paymentType_ = 0;
    Ref<AlertContainerController> alertController_;
    bool isPaying_ = false;
    Ref<CLLocation> location_;
    Ref<CLLocationManager> locationManager_;
};
