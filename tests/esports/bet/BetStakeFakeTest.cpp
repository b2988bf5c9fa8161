// Staking on a bet's page against the esports fake, as a player does it:
// the currency by the balances held, the amount checks in their order, the
// odds moving before the order and at the server, the confirm dialog running
// out, a double tap that places one order, and ids that are no plain ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BetTestSupport.h"
#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/bet/OVEsportBetDetailNewVC.h"
#include "esports/bet/OVEsportBetOrderReply.h"
#include "esports/bet/OVEsportGuessConfirmAlertView.h"
#include "esports/bet/OVEsportGuessDetailRevesionHeader.h"
#include "esports/bet/OVEsportGuessInputAlertView.h"
#include "esports/bet/OVEsportGuessPaymentTypeView.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetModelDataRsp.h"
#include "esports/model/OVEsportBetModelRsp.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportBetSigleModelDataRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "support/TestEnvironment.h"
#include "uikit/AlertContainerController.h"
#include "uikit/AlertPanelView.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "uikit/UIApplication.h"
#include "widgets/OVTextView.h"
#include "uikit/UIButton.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

namespace {

// The fixture drives the whole page and reads the outcome from two sides: the widgets on screen,
// and the fake's records through events() and purse(). A test usually signs in, sets balances,
// picks a bet with findBet(), calls open(), then startStake(), typeAmount() and a tap on the
// confirm button. Balances and limits are set before open() wherever the page has to load them;
// odds moves are scripted after it, so that the page still holds the old ones.
class BetStakeFakeTest : public bettest::BetTest {
protected:
    // The first bet of the fake that is open, with two options and a match
    // to come (not hot), or the first open hot bet.
    Ref<OVEsportBetModel> findBet(bool hot) {
        // Two passes: the list reply gives only the candidate ids here, then each bet is asked for
        // by itself until one fits, since isHot and the match are judged on the single reply.
        std::vector<std::string> ids;
        // The callbacks capture locals by reference, so settle() has to run before this function
        // goes on or returns. A failed query leaves ids empty and the result is then null, which
        // callers catch with ASSERT_TRUE.
        OVMatchApiClient::queryEsportGuessBetListWithOffset(
            0, 50,
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                auto rsp = std::dynamic_pointer_cast<OVEsportBetModelRsp>(reply);
                if (!rsp || !rsp->data) return;
                for (const auto& bet : rsp->data->bets) {
                    // Status -1 is what counts as open here. Two options are required because
                    // tests index betOptions[0] and betOptions[1] without checking.
                    if (bet->status == -1 && bet->betOptions.size() >= 2) ids.push_back(bet->betId);
                }
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        for (const auto& id : ids) {
            // Declared inside the loop, so that a failed query leaves null and never the bet of
            // the round before.
            Ref<OVEsportBetModel> found;
            OVMatchApiClient::queryEsportBetWithBetId(
                id,
                [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                    auto rsp = std::dynamic_pointer_cast<OVEsportBetSigleModelRsp>(reply);
                    if (rsp && rsp->data) found = rsp->data->bet;
                },
                [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
            testenv::settle();
            if (!found || found->isHot != hot) continue;
            // The match condition applies to ordinary bets alone: a hot bet is returned whatever
            // its match is, even with none.
            if (!hot && !(found->match && found->match->state == 0)) continue;
            return found;
        }
        return nullptr;
    }

    void setBalances(std::int64_t account, std::int64_t soulGold) {
        // Player 42 is also the one purse() asks about, so the two must stay on the same number.
        // account holds the coupons and soulGold the soul coins.
        fake().controlGuess(Value{{"player", 42}, {"account", account}, {"soulGold", soulGold}});
    }

    // The page of `betId`, loaded, in a navigation stack.
    Ref<OVEsportBetDetailNewVC> open(const std::string& betId) {
        // Replaces the page of an earlier open(), so a test that loops over cases must not keep
        // widgets from the round before.
        page = New<OVEsportBetDetailNewVC>(betId, nullptr);
        shown = bettest::showInNavigation(page);
        pump();
        // The page's one-time guide, in its own window above the page, takes
        // the first tap and fades out.
        for (const auto& window : UIApplication::sharedApplication()->windows()) {
            // The driver is tied to this one window, because the guide lies in a window of its own
            // and not in the page's.
            UITestDriver driver(window);
            if (auto guide = driver.findByClassName("OVUserGuideView")) {
                guideShown = true;
                driver.tap(guide);
                pump();
                // Leaves the loop once the guide has been tapped and pumped away, as pump() may
                // change which windows exist while the loop is still walking them.
                break;
            }
        }
        return page;
    }

    template <class Card>
    Ref<Card> cardOnScreen() {
        // Null has three causes: no container, a card that is no longer in a window, or a card of
        // another type. The last lets startStake() ask for the chooser first and, on null, go
        // straight to the amount dialog.
        auto container = page->alertController();
        if (!container || !container->contentView() || !container->contentView()->window()) return nullptr;
        return std::dynamic_pointer_cast<Card>(container->contentView());
    }
    // The confirm dialog on screen (it is not kept in alertController when
    // the amount dialog hands over to it).
    Ref<OVEsportGuessConfirmAlertView> confirmOnScreen() {
        UITestDriver driver;
        return std::dynamic_pointer_cast<OVEsportGuessConfirmAlertView>(
            driver.findByClassName("OVEsportGuessConfirmAlertView"));
    }
    bool toastShows(const std::string& text) {
        UITestDriver driver;
        return driver.findByText(text) != nullptr;
    }
    // Taps the header's left "竞猜" and, when the chooser comes, the button
    // of `soulGold`; the amount dialog is then on screen.
    Ref<OVEsportGuessInputAlertView> startStake(bool soulGold) {
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot
        // stand in a function that returns one. Callers therefore have to check the result for
        // null.
        UITestDriver driver;
        EXPECT_TRUE(driver.tap(page->header()->leftBet()));
        pump();
        // The chooser comes only when both balances are held. With a single currency soulGold has
        // no effect, and the page itself decides what the stake is paid in.
        if (auto chooser = cardOnScreen<OVEsportGuessPaymentTypeView>()) {
            EXPECT_TRUE(driver.tap(soulGold ? chooser->soulBtn() : chooser->moneyBtn()));
            pump();
        }
        return cardOnScreen<OVEsportGuessInputAlertView>();
    }
    void typeAmount(const Ref<OVEsportGuessInputAlertView>& dialog, const std::string& amount) {
        // The field is emptied first, so that the range {0, 0} is valid and the amount replaces
        // the old text instead of being put in front of it. An empty amount leaves the field
        // empty.
        dialog->amoutFiled()->setText("");
        dialog->amoutFiled()->replaceRange(NSRange{0, 0}, amount);
    }

    Ref<OVEsportBetDetailNewVC> page;
    // Keeps the navigation controller and the window of the last open() referenced for as long as
    // the test uses the page.
    bettest::Shown shown;
    // Set by open() when it meets the guide and never set back, so it tells whether the guide came
    // at least once in this test.
    bool guideShown = false;
};

TEST_F(BetStakeFakeTest, TheBalancesHeldDecideTheCurrency) {
    // chooser says whether the currency dialog must appear and pickSoulGold which button is then
    // tapped, so it has no effect where chooser is false. cost is the currency code expected in
    // the recorded order: 0 for coupons, 1 for soul coins.
    struct Case {
        const char* name;
        std::int64_t account, soulGold;
        bool chooser;
        bool pickSoulGold;
        std::int64_t cost;
        const char* balanceTitle;
    };
    const Case cases[] = {
        {"coupons only", 300, 0, false, false, 0, "可用支持券:"},
        {"soul coins only", 0, 300, false, true, 1, "可用魂币:"},
        {"both, soul coins", 300, 400, true, true, 1, "可用魂币:"},
        {"both, coupons", 300, 400, true, false, 0, "可用支持券:"},
    };
    signInApp();
    // Fetched once, before the resets in the loop. Its bet id and option ids are used in each
    // case, so the fake has to come back from reset() with the same bets.
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one order, so the records of the case before must be gone. The
        // sign-in and the balances are set up again after it for the same reason.
        ASSERT_TRUE(fake().reset());
        // The run loop's time has moved on with each pump() and advance(), so the fake's clock is
        // put at the same moment before the page loads.
        ASSERT_TRUE(fake().setClock(RunLoop::main().now()));
        signInApp();
        setBalances(c.account, c.soulGold);
        open(bet->betId);
        UITestDriver driver;
        ASSERT_TRUE(driver.tap(page->header()->leftBet()));
        pump();
        auto chooser = cardOnScreen<OVEsportGuessPaymentTypeView>();
        EXPECT_EQ(chooser != nullptr, c.chooser);
        if (chooser) {
            // The chooser shows both balances whichever one is picked: 400 on the soul label and
            // 300 on the money label in the last two cases.
            EXPECT_EQ(chooser->labelSoul()->text(), std::to_string(c.soulGold));
            EXPECT_EQ(chooser->labelMoney()->text(), std::to_string(c.account));
            ASSERT_TRUE(driver.tap(c.pickSoulGold ? chooser->soulBtn() : chooser->moneyBtn()));
            pump();
        }
        auto dialog = cardOnScreen<OVEsportGuessInputAlertView>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->labelAmountTitle()->text(), c.balanceTitle);
        typeAmount(dialog, "100");
        ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
        pump();
        const auto orders = events("bet-order");
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0]["cost"], c.cost);
        EXPECT_EQ(orders[0]["money"], 100);
        EXPECT_EQ(orders[0]["option"], bet->betOptions[0]->betOptionId);
        EXPECT_TRUE(toastShows("支持成功"));
        const auto balances = purse();
        // Only the purse that paid may change. With 300 coupons and 400 soul coins, a stake of 100
        // in soul coins leaves 300 and 300, the same stake in coupons 200 and 400.
        EXPECT_EQ(balances.first, c.account - (c.cost == 0 ? 100 : 0));
        EXPECT_EQ(balances.second, c.soulGold - (c.cost == 1 ? 100 : 0));
        EXPECT_FALSE(page->isStakeInProgress());
        // The next case looks for the same toast text, so time moves on first; a toast left over
        // from this case could otherwise pass for the new one.
        RunLoop::main().advance(2);
    }
}

TEST_F(BetStakeFakeTest, NoBalanceOrAClosedBetOpensNothing) {
    signInApp();
    setBalances(0, 0);
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    open(bet->betId);
    EXPECT_TRUE(guideShown);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->header()->leftBet()));
    pump();
    // This alert is looked up through AlertPanelView and not through the page, whose
    // alertController has to stay empty, as no stake was begun.
    auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->message(), "抱歉,您暂无可用魂币或支持劵,无法进行竞猜!");
    EXPECT_FALSE(page->alertController());
    EXPECT_FALSE(page->isStakeInProgress());
    ASSERT_TRUE(driver.tapText("如何获得?"));
    pump();
    // open() makes the page the root of the stack, so a count of 2 means that the button pushed
    // exactly one controller on it. The pop brings the page back for the second half of the test.
    EXPECT_EQ(shown.navigation->viewControllers().size(), 2u);
    shown.navigation->popViewControllerAnimated(false);
    pump();

    // Settled at the fake and loaded again: the alert names the state.
    setBalances(100, 100);
    fake().controlGuess(Value{{"bet", bet->betId}, {"status", 3}, {"winner", 0}});
    // The change at the fake reaches the page's model only by loading again. The handler below is
    // given that model, so without this step it would still see the bet as open.
    page->loadBetInfomations();
    pump();
    // Calls the page's handler directly with its freshly loaded model. Balances of 100 each rule
    // out the alert of the first half, so the message can only come from the bet's state.
    page->beforeHandleChipInClick(page->betModel(), page->betModel()->betOptions[0]);
    pump();
    panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->message(), "竞猜已结束");
    EXPECT_FALSE(page->alertController());
    EXPECT_TRUE(events("bet-order").empty());
}

TEST_F(BetStakeFakeTest, AmountChecksComeInTheirOrder) {
    signInApp();
    setBalances(0, 1200);
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    // The limits are set before open(), so the model the page loads already carries them.
    fake().controlGuess(Value{{"bet", bet->betId}, {"minBet", 10}, {"maxBet", 1000}});
    open(bet->betId);
    auto dialog = startStake(true);
    ASSERT_TRUE(dialog);
    struct Case {
        const char* amount;
        const char* toast;
    };
    // 0 before the minimum, the balance before the maximum.
    for (const auto& c : {Case{"0", "您的支持数量为0"}, Case{"", "您的支持数量为0"}, Case{"1300", "魂币不足,请重新输入!!!"},
                          Case{"9", "本场最低支持数额10魂币"}, Case{"1001", "本场支持的最高数额1000魂币"}}) {
        // Two amounts break two rules at once and so prove the order: 0 is also below the minimum
        // of 10, and 1300 is above both the balance of 1200 and the maximum of 1000. 1001 is
        // covered by the balance and meets the maximum alone.
        SCOPED_TRACE(c.amount);
        typeAmount(dialog, c.amount);
        UITestDriver driver;
        ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
        pump();
        EXPECT_TRUE(toastShows(c.toast));
        // A refused amount must leave the dialog up, as the next round types into the same one.
        EXPECT_TRUE(dialog->window());
        // "0" and the empty amount share one toast text, so the first toast gets time to go before
        // the second is looked for.
        RunLoop::main().advance(2);
    }
    EXPECT_TRUE(events("bet-order").empty());
    // The maximum itself passes.
    typeAmount(dialog, "1000");
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    pump();
    // One order in all: the five refused amounts sent nothing, and 1000 passes because only
    // amounts above the maximum are refused.
    EXPECT_EQ(events("bet-order").size(), 1u);
    EXPECT_FALSE(dialog->window());
}

TEST_F(BetStakeFakeTest, AMaximumOfZeroSetsNoUpperLimit) {
    signInApp();
    // The balance of 5000 covers the stake of 4000, so the balance check cannot be what decides
    // here. 1000 is left afterwards.
    setBalances(5000, 0);
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    fake().controlGuess(Value{{"bet", bet->betId}, {"maxBet", 0}});
    open(bet->betId);
    auto dialog = startStake(false);
    ASSERT_TRUE(dialog);
    typeAmount(dialog, "4000");
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    pump();
    const auto orders = events("bet-order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["money"], 4000);
    EXPECT_EQ(purse().first, 1000);
}

TEST_F(BetStakeFakeTest, OddsMovedOnThePageAndAtTheServerAreConfirmedAgain) {
    signInApp();
    setBalances(0, 1000);
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    // Copied as a plain number before the page opens, so later changes to a model's odds cannot
    // move it.
    const float serverOdds = bet->betOptions[0]->odds;
    open(bet->betId);
    auto dialog = startStake(true);
    ASSERT_TRUE(dialog);
    // The page's bet shows other odds by the time the amount is confirmed
    // (equal at two decimals counts as the same).
    page->betModel()->betOptions[0]->odds = serverOdds + 0.001f;
    typeAmount(dialog, "100");
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    pump();
    // The order is there after a single tap, with no confirm dialog between. Were the odds 1.85,
    // the page would now hold 1.851, which is still 1.85 at two decimals.
    ASSERT_EQ(events("bet-order").size(), 1u);
    RunLoop::main().advance(2);

    // The server moves the odds under the next stake: -1009, confirm again.
    fake().controlGuess(Value{{"bet", bet->betId}, {"oddsOnNextStake", Value::array({2.45, 1.5})}});
    dialog = startStake(true);
    ASSERT_TRUE(dialog);
    // Has to come after startStake(): the stake began with the loaded odds, and the page finds the
    // difference only when the amount is confirmed.
    page->betModel()->betOptions[0]->odds = 3.5f;
    typeAmount(dialog, "50");
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    pump();
    // First the page's own change: the confirm dialog at 3.5.
    auto confirm = confirmOnScreen();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->labelOdds()->text(), "3.5");
    EXPECT_EQ(confirm->labelAmount()->text(), "50");
    // The income is the amount times the odds now shown: 50 * 3.5 = 175, written without decimals.
    EXPECT_EQ(confirm->labelIncome()->text(), "175");
    ASSERT_TRUE(driver.tap(confirm->confirmBtn()));
    pump();
    // The server answers with its new odds: asked again at 2.45.
    EXPECT_EQ(events("bet-odds-moved").size(), 1u);
    confirm = confirmOnScreen();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->labelOdds()->text(), "2.45");
    // The page has taken over the server's odds as its own, so the next confirm sends 2.45 and not
    // 3.5 again.
    EXPECT_FLOAT_EQ(page->currentSelecteBetOptionOdds(), 2.45f);
    ASSERT_TRUE(driver.tap(confirm->confirmBtn()));
    pump();
    const auto orders = events("bet-order");
    // The stake of 100 and this one of 50. The attempt answered with -1009 is recorded as
    // "bet-odds-moved" and not as an order, and it costs nothing: 1000 - 100 - 50 = 850 remain.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1]["money"], 50);
    EXPECT_EQ(orders[1]["cost"], 1);
    EXPECT_FLOAT_EQ(orders[1]["odds"].get<float>(), 2.45f);
    EXPECT_EQ(purse().second, 1000 - 100 - 50);
}

TEST_F(BetStakeFakeTest, AConfirmThatRunsOutPlacesNothingAndFreesTheNextStake) {
    signInApp();
    setBalances(0, 1000);
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    open(bet->betId);
    // Set after the page has loaded, so the page sees no change of its own and sends the stake at
    // once. The confirm dialog below therefore comes from the server's answer.
    fake().controlGuess(Value{{"bet", bet->betId}, {"oddsOnNextStake", Value::array({2.45, 1.5})}});
    auto dialog = startStake(true);
    ASSERT_TRUE(dialog);
    typeAmount(dialog, "100");
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    pump();
    ASSERT_TRUE(confirmOnScreen());
    EXPECT_TRUE(page->isStakeInProgress());
    // Eleven seconds on the run loop's clock, with nobody touching the dialog, are enough for it
    // to run out.
    RunLoop::main().advance(11);
    pump();
    EXPECT_FALSE(confirmOnScreen());
    // This flag has to be cleared when the dialog runs out, since a stake still in progress keeps
    // a new tap from opening anything.
    EXPECT_FALSE(page->isStakeInProgress());
    EXPECT_TRUE(events("bet-order").empty());
    // The next tap starts a new stake.
    EXPECT_TRUE(startStake(true));
}

TEST_F(BetStakeFakeTest, ADoubleTapPlacesOneOrder) {
    signInApp();
    setBalances(0, 1000);
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    open(bet->betId);
    auto dialog = startStake(true);
    ASSERT_TRUE(dialog);
    // A tap on the header while the amount dialog is up starts nothing new.
    page->beforeHandleChipInClick(page->betModel(), page->betModel()->betOptions[1]);
    // Compares the pointers: it must be the very dialog opened for option 0, not a new one for
    // option 1.
    EXPECT_EQ(cardOnScreen<OVEsportGuessInputAlertView>(), dialog);
    typeAmount(dialog, "100");
    UITestDriver driver;
    // Two taps before the reply: the second meets the order in flight.
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    // Called directly and with no pump() since the tap, so the reply to the first order has not
    // been handled yet when the second confirm arrives.
    dialog->confirmAction();
    EXPECT_TRUE(page->isOrderInFlight());
    // A third try, this time from the page and not the dialog, while the order is still in flight.
    // It must not lead to a second order either.
    page->beforeHandleChipInClick(page->betModel(), page->betModel()->betOptions[0]);
    pump();
    EXPECT_EQ(events("bet-order").size(), 1u);
    // Checked besides the order count: 1000 - 100 = 900 shows that the stake was also taken only
    // once.
    EXPECT_EQ(purse().second, 900);
}

TEST_F(BetStakeFakeTest, AnIdThatIsNoPlainIdAsksNothingAndOffersAWayBack) {
    signInApp();
    // A space, quotes with brackets and a line break are each refused for their characters. The 65
    // letters are plain, so their length alone is the reason there.
    for (const std::string& id : std::vector<std::string>{"b 42", "bet\"){x}", "bet-1\nmore", std::string(65, 'a'), ""}) {
        SCOPED_TRACE(id);
        // Requests pile up over the sign-in and the earlier ids, so the check below starts at this
        // index and looks only at what this page sent.
        const std::size_t before = requests().size();
        // An empty page lies under the detail page, so that the way back has somewhere to lead and
        // the test can see that it was taken.
        auto root = New<UIViewController>();
        auto shownRoot = bettest::showInNavigation(root);
        auto detail = New<OVEsportBetDetailNewVC>(id, nullptr);
        shownRoot.navigation->pushViewController(detail, false);
        pump();
        // Only the account query went out.
        const Value sent = requests();
        for (std::size_t i = before; i < sent.size(); ++i) {
            // Searches the text of each new query for the bet lookup, so other queries may go out
            // without failing the test.
            EXPECT_EQ(sent[i]["document"].get<std::string>().find("bet(id"), std::string::npos);
        }
        // The failure view must come although no bet query was sent, so the page has to raise it
        // from the id check and not from a failed reply.
        ASSERT_TRUE(detail->failedView());
        EXPECT_TRUE(detail->failedView()->window());
        UITestDriver driver;
        ASSERT_TRUE(driver.tapText("返回"));
        pump();
        EXPECT_EQ(shownRoot.navigation->topViewController(), root);
    }
}

TEST_F(BetStakeFakeTest, AFailedFirstLoadRetries) {
    signInApp();
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    // A bet the fake does not know fails; the retry after it exists works.
    open("bet-none");
    ASSERT_TRUE(page->failedView());
    EXPECT_TRUE(page->failedView()->window());
    EXPECT_FALSE(page->betModel());
    // The id is changed on the page that failed, not on a new one. The retry finds the bet only if
    // it reads the page's present id when it runs.
    page->setBetId(bet->betId);
    ASSERT_TRUE(page->failedView()->tapLoadPostMain);
    page->failedView()->tapLoadPostMain();
    pump();
    EXPECT_TRUE(page->betModel());
    // The failure view is kept as an object and only taken off the window, so the test may still
    // call it here.
    EXPECT_FALSE(page->failedView()->window());
    EXPECT_TRUE(page->header()->window());
}

// Tests the reader alone, with literal JSON and without the fake or a page. Status 0 is accepted,
// -1009 means changed odds, and another number is a refusal carrying the server's msg, or an empty
// text without one. A reply with no user or no status counts as failed.
TEST(BetOrderReplyTest, RepliesAsTheFlowReadsThem) {
    using Kind = OVEsportBetOrderReply::Kind;
    struct Case {
        const char* reply;
        Kind kind;
        float odds;
        const char* message;
    };
    // Odds are passed on only with -1009, so the accepted reply yields 0 although it carries 1.85.
    // They must also be a usable number: null, -2 and the string "1.9" each turn -1009 into
    // Failed, since there is nothing to ask the player again with.
    const Case cases[] = {
        {R"({"data":{"user":{"status":0,"msg":"支持成功","odds":1.85}}})", Kind::Accepted, 0, ""},
        {R"({"data":{"user":{"status":-1009,"msg":"赔率已变化","odds":1.85}}})", Kind::OddsChanged, 1.85f, ""},
        {R"({"data":{"user":{"status":-1009,"odds":null}}})", Kind::Failed, 0, ""},
        {R"({"data":{"user":{"status":-1009,"odds":-2}}})", Kind::Failed, 0, ""},
        {R"({"data":{"user":{"status":-1009,"odds":"1.9"}}})", Kind::Failed, 0, ""},
        {R"({"data":{"user":{"status":2,"msg":"竞猜已结束"}}})", Kind::Refused, 0, "竞猜已结束"},
        {R"({"data":{"user":{"status":1}}})", Kind::Refused, 0, ""},
        {R"({"data":{"user":null}})", Kind::Failed, 0, ""},
        {R"({"data":{}})", Kind::Failed, 0, ""},
        {R"({"error":1})", Kind::Failed, 0, ""},
        {R"({"data":{"user":{"msg":"无状态"}}})", Kind::Failed, 0, ""},
    };
    for (const auto& c : cases) {
        const auto outcome = OVEsportBetOrderReply::read(Value::parse(c.reply));
        EXPECT_EQ(outcome.kind, c.kind) << c.reply;
        EXPECT_FLOAT_EQ(outcome.odds, c.odds) << c.reply;
        EXPECT_EQ(outcome.message, c.message) << c.reply;
    }
}



TEST_F(BetStakeFakeTest, AHotBetStakesFromItsGuessPage) {
    signInApp();
    // No balances are set in this test. It relies on the fake's player holding both currencies
    // from the start, as the chooser asserted below comes only then.
    const auto bet = findBet(true);
    ASSERT_TRUE(bet);
    open(bet->betId);
    auto guess = page->guess();
    ASSERT_TRUE(guess);
    EXPECT_FALSE(page->analysis());
    UITestDriver driver;
    auto buttons = driver.findAllByText("支持");
    // One button for each option, so front() is some option's own button and no other use of the
    // text.
    ASSERT_EQ(buttons.size(), bet->betOptions.size());
    ASSERT_TRUE(driver.tap(buttons.front()));
    pump();
    auto chooser = cardOnScreen<OVEsportGuessPaymentTypeView>();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(driver.tap(chooser->soulBtn()));
    pump();
    auto dialog = cardOnScreen<OVEsportGuessInputAlertView>();
    ASSERT_TRUE(dialog);
    typeAmount(dialog, "20");
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    pump();
    ASSERT_EQ(events("bet-order").size(), 1u);
    // The staked option reads "已支持" once the orders are loaded again.
    EXPECT_EQ(page->myOrders().size(), 1u);
    EXPECT_TRUE(driver.findByText("已支持"));
}


// Follows the input panel's position through one round: focus puts it on the keyboard, giving up
// focus puts it at the bottom edge.
TEST_F(BetStakeFakeTest, TheCommentInputRisesWithTheKeyboardAndReturns) {
    signInApp();
    const auto bet = findBet(false);
    ASSERT_TRUE(bet);
    open(bet->betId);
    const double screen = UIScreen::mainScreen()->bounds().height();
    page->jumpToAddComment();
    auto input = page->commentView();
    ASSERT_TRUE(input && input->window());
    // Focus is checked before pump(), so it must be taken within jumpToAddComment() itself; the
    // pump then gives the panel time to move.
    ASSERT_TRUE(input->isCurrentInput());
    pump();
    const auto& panel = input->contentView();
    // The panel's lower edge meets the keyboard's upper edge, so its top lies one keyboard height
    // plus its own height above the bottom of the screen. Without the keyboard only its own height
    // remains.
    EXPECT_EQ(panel->frame().minY(), screen - UIKeyboard::kHeight - panel->frame().height()) << "on the keyboard";
    input->textView()->resignFirstResponder();
    pump();
    EXPECT_FALSE(input->isCurrentInput());
    EXPECT_EQ(panel->frame().minY(), screen - panel->frame().height()) << "down with the keyboard";
}

}  // namespace
