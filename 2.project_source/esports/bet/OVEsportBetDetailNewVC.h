#pragma once
// The page of one bet: the dark header (teams, odds, support split, state,
// countdown, watch button, back arrow), four menu pages under a title bar and
// the say-something bar. It loads the bet, the player's account and the
// player's orders on the bet, hands each page its share and tells it to
// reload; the pages ask nothing themselves except the discussion. A tap on an
// option (the header's "竞猜", the guess page's "支持") runs the stake flow:
// status and balances, the currency chooser, the amount dialog, the confirm
// dialog when the odds moved, the order. One stake at a time.
//
// Opened with a bet id by the guess home (with the account it holds), the
// guess record, the router's bet links and a league's against-plan page
// (presented, without a navigation controller). An id that is not a plain id
// (letters, digits, "-", "_", at most kMaxBetIdLength) sends no request: the
// page shows its failed state, which offers the way back and a retry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "container/OVMenuDisplayVC.h"
#include "core/ValueFwd.h"
#include "esports/bet/OVEsportGuessConfirmAlertViewDelegate.h"
#include "esports/bet/OVEsportGuessDetailRevesionHeaderDelegate.h"
#include "esports/bet/OVEsportGuessInputAlertViewDelegate.h"

class AlertContainerController;
class OVEsportBetCommListVC;
class OVEsportBetDetailAnalysisVC;
class OVEsportBetDetailGuessVC;
class OVEsportBetDetailMyRecordNewVC;
class OVEsportBetIncomeListVC;
class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportEarnestRanksModel;
class OVEsportGuessConfirmAlertView;
class OVEsportGuessInputAlertView;
class OVEsportGuessCommentView;
class OVEsportGuessDetailRevesionHeader;
class OVEsportOrderModel;
class OVEsportUserModel;
class OVPostMainNoDataView;
class OVTweetSendView;
class UIButton;

class OVEsportBetDetailNewVC : public OVMenuDisplayVC,
                               public esportGuessDetailRevesionHeaderDelegate,
                               public OVEsportGuessInputAlertViewDelegate,
                               public OVEsportGuessConfirmAlertViewDelegate {
public:
    static constexpr std::size_t kMaxBetIdLength = 64;
    static constexpr CGFloat kHeaderHeight = 170;
    static constexpr CGFloat kHotHeaderHeight = 80;
    static constexpr CGFloat kSendViewHeight = 44;
    static constexpr CGFloat kAlertTopDistance = 150;
    static constexpr CGFloat kCommentInputHeight = 145;

    explicit OVEsportBetDetailNewVC(std::string betId = {}, Ref<OVEsportUserModel> userInfo = nullptr);
    ~OVEsportBetDetailNewVC() override;

    // Set by the opener before the page loads.
    const std::string& betId() const { return betId_; }
    void setBetId(const std::string& betId) { betId_ = betId; }
    const Ref<OVEsportUserModel>& userInfo() const { return userInfo_; }
    void setUserInfo(const Ref<OVEsportUserModel>& user) { userInfo_ = user; }
    // Letters, digits, "-" and "_", 1 to kMaxBetIdLength of them.
    static bool isPlainBetId(const std::string& betId);

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    // The bet's rich list as last loaded (an empty list keeps the one before).
    const std::vector<Ref<OVEsportEarnestRanksModel>>& dataArray() const { return earnest_; }
    const std::vector<Ref<OVEsportOrderModel>>& myOrders() const { return myOrders_; }
    bool isFristIn() const { return isFristIn_; }
    const Ref<OVEsportGuessDetailRevesionHeader>& header();
    Ref<OVEsportBetDetailGuessVC> guess() const { return guess_.lock(); }
    Ref<OVEsportBetDetailAnalysisVC> analysis() const { return analysis_.lock(); }
    Ref<OVEsportBetDetailMyRecordNewVC> record() const { return record_.lock(); }
    Ref<OVEsportBetCommListVC> comment() const { return comment_.lock(); }
    Ref<OVEsportBetIncomeListVC> income() const { return income_.lock(); }
    const Ref<OVTweetSendView>& sendView();
    const Ref<OVEsportGuessCommentView>& commentView();
    // Shown when the first load failed: a back button and a retry.
    const Ref<OVPostMainNoDataView>& failedView() const { return failedView_; }
    // The display name of the bet, for the discussion and the comment input.
    std::string getBetName() const;

    // ---- loading ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void loadUserInfo();
    void loadBetInfomations();
    void setAttributionWithIsHotInfo(bool isHot);
    void jumpToAddComment();
    // Leaves the page: dismissed when presented, else popped.
    void goBack();

    // ---- the stake flow ----
    const std::string& currentSelectBetOptionId() const { return currentSelectBetOptionId_; }
    float currentSelecteBetOptionOdds() const { return currentSelecteBetOptionOdds_; }
    std::int64_t paymentType() const { return paymentType_; }
    const Ref<AlertContainerController>& alertController() const { return alertController_; }
    // True from a tap until the attempt ends (a dialog closed, an order answered).
    bool isStakeInProgress() const { return stakeInProgress_; }
    bool isOrderInFlight() const { return orderInFlight_; }
    void beforeHandleChipInClick(const Ref<OVEsportBetModel>& bet, const Ref<OVEsportBetOptionModel>& option);
    void handleChipInClick(const Ref<OVEsportBetModel>& bet, const Ref<OVEsportBetOptionModel>& option);
    void reloadBetInfoForChipWithDoublePaymentTypes(bool fromChooser, const Ref<OVEsportBetModel>& bet,
                                                    const Ref<OVEsportBetOptionModel>& option);
    void betInWithMoneyCount(std::int64_t amount, const Ref<OVEsportBetOptionModel>& option,
                             const Ref<OVEsportBetModel>& bet);
    void confimBetWithMoney(std::int64_t amount, const Ref<OVEsportBetOptionModel>& option);
    // Odds count as the same when they agree to two decimals.
    static bool sameOdds(float a, float b);

    // ---- delegates ----
    void guessDetailRevesionHeaderDidTapForLeftBet(OVEsportGuessDetailRevesionHeader& header,
                                                   const Ref<OVEsportBetOptionModel>& option,
                                                   const Ref<OVEsportBetModel>& betModel) override;
    void guessDetailRevesionHeaderDidTapForRightBet(OVEsportGuessDetailRevesionHeader& header,
                                                    const Ref<OVEsportBetOptionModel>& option,
                                                    const Ref<OVEsportBetModel>& betModel) override;
    void guessDetailRevesionHeaderMatchDidStart(OVEsportGuessDetailRevesionHeader& header) override;
    void guessDetailRevesionHeaderDidTapForLeftTeam(OVEsportGuessDetailRevesionHeader& header,
                                                    std::int64_t uid) override;
    void guessDetailRevesionHeaderDidTapForRightTeam(OVEsportGuessDetailRevesionHeader& header,
                                                     std::int64_t uid) override;
    void guessDetailRevesionHeaderDidTapForVideo(OVEsportGuessDetailRevesionHeader& header,
                                                 const std::string& url) override;
    void guessDetailRevesionHeaderDidTapForCustomBack(OVEsportGuessDetailRevesionHeader& header) override;
    void guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView& view, std::int64_t amount,
                                          const Ref<OVEsportBetModel>& betModel,
                                          const Ref<OVEsportBetOptionModel>& option) override;
    void guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView& view, std::int64_t amount,
                                            const Ref<OVEsportBetModel>& betModel,
                                            const Ref<OVEsportBetOptionModel>& option) override;
    using OVEsportGuessConfirmAlertViewDelegate::guessConfirmAlertViewDidTapConfirm;
    using OVEsportGuessInputAlertViewDelegate::guessInputAlertViewDidTapConfirm;

    bool shouldAutorotate() const;

protected:
    void didInit() override;

private:
    void loadBetInfomationComplete(std::function<void()> completion);
    void queryMyGuessOrderRecordComplete(std::function<void()> completion);
    void showFailedState();
    void hideFailedState();
    // Pushed on the navigation controller, or presented without one.
    void openPage(const Ref<UIViewController>& page);
    void beforeHandleChipInClickAfterPrompt(const Ref<OVEsportBetModel>& bet,
                                            const Ref<OVEsportBetOptionModel>& option);
    // Presents a card 150 points from the top; `store` keeps its container in
    // alertController.
    Ref<AlertContainerController> presentAlert(const Ref<UIView>& card, bool dismissesOnTapOutside, bool store);
    // The card on screen is left for the next step: its closing does not end
    // the attempt.
    void handOn();
    Ref<OVEsportGuessConfirmAlertView> makeConfirmDialog(const Ref<OVEsportBetModel>& bet,
                                                         const Ref<OVEsportBetOptionModel>& option,
                                                         std::int64_t amount);
    void handleOrderReply(const Ref<NSObject>& reply, std::int64_t amount, const Ref<OVEsportBetOptionModel>& option);
    void endStakeAttempt();
    void keyboardWillChangeFrame(const Value& userInfo);

    std::string betId_;
    Ref<OVEsportUserModel> userInfo_;
    Ref<OVEsportBetModel> betModel_;
    Ref<OVEsportGuessDetailRevesionHeader> header_;
    Weak<OVEsportBetDetailGuessVC> guess_;
    Weak<OVEsportBetDetailAnalysisVC> analysis_;
    Weak<OVEsportBetDetailMyRecordNewVC> record_;
    Weak<OVEsportBetCommListVC> comment_;
    Weak<OVEsportBetIncomeListVC> income_;
    std::vector<Ref<OVEsportOrderModel>> myOrders_;
    Ref<OVTweetSendView> sendView_;
    Ref<OVEsportGuessCommentView> commentView_;
    Ref<OVPostMainNoDataView> failedView_;
    Ref<UIButton> failedBack_;
    std::vector<Ref<OVEsportEarnestRanksModel>> earnest_;
    bool isFristIn_ = true;
    bool built_ = false;

    std::string currentSelectBetOptionId_;
    float currentSelecteBetOptionOdds_ = 0;
    std::int64_t paymentType_ = 0;
    bool hasLocation_ = false;
    double latitude_ = 0;
    double longitude_ = 0;
    Ref<AlertContainerController> alertController_;
    bool stakeInProgress_ = false;
    bool orderInFlight_ = false;
    std::uint64_t attempt_ = 0;
    std::shared_ptr<bool> handOff_;
    Weak<OVEsportGuessInputAlertView> amountDialog_;
};
