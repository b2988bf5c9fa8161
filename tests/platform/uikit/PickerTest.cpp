// Pickers: rows and titles from the data source, clamped selection, the
// delegate on a person's spin; date pickers clamp to their limits.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "uikit/UIDatePicker.h"
#include "uikit/UIPickerView.h"
#include "uikit/UITestDriver.h"

namespace {

// Drives a picker view and a date picker as a person and as code would, and checks which rows or
// dates they settle on. The source supplies the columns and also acts as delegate, noting each
// reported spin as "component:title", so a test can change the columns, reload, and compare both
// the selection and the notes. The date test counts value-changed events instead.
class AreaSource : public NSObject, public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    std::vector<std::vector<std::string>> columns{{"北京", "上海", "广东"}, {"东城", "西城"}};
    std::vector<std::string> selections;
    int numberOfComponentsInPickerView(UIPickerView&) override { return static_cast<int>(columns.size()); }
    // Indexes columns directly, so c must stay below the count given by
    // numberOfComponentsInPickerView.
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int c) override {
        return static_cast<int>(columns[c].size());
    }
    std::string pickerViewTitleForRow(UIPickerView&, int row, int c) override { return columns[c][row]; }
    void pickerViewDidSelectRow(UIPickerView&, int row, int c) override {
        selections.push_back(std::to_string(c) + ":" + columns[c][row]);
    }
};

class PickerTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;
};

TEST_F(PickerTest, SelectionIsClampedAndOnlyASpinTellsTheDelegate) {
    auto source = New<AreaSource>();
    auto picker = New<UIPickerView>(CGRect{0, 400, 375, 216});
    picker->setDelegate(source);
    picker->setDataSource(source);
    root->view()->addSubview(picker);
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // A component that does not exist answers -1, which cannot be mistaken for a row.
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
    EXPECT_TRUE(driver.findByText("北京"));

    // Component 0 has three rows, so 9 is clamped to the last one, row 2.
    picker->selectRow(9, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_TRUE(source->selections.empty()) << "code selection tells no one";
    // -3 is clamped to row 0 before the delegate hears of it, so the note carries that row's
    // title.
    EXPECT_TRUE(picker->spinToRow(-3, 1));
    EXPECT_EQ(source->selections, (std::vector<std::string>{"1:东城"}));
    EXPECT_TRUE(driver.findByText("广东"));
    EXPECT_FALSE(picker->spinToRow(0, 7));

    // Row 2 was selected and one row remains, so the reload has to pull the selection back to 0.
    source->columns[0] = {"天津"};
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0) << "kept inside the new row count";
    EXPECT_TRUE(driver.findByText("天津"));
    // With no rows left there is nothing to clamp to, and the selection becomes -1.
    source->columns[1].clear();
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
}

TEST_F(PickerTest, DatePickerClampsToItsLimits) {
    auto picker = New<UIDatePicker>();
    int changes = 0;
    picker->addTarget(Weak<NSObject>{}, [&changes](UIControl&, UIEvent*) { ++changes; }, UIControlEventValueChanged);
    picker->setDatePickerMode(UIDatePickerMode::Date);
    picker->setDate(NSDate(1000));
    picker->setMinimumDate(NSDate(2000));
    EXPECT_EQ(picker->date(), NSDate(2000)) << "a new minimum moves the date";
    picker->setMaximumDate(NSDate(5000));
    struct Case {
        double wanted;
        double expected;
        bool changed;
    };
    // The order matters, as each case starts from the date the one before left. 9000 is cut to
    // 5000, a change from 3000; 6000 is also cut to 5000, which is already set, so no event is
    // sent. The three true rows give the total of 3 checked below.
    const std::vector<Case> cases = {{3000, 3000, true}, {9000, 5000, true}, {6000, 5000, false}, {0, 2000, true}};
    for (const auto& c : cases) {
        int before = changes;
        EXPECT_EQ(picker->spinToDate(NSDate(c.wanted)), c.changed);
        EXPECT_EQ(picker->date(), NSDate(c.expected));
        EXPECT_EQ(changes - before, c.changed ? 1 : 0);
    }
    picker->setDate(NSDate(4000));
    EXPECT_EQ(changes, 3) << "setDate in code sends nothing";
    picker->setMaximumDate(std::nullopt);
    EXPECT_TRUE(picker->spinToDate(NSDate(9000)));
}

}  // namespace
