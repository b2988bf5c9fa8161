// Composing (marked) text in the text inputs as the pinyin keyboard types
// it: the delegates see each change, the composition counts in the text
// until it is committed, and typing or resigning ends it.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UITextFieldDelegate.h"
#include "uikit/UITextInputMode.h"
#include "uikit/UITextView.h"
#include "uikit/UITextViewDelegate.h"

namespace {

// Serves as delegate for both kinds of text input. From the field it keeps the edits it was asked
// about, and from the text view whether a composition was open at each change.
class MarkedTextRecorder : public NSObject, public UITextFieldDelegate, public UITextViewDelegate {
public:
    bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& text) override {
        // Written as location+length:text, so "1+2:nih" means that two characters from position 1
        // are to be replaced by "nih".
        asked.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) + ":" + text);
        return true;
    }
    void textViewDidChange(UITextView& view) override { changes.push_back(view.markedTextRange().has_value()); }
    std::vector<std::string> asked;
    std::vector<bool> changes;
};

class MarkedTextTest : public ::testing::Test {
protected:
    // The input language is shared by the whole process, so a test that changes it must not pass
    // it on to the next.
    void TearDown() override { UITextInputMode::setCurrentPrimaryLanguage(UITextInputMode::kDefaultLanguage); }
    Ref<UIWindow> window = New<UIWindow>();
    UITestDriver driver;
};

TEST_F(MarkedTextTest, TheFieldAsksForTheCompositionAndCommitsIt) {
    auto field = New<UITextField>(CGRect{0, 0, 200, 30});
    auto recorder = New<MarkedTextRecorder>();
    // The field is handed a weak reference, so the local recorder has to live until the end of the
    // test.
    field->setDelegate(Weak<UITextFieldDelegate>(recorder));
    window->addSubview(field);
    window->makeKeyAndVisible();
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.typeText("a");
    ASSERT_TRUE(driver.composeText("ni"));
    EXPECT_EQ(field->text(), "ani");
    ASSERT_TRUE(field->markedTextRange());
    EXPECT_EQ(field->markedTextRange()->location, 1u);
    EXPECT_EQ(field->markedTextRange()->length, 2u);
    // Each step gives the whole composition again, not just the new letter, so the delegate is
    // asked to replace the two marked characters.
    driver.composeText("nih");
    EXPECT_EQ(field->text(), "anih");
    // The commit also goes past the delegate, as a replacement of the three marked characters
    // "nih".
    ASSERT_TRUE(driver.commitComposition("你"));
    EXPECT_EQ(field->text(), "a你");
    EXPECT_FALSE(field->markedTextRange());
    EXPECT_EQ(recorder->asked, (std::vector<std::string>{"0+0:a", "1+0:ni", "1+2:nih", "1+3:你"}));
    driver.composeText("x");
    // Giving up focus ends the composition but keeps its text: the mark goes and the "x" stays.
    field->resignFirstResponder();
    EXPECT_FALSE(field->markedTextRange());
    EXPECT_EQ(field->text(), "a你x");
}

TEST_F(MarkedTextTest, TheViewReportsChangesWhileComposingAndAfterCommitting) {
    auto view = New<UITextView>(CGRect{0, 0, 200, 100});
    auto recorder = New<MarkedTextRecorder>();
    view->setTextViewDelegate(Weak<UITextViewDelegate>(recorder));
    window->addSubview(view);
    window->makeKeyAndVisible();
    ASSERT_TRUE(view->becomeFirstResponder());
    UITextInputMode::setCurrentPrimaryLanguage("zh-Hans");
    EXPECT_EQ(UITextInputMode::currentPrimaryLanguage(), "zh-Hans");
    // The whole composition arrives in one call and so counts as one change, however many letters
    // it has.
    driver.composeText("hao");
    driver.commitComposition("好");
    EXPECT_EQ(view->text(), "好");
    // The composition's change, the committed text's change, then the commit.
    EXPECT_EQ(recorder->changes, (std::vector<bool>{true, true, false}));
    // Ordinary typing after a commit must not open a new composition.
    driver.typeText("a");
    EXPECT_FALSE(view->markedTextRange());
}

}  // namespace
