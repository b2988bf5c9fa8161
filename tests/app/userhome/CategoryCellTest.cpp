// The counter strip: number formatting per item, the new-fans dot, colours
// and which delegate call each item's tap sends.
#include <gtest/gtest.h>

#include "6_util/NSBundle+Orvyn.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "userhome/home/OVTweetHomeCategoryCell.h"

namespace {

// Expected texts are built from the localised words themselves, so the cases do not tie the strip
// to one language.
std::string unit(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Reads what the label shows, after formatting, not the number that was set.
std::string numberOf(OVTweetHomeCategoryCell& strip, std::int64_t tag) { return strip.numberLabelOfItem(tag)->text(); }

struct TapRecorder : OVTweetHomeCategoryCellDelegate {
    std::vector<std::string> calls;
    void didTapCharmForCategoryCell(OVTweetHomeCategoryCell&) override { calls.push_back("charm"); }
    void didTapFollowForCategoryCell(OVTweetHomeCategoryCell&) override { calls.push_back("follow"); }
    void didTapFansForCategoryCell(OVTweetHomeCategoryCell&) override { calls.push_back("fans"); }
};

}  // namespace

// Both limits are exclusive. 10000 stays plain and 10001 takes the first unit: 10001 / 10000 is
// 1.0001, shown as 1.0. 100000000 still counts in the first unit, as 10000.0, and one more moves
// it to the second. A negative number is printed as it is.
TEST(CategoryCellTest, CharmUsesBothUnits) {
    const std::string wan = unit("ten_thousand");
    const std::string yi = unit("hundred_million");
    // With an empty unit word the cases could no longer tell which unit was chosen, so the test
    // stops here.
    ASSERT_FALSE(wan.empty());
    ASSERT_FALSE(yi.empty());
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {-3, "-3"},          {10000, "10000"},          {10001, "1.0" + wan},
        {15000, "1.5" + wan}, {100000000, "10000.0" + wan}, {100000001, "1.0" + yi},
    };
    auto strip = New<OVTweetHomeCategoryCell>();
    for (const auto& [charm, shown] : cases) {
        strip->setCharm(charm);
        EXPECT_EQ(numberOf(*strip, OVTweetHomeCategoryCell::kCharmItemTag), shown) << charm;
    }
    EXPECT_EQ(strip->titleLabelOfItem(OVTweetHomeCategoryCell::kCharmItemTag)->text(), unit("charmValue"));
}

TEST(CategoryCellTest, FollowsHaveNoHundredMillionUnitAndFansArePlain) {
    auto strip = New<OVTweetHomeCategoryCell>();
    // 250000000 / 10000 gives 25000.0. By the charm rule this number would already be past the
    // limit for the larger unit.
    strip->setStar(250000000);
    EXPECT_EQ(numberOf(*strip, OVTweetHomeCategoryCell::kFollowItemTag), "25000.0" + unit("ten_thousand"));
    strip->setFans(123456);
    EXPECT_EQ(numberOf(*strip, OVTweetHomeCategoryCell::kFansItemTag), "123456");
}

TEST(CategoryCellTest, NewFansDotNeedsAShownNumber) {
    auto strip = New<OVTweetHomeCategoryCell>();
    // The dot is fetched once and checked through the same view after each change.
    const auto dot = strip->dotOfItem(OVTweetHomeCategoryCell::kFansItemTag);
    strip->setHasNewFans(true);
    EXPECT_TRUE(dot->isHidden());  // no fans number yet: only stored
    strip->setFans(3);
    EXPECT_FALSE(dot->isHidden());
    strip->setHasNewFans(false);
    EXPECT_TRUE(dot->isHidden());
    // Shows the dot without touching the stored flag, which stays false from the step before.
    strip->setDidHasNewFans(true);
    EXPECT_FALSE(dot->isHidden());
    EXPECT_FALSE(strip->hasNewFans());
}

TEST(CategoryCellTest, AdjustedColoursPaintLabelsAndSeparators) {
    auto strip = New<OVTweetHomeCategoryCell>();
    // The red round proves that the text colour does not come from the line colour; with white
    // alone the two could not be told apart.
    for (const auto& line : {UIColor::redColor(), UIColor::whiteColor()}) {
        strip->adjustBgColor(UIColor::clearColor(), line);
        for (std::int64_t tag : {123, 124, 125}) {
            EXPECT_EQ(*strip->titleLabelOfItem(tag)->textColor(), *UIColor::whiteColor());
            EXPECT_EQ(*strip->numberLabelOfItem(tag)->textColor(), *UIColor::whiteColor());
        }
        // Three items have two separators between them, tagged 200 and 201, so 202 must not exist.
        for (std::int64_t tag : {200, 201}) EXPECT_EQ(*strip->viewWithTag(tag)->backgroundColor(), *line);
    }
    EXPECT_EQ(strip->viewWithTag(202), nullptr);
}

TEST(CategoryCellTest, EachItemTapSendsItsOwnCall) {
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    auto strip = New<OVTweetHomeCategoryCell>(CGRect{0, 100, 320, 44});
    window->addSubview(strip);
    window->makeKeyAndVisible();
    // The items need their frames before the driver can tap them.
    window->layoutIfNeeded();
    auto recorder = std::make_shared<TapRecorder>();
    UITestDriver driver(window);
    // No delegate: nothing happens and nothing breaks.
    EXPECT_TRUE(driver.tap(strip->viewWithTag(OVTweetHomeCategoryCell::kCharmItemTag)));
    strip->setDelegate(recorder);
    // Tapped out of tag order, so the recorded sequence shows which tag sent which call.
    for (std::int64_t tag : {124, 125, 123}) EXPECT_TRUE(driver.tap(strip->viewWithTag(tag)));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"follow", "fans", "charm"}));
    // The items share the width equally.
    EXPECT_NEAR(strip->viewWithTag(124)->frame().origin.x, 320.0 / 3, 0.01);
}
