// The form text field and the text view with a placeholder.
#include <gtest/gtest.h>

#include "WidgetsTestSupport.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIDatePicker.h"
#include "core/NSNotificationCenter.h"
#include "uikit/UIFont.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"
#include "widgets/OVJVTextField.h"
#include "widgets/OVTextView.h"

namespace {

using widgettest::WidgetTest;

class FormFieldsTest : public WidgetTest {
protected:
    // Three form fields stacked in a scroll view's container.
    void makeForm() {
        scroll = New<UIScrollView>(root->view()->bounds());
        root->view()->addSubview(scroll);
        container = New<UIView>(CGRect{0, 0, 375, 1000});
        scroll->addSubview(container);
        scroll->setContentSize(CGSize{375, 1000});
        // The fields start at 100, 400 and 700. The last one ends at 740, below the edge of a
        // screen 667 high, which the keyboard test needs.
        for (int i = 0; i < 3; ++i) {
            auto field = New<OVJVTextField>(CGRect{20, 100.0f + 300 * i, 300, 40});
            container->addSubview(field);
            fields.push_back(field);
        }
        window->layoutIfNeeded();
    }
    Ref<UIScrollView> scroll;
    Ref<UIView> container;
    std::vector<Ref<OVJVTextField>> fields;
    UITestDriver driver;
};

struct EmailCase {
    const char* text;
    bool valid;
};

class EmailValidationTest : public FormFieldsTest, public ::testing::WithParamInterface<EmailCase> {};

TEST_P(EmailValidationTest, MatchesTheAddressPattern) {
    // The field is in no window and no form: validation needs nothing but its text and flags.
    auto field = New<OVJVTextField>();
    field->setEmailField(true);
    field->setText(GetParam().text);
    EXPECT_EQ(field->validate(), GetParam().valid) << GetParam().text;
    // The verdict that validate() returns must also be the one kept for later readers of
    // isValid().
    EXPECT_EQ(field->isValid(), GetParam().valid);
}

// The table pins how this pattern treats capitals, not address rules in general: EXAMPLE as a
// domain name fails, while AB, COM and labels with one leading capital pass. An address in
// brackets is accepted. Empty text fails even though the test never marks the field as required.
INSTANTIATE_TEST_SUITE_P(Addresses, EmailValidationTest,
                         ::testing::Values(EmailCase{"player@example.com", true},
                                           EmailCase{"Player.One@Mail.Example.COM", true},
                                           EmailCase{"player@EXAMPLE.com", false},
                                           EmailCase{"player@AB.com", true},
                                           EmailCase{"player.example.com", false},
                                           EmailCase{"a@[192.168.1.1]", true},
                                           EmailCase{"", false}));

// A lone "x" is enough here because the address pattern only applies once setEmailField has turned
// it on.
TEST_F(FormFieldsTest, RequiredFieldsNeedText) {
    auto field = New<OVJVTextField>();
    field->required = true;
    EXPECT_FALSE(field->validate());
    field->setText("x");
    EXPECT_TRUE(field->validate());
    field->setText("");
    field->setEmailField(true);
    EXPECT_FALSE(field->validate()) << "required wins before the pattern";
}

TEST_F(FormFieldsTest, FieldsChainInSubviewOrderAndSkipDisabledOnes) {
    makeForm();
    // The tag is the field's position among its siblings, 0 to 2 from top to bottom, and the
    // buttons move along that order.
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->tag(), static_cast<std::int64_t>(i));
    ASSERT_TRUE(driver.tap(fields[0]));
    EXPECT_TRUE(fields[0]->isFirstResponder());
    EXPECT_EQ(fields[0]->inputAccessoryView(), fields[0]->toolbar());
    EXPECT_FALSE(fields[0]->previousBarButton()->isEnabled());
    EXPECT_TRUE(fields[0]->nextBarButton()->isEnabled());
    // The field is disabled after the first one has taken the focus, so the neighbour must be
    // looked up when the button is pressed and not remembered from the start of editing.
    fields[1]->setEnabled(false);
    fields[0]->nextButtonIsClicked();
    EXPECT_TRUE(fields[2]->isFirstResponder()) << "the disabled middle field is skipped";
    // The last field has nothing after it. Its previous button stays on, because the first field
    // is still enabled beyond the disabled one.
    EXPECT_FALSE(fields[2]->nextBarButton()->isEnabled());
    EXPECT_TRUE(fields[2]->previousBarButton()->isEnabled());
    fields[2]->previousButtonIsClicked();
    EXPECT_TRUE(fields[0]->isFirstResponder());
}

TEST_F(FormFieldsTest, HiddenBarLeavesTheKeyboardBare) {
    makeForm();
    // Set before the tap, so the field takes the focus without a toolbar; in the chain test above
    // the accessory view is the toolbar itself.
    fields[1]->barHidden = true;
    ASSERT_TRUE(driver.tap(fields[1]));
    EXPECT_EQ(fields[1]->inputAccessoryView(), nullptr);
}

TEST_F(FormFieldsTest, ALowFieldScrollsAboveTheKeyboard) {
    makeForm();
    CGFloat keyboardHeight = 0;
    // The observer is in place before the first tap so that it catches the first keyboard. The
    // handler writes to a local variable, so it must be removed while that variable still exists.
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardDidShowNotification, [&](const NSNotification& n) {
        keyboardHeight = UIKeyboard::rectFromUserInfo(n.userInfo(), UIKeyboardFrameBeginUserInfoKey).height();
    });
    ASSERT_TRUE(driver.tap(fields[0]));
    driver.wait(1);
    EXPECT_EQ(scroll->contentOffset().y, 0) << "already visible above the keyboard";
    ASSERT_GT(keyboardHeight, 0);
    // Ends the first edit, so the tap on the last field starts a new one from a closed keyboard.
    fields[0]->manualDone();
    driver.wait(1);
    // At offset 0 the last field lies at 700 to 740, off the screen and out of reach of a tap.
    // Scrolled by 400 it shows at 300 to 340.
    scroll->setContentOffset(CGPoint{0, 400});
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tap(fields[2]));
    driver.wait(1);
    // Field bottom in the container, less the area above keyboard and toolbar.
    const CGFloat visible = 667 - (keyboardHeight + 44 + 22);
    // The field's bottom edge, 700 + 40, must end exactly at the lower edge of the visible area.
    // With a keyboard 216 high, for example, visible is 667 - 282 = 385 and the offset becomes 740
    // - 385 = 355.
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, 700 + 40 - visible);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(FormFieldsTest, AnEditedFormGoesWithItsScreen) {
    makeForm();
    ASSERT_TRUE(driver.tap(fields[0]));
    // The field must really have found its scroll view, or the expiry checked at the end would
    // prove nothing about that reference.
    ASSERT_EQ(fields[0]->scrollView(), scroll) << "the field found the scroll view it keeps above the keyboard";
    fields[0]->manualDone();
    driver.wait(1);
    // The weak reference is taken before the fixture lets go of the scroll view, the container and
    // the fields. The scroll view owns the fields through the container, so a strong reference
    // back from a field would keep the whole form alive.
    Weak<UIScrollView> form = scroll;
    scroll->removeFromSuperview();
    scroll.reset();
    container.reset();
    fields.clear();
    EXPECT_TRUE(form.expired()) << "the fields do not keep their scroll view";
}

TEST_F(FormFieldsTest, DateFieldClosedWithDoneGetsTodayInItsFormat) {
    makeForm();
    fields[0]->setDateFieldWithFormat("yyyy-MM-dd");
    ASSERT_TRUE(driver.tap(fields[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIDatePicker>(fields[0]->inputView()));
    // The picker was not touched, so it is Done that fills in today's date. Only the length and
    // the first dash are checked, which keeps the test independent of the day it runs on.
    fields[0]->doneButtonIsClicked();
    EXPECT_EQ(fields[0]->text().size(), 10u);
    EXPECT_EQ(fields[0]->text()[4], '-');

    fields[1]->setDateField(true);
    ASSERT_TRUE(driver.tap(fields[1]));
    // Leaves an equally untouched date field by the next button. The text stays empty, so filling
    // in today belongs to Done and not to the end of editing as such.
    fields[1]->nextButtonIsClicked();
    EXPECT_EQ(fields[1]->text(), "") << "leaving by another field keeps it empty";
}

TEST_F(FormFieldsTest, DatePickerWritesItsValueIntoTheField) {
    makeForm();
    fields[0]->setDateFieldWithFormat("yyyy-MM-dd");
    ASSERT_TRUE(driver.tap(fields[0]));
    auto picker = std::dynamic_pointer_cast<UIDatePicker>(fields[0]->inputView());
    ASSERT_TRUE(picker);
    // The moment is 14 November 2023, 22:13 UTC. Local time may already be on the next day, so
    // only the year and month are compared.
    picker->spinToDate(NSDate::dateWithTimeIntervalSince1970(1700000000));
    EXPECT_EQ(fields[0]->text().substr(0, 7), "2023-11");
}

TEST_F(FormFieldsTest, TextInsetFollowsOffset) {
    auto field = New<OVJVTextField>(CGRect{0, 0, 200, 40});
    // The offset is taken off both sides: with the initial 10 the width is 200 - 2 * 10 = 180, and
    // with 20 it is 160. The vertical inset stays at 5, which leaves 40 - 10 = 30.
    EXPECT_EQ(field->textRectForBounds(field->bounds()), (CGRect{10, 5, 180, 30}));
    field->offsetXpoint = 20;
    EXPECT_EQ(field->editingRectForBounds(field->bounds()), (CGRect{20, 5, 160, 30}));
}

TEST_F(FormFieldsTest, TextViewPlaceholderShowsOnlyWhileEmpty) {
    auto view = New<OVTextView>(CGRect{0, 100, 300, 120});
    root->view()->addSubview(view);
    view->setPlaceholder("说点什么吧");
    window->layoutIfNeeded();
    EXPECT_FALSE(view->placeholderLabel()->isHidden());
    render("text_view_placeholder");
    ASSERT_TRUE(driver.tap(view));
    // Typing and deleting go through the keyboard path, while the setText calls further down
    // change the text from code. The placeholder has to follow both.
    ASSERT_TRUE(driver.typeText("a"));
    EXPECT_TRUE(view->placeholderLabel()->isHidden());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(view->placeholderLabel()->isHidden());
    view->setText("写好了");
    EXPECT_TRUE(view->placeholderLabel()->isHidden());
    view->setText("");
    EXPECT_FALSE(view->placeholderLabel()->isHidden());
}

TEST_F(FormFieldsTest, TextViewFontAndPaddingReachThePlaceholder) {
    auto view = New<OVTextView>(CGRect{0, 100, 300, 120});
    root->view()->addSubview(view);
    view->setPlaceholder("p");
    auto font = UIFont::systemFontOfSize(20);
    view->setFont(font);
    EXPECT_EQ(view->placeholderLabel()->font(), font);
    view->setPadding(20);
    // The padding reaches the label's frame through layout, so a pass is requested and run before
    // the frame is read.
    view->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(view->placeholderLabel()->frame().origin.x, 20);
    // 260 is the view's width of 300 less 20 on each side. It is an upper limit, since a label may
    // be narrower for a short text.
    EXPECT_LE(view->placeholderLabel()->frame().width(), 260);
}

}  // namespace
