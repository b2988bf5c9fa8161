// The keyboard's notifications: order, timing on the virtual clock, frames
// and the height of input and accessory views.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIButton.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextView.h"

namespace {

using Events = std::vector<std::string>;

// Fixture with one text field in a shown window and a recorder for the six keyboard notifications.
// A test reads their order from the log and their contents from the recorder's userInfos, which
// are two separate stores.
class KeyboardTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    EventLog log = makeLog();
    Ref<UITextField> field = New<UITextField>(CGRect{20, 100, 200, 30});
    // Declared after log because members are initialised in order of declaration and this one is
    // handed the log. Entries in userInfos follow the order of the posts.
    NotificationRecorder notes{
        log,
        {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
         UIKeyboardDidHideNotification, UIKeyboardWillChangeFrameNotification,
         UIKeyboardDidChangeFrameNotification}};

    void SetUp() override { root->view()->addSubview(field); }
    CGFloat screenHeight() const { return UIScreen::mainScreen()->bounds().size.height; }
};

TEST_F(KeyboardTest, ShowAndHidePostWillAtOnceAndDidAfterTheAnimation) {
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillShow"}));
    // The animation lasts 0.25 s. At 0.24 s no "did" may have come yet, and the next 0.01 s
    // reaches the end exactly.
    RunLoop::main().advance(UIKeyboard::kAnimationDuration - 0.01);
    EXPECT_TRUE(log->empty());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(drain(log), (Events{"KeyboardDidChangeFrame", "KeyboardDidShow"}));

    // Index 0 belongs to WillChangeFrame and index 1 to WillShow, as the first drained log shows.
    // Draining the log does not touch this list, so the index still holds here.
    const Value& info = notes.userInfos.at(1);
    CGRect begin = UIKeyboard::rectFromUserInfo(info, UIKeyboardFrameBeginUserInfoKey);
    CGRect end = UIKeyboard::rectFromUserInfo(info, UIKeyboardFrameEndUserInfoKey);
    // The keyboard starts just below the bottom edge, at y 667 on a 667-point screen, already at
    // full size.
    EXPECT_EQ(begin, (CGRect{0, screenHeight(), 375, UIKeyboard::kHeight}));
    // It slides up by its own height: 667 - 216 = 451.
    EXPECT_EQ(end, (CGRect{0, screenHeight() - 216, 375, 216}));
    EXPECT_DOUBLE_EQ(info[UIKeyboardAnimationDurationUserInfoKey].get<double>(), 0.25);
    EXPECT_TRUE(info.contains(UIKeyboardAnimationCurveUserInfoKey));
    EXPECT_EQ(UIKeyboard::frame(), end);

    // Cleared so that index 1 below means WillHide instead of the WillShow from before.
    notes.userInfos.clear();
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillHide"}));
    // The keyboard counts as gone as soon as the field resigns, while the hide animation still has
    // its whole run ahead.
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_EQ(UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameEndUserInfoKey), begin);
    RunLoop::main().advance(UIKeyboard::kAnimationDuration);
    EXPECT_EQ(drain(log), (Events{"KeyboardDidChangeFrame", "KeyboardDidHide"}));
}

// The show would end at 0.25 s but is cut off at 0.1 s. The hide then has to cancel the pending
// "did" pair and post its own, so the log holds a single DidChangeFrame.
TEST_F(KeyboardTest, HidingBeforeTheShowEndsDropsDidShow) {
    ASSERT_TRUE(field->becomeFirstResponder());
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(field->resignFirstResponder());
    // Far beyond the end of both animations, so a leftover DidShow would have had time to fire.
    RunLoop::main().advance(1);
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillShow", "KeyboardWillChangeFrame",
                                  "KeyboardWillHide", "KeyboardDidChangeFrame", "KeyboardDidHide"}));
}

TEST_F(KeyboardTest, InputAndAccessoryViewsSetTheKeyboardHeight) {
    // An input view stands in for the 216 points of the standard keyboard, and the accessory adds
    // to it: 260 + 44 = 304.
    field->setInputView(New<UIView>(CGRect{0, 0, 375, 260}));
    field->setInputAccessoryView(New<UIView>(CGRect{0, 0, 375, 44}));
    ASSERT_TRUE(field->becomeFirstResponder());
    CGRect end = UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameEndUserInfoKey);
    EXPECT_DOUBLE_EQ(end.size.height, 304);
    EXPECT_DOUBLE_EQ(end.minY(), screenHeight() - 304);

    // A field with neither view, so the keyboard has to return to its standard height when focus
    // moves here.
    auto plain = New<UITextField>(CGRect{20, 200, 200, 30});
    root->view()->addSubview(plain);
    // The recorder's list and the log are emptied separately; if this line went, index 1 below
    // would still be the first show.
    notes.userInfos.clear();
    drain(log);
    ASSERT_TRUE(plain->becomeFirstResponder());
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillShow"})) << "no hide in between";
    // The keyboard is already up, so the new animation starts from the frame where the last one
    // ended and not from below the screen.
    EXPECT_EQ(UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameBeginUserInfoKey), end);
    EXPECT_DOUBLE_EQ(UIKeyboard::frame().size.height, 216);
}

TEST_F(KeyboardTest, ADeadInputTakesTheKeyboardDown) {
    auto bar = New<UIView>(CGRect{0, 0, 375, 44});
    field->setInputAccessoryView(bar);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Makes sure the accessory really was on screen; otherwise the check that it left would pass
    // for nothing.
    ASSERT_TRUE(bar->window());
    // Both holds on the field have to go, the view tree's here and the fixture's in the next line,
    // for it to be destroyed while it is still the one being edited.
    field->removeFromSuperview();
    field.reset();
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_FALSE(bar->superview()) << "its accessory leaves the screen with it";
    // A user info without the key gives an empty rect instead of failing.
    EXPECT_EQ(UIKeyboard::rectFromUserInfo(Value(), UIKeyboardFrameEndUserInfoKey), CGRect());
}

TEST_F(KeyboardTest, InputAndAccessoryViewsShowWhereTheNotificationsPutTheKeyboard) {
    // Both views are just 100 points wide although the keyboard spans 375. Their heights count,
    // 200 + 44 = 244, and their widths are stretched.
    auto picker = New<UIView>(CGRect{0, 0, 100, 200});
    auto bar = New<UIView>(CGRect{0, 0, 100, 44});
    // At x 300 the button lies outside the 100-point bar until the bar is stretched to 375, so the
    // tap near the end also depends on that stretching.
    auto done = New<UIButton>(CGRect{300, 0, 60, 44});
    done->setTitle("完成", UIControlStateNormal);
    // Captures the fixture instead of a reference to the field. The field keeps the bar, the bar
    // its button and the button this action, so a strong reference to the field would close a
    // cycle.
    done->addTarget(Weak<NSObject>(), [this](UIControl&, UIEvent*) { field->resignFirstResponder(); },
                    UIControlEventTouchUpInside);
    bar->addSubview(done);
    field->setInputView(picker);
    field->setInputAccessoryView(bar);
    EXPECT_FALSE(picker->superview()) << "off screen until editing";

    ASSERT_TRUE(field->becomeFirstResponder());
    CGRect end = UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameEndUserInfoKey);
    EXPECT_EQ(end, (CGRect{0, screenHeight() - 244, 375, 244}));
    // The views are hosted in the window that the field is in, not in one of their own.
    EXPECT_EQ(picker->window(), window);
    // Converting to nullptr gives window coordinates. On a 667-point screen the accessory runs
    // from 423 to 467 and the picker from there to the bottom edge.
    EXPECT_EQ(bar->convertRect(bar->bounds(), nullptr), (CGRect{0, end.minY(), 375, 44})) << "accessory on top";
    EXPECT_EQ(picker->convertRect(picker->bounds(), nullptr), (CGRect{0, end.minY() + 44, 375, 200}));
    // The picker's superview is the container for both views; being the last subview of the
    // window, it is drawn over the root's view.
    EXPECT_EQ(window->subviews().back(), picker->superview()) << "in front of the screen";

    // Focus moves to a text view with an accessory of its own: the views swap.
    auto note = New<UITextView>(CGRect{20, 200, 200, 80});
    auto noteBar = New<UIView>(CGRect{0, 0, 375, 30});
    note->setInputAccessoryView(noteBar);
    root->view()->addSubview(note);
    notes.userInfos.clear();
    ASSERT_TRUE(note->becomeFirstResponder());
    end = UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameEndUserInfoKey);
    // The text view has no input view of its own, so the standard height comes back: 216 + 30 =
    // 246.
    EXPECT_EQ(end, (CGRect{0, screenHeight() - 246, 375, 246})) << "keyboard height plus the accessory";
    EXPECT_FALSE(picker->superview());
    EXPECT_FALSE(bar->superview());
    EXPECT_EQ(noteBar->convertRect(noteBar->bounds(), nullptr), (CGRect{0, end.minY(), 375, 30}));

    // Back to the field; a finger on the accessory's button ends editing.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(noteBar->superview());
    UITestDriver driver;
    // The tap goes through the button's action to resignFirstResponder, which takes down the
    // keyboard and the hosted views in the same call; the clock is not advanced before the checks.
    ASSERT_TRUE(driver.tapText("完成"));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(picker->superview());
    EXPECT_FALSE(bar->superview());
    EXPECT_FALSE(driver.findByClassName("UIInputHostView", true)) << "nothing left in the window";
}

TEST_F(KeyboardTest, EndEditingResignsOnlyAnInputInsideTheView) {
    auto fieldLog = makeLog();
    auto delegate = New<LoggingFieldDelegate>(fieldLog);
    // Makes the delegate refuse to end editing, which is what separates a plain request from a
    // forced one below.
    delegate->allowEnd = false;
    field->setDelegate(delegate);
    auto elsewhere = New<UIView>(CGRect{0, 400, 100, 100});
    root->view()->addSubview(elsewhere);
    ASSERT_TRUE(field->becomeFirstResponder());

    // A true result means that nothing in the view is left editing. It does not mean that
    // something resigned, as the field outside this view keeps its focus.
    EXPECT_TRUE(elsewhere->endEditing(false)) << "nothing inside it is editing";
    EXPECT_TRUE(field->isFirstResponder());
    // The field is inside this view, so the delegate is asked, and its refusal comes back as the
    // result.
    EXPECT_FALSE(root->view()->endEditing(false)) << "the delegate refuses";
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(window->endEditing(true)) << "forced: the delegate is not asked";
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::isVisible());
}

}  // namespace
