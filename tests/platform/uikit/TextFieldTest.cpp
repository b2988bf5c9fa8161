// Text fields: editing order with the delegate, events and notifications,
// UTF-16 range replacement, vetoes, the clear button and secure entry.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "uikit/UIButton.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

using Events = std::vector<std::string>;

// Puts a field in a window and gathers delegate calls, control events and notifications in one
// shared log, so a single comparison proves their order across all three channels. The members
// initialise in the order they are declared: the log has to exist before the delegate and the
// recorder that write to it, and root and delegate before the field, because makeField uses both.
class TextFieldTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;
    EventLog log = makeLog();
    Ref<LoggingFieldDelegate> delegate = New<LoggingFieldDelegate>(log);
    Ref<UITextField> field = makeField(CGRect{20, 100, 200, 30});
    NotificationRecorder notes{log,
                               {UITextFieldTextDidBeginEditingNotification, UITextFieldTextDidEndEditingNotification,
                                UITextFieldTextDidChangeNotification, UIKeyboardWillShowNotification,
                                UIKeyboardWillHideNotification}};

    // Fields made here share the fixture's delegate and log, so entries don't say which field they
    // came from; a test with two fields has to tell them apart by order.
    Ref<UITextField> makeField(const CGRect& frame) {
        auto f = New<UITextField>(frame);
        f->setDelegate(delegate);
        // The handlers are closures with an empty target, and they reach the log through the
        // fixture, so they write to the same list as the delegate.
        f->addTarget(Weak<NSObject>{}, [this](UIControl&, UIEvent*) { log->push_back("EditingDidBegin"); },
                     UIControlEventEditingDidBegin);
        f->addTarget(Weak<NSObject>{}, [this](UIControl&, UIEvent*) { log->push_back("EditingChanged"); },
                     UIControlEventEditingChanged);
        f->addTarget(Weak<NSObject>{}, [this](UIControl&, UIEvent*) { log->push_back("EditingDidEnd"); },
                     UIControlEventEditingDidEnd);
        f->addTarget(Weak<NSObject>{}, [this](UIControl&, UIEvent*) { log->push_back("DidEndOnExit"); },
                     UIControlEventEditingDidEndOnExit);
        root->view()->addSubview(f);
        return f;
    }
};

TEST_F(TextFieldTest, BeginTypeAndEndFollowThePlatformOrder) {
    ASSERT_TRUE(driver.tap(field));
    EXPECT_TRUE(field->isFirstResponder());
    // The delegate is asked first and told second; the control event, the text notification and
    // the keyboard notification follow in that order.
    EXPECT_EQ(drain(log), (Events{"shouldBegin", "didBegin", "EditingDidBegin", "TextFieldTextDidBeginEditing",
                                  "KeyboardWillShow"}));
    // Each character is a change of its own: "a" goes in at 0 and "b" at 1, both with length 0
    // because nothing is replaced.
    ASSERT_TRUE(driver.typeText("ab"));
    EXPECT_EQ(drain(log), (Events{"shouldChange(0,0,\"a\")", "EditingChanged", "TextFieldTextDidChange",
                                  "shouldChange(1,0,\"b\")", "EditingChanged", "TextFieldTextDidChange"}));
    // Return asks shouldReturn instead of shouldChange, and editing goes on afterwards: the end
    // callbacks appear only after the explicit resign below.
    ASSERT_TRUE(driver.typeText("\n"));
    EXPECT_EQ(drain(log), (Events{"shouldReturn", "DidEndOnExit"}));
    EXPECT_EQ(field->text(), "ab") << "return inserts nothing";
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(drain(log), (Events{"shouldEnd", "didEnd", "EditingDidEnd", "TextFieldTextDidEndEditing",
                                  "KeyboardWillHide"}));
    EXPECT_FALSE(driver.typeText("c")) << "no first responder takes keys any more";
}

TEST_F(TextFieldTest, DelegateVetoesAreHonoured) {
    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(drain(log), (Events{"shouldBegin"}));

    delegate->allowBegin = true;
    ASSERT_TRUE(field->becomeFirstResponder());
    // Drops the entries from the successful begin, so that the next comparison sees just the
    // vetoed change.
    drain(log);
    delegate->allowChange = false;
    driver.typeText("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(drain(log), (Events{"shouldChange(0,0,\"x\")"})) << "a vetoed change sends no event";

    delegate->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    // The log holds one "shouldEnd", left by the refused resign above; the forced end goes
    // straight to "didEnd" without asking.
    EXPECT_TRUE(UIKeyboard::endEditing(*root->view(), true)) << "forced end ignores the delegate";
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(drain(log), (Events{"shouldEnd", "didEnd", "EditingDidEnd", "TextFieldTextDidEndEditing",
                                  "KeyboardWillHide"}));
}

TEST_F(TextFieldTest, EndEditingOnlyResignsInsideTheView) {
    auto other = New<UIView>(CGRect{0, 300, 100, 100});
    root->view()->addSubview(other);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The result tells whether anything in the view is still editing afterwards, so a view with no
    // editor in it gives true, while a delegate's refusal below gives false.
    EXPECT_TRUE(UIKeyboard::endEditing(*other, false)) << "nothing of `other` is editing";
    EXPECT_TRUE(field->isFirstResponder());
    delegate->allowEnd = false;
    EXPECT_FALSE(UIKeyboard::endEditing(*root->view(), false));
    delegate->allowEnd = true;
    EXPECT_TRUE(UIKeyboard::endEditing(*root->view(), false));
    EXPECT_FALSE(field->isFirstResponder());
}

// Runs each row as set text, focus, select, type, delete, then compares the text. The selection is
// set after the text and the focus so that neither step can move it. The field keeps its focus
// from one row to the next, so becomeFirstResponder has to return true for a field that already
// has it.
TEST_F(TextFieldTest, RangesCountUtf16UnitsWithEmojiAndCjk) {
    struct Case {
        std::string start;
        NSRange selection;
        std::string typed;
        int backspaces;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"中文", {2, 0}, "字", 0, "中文字"},
        {"a😀b", {3, 0}, "", 1, "ab"},   // the emoji is two units: one backspace removes both
        {"a😀b", {1, 2}, "国", 0, "a国b"},  // typing replaces the selection
        {"😀😀", {4, 0}, "", 2, ""},
        {"abc", {1, 1}, "", 1, "ac"},     // backspace removes a selection
        {"", {0, 0}, "", 1, ""},          // nothing to remove: no delegate call
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start + " -> " + c.expected);
        field->setText(c.start);
        ASSERT_TRUE(field->becomeFirstResponder());
        field->setSelectedRange(c.selection);
        if (!c.typed.empty()) driver.typeText(c.typed);
        // Rows with a count of 0 test typing alone, so a zero count must delete nothing.
        driver.deleteBackward(c.backspaces);
        EXPECT_EQ(field->text(), c.expected);
    }
    field->setText("a😀b");
    drain(log);
    // In "a😀b" the emoji takes units 1 and 2, so a caret at 3 is just behind it and one backspace
    // must report {1, 2}, not {2, 1}.
    field->setSelectedRange(NSRange{3, 0});
    driver.deleteBackward();
    EXPECT_EQ(log->front(), "shouldChange(1,2,\"\")") << "the delegate sees the surrogate pair's range";
    field->setText("");
    drain(log);
    // With empty text and the caret at the start there is nothing to ask about, so neither the
    // delegate nor the events may show up in the log.
    driver.deleteBackward();
    EXPECT_TRUE(log->empty());
}

TEST_F(TextFieldTest, ClearButtonFollowsItsModeAndAsksTheDelegate) {
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field->setText("abc");
    EXPECT_TRUE(field->clearButton()->isHidden()) << "not editing";
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(field->clearButton()->isHidden());
    // Frames are compared next, so the layout has to be brought up to date after the button
    // appeared.
    field->layoutIfNeeded();
    EXPECT_LT(field->textLabel()->frame().maxX(), field->clearButton()->frame().minX() + 0.5);
    drain(log);

    delegate->allowClear = false;
    // The tap itself succeeds even when the delegate refuses; only the text shows the veto.
    EXPECT_TRUE(driver.tap(field->clearButton()));
    EXPECT_EQ(field->text(), "abc");
    delegate->allowClear = true;
    EXPECT_TRUE(driver.tap(field->clearButton()));
    EXPECT_EQ(field->text(), "");
    // The first "shouldClear" is the vetoed tap and has no change after it; the second is followed
    // by the event and the notification.
    EXPECT_EQ(drain(log), (Events{"shouldClear", "shouldClear", "EditingChanged", "TextFieldTextDidChange"}));
    EXPECT_TRUE(field->clearButton()->isHidden()) << "nothing left to clear";
}

TEST_F(TextFieldTest, SecureEntryKeepsTheTextButShowsBullets) {
    field->setSecureTextEntry(true);
    field->setPlaceholder("请输入密码");
    auto dump = driver.dumpTree();
    EXPECT_NE(dump.find("text=\"请输入密码\""), std::string::npos);
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.typeText("p😀1");
    EXPECT_EQ(field->text(), "p😀1");
    dump = driver.dumpTree();
    EXPECT_EQ(dump.find("p😀1"), std::string::npos) << dump;
    // Bullets count characters, not UTF-16 units: "p😀1" is four units long but shows three
    // bullets.
    EXPECT_NE(dump.find("text=\"•••\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("请输入密码"), std::string::npos) << "the placeholder hides while there is text";
    field->setSecureTextEntry(false);
    EXPECT_NE(driver.dumpTree().find("text=\"p😀1\""), std::string::npos);
}

TEST_F(TextFieldTest, SettingTextInCodeSendsNothingAndDisabledFieldsDoNotEdit) {
    field->setText("code");
    EXPECT_TRUE(log->empty());
    field->setEnabled(false);
    // Passes whether the tap is refused outright or lands without giving focus; what matters is
    // that the field does not become first responder.
    EXPECT_FALSE(driver.tap(field) && field->isFirstResponder());
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(field->replaceRange(NSRange{0, 0}, "x"));
}

TEST_F(TextFieldTest, MovingFocusBetweenFieldsEndsOneAndBeginsTheOther) {
    auto second = makeField(CGRect{20, 200, 200, 30});
    ASSERT_TRUE(field->becomeFirstResponder());
    drain(log);
    ASSERT_TRUE(driver.tap(second));
    // The new field is asked whether it may begin before the old one is asked to end, so a refusal
    // can leave the old one editing. The old field then finishes completely before "didBegin" of
    // the new one.
    EXPECT_EQ(drain(log), (Events{"shouldBegin", "shouldEnd", "didEnd", "EditingDidEnd", "TextFieldTextDidEndEditing",
                                  "didBegin", "EditingDidBegin", "TextFieldTextDidBeginEditing", "KeyboardWillShow"}))
        << "the keyboard stays up: no will-hide between the fields";
    EXPECT_TRUE(UIKeyboard::isVisible());
}

TEST_F(TextFieldTest, TextRectLeavesRoomForOverlayViews) {
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    auto left = New<UIView>(CGRect{0, 0, 30, 30});
    field->setLeftView(left);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    auto rect = field->textRectForBounds(field->bounds());
    // The left view is 30 wide and the text starts right at its edge, with no border inset added;
    // the right side has no overlay and keeps the inset.
    EXPECT_DOUBLE_EQ(rect.minX(), 30);
    EXPECT_DOUBLE_EQ(rect.maxX(), 200 - UITextField::kBorderInset);
    field->setLeftViewMode(UITextFieldViewMode::WhileEditing);
    // The field isn't editing, so this mode hides the view and the text moves back to the border
    // inset.
    EXPECT_TRUE(left->isHidden());
    EXPECT_DOUBLE_EQ(field->textRectForBounds(field->bounds()).minX(), UITextField::kBorderInset);
}

}  // namespace
