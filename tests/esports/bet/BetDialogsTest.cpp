// The three stake dialogs and the alert container that shows them: the
// estimates as a table, the amount field's filter, the balances and texts
// per currency, the confirm dialog's countdown on the virtual clock, and the
// container's placement, tap outside, keyboard and hide.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BetTestSupport.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "foundation/StringUtil.h"
#include "esports/bet/OVEsportGuessConfirmAlertView.h"
#include "esports/bet/OVEsportGuessConfirmAlertViewDelegate.h"
#include "esports/bet/OVEsportGuessInputAlertView.h"
#include "esports/bet/OVEsportGuessInputAlertViewDelegate.h"
#include "esports/bet/OVEsportGuessPaymentTypeView.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "support/TestEnvironment.h"
#include "uikit/AlertContainerController.h"
#include "uikit/UIButton.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

namespace {

using bettest::makeBet;
using bettest::makeOption;
using bettest::makeUser;

// Records what a dialog tells its owner.
class DialogListener : public NSObject,
                       public OVEsportGuessInputAlertViewDelegate,
                       public OVEsportGuessConfirmAlertViewDelegate {
public:
    // Both delegates write to this one list, so a test sees the order of the calls as well as
    // their number.
    std::vector<std::string> calls;
    void guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView&, std::int64_t amount) override {
        calls.push_back("input short " + std::to_string(amount));
    }
    // The long form adds the bet and the option to the amount; a null one is written as "-", so a
    // dialog without a bet can still be recorded.
    void guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView&, std::int64_t amount,
                                          const Ref<OVEsportBetModel>& bet,
                                          const Ref<OVEsportBetOptionModel>& option) override {
        calls.push_back("input long " + std::to_string(amount) + " " + (bet ? bet->betId : "-") + " " +
                        (option ? option->betOptionId : "-"));
    }
    void guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView&, std::int64_t amount) override {
        calls.push_back("confirm short " + std::to_string(amount));
    }
    void guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView&, std::int64_t amount,
                                            const Ref<OVEsportBetModel>& bet,
                                            const Ref<OVEsportBetOptionModel>& option) override {
        calls.push_back("confirm long " + std::to_string(amount) + " " + (bet ? bet->betId : "-") + " " +
                        (option ? option->betOptionId : "-"));
    }
};

class BetDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shown = bettest::showInNavigation(New<UIViewController>());
        presenter = shown.navigation->topViewController();
    }

    // The container is configured before it is presented, and the clock then moves half a second
    // so the presentation can finish. That half second also counts for a dialog with a countdown:
    // after present() and nine more seconds, 9.5 have passed. A negative top distance centres the
    // card.
    Ref<AlertContainerController> present(const Ref<UIView>& card, bool tapOutside, CGFloat top = 150) {
        auto container = New<AlertContainerController>(card);
        container->setTopDistance(top);
        container->setDismissesOnTapOutside(tapOutside);
        presenter->presentViewController(container, true);
        RunLoop::main().advance(0.5);
        shown.window->layoutIfNeeded();
        return container;
    }
    // The tests hold their own reference to the card, so it can still be asked for its window
    // after the container has gone.
    bool onScreen(const Ref<UIView>& card) const { return card->window() != nullptr; }

    bettest::Shown shown;
    Ref<UIViewController> presenter;
};

struct EstimateCase {
    float odds;
    std::int64_t amount;
    double expected;
};

// The odds are floats, and 1.15f is slightly below 1.15: multiplied by 100 and cut, it would give
// 114. Bringing the odds to whole hundredths first gives 115. Only then is the product rounded
// down, so 1.55 x 3 = 4.65 pays 4 and 3.33 x 3 = 9.99 pays 9.
TEST_F(BetDialogsTest, EstimatesKeepHundredthsAndRoundDown) {
    const EstimateCase cases[] = {
        {1.15f, 100, 115}, {2.3f, 100, 230}, {1.55f, 3, 4},  {2.0f, 50, 100},
        {0.0f, 500, 0},    {1.85f, 100, 185}, {1.01f, 1, 1}, {3.333f, 3, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVEsportGuessInputAlertView::estimatedReturn(c.odds, c.amount), c.expected)
            << c.odds << " x " << c.amount;
        // Each dialog has its own estimate function; running both through one table keeps the two
        // dialogs from showing different sums for the same stake.
        EXPECT_EQ(OVEsportGuessConfirmAlertView::estimatedReturn(c.odds, c.amount), c.expected)
            << c.odds << " x " << c.amount;
    }
}

struct FilterCase {
    std::string before;
    std::string typed;  // appended at the end
    std::string after;
};

TEST_F(BetDialogsTest, AmountFieldTakesDigitsOnlyWithinTheAmountRange) {
    auto dialog = New<OVEsportGuessInputAlertView>(CGRect{});
    dialog->setBetOptionModel(makeOption("o1", "赤焰胜", 2.0f));
    auto window = bettest::showView(dialog);
    auto field = dialog->amoutFiled();
    // The field takes the focus by itself once the dialog is shown; nothing here asks for it.
    ASSERT_TRUE(field->isFirstResponder());
    // A typed digit replaces a lone "0" instead of following it, and a second "0" changes nothing.
    // An edit with one bad character is refused whole, so "1.5" leaves the field empty and does
    // not become 15. The upper limit is the largest signed 64-bit value: 922337203685477580
    // followed by 8 would be one above it, so the 8 is dropped.
    const FilterCase cases[] = {
        {"", "5", "5"},
        {"", "0", "0"},
        {"0", "5", "5"},
        {"0", "0", "0"},
        {"12", "3", "123"},
        {"12", "a", "12"},
        {"12", ".", "12"},
        {"12", "-", "12"},
        {"", "1.5", ""},
        {"", "9223372036854775807", "9223372036854775807"},
        // Beyond a 64-bit amount: the paste is refused whole.
        {"", "9223372036854775808", ""},
        {"922337203685477580", "8", "922337203685477580"},
        {"", "123456789012345678901234567890", ""},
    };
    for (const auto& c : cases) {
        field->setText(c.before);
        // An empty range at the end of the text acts as typing there. Its position is counted in
        // UTF-16 units, as NSRange expects.
        field->replaceRange(NSRange{str::utf16Length(c.before), 0}, c.typed);
        EXPECT_EQ(field->text(), c.after) << c.before << " + " << c.typed;
    }
    // Deleting the first digit of 105 leaves 5, and the estimate follows it.
    field->setText("105");
    // The plain result of the deletion would be "05", so the leading zero has to go here too. At
    // odds of 2.0 the estimate becomes 5 x 2 = 10.
    field->replaceRange(NSRange{0, 1}, "");
    EXPECT_EQ(field->text(), "5");
    EXPECT_EQ(dialog->labelIncome()->text(), "10");
}

TEST_F(BetDialogsTest, AmountDialogShowsTheChosenCurrency) {
    struct Case {
        std::int64_t style;
        const char* balanceTitle;
        const char* balance;
        const char* incomeTitle;
    };
    // Style 1 stands for the soul coins and style 0 for the vouchers. The two balances differ,
    // 1000 and 200, so a dialog that reads the wrong one fails.
    for (const Case& c : {Case{1, "可用魂币:", "1000", "预估魂币收益: "}, Case{0, "可用支持券:", "200", "预估支持券收益: "}}) {
        auto dialog = New<OVEsportGuessInputAlertView>(CGRect{});
        dialog->setBetOptionModel(makeOption("o1", "", 1.15f));
        dialog->setUserInfo(makeUser(200, 1000));
        dialog->setPaymentStyle(c.style);
        // An option without a name is shown as "---" before the separator.
        EXPECT_EQ(dialog->labelTeam()->text(), "--- | ");
        EXPECT_EQ(dialog->labelOdds()->text(), "1.15");
        EXPECT_EQ(dialog->labelAmountTitle()->text(), c.balanceTitle);
        EXPECT_EQ(dialog->labelAmount()->text(), c.balance);
        EXPECT_EQ(dialog->labelIncomeTitle()->text(), c.incomeTitle);
        // The dialog was created with an empty rectangle, so this size is its own and not the
        // caller's.
        EXPECT_EQ(dialog->frame().size.width, OVEsportGuessInputAlertView::kWidth);
        EXPECT_EQ(dialog->frame().size.height, OVEsportGuessInputAlertView::kHeight);
    }
}

TEST_F(BetDialogsTest, AmountDialogConfirmsBothFormsAndStaysOpen) {
    auto listener = New<DialogListener>();
    auto dialog = New<OVEsportGuessInputAlertView>(CGRect{});
    auto bet = makeBet(-1, 0, 0, {makeOption("o1", "赤焰胜", 2.0f)});
    dialog->setBetModel(bet);
    dialog->setDelegate(listener);
    dialog->setBetOptionModel(bet->betOptions[0]);
    present(dialog, false);
    UITestDriver driver;
    // Confirming an empty field is not blocked: it reports an amount of 0 in both forms. An owner
    // of this dialog therefore has to expect zero.
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    dialog->amoutFiled()->setText("30");
    ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
    // Each tap gives two calls, the short form first and then the long one. An owner that
    // implements both and acts in both would handle one stake twice.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"input short 0", "input long 0 bet-t1 o1", "input short 30",
                                                          "input long 30 bet-t1 o1"}));
    // Confirming leaves the dialog open, so closing it is up to the owner; cancel closes it and
    // reports nothing, which keeps the count at four.
    EXPECT_TRUE(onScreen(dialog));
    ASSERT_TRUE(driver.tap(dialog->cancelBtn()));
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(listener->calls.size(), 4u);
}

TEST_F(BetDialogsTest, ConfirmCountsTenToOneAndClosesAtTenSeconds) {
    auto listener = New<DialogListener>();
    auto dialog = New<OVEsportGuessConfirmAlertView>(CGRect{});
    dialog->setDelegate(listener);
    dialog->setBetOptionModel(makeOption("o1", "赤焰胜", 1.85f));
    dialog->setPaymentStyle(1);
    dialog->setAmountCount(100);
    EXPECT_EQ(dialog->labelAmountTitle()->text(), "您支持的魂币数额: ");
    // 100 at odds of 1.85 gives 185, the same rule as in the estimate table.
    EXPECT_EQ(dialog->labelIncome()->text(), "185");
    auto container = present(dialog, false);
    // Half a second has already passed in present(), yet the title still shows 10, since the first
    // tick comes after a full second.
    std::vector<std::string> titles{dialog->confirmBtn()->currentTitle()};
    for (int second = 1; second <= 9; ++second) {
        RunLoop::main().advance(1);
        titles.push_back(dialog->confirmBtn()->currentTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"确认(10秒)", "确认(9秒)", "确认(8秒)", "确认(7秒)", "确认(6秒)",
                                                 "确认(5秒)", "确认(4秒)", "确认(3秒)", "确认(2秒)", "确认(1秒)"}));
    EXPECT_TRUE(onScreen(dialog));
    RunLoop::main().advance(1);
    // At 10.5 seconds the timer is already gone, while the card gets another half second to leave
    // the screen.
    EXPECT_FALSE(dialog->timer());
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(onScreen(dialog));
    // Running out of time is not a confirmation, so the owner hears nothing.
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(BetDialogsTest, ConfirmActsOnceAndEveryWayOutStopsTheCountdown) {
    auto listener = New<DialogListener>();
    auto bet = makeBet(-1, 0, 0, {makeOption("o1", "赤焰胜", 1.85f)});
    UITestDriver driver;
    {
        auto dialog = New<OVEsportGuessConfirmAlertView>(CGRect{});
        dialog->setBetModel(bet);
        dialog->setDelegate(listener);
        dialog->setBetOptionModel(bet->betOptions[0]);
        dialog->setPaymentStyle(0);
        dialog->setAmountCount(20);
        EXPECT_EQ(dialog->labelAmountTitle()->text(), "您支持的支持券数额: ");
        present(dialog, false);
        RunLoop::main().advance(3);
        ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
        // The second tap still lands on the button but must not stake again: the list below holds
        // one short and one long call only.
        ASSERT_TRUE(driver.tap(dialog->confirmBtn()));
        EXPECT_FALSE(dialog->timer());
        // 3.5 seconds have passed, so three ticks took the title from 10 to 7. It stays there
        // because the first tap stopped the timer.
        EXPECT_EQ(dialog->confirmBtn()->currentTitle(), "确认(7秒)");
        EXPECT_EQ(listener->calls, (std::vector<std::string>{"confirm short 20", "confirm long 20 bet-t1 o1"}));
        // The dialog is closed here so that the next block can present its own from the same
        // controller.
        dialog->hide();
        RunLoop::main().advance(0.5);
    }
    // Cleared so that the check at the end of the test covers the two ways out that must not
    // confirm: the tap outside and cancel.
    listener->calls.clear();
    {
        // A tap outside the card closes it; its countdown stops with it.
        auto dialog = New<OVEsportGuessConfirmAlertView>(CGRect{});
        dialog->setDelegate(listener);
        dialog->setBetOptionModel(bet->betOptions[0]);
        dialog->setAmountCount(20);
        present(dialog, true);
        ASSERT_TRUE(driver.tapPoint(CGPoint{20, 620}));
        RunLoop::main().advance(0.5);
        EXPECT_FALSE(onScreen(dialog));
        EXPECT_FALSE(dialog->timer());
        const std::string title = dialog->confirmBtn()->currentTitle();
        // Twelve seconds are longer than the whole countdown, so a timer still running would have
        // changed the title by now.
        RunLoop::main().advance(12);
        EXPECT_EQ(dialog->confirmBtn()->currentTitle(), title);
    }
    {
        // This dialog gets no option, style or amount, so cancel is shown to work without any of
        // them.
        auto dialog = New<OVEsportGuessConfirmAlertView>(CGRect{});
        dialog->setDelegate(listener);
        present(dialog, false);
        ASSERT_TRUE(driver.tap(dialog->cancelBtn()));
        EXPECT_FALSE(dialog->timer());
        RunLoop::main().advance(0.5);
        EXPECT_FALSE(onScreen(dialog));
    }
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(BetDialogsTest, ChooserShowsBalancesAndActsOnce) {
    auto chooser = New<OVEsportGuessPaymentTypeView>(CGRect{});
    chooser->setBetOptionModel(makeOption("o1", "", 0.0f));
    EXPECT_EQ(chooser->labelTeam()->text(), "--- | ");
    EXPECT_EQ(chooser->labelOdds()->text(), "0");
    // A missing user before any other shows zeros, but a missing user after a real one, as further
    // down, keeps the balances already shown.
    chooser->setUserInfo(nullptr);
    EXPECT_EQ(chooser->labelSoul()->text(), "0");
    EXPECT_EQ(chooser->labelMoney()->text(), "0");
    // The first number is the voucher balance and the second the soul coins, the same order as in
    // the amount dialog's test.
    chooser->setUserInfo(makeUser(1234567, 89));
    EXPECT_EQ(chooser->labelMoney()->text(), "1234567");
    EXPECT_EQ(chooser->labelSoul()->text(), "89");
    chooser->setUserInfo(nullptr);
    EXPECT_EQ(chooser->labelMoney()->text(), "1234567");

    std::vector<std::string> taps;
    chooser->setTapForSoulGoldSupport([&] { taps.push_back("soul"); });
    chooser->setTapForVoucherSupport([&] { taps.push_back("voucher"); });
    present(chooser, true);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(chooser->soulBtn()));
    ASSERT_TRUE(driver.tap(chooser->moneyBtn()));
    ASSERT_TRUE(driver.tap(chooser->soulBtn()));
    // Three taps on two buttons leave one entry: the first choice wins and locks out both buttons,
    // so an owner never gets two choices from one chooser.
    EXPECT_EQ(taps, std::vector<std::string>{"soul"});
    // The chooser does not close itself after a choice; its owner has to hide it.
    EXPECT_TRUE(onScreen(chooser));
}

TEST_F(BetDialogsTest, ContainerPlacesTheCardKeepsItAboveTheKeyboardAndHides) {
    // Tall enough that the keyboard would cover its foot.
    auto card = New<UIView>(CGRect{0, 0, 290, 320});
    auto container = present(card, false);
    EXPECT_EQ(container->cardFrame().origin.y, 150);
    EXPECT_EQ(container->cardFrame().origin.x, (375 - 290) / 2.0);

    // The keyboard comes up: the card's foot moves above it.
    auto field = New<UITextField>(CGRect{10, 10, 100, 30});
    // The field sits inside the card, so focusing it brings up the keyboard over the very card
    // that has to move.
    card->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    shown.window->layoutIfNeeded();
    const CGFloat keyboardTop = 667 - UIKeyboard::kHeight;
    // The card's foot rests one gap above the keyboard, and its top lies its own height of 320
    // higher. Once the field gives up the focus, the card returns to its top distance of 150.
    EXPECT_EQ(container->cardFrame().origin.y, keyboardTop - AlertContainerController::kKeyboardGap - 320);
    field->resignFirstResponder();
    shown.window->layoutIfNeeded();
    EXPECT_EQ(container->cardFrame().origin.y, 150);

    // A tap outside does nothing when not enabled; hide runs its completion
    // after the container has gone, and the dismissal block once.
    UITestDriver driver;
    // The card spans 42.5 to 332.5 across and 150 to 470 down, so this point is outside it both
    // ways.
    ASSERT_TRUE(driver.tapPoint(CGPoint{20, 620}));
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(onScreen(card));
    int dismissed = 0;
    std::vector<std::string> order;
    container->setDidDismissBlock([&] {
        ++dismissed;
        order.push_back("dismissed");
    });
    // The completion looks at the card's window at the moment it runs, which is how the order
    // below can tell that the card had already left the screen.
    EXPECT_TRUE(AlertContainerController::hideContainerOf(*card, false, [&] {
        order.push_back(card->window() ? "completion on screen" : "completion after");
    }));
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(onScreen(card));
    EXPECT_EQ(order, (std::vector<std::string>{"dismissed", "completion after"}));
    EXPECT_EQ(dismissed, 1);
    // A view that no container shows gives false, and the completion may be left out.
    EXPECT_FALSE(AlertContainerController::hideContainerOf(*New<UIView>(), false));
}

TEST_F(BetDialogsTest, ContainerClosesOnATapOutsideOnlyWhenAsked) {
    auto card = New<UIView>(CGRect{0, 0, 290, 170});
    // The -1 asks for no top distance. The card then lies from 248.5 to 418.5 down the screen, so
    // the first tap, at 187 across and 333 down, hits its middle.
    auto container = present(card, true, -1);
    // Centred without a top distance.
    EXPECT_EQ(container->cardFrame().origin.y, (667 - 170) / 2.0);
    int dismissed = 0;
    container->setDidDismissBlock([&] { ++dismissed; });
    UITestDriver driver;
    // A tap on the card is no tap outside.
    ASSERT_TRUE(driver.tapPoint(CGPoint{187, 333}));
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(onScreen(card));
    ASSERT_TRUE(driver.tapPoint(CGPoint{20, 20}));
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(onScreen(card));
    // The block is set only after the card is on screen and still runs, once, when a tap outside
    // closes it.
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
