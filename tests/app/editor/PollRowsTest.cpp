// The poll editor's rows and the custom-days panel: the length rule of the
// single-line fields, what the option rows store, the type row, the validity
// texts and the days field's number rule.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/poll/OVValidityDateInputView.h"
#include "editor/poll/OVVoteAddOptionCell.h"
#include "editor/poll/OVVoteImageCell.h"
#include "editor/poll/OVVoteModel.h"
#include "editor/poll/OVVoteOptionsCell.h"
#include "editor/poll/OVVoteOptionsCellDelegate.h"
#include "editor/poll/OVVoteSupportMutilCell.h"
#include "editor/poll/OVVoteTextCell.h"
#include "editor/poll/OVVoteTextFieldCell.h"
#include "editor/poll/OVVoteTextLimit.h"
#include "editor/poll/OVVoteValidityDateCell.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"

namespace {

// The window is passed out so that the caller keeps it alive while it works with the row; a field
// can become first responder only inside a window. Layout is forced at once because some tests
// read frames straight away.
template <class Cell>
Ref<Cell> shownRow(Ref<UIWindow>& window) {
    auto cell = New<Cell>();
    cell->setFrame(CGRect{0, 0, 375, Cell::cellHeight()});
    window = showViewInWindow(cell);
    cell->layoutIfNeeded();
    return cell;
}

TEST(VoteTextLimitTest, CutsWholeCharactersAfterTrimming) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string cut;
    };
    // Spaces at the ends are trimmed before counting, as "  x  " with limit 1 shows. The emoji
    // counts as two units: "ab😀" needs 4, so limit 3 drops the emoji whole instead of splitting
    // it, and limit 4 keeps it.
    for (const Case& c : {Case{"  一二三四五六七八九十壹贰叁肆伍陆柒捌玖拾  ", 15, "一二三四五六七八九十壹贰叁肆伍"},
                          Case{"abc", 15, "abc"}, Case{"ab😀cd", 3, "ab"}, Case{"ab😀cd", 4, "ab😀"},
                          Case{"  x  ", 1, "x"}}) {
        EXPECT_EQ(OVVoteTextLimit::cutToLimit(c.text, c.limit), c.cut) << c.text;
    }
    // At the limit of 15 a new character is refused, but an empty replacement, which is a
    // deletion, passes. The second argument is the length of the text still being composed: with 2
    // of 15 composing, 13 count and there is room.
    EXPECT_FALSE(OVVoteTextLimit::shouldChange(std::string(15, 'a'), 0, "b", 15));
    EXPECT_TRUE(OVVoteTextLimit::shouldChange(std::string(15, 'a'), 0, "", 15));
    EXPECT_TRUE(OVVoteTextLimit::shouldChange(std::string(15, 'a'), 2, "b", 15)) << "composing text does not count";
}

TEST(VoteOptionRowTest, PastedTextIsCutInFieldAndOption) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteTextCell>(window);
    auto option = OVVoteModel::getModelWithInfo("", nullptr);
    row->setModel(option);
    auto& field = *row->infoTextField();
    ASSERT_TRUE(field.becomeFirstResponder());
    // Twenty characters arrive in one insert, as with a paste. The empty field lets them in and
    // the text is then cut to 15. The option must hold the cut text too, while editing is still
    // going on.
    field.insertText("一二三四五六七八九十壹贰叁肆伍陆柒捌玖拾");
    EXPECT_EQ(field.text(), "一二三四五六七八九十壹贰叁肆伍");
    EXPECT_EQ(option->info, "一二三四五六七八九十壹贰叁肆伍");
}

TEST(VoteOptionRowTest, FullFieldRefusesTypingEvenOverASelection) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteTextCell>(window);
    row->setModel(OVVoteModel::getModelWithInfo("", nullptr));
    auto& field = *row->infoTextField();
    field.becomeFirstResponder();
    field.insertText("123456789012345");
    field.insertText("x");
    EXPECT_EQ(field.text(), "123456789012345");
    // The rule looks at the length before the edit, not at the result. Putting one character in
    // place of three would leave 13, yet it is refused because the field holds 15. After a
    // deletion it holds 14, so "z" fits.
    EXPECT_FALSE(field.replaceRange(NSRange{0, 3}, "y"));
    field.deleteBackward();
    field.insertText("z");
    EXPECT_EQ(field.text(), "12345678901234z");
}

TEST(VoteOptionRowTest, EditingEndStoresTheTextAndAClearedFieldClearsTheOption) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteTextCell>(window);
    auto option = OVVoteModel::getModelWithInfo("旧选项", nullptr);
    row->setModel(option);
    auto& field = *row->infoTextField();
    EXPECT_EQ(field.text(), "旧选项");
    field.becomeFirstResponder();
    // Setting the text from code sends no editing event, so it is the end of editing that has to
    // store it. The stored text is trimmed at both ends.
    field.setText("  新选项 ");
    field.resignFirstResponder();
    EXPECT_EQ(option->info, "新选项");
    field.becomeFirstResponder();
    // An empty text must be stored like any other. If it were skipped, the option would keep its
    // old text, and setting the model again below would bring that text back into the field.
    field.setText("");
    field.resignFirstResponder();
    EXPECT_EQ(option->info, "");
    row->setModel(option);
    EXPECT_EQ(field.text(), "");
}

TEST(VoteOptionRowTest, DeleteRunsTheBlock) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteTextCell>(window);
    int deletes = 0;
    row->tapFordeleteOption = [&] { ++deletes; };
    row->deleteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(deletes, 1);
}

TEST(VoteImageRowTest, CaptionLimitAndPicture) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteImageCell>(window);
    auto option = OVVoteModel::getModelWithInfo("", nullptr);
    row->setModel(option);
    // The option was made with a null picture, so the row shows its own image that invites the
    // user to choose one.
    EXPECT_TRUE(row->iconView()->image()) << "the choose-picture image";
    auto& field = *row->infoTextField();
    field.becomeFirstResponder();
    // The text has 12 characters and the caption limit is 10, lower than the 15 of a text option,
    // so the last two are cut from both the field and the option.
    field.insertText("一二三四五六七八九十十一");
    EXPECT_EQ(field.text(), "一二三四五六七八九十");
    EXPECT_EQ(option->info, "一二三四五六七八九十");
    int chooses = 0;
    row->tapForChooseImage = [&] { ++chooses; };
    row->tapForChooseImageAction();
    EXPECT_EQ(chooses, 1);
    EXPECT_EQ(row->infoTextField()->placeholder(), "请输入10个字以内描述");
}

TEST(VoteTitleRowTest, SeventyCharacters) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteTextFieldCell>(window);
    auto& field = *row->textField();
    field.becomeFirstResponder();
    // The title field follows the same cutting rule with a limit of 70: of 80 characters inserted
    // at once, the first 70 stay.
    field.insertText(std::string(80, 'a'));
    EXPECT_EQ(field.text(), std::string(70, 'a'));
}

struct TypeTaps : OVVoteOptionsCellDelegate {
    int images = 0;
    int texts = 0;
    void voteOptionsCellDidTapForImageVote(OVVoteOptionsCell&) override { ++images; }
    void voteOptionsCellDidTapForTextVote(OVVoteOptionsCell&) override { ++texts; }
};

TEST(VoteTypeRowTest, ShowsTheTypeItIsGivenAndReportsChanges) {
    Ref<UIWindow> window;
    auto row = shownRow<OVVoteOptionsCell>(window);
    auto taps = std::make_shared<TypeTaps>();
    row->setDelegate(taps);
    // Type 0 stands for the picture poll. Setting the type only changes what the row shows; the
    // images count that is still 0 further down proves that neither this call nor choosing the
    // same type again is reported.
    row->setVoteType(0);
    EXPECT_TRUE(row->imageBtn()->isSelected());
    EXPECT_FALSE(row->textBtn()->isSelected());
    // The marker is centred on the chosen button. The small tolerance allows for rounding in the
    // frame arithmetic.
    EXPECT_NEAR(row->tipView()->frame().midX(), row->imageBtn()->frame().midX(), 0.01);
    row->imageChoose();
    EXPECT_EQ(taps->images, 0) << "the chosen type again does nothing";
    row->textChoose();
    EXPECT_EQ(taps->texts, 1);
    EXPECT_TRUE(row->textBtn()->isSelected());
    // Handed out again for an image poll (a reused row): it follows.
    row->setVoteType(0);
    EXPECT_TRUE(row->imageBtn()->isSelected());
    EXPECT_FALSE(row->textBtn()->isSelected());
    EXPECT_NEAR(row->tipView()->frame().midX(), row->imageBtn()->frame().midX(), 0.01);
}

TEST(VoteRowsTest, SwitchValidityAndAddRow) {
    Ref<UIWindow> window;
    auto mutil = shownRow<OVVoteSupportMutilCell>(window);
    // An optional tells a block that was not called apart from one called with false.
    std::optional<bool> state;
    mutil->switchChanged = [&](bool on) { state = on; };
    mutil->mutilSwitch()->setOn(true);
    // Changing a switch from code sends no value-changed event, so the test sends the one that a
    // user's tap would cause.
    mutil->mutilSwitch()->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(state, true);

    struct Case {
        std::uint64_t type;
        const char* days;
        const char* text;
    };
    // Each shownRow call puts a new window into the same variable, so this test no longer holds
    // the earlier row's window. That is fine here because the earlier row is not used again.
    auto validity = shownRow<OVVoteValidityDateCell>(window);
    EXPECT_EQ(validity->infoLabel()->text(), "一周");
    // Type 31 is the custom length and takes its number from the days text. Type 2 is not a known
    // choice and falls back to one week. It comes right after "5天", so the label must really be
    // written again and not just left alone.
    for (const Case& c : {Case{1, "", "一天"}, Case{7, "", "一周"}, Case{30, "", "一个月"}, Case{31, "5", "5天"},
                          Case{2, "", "一周"}}) {
        validity->setValidityDateType(c.type, c.days);
        EXPECT_EQ(validity->infoLabel()->text(), c.text) << c.type;
    }
    auto add = shownRow<OVVoteAddOptionCell>(window);
    EXPECT_EQ(add->addBtn()->titleForState(UIControlStateNormal), "  新建投票选项");
    // The button takes no touches itself, so a tap on it falls through to the row.
    EXPECT_FALSE(add->addBtn()->isUserInteractionEnabled());
    EXPECT_EQ(add->bgView()->frame().height(), 46);
}

class DaysPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = New<OVValidityDateInputView>(CGRect{5, 5, 10, 10});
        window = showViewInWindow(panel);
        // The tests type with insertText, as a keyboard would, so the field is made first
        // responder first.
        panel->timeField()->becomeFirstResponder();
    }
    // The field is cleared first, so each call starts from nothing. Each key is one separate edit:
    // {"0", "5"} is two keystrokes, while {"07"} is a paste of two characters.
    std::string typed(std::initializer_list<const char*> keys) {
        panel->timeField()->setText("");
        for (const char* key : keys) panel->timeField()->insertText(key);
        return panel->timeField()->text();
    }
    Ref<OVValidityDateInputView> panel;
    Ref<UIWindow> window;
};

TEST_F(DaysPanelTest, KeepsItsSize) {
    // SetUp asks for a 10 by 10 frame, and the panel must still come out at its own fixed size.
    EXPECT_EQ(panel->frame().size, (CGSize{290, 142}));
    EXPECT_EQ(panel->timeField()->placeholder(), "   天数限制为1至99天");
}

TEST_F(DaysPanelTest, TakesOneOrTwoDigits) {
    // A leading zero gives way to the next digit, and a third digit is refused, so 99 stays. A
    // paste is judged as a whole: "07" becomes 7, but "0123" is refused and not shortened, as 123
    // has three digits. A text with a point is refused as well.
    EXPECT_EQ(typed({"0", "5"}), "5");
    EXPECT_EQ(typed({"9", "9", "1"}), "99");
    EXPECT_EQ(typed({"a"}), "");
    EXPECT_EQ(typed({"1", "."}), "1");
    // Pasted texts: only a number of days the field can hold.
    EXPECT_EQ(typed({"0123"}), "");
    EXPECT_EQ(typed({"0.5"}), "");
    EXPECT_EQ(typed({"07"}), "7");
    EXPECT_EQ(typed({"45"}), "45");
}

TEST_F(DaysPanelTest, ConfirmRefusesEmptyAndZero) {
    std::optional<std::string> confirmed;
    panel->tapForConfirm = [&](const std::string& days) { confirmed = days; };
    UITestDriver driver(window);
    panel->confirmAction();
    EXPECT_TRUE(driver.findByText("只能输入数字"));
    // A single 0 can be typed, because another digit may follow it, so zero has to be caught at
    // confirm. It gets a different message from the empty field.
    typed({"0"});
    panel->confirmAction();
    EXPECT_TRUE(driver.findByText("请输入大于0的数字"));
    EXPECT_FALSE(confirmed);
    // A refused confirm leaves the panel on screen, so the user can correct the number.
    EXPECT_TRUE(panel->superview());
    typed({"1", "5"});
    panel->confirmAction();
    EXPECT_EQ(confirmed, "15");
}

}  // namespace
