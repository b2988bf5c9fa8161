// The bottom sheets as a person uses them: they slide in on the clock, answer
// through their blocks and close on the veil.
#include <gtest/gtest.h>

#include "WidgetsTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "foundation/NSDate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIDatePicker.h"
#include "uikit/UILabel.h"
#include "uikit/UIPickerView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVDatePickerView.h"
#include "widgets/OVGenderPickerView.h"
#include "widgets/OVGenderSheet.h"
#include "widgets/OVPhotoSheet.h"

namespace {

using widgettest::WidgetTest;

// Each test shows a sheet, waits kSlideDuration for it to rise, acts on it and usually waits as
// long again for it to leave. Sheets attach themselves to the window and not to the root view,
// which is why being shown is judged by the superview.
class SheetsTest : public WidgetTest {
protected:
    CGFloat screenHeight() const { return UIScreen::mainScreen()->bounds().height(); }
    // The panel's top in window coordinates.
    static CGFloat panelTop(const Ref<OVBottomSheetView>& sheet) {
        // A null target converts to window coordinates, so the result includes the position of the
        // sheet around the panel.
        return sheet->contentView()->convertRect(sheet->contentView()->bounds(), nullptr).origin.y;
    }
    // A sheet stays in the window while it slides away, so a test that expects false has to wait
    // kSlideDuration first.
    bool inWindow(const Ref<UIView>& view) const { return view->superview() == window; }
    UITestDriver driver;
};

struct ChoiceCase {
    const char* title;
    // The code is a value of its own and not the button's position: the third choice reports 0,
    // while the first two report 1 and 2.
    std::int64_t code;
};

class GenderSheetChoiceTest : public SheetsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GenderSheetChoiceTest, AChoiceReportsItsCodeOnceAndSlidesAway) {
    auto sheet = New<OVGenderSheet>();
    std::vector<std::int64_t> codes;
    int cancels = 0;
    sheet->showWithCancelBlock([&] { ++cancels; }, [&](std::int64_t code) { codes.push_back(code); });
    driver.wait(OVBottomSheetView::kSlideDuration);
    // The button is held in a variable because it is used twice: once through a real tap, and once
    // by sending its action directly, which does not depend on where the sheet has moved to.
    auto button = std::dynamic_pointer_cast<UIButton>(driver.findByText(GetParam().title));
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver.tap(button));
    // A second tap while the sheet slides away answers nothing.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Two activations leave exactly one code, so the sheet itself must stop answering after the
    // first choice. A choice does not count as a cancel either.
    EXPECT_EQ(codes, std::vector<std::int64_t>{GetParam().code});
    EXPECT_EQ(cancels, 0);
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_FALSE(inWindow(sheet));
}

INSTANTIATE_TEST_SUITE_P(Choices, GenderSheetChoiceTest,
                         ::testing::Values(ChoiceCase{"男", 1}, ChoiceCase{"女", 2}, ChoiceCase{"保密", 0}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(SheetsTest, GenderSheetSlidesItsPanelUpOverAHalfVeil) {
    auto sheet = New<OVGenderSheet>();
    sheet->showWithCancelBlock(nullptr, nullptr);
    // Layout runs before the clock moves, so the panel's height and the veil's alpha are read
    // while the slide has only begun.
    window->layoutIfNeeded();
    EXPECT_TRUE(inWindow(sheet));
    EXPECT_EQ(sheet->frame(), UIScreen::mainScreen()->bounds());
    EXPECT_EQ(sheet->contentView()->frame().height(), 192);
    EXPECT_EQ(sheet->background()->alpha(), OVBottomSheetView::kVeilAlpha) << "final values apply at once";
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_EQ(panelTop(sheet), screenHeight() - 192);
    EXPECT_EQ(sheet->button1()->frame(), (CGRect{0, 0, 375, 44}));
    // Rows are 44 high with half a point between them: 44 + 0.5 = 44.5, then 44.5 + 44 + 0.5 = 89.
    // The third row ends at 133, the 15-point gap brings cancel to 148, and 148 + 44 gives the
    // panel's 192.
    EXPECT_EQ(sheet->button2()->frame().origin.y, 44.5);
    EXPECT_EQ(sheet->button3()->frame().origin.y, 89);
    EXPECT_EQ(sheet->buttoncancel()->frame().origin.y, 148) << "a 15-point gap above cancel";
    render("gender_sheet");
}

TEST_F(SheetsTest, GenderSheetVeilClosesWithoutCancelAndTheGapDoesNothing) {
    auto sheet = New<OVGenderSheet>();
    int cancels = 0;
    int choices = 0;
    sheet->showWithCancelBlock([&] { ++cancels; }, [&](std::int64_t) { ++choices; });
    driver.wait(OVBottomSheetView::kSlideDuration);
    // Cancel takes the lowest 44 points and the gap the 15 above them. Going up 44 + 7 lands at
    // 192 - 51 = 141 inside the panel, between the third row's end at 133 and cancel's top at 148.
    const CGFloat gapY = screenHeight() - 44 - 7;
    driver.tapPoint(CGPoint{100, gapY});
    EXPECT_TRUE(inWindow(sheet)) << "the gap belongs to the clear panel";
    ASSERT_TRUE(driver.tapPoint(CGPoint{100, 100}));
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_FALSE(inWindow(sheet));
    // On this sheet the veil closes silently. The gender and date pickers treat the same tap as a
    // cancel, so the two behaviours must not be merged.
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(choices, 0);
}

TEST_F(SheetsTest, GenderSheetCancelRunsTheCancelBlock) {
    auto sheet = New<OVGenderSheet>();
    int cancels = 0;
    // The choice block may be null when a caller needs to know about cancelling alone.
    sheet->showWithCancelBlock([&] { ++cancels; }, nullptr);
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_TRUE(driver.tapText("取消"));
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(inWindow(sheet));
}

TEST_F(SheetsTest, PhotoSheetReportsIndexesAndWithoutBlocksOnlyCloses) {
    auto sheet = New<OVPhotoSheet>();
    std::vector<std::int64_t> picked;
    sheet->showWithCancelBlock(nullptr, [&](std::int64_t index) { picked.push_back(index); });
    driver.wait(OVBottomSheetView::kSlideDuration);
    // This panel is one row and one separator shorter than the gender sheet: 192 - 44.5 = 147.5.
    EXPECT_EQ(panelTop(sheet), screenHeight() - 147.5);
    render("photo_sheet");
    ASSERT_TRUE(driver.tapText("从相机中选取"));
    EXPECT_EQ(picked, std::vector<std::int64_t>{1});

    // With both blocks null a choice still closes the sheet. The waits below also give the first
    // sheet, tapped just before, the time it needs to leave.
    auto bare = New<OVPhotoSheet>();
    bare->showWithCancelBlock(nullptr, nullptr);
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_TRUE(driver.tap(bare->button1()));
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_FALSE(inWindow(bare));
    EXPECT_FALSE(inWindow(sheet));
}

TEST_F(SheetsTest, GenderPickerConfirmsTheWheelsRow) {
    auto picker = New<OVGenderPickerView>();
    std::vector<std::string> genders;
    picker->showWithCancelBlock(nullptr, [&](const std::string& g) { genders.push_back(g); });
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_EQ(panelTop(picker), screenHeight() - 260);
    // The arguments are the row and then the component, so this is the second entry of the single
    // wheel used here.
    EXPECT_EQ(picker->pickerView()->titleForRow(1, 0), "女");
    render("gender_picker");
    ASSERT_TRUE(driver.tap(picker->confirmBtn()));
    // Confirming without turning the wheel reports row 0, so a caller gets a value even when the
    // person has touched nothing.
    EXPECT_EQ(genders, std::vector<std::string>{"男"}) << "untouched wheel";

    auto second = New<OVGenderPickerView>();
    second->showWithCancelBlock(nullptr, [&](const std::string& g) { genders.push_back(g); });
    driver.wait(OVBottomSheetView::kSlideDuration);
    // The wheel is turned as a person would do it, and confirm then has to read the new row. Both
    // pickers append to the same list, hence the look at its last entry.
    ASSERT_TRUE(second->pickerView()->spinToRow(1, 0));
    ASSERT_TRUE(driver.tap(second->confirmBtn()));
    EXPECT_EQ(genders.back(), "女");
}

TEST_F(SheetsTest, GenderPickerVeilCountsAsCancel) {
    auto picker = New<OVGenderPickerView>();
    int cancels = 0;
    picker->showWithCancelBlock([&] { ++cancels; }, nullptr);
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_TRUE(driver.tapPoint(CGPoint{50, 50}));
    driver.wait(OVBottomSheetView::kSlideDuration);
    // The cancel block runs once for a tap on the veil, although the cancel button was not
    // touched.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(inWindow(picker));
}

TEST_F(SheetsTest, DatePickerCannotPassItsCreation) {
    auto picker = New<OVDatePickerView>();
    const double created = NSDate::now().timeIntervalSince1970();
    // One second of tolerance covers the time that passes between making the picker and reading
    // the clock.
    EXPECT_NEAR(picker->datePicker()->date().timeIntervalSince1970(), created, 1) << "starts today";
    // A date 30 days ahead is beyond the limit taken when the picker was made, so the wheel must
    // end up no later than that moment. The factor 86400 is the number of seconds in a day.
    picker->setDate(NSDate::dateWithTimeIntervalSince1970(created + 86400 * 30));
    EXPECT_LE(picker->datePicker()->date().timeIntervalSince1970(), created + 1);
    EXPECT_EQ(picker->datePicker()->datePickerMode(), UIDatePickerMode::Date);
}

TEST_F(SheetsTest, DatePickerReportsChangesThenTheConfirmedDate) {
    auto picker = New<OVDatePickerView>();
    const double base = NSDate::now().timeIntervalSince1970();
    // The start lies 1000 days back so that both later spins, to 500 and 400 days ago, stay below
    // the limit and are not held back by it.
    picker->setDate(NSDate::dateWithTimeIntervalSince1970(base - 86400 * 1000));
    std::vector<double> changes;
    std::vector<double> confirmed;
    int cancels = 0;
    // The order of the blocks is value change, confirm, cancel, which differs from the other
    // sheets, where cancel comes first.
    picker->showWithValueChangeBlock([&](const NSDate& d) { changes.push_back(d.timeIntervalSince1970()); },
                                     [&](const NSDate& d) { confirmed.push_back(d.timeIntervalSince1970()); },
                                     [&] { ++cancels; });
    driver.wait(OVBottomSheetView::kSlideDuration);
    render("date_picker");
    picker->datePicker()->spinToDate(NSDate::dateWithTimeIntervalSince1970(base - 86400 * 500));
    picker->datePicker()->spinToDate(NSDate::dateWithTimeIntervalSince1970(base - 86400 * 400));
    // Two spins give two reports. The date set before the sheet was shown is not among them, and
    // nothing is confirmed until the button is tapped.
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(confirmed.empty());
    ASSERT_TRUE(driver.tap(picker->confirmBtn()));
    ASSERT_EQ(confirmed.size(), 1u);
    // Confirm hands over the date the wheel stands on, which is the last one reported, 400 days
    // back.
    EXPECT_EQ(confirmed[0], changes.back());
    EXPECT_EQ(cancels, 0);
}

TEST_F(SheetsTest, DatePickerVeilIsCancelAndConfirmWithoutBlockJustCloses) {
    auto picker = New<OVDatePickerView>();
    int cancels = 0;
    picker->showWithValueChangeBlock(nullptr, nullptr, [&] { ++cancels; });
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_TRUE(driver.tapPoint(CGPoint{50, 50}));
    // The cancel block has run by the time the tap returns, before the sheet has slid away. Its
    // removal is checked at the end, after the second sheet's waits.
    EXPECT_EQ(cancels, 1);

    auto quiet = New<OVDatePickerView>();
    quiet->showWithValueChangeBlock(nullptr, nullptr, nullptr);
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_TRUE(driver.tap(quiet->confirmBtn()));
    driver.wait(OVBottomSheetView::kSlideDuration);
    EXPECT_FALSE(inWindow(quiet));
    EXPECT_FALSE(inWindow(picker));
}

TEST_F(SheetsTest, ToolbarColoursAreTakenWhenTheSheetIsMade) {
    auto picker = New<OVDatePickerView>();
    // The toolbar is already built at this point, so the new colour does not reach it and it keeps
    // the one it was made with.
    picker->setToolbarBackColor(UIColor::redColor());
    EXPECT_TRUE(widgettest::sameColour(picker->dateToolbar()->backgroundColor(),
                                       UIColor_HexString::colorWithHexString("0x222e39")));
    EXPECT_EQ(picker->cancelBtn()->titleForState(UIControlStateNormal), "取消");
}

}  // namespace
