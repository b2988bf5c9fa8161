// Text views: editing order, vetoes, newlines and UTF-16 ranges, read-only,
// where the text sits.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextView.h"

namespace {

using Events = std::vector<std::string>;

// Writes each delegate call to the shared log and allows everything, except that text changes
// follow allowChange.
class LoggingTextViewDelegate : public NSObject, public UITextViewDelegate {
public:
    explicit LoggingTextViewDelegate(EventLog log) : log_(std::move(log)) {}
    bool allowChange = true;
    bool textViewShouldBeginEditing(UITextView&) override { return add("shouldBegin"); }
    void textViewDidBeginEditing(UITextView&) override { add("didBegin"); }
    bool textViewShouldEndEditing(UITextView&) override { return add("shouldEnd"); }
    void textViewDidEndEditing(UITextView&) override { add("didEnd"); }
    // Logs before answering, so a vetoed change still leaves its range and text in the log.
    bool textViewShouldChangeTextInRange(UITextView&, NSRange r, const std::string& t) override {
        add("shouldChange(" + std::to_string(r.location) + "," + std::to_string(r.length) + ",\"" + t + "\")");
        return allowChange;
    }
    // Records the text as it stands during the call, which shows that the change has already been
    // made when the delegate hears of it.
    void textViewDidChange(UITextView& v) override { add("didChange " + v.text()); }

private:
    // Returning true lets the should-methods log and give permission in one expression.
    bool add(const std::string& what) {
        log_->push_back(what);
        return true;
    }
    EventLog log_;
};

// The log is declared ahead of the delegate and the recorder because both receive it when they are
// built. The recorder doesn't listen for the keyboard hiding, so the logged end of editing stops
// at the text notification.
class TextViewTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;
    EventLog log = makeLog();
    Ref<LoggingTextViewDelegate> delegate = New<LoggingTextViewDelegate>(log);
    Ref<UITextView> textView = New<UITextView>(CGRect{10, 100, 300, 120});
    NotificationRecorder notes{log,
                               {UITextViewTextDidBeginEditingNotification, UITextViewTextDidEndEditingNotification,
                                UITextViewTextDidChangeNotification, UIKeyboardWillShowNotification}};

    void SetUp() override {
        textView->setTextViewDelegate(delegate);
        root->view()->addSubview(textView);
    }
};

TEST_F(TextViewTest, EditingFollowsThePlatformOrder) {
    ASSERT_TRUE(driver.tap(textView));
    EXPECT_EQ(drain(log), (Events{"shouldBegin", "didBegin", "TextViewTextDidBeginEditing", "KeyboardWillShow"}));
    driver.typeText("好\n");
    // "好" is a single UTF-16 unit, so the newline arrives at location 1. Unlike in a text field,
    // return is an ordinary change here and ends up in the text.
    EXPECT_EQ(drain(log), (Events{"shouldChange(0,0,\"好\")", "didChange 好", "TextViewTextDidChange",
                                  "shouldChange(1,0,\"\n\")", "didChange 好\n", "TextViewTextDidChange"}));
    EXPECT_NE(driver.dumpTree().find("好"), std::string::npos);
    delegate->allowChange = false;
    driver.deleteBackward();
    EXPECT_EQ(textView->text(), "好\n");
    delegate->allowChange = true;
    // Selects just "好"; typing replaces it with the emoji and leaves the newline behind it alone.
    textView->setSelectedRange(NSRange{0, 1});
    driver.typeText("🎮");
    EXPECT_EQ(textView->text(), "🎮\n");
    drain(log);
    EXPECT_TRUE(UIKeyboard::endEditing(*root->view(), false));
    EXPECT_EQ(drain(log), (Events{"shouldEnd", "didEnd", "TextViewTextDidEndEditing"}));
}

TEST_F(TextViewTest, ReadOnlyTextViewsDoNotEditAndCodeChangesAreSilent) {
    textView->setText("只读");
    textView->setEditable(false);
    EXPECT_FALSE(textView->becomeFirstResponder());
    EXPECT_FALSE(textView->replaceRange(NSRange{0, 0}, "x"));
    // Covers the three calls above at once: setting text in code is silent, and a read-only view
    // refuses without asking the delegate.
    EXPECT_TRUE(log->empty());
    textView->setEditable(true);
    ASSERT_TRUE(textView->becomeFirstResponder());
    textView->setEditable(false);
    EXPECT_FALSE(textView->isFirstResponder()) << "turning editing off resigns";
}

TEST_F(TextViewTest, TextSitsInsideTheContainerInsetAndTheLinePadding) {
    textView->setText("一行字");
    textView->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(textView->lineFragmentPadding(), 5);
    // The x of 5 is the line padding alone, and the y of 8 is the default top inset. Padding
    // applies on both sides, so the width is 300 - 2 × 5 = 290.
    EXPECT_EQ(textView->textLabel()->frame().origin, (CGPoint{5, 8})) << "not at the view's edge";
    EXPECT_DOUBLE_EQ(textView->textLabel()->frame().width(), 290);

    // The insets run top, left, bottom, right. With the padding at 0 the label starts at the left
    // and top insets, and its width is 300 - 10 - 20 = 270.
    textView->setTextContainerInset(UIEdgeInsets{4, 10, 4, 20});
    textView->setLineFragmentPadding(0);
    textView->layoutIfNeeded();
    EXPECT_EQ(textView->textLabel()->frame().origin, (CGPoint{10, 4}));
    EXPECT_DOUBLE_EQ(textView->textLabel()->frame().width(), 270);
}

}  // namespace
