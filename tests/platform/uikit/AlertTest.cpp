// Alert views, action sheets and alert controllers: button indices, what
// the driver reads and presses, delegate order, handlers and text fields.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIAlertView.h"
#include "uikit/UITestDriver.h"

namespace {

using Events = std::vector<std::string>;
using Titles = std::vector<std::string>;

// Turns delegate calls into short texts, so one comparison checks which calls came, in what order
// and with which index. For alerts the " shown" suffix is the real visibility at the time of the
// call; for sheets it is a fixed part of the text and proves nothing about the sheet.
class LoggingAlertDelegate : public NSObject, public UIAlertViewDelegate, public UIActionSheetDelegate {
public:
    explicit LoggingAlertDelegate(EventLog log) : log_(std::move(log)) {}
    void alertViewClickedButtonAtIndex(UIAlertView& a, std::size_t i) override { add("clicked", i, a.isVisible()); }
    void alertViewWillDismissWithButtonIndex(UIAlertView& a, std::size_t i) override { add("will", i, a.isVisible()); }
    void alertViewDidDismissWithButtonIndex(UIAlertView& a, std::size_t i) override { add("did", i, a.isVisible()); }
    void actionSheetClickedButtonAtIndex(UIActionSheet&, std::size_t i) override { add("sheet clicked", i, true); }
    void actionSheetDidDismissWithButtonIndex(UIActionSheet&, std::size_t i) override { add("sheet did", i, false); }

private:
    // A click on button 1 of a visible alert is logged as "clicked 1 shown", and the final call
    // after it has gone as "did 1".
    void add(const std::string& what, std::size_t index, bool visible) {
        log_->push_back(what + " " + std::to_string(index) + (visible ? " shown" : ""));
    }
    // Refers to the same list as the fixture's log, which is how the tests can drain what was
    // recorded here.
    EventLog log_;
};

// Gives each test a visible window with an empty root controller, a driver and a logging delegate.
// The order of the members matters: window is initialized from root and delegate from log, and
// members are initialized in the order of their declaration.
class AlertTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;
    EventLog log = makeLog();
    Ref<LoggingAlertDelegate> delegate = New<LoggingAlertDelegate>(log);
};

TEST_F(AlertTest, AlertViewIndicesPutTheCancelButtonFirst) {
    struct Case {
        std::string cancel;
        Titles others;
        std::size_t cancelIndex;
        Titles shown;
    };
    // A button's index and its place on screen are separate things. In the second case cancel
    // keeps index 0 although it is drawn last, so code that maps a screen position straight to an
    // index would pick the wrong button.
    const std::vector<Case> cases = {
        {"取消", {"确定"}, 0, {"取消", "确定"}},
        {"取消", {"拍照", "相册"}, 0, {"拍照", "相册", "取消"}},  // more than two: cancel goes last on screen
        {"", {"知道了"}, UIAlertView::kNoButton, {"知道了"}},
    };
    for (const auto& c : cases) {
        auto alert = New<UIAlertView>("提示", "内容", Weak<UIAlertViewDelegate>(), c.cancel, c.others);
        EXPECT_EQ(alert->cancelButtonIndex(), c.cancelIndex);
        alert->show();
        auto panel = AlertPanelView::visiblePanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->title(), "提示");
        EXPECT_EQ(panel->message(), "内容");
        EXPECT_EQ(panel->buttonTitles(), c.shown);
        // visiblePanel is a global lookup, so each alert has to be gone before the next case, or
        // that case could find the old panel.
        alert->dismissWithClickedButtonIndex(0, false);
        EXPECT_FALSE(AlertPanelView::visiblePanel());
    }
}

TEST_F(AlertTest, TappingAnAlertButtonTellsTheDelegateThenDismisses) {
    std::size_t added = 0;
    {
        auto alert = New<UIAlertView>("退出登录", "", delegate, "取消", Titles{"确定"});
        // Buttons added later continue the numbering: cancel is 0, "确定" is 1, so this one becomes
        // 2.
        added = alert->addButtonWithTitle("稍后");
        alert->show();
    }  // the window keeps the shown alert
    EXPECT_EQ(added, 2u);
    EXPECT_NE(driver.dumpTree().find("text=\"退出登录\""), std::string::npos);
    ASSERT_TRUE(driver.tapText("确定")) << "a finger reaches the alert's buttons";
    // The alert is still visible during the click and the "will" call and hidden by the time of
    // "did". Delegates may rely on that order.
    EXPECT_EQ(drain(log), (Events{"clicked 1 shown", "will 1 shown", "did 1"}));
    EXPECT_FALSE(driver.findByText("确定"));
    EXPECT_FALSE(AlertPanelView::visiblePanel());
}

TEST_F(AlertTest, ShownAlertsAndSheetsGoWithTheirWindow) {
    // The weak references are declared outside the block so that they can be examined once its
    // strong references are gone.
    Weak<UIAlertView> alert;
    Weak<UIActionSheet> sheet;
    {
        auto overlay = New<UIWindow>();
        overlay->setWindowLevel(UIWindowLevelAlert);
        // An alert view shows in the key window, so the overlay has to become key before show is
        // called; otherwise the alert would belong to the fixture's window, which outlives the
        // block.
        overlay->makeKeyAndVisible();
        auto shownAlert = New<UIAlertView>("提示", "内容", delegate, "取消", Titles{"确定"});
        shownAlert->show();
        auto shownSheet = New<UIActionSheet>("头像", delegate, "取消", "", Titles{"拍照"});
        shownSheet->showInView(overlay);
        ASSERT_TRUE(shownAlert->isVisible());
        ASSERT_TRUE(shownSheet->isVisible());
        alert = shownAlert;
        sheet = shownSheet;
    }
    EXPECT_TRUE(alert.expired()) << "an alert never dismissed does not outlive its window";
    EXPECT_TRUE(sheet.expired());
    // Disappearing with the window is not a dismissal, so the delegate must not hear of a button
    // nobody chose.
    EXPECT_TRUE(drain(log).empty()) << "nobody was told of a dismissal";
}

TEST_F(AlertTest, BlockHelpersGoWithTheirAlertOrAnswerOnce) {
    // Both blocks capture this list by reference, so it has to outlive the two alerts.
    std::vector<std::size_t> taps;
    Weak<UIAlertViewDelegate> leftHelper;
    {
        auto overlay = New<UIWindow>();
        overlay->setWindowLevel(UIWindowLevelAlert);
        overlay->makeKeyAndVisible();
        auto shown = TapBlockDelegate::showAlert("提示", "内容", "取消", Titles{"确定"},
                                                 [&](std::size_t index) { taps.push_back(index); });
        leftHelper = shown->delegate();
        // The test holds no strong reference to the helper, so its being alive here shows that it
        // is kept by the shown alert's side.
        ASSERT_FALSE(leftHelper.expired());
    }
    EXPECT_TRUE(leftHelper.expired()) << "an alert never answered does not keep its helper";

    Weak<UIAlertViewDelegate> answeredHelper;
    {
        auto answered = TapBlockDelegate::showAlert("提示", "内容", "取消", Titles{"确定"},
                                                    [&](std::size_t index) { taps.push_back(index); });
        answeredHelper = answered->delegate();
        // Dismissing from code with an index reaches the block just like a tap: this is where the
        // 1 in taps comes from.
        answered->dismissWithClickedButtonIndex(1, false);
    }
    // The run loop gets a turn before the checks, so that work already due is finished when the
    // helper's lifetime is examined.
    RunLoop::main().runDue();
    // A single entry covers both alerts: the unanswered one reported nothing and the answered one
    // reported once.
    EXPECT_EQ(taps, std::vector<std::size_t>{1});
    EXPECT_TRUE(answeredHelper.expired());
}

TEST_F(AlertTest, TextInputStylesOfferFieldsAndTakeTyping) {
    auto alert = New<UIAlertView>("密码", "", delegate, "取消", Titles{"确定"});
    alert->setAlertViewStyle(UIAlertViewStyle::LoginAndPasswordInput);
    // This style offers two fields, a plain one at 0 and a secure one at 1; a larger index gives
    // an empty result, not an error.
    ASSERT_TRUE(alert->textFieldAtIndex(1));
    EXPECT_TRUE(alert->textFieldAtIndex(1)->isSecureTextEntry());
    EXPECT_FALSE(alert->textFieldAtIndex(2));
    alert->setAlertViewStyle(UIAlertViewStyle::PlainTextInput);
    // Changing the style again removes the second field, so the fields follow the latest style and
    // do not pile up.
    EXPECT_FALSE(alert->textFieldAtIndex(1));
    alert->show();
    // Nothing was tapped beforehand, so the typing arrives only if showing the alert gave its
    // field the focus.
    EXPECT_TRUE(driver.typeText("房间号")) << "the first field is first responder";
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "房间号");
    ASSERT_TRUE(AlertPanelView::visiblePanel()->pressButton("确定"));
    // The dismissal must also give up the focus, or later typing would go to a field that is no
    // longer on screen.
    EXPECT_FALSE(alert->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_EQ(drain(log), (Events{"clicked 1 shown", "will 1 shown", "did 1"}));
}

TEST_F(AlertTest, ActionSheetPutsDestructiveFirstAndCancelLast) {
    auto sheet = New<UIActionSheet>("选择", delegate, "取消", "删除", Titles{"男", "女"});
    // Sheet indices follow the screen from top to bottom: destructive 0, the two others 1 and 2,
    // cancel 3. This differs from an alert view, where cancel comes first.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0u);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1u);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3u);
    sheet->showInView(root->view());
    auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->style(), AlertPanelStyle::Sheet);
    EXPECT_EQ(panel->buttonTitles(), (Titles{"删除", "男", "女", "取消"}));
    // Only the destructive choice is drawn red.
    for (std::size_t i = 0; i < panel->numberOfButtons(); ++i) {
        EXPECT_EQ(panel->button(i)->currentTitleColor(), i == 0 ? UIColor::redColor() : UIColor::systemBlueColor()) << i;
    }
    // The frame is meaningful only after layout. The box's lower edge must then be kSheetMargin
    // above the window's, within half a point.
    panel->layoutIfNeeded();
    EXPECT_NEAR(panel->box()->frame().maxY(), window->bounds().maxY() - AlertPanelView::kSheetMargin, 0.5)
        << "a sheet sits at the bottom";
    ASSERT_TRUE(driver.tapText("女"));
    EXPECT_EQ(drain(log), (Events{"sheet clicked 2 shown", "sheet did 2"}));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AlertTest, AlertControllerRunsTheHandlerAfterDismissing) {
    auto alert = UIAlertController::alertControllerWithTitle("提示", "确定删除？", UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel,
                                                    [this](UIAlertAction& a) { log->push_back("cancel " + a.title()); }));
    auto disabled = UIAlertAction::actionWithTitle("禁用", UIAlertActionStyle::Default,
                                                   [this](UIAlertAction&) { log->push_back("disabled ran"); });
    disabled->setEnabled(false);
    alert->addAction(disabled);
    alert->addAction(UIAlertAction::actionWithTitle("删除", UIAlertActionStyle::Destructive,
                                                    [this, root = root](UIAlertAction&) {
                                                        // Looking at the presentation state while the
                                                        // handler runs records the order of events: the text
                                                        // shows whether the dismissal had already happened.
                                                        // Handlers may therefore present something new on
                                                        // the same controller.
                                                        log->push_back(root->presentedViewController()
                                                                           ? "delete while presented"
                                                                           : "delete after dismissal");
                                                    }));
    alert->addTextFieldWithConfigurationHandler([](UITextField& f) { f.setPlaceholder("理由"); });
    root->presentViewController(alert, true);
    // The presentation is animated, so the clock is moved on by the length of the transition
    // before the panel is examined.
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_TRUE(root->isVisible()) << "the presenter stays on screen under the alert";
    auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    // The three buttons keep the order in which they were added, cancel included, whereas an alert
    // view with three buttons moves cancel to the end.
    EXPECT_EQ(panel->buttonTitles(), (Titles{"取消", "禁用", "删除"}));
    EXPECT_EQ(panel->button(2)->currentTitleColor(), UIColor::redColor());
    EXPECT_EQ(panel->button(0)->currentTitleColor(), UIColor::systemBlueColor());
    EXPECT_EQ(alert->textFields().size(), 1u);
    EXPECT_TRUE(driver.typeText("重复"));
    EXPECT_EQ(alert->textFields()[0]->text(), "重复");

    // The result tells only that a button with this title was found. A disabled one still gives
    // true while its handler stays silent; an unknown title, as at the end of this test, gives
    // false.
    EXPECT_TRUE(panel->pressButton("禁用"));
    EXPECT_TRUE(log->empty()) << "a disabled action does nothing";
    EXPECT_TRUE(root->presentedViewController());
    EXPECT_TRUE(panel->pressButton("删除"));
    EXPECT_EQ(drain(log), (Events{"delete after dismissal"}));
    EXPECT_FALSE(AlertPanelView::visiblePanel());
    EXPECT_FALSE(panel->pressButton("没有"));
}

// Cancel is added first but must be shown last. The sheet ignores the request for a text field,
// and a null handler is accepted for the "拍照" action.
TEST_F(AlertTest, SheetControllerMovesCancelLastAndHasNoTextFields) {
    auto sheet = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel,
                                                    [this](UIAlertAction&) { log->push_back("cancel"); }));
    sheet->addAction(UIAlertAction::actionWithTitle("拍照", UIAlertActionStyle::Default, nullptr));
    sheet->addTextFieldWithConfigurationHandler(nullptr);
    EXPECT_TRUE(sheet->textFields().empty());
    root->presentViewController(sheet, false);
    auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->buttonTitles(), (Titles{"拍照", "取消"}));
    ASSERT_TRUE(driver.tapText("取消"));
    EXPECT_EQ(drain(log), (Events{"cancel"}));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(AlertTest, DriverReadsAndPressesTheFrontAlertOfEveryKind) {
    // Alert queries are not limited to the driver's own window: this one is bound to the main
    // window, yet it must read and press an alert shown in the overlay.
    UITestDriver mainDriver(window);  // bound to the main window
    // With no alert up, the queries answer with empty values and do not fail, so callers can poll
    // them.
    EXPECT_FALSE(mainDriver.isAlertShown());
    EXPECT_EQ(mainDriver.alertTitle(), "");
    EXPECT_TRUE(mainDriver.alertButtonTitles().empty());
    EXPECT_FALSE(mainDriver.pressAlertButton("确定")) << "nothing to press";

    // An alert view shows in the key window: here a second, higher one.
    auto overlay = New<UIWindow>();
    overlay->setWindowLevel(UIWindowLevelAlert);
    overlay->makeKeyAndVisible();
    auto alert = New<UIAlertView>("网络错误", "请检查网络", delegate, "取消", Titles{"重试"});
    alert->show();
    EXPECT_TRUE(mainDriver.isAlertShown());
    EXPECT_EQ(mainDriver.alertTitle(), "网络错误");
    EXPECT_EQ(mainDriver.alertMessage(), "请检查网络");
    EXPECT_EQ(mainDriver.alertButtonTitles(), (Titles{"取消", "重试"}));
    EXPECT_FALSE(mainDriver.pressAlertButton("没有")) << "no such button";
    EXPECT_TRUE(mainDriver.pressAlertButton("重试"));
    EXPECT_EQ(drain(log), (Events{"clicked 1 shown", "will 1 shown", "did 1"}));
    EXPECT_FALSE(mainDriver.isAlertShown());
    // The overlay lies above the main window at alert level, so it is hidden before the sheet is
    // shown in the main window.
    overlay->setHidden(true);

    auto sheet = New<UIActionSheet>("头像", delegate, "取消", "", Titles{"拍照", "相册"});
    sheet->showInView(root->view());
    EXPECT_EQ(mainDriver.alertButtonTitles(), (Titles{"拍照", "相册", "取消"}));
    EXPECT_TRUE(mainDriver.pressAlertButton("相册"));
    EXPECT_EQ(drain(log), (Events{"sheet clicked 1 shown", "sheet did 1"}));

    auto controller = UIAlertController::alertControllerWithTitle("提示", "确定删除？", UIAlertControllerStyle::Alert);
    auto off = UIAlertAction::actionWithTitle("禁用", UIAlertActionStyle::Default,
                                              [this](UIAlertAction&) { log->push_back("disabled ran"); });
    off->setEnabled(false);
    controller->addAction(off);
    controller->addAction(UIAlertAction::actionWithTitle("删除", UIAlertActionStyle::Destructive,
                                                         [this](UIAlertAction&) { log->push_back("deleted"); }));
    // Presented without animation, so the alert can be read at once and the run loop need not be
    // advanced.
    root->presentViewController(controller, false);
    EXPECT_EQ(mainDriver.alertMessage(), "确定删除？");
    // The driver is stricter than the panel's own pressButton, which gives true for a disabled
    // button: here false means that no press took effect, and the controller stays presented.
    EXPECT_FALSE(mainDriver.pressAlertButton("禁用")) << "a disabled button takes no tap";
    EXPECT_TRUE(root->presentedViewController());
    EXPECT_TRUE(mainDriver.pressAlertButton("删除"));
    EXPECT_EQ(drain(log), (Events{"deleted"}));
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(mainDriver.isAlertShown());
}

}  // namespace
