// The finder's views on their own: the match row's texts, badges and
// heights at 320, 375 and 414 points, the banner row, the header bar's
// drop-down buttons and the option grid of a drop-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BuildPaths.h"
#include "esports/amateur/OVEsportFoundMatchFilterView.h"
#include "esports/amateur/OVEsportFoundMatchListCell.h"
#include "esports/amateur/OVEsportFoundMatchListNationCell.h"
#include "esports/amateur/OVEsportMatchFoundHeaderView.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "foundation/NSTimeZone.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

// Every test of the amateur pages: the drawn pictures, the default screen, Shanghai time.
const bool kAmateurTestResetRegistered [[maybe_unused]] = [] {
    // The initialiser runs once, before the tests, and merely registers the hook; the body runs
    // later, when testenv resets. The settings therefore come back by themselves, without a call
    // in each test.
    testenv::addResetHook([] {
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        UIScreen::resetForTesting();
        // The date texts depend on the zone: kStart is 02:00 UTC, so five hours west of UTC it
        // would read 18 December and not the 19th.
        NSTimeZone::setDefaultTimeZone("Asia/Shanghai");
    });
    return true;
}();

// 2026-12-19 10:00 and 2026-12-20 18:00 in Shanghai.
constexpr double kStart = 1797645600;
// 115200 seconds, or 32 hours, after kStart, which puts the two ends of the range on different
// dates.
constexpr double kEnd = 1797760800;

Ref<OVEsportMatchDetailModel> listedMatch(const std::string& title, const std::string& money, const Value& address,
                                    std::int64_t state = 1, std::int64_t type = 2) {
    auto m = New<OVEsportMatchDetailModel>();
    m->title = title;
    m->moneyAward = money;
    m->state = state;
    m->type = type;
    m->startTime = kStart;
    m->endTime = kEnd;
    // A discarded address leaves placeBelong as the model made it. Any other value, even the
    // number 42, makes a place with that address, so a bad address and a missing place can be
    // tested apart.
    if (!address.is_discarded()) m->placeBelong = Value{{"address", address}, {"latitude", 28.2}, {"longitude", 112.9}};
    return m;
}

const Value kNoPlace = Value::value_t::discarded;

// The picture's own name, without its bundle.
std::string imageName(const Ref<UIImageView>& view) {
    // No picture gives an empty name. Otherwise the part after the last slash is returned with its
    // extension, if it has one, so some checks expect ".png" and others do not.
    if (!view->image()) return {};
    const std::string& name = view->image()->name();
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

class FinderViewsTest : public ::testing::Test {
protected:
    // The tests change the shared main screen's width, which must not carry over into the next
    // test.
    void TearDown() override { UIScreen::resetForTesting(); }
    // Row heights are computed from the main screen, so this has to come before the height is
    // asked for.
    static void screenWidth(double width) { UIScreen::mainScreen()->setBounds(CGRect{0, 0, width, 667}); }
    // One line of the title font, measured with the same TextMetrics as the long title below, so
    // the expected heights follow the font and not a fixed number.
    static double line16() { return TextMetrics::sizeOfText("星", UIFont::systemFontOfSize(16)).height; }
};

TEST_F(FinderViewsTest, RowHeightsAtThreeScreenWidths) {
    struct Case {
        double width;
        const char* money;
        bool place;
        double base;  // before the title
    };
    // The base is 47 with neither prize nor place. A prize adds 18 and a place 17, which gives 65,
    // 64 and, with both, 82.
    for (const Case& c : {Case{320, "", false, 47}, Case{375, "", false, 47}, Case{414, "", false, 47},
                          Case{320, "冠军 3000 元", true, 82}, Case{375, "冠军 3000 元", true, 82},
                          Case{414, "冠军 3000 元", true, 82}, Case{375, "冠军 3000 元", false, 65},
                          Case{375, "", true, 64}}) {
        screenWidth(c.width);
        // The least height a row may have; its first part scales with the screen: 84 at 320
        // points, 95 at 375 and 102.8 at 414. The row takes the larger of this and the text's
        // height.
        const double minimum = 75 * c.width / 375 + 20;
        const auto m = listedMatch("星火校园杯", c.money, c.place ? Value("临江市学府路 1 号") : kNoPlace);
        EXPECT_NEAR(OVEsportFoundMatchListCell::cellHeightWithMatch(m), std::max(c.base + line16(), minimum), 1e-9)
            << c.width << " " << c.money << " " << c.place;
    }
    // A one-line title without prize or place: the poster's height decides.
    screenWidth(375);
    EXPECT_DOUBLE_EQ(OVEsportFoundMatchListCell::cellHeightWithMatch(listedMatch("星火校园杯", "", kNoPlace)), 95);
    // A long title wraps more on a narrower screen and the row grows with it.
    const auto long_ = listedMatch("全国高校电竞挑战赛·临江理工赛区暨第二届星火校园杯城市联赛总决赛", "奖金 8000 元",
                             Value("临江市学府路 1 号"));
    std::vector<double> heights;
    for (double width : {414.0, 375.0, 320.0}) {
        screenWidth(width);
        const double s = width / 375;
        // The width left for the title is 185 points at 375 (375 - 85 - 105) and about 145 at 320,
        // where the 105 shrinks to 89.6.
        const double title = TextMetrics::boundingRectWithSize(long_->title, UIFont::systemFontOfSize(16),
                                                               CGSize{width - 85 - 105 * s, 0},
                                                               NSStringDrawingUsesLineFragmentOrigin)
                                 .size.height;
        // Makes sure that the title really wraps at each width; on one line the comparison would
        // say nothing about wrapping.
        EXPECT_GT(title, line16()) << width;
        EXPECT_DOUBLE_EQ(OVEsportFoundMatchListCell::cellHeightWithMatch(long_), 82 + title) << width;
        heights.push_back(82 + title);
    }
    // The two wider screens may break the title into the same number of lines, so equal heights
    // are accepted here but not between 375 and 320.
    EXPECT_LE(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
}

TEST_F(FinderViewsTest, RowTextsAndBadges) {
    struct Case {
        std::int64_t state;
        bool mine;
        const char* badge;
    };
    // Having enrolled gives states 1 and 4 the same badge, while state 2 keeps its own. The values
    // -1 and 5 lie just outside 0 to 4 and give an empty name.
    for (const Case& c : {Case{0, false, "match_statu_no_begin"}, Case{1, false, "match_statu_enroll_ing"},
                          Case{1, true, "match_statu_enrolled"}, Case{2, true, "match_statu_ing"},
                          Case{3, false, "match_statu_end"}, Case{4, false, "match_statu_enroll_end"},
                          Case{4, true, "match_statu_enrolled"}, Case{-1, false, ""}, Case{5, true, ""}}) {
        EXPECT_EQ(OVEsportFoundMatchListCell::statusImageName(c.state, c.mine), c.badge) << c.state << c.mine;
    }
    auto cell = New<OVEsportFoundMatchListCell>(UITableViewCellStyle::Default,
                                                OVEsportFoundMatchListCell::cellReuseIdentifier());
    EXPECT_EQ(OVEsportFoundMatchListCell::cellReuseIdentifier(), "OVEsportFoundMatchListCell0");
    // The identifier is the class name followed by the type, and the form without a type equals
    // type 0.
    EXPECT_EQ(OVEsportFoundMatchListCell::cellReuseIdentifierWithType(3), "OVEsportFoundMatchListCell3");
    cell->showMatchInfo(listedMatch("星火校园杯", "总奖金 8000 元", Value("临江市学府路 1 号"), 1, 2), true);
    EXPECT_EQ(cell->nameLabel()->text(), "星火校园杯");
    EXPECT_EQ(cell->rewardLabel()->text(), "总奖金 8000 元");
    EXPECT_EQ(cell->timeLabel()->text(), "12月19日-12月20日");
    EXPECT_EQ(cell->localLabel()->text(), "临江市学府路 1 号");
    EXPECT_FALSE(cell->localImageView()->isHidden());
    EXPECT_EQ(imageName(cell->statusImgaeView()), "match_statu_enrolled");
    EXPECT_EQ(imageName(cell->matchIcon()), "icon_match_school.png");
    // A reused row drops what the last match had: a number for the address,
    // no prize, a type without a badge, a state outside the table.
    cell->showMatchInfo(listedMatch("城市赛", "", Value(42), 7, 0));
    EXPECT_EQ(cell->rewardLabel()->text(), "");
    EXPECT_EQ(cell->localLabel()->text(), "");
    EXPECT_TRUE(cell->localImageView()->isHidden());
    EXPECT_EQ(cell->statusImgaeView()->image(), nullptr);
    EXPECT_EQ(cell->matchIcon()->image(), nullptr);
    // A number address adds nothing to the height either.
    screenWidth(375);
    // 95 is the least height at 375 points, the same as for a match with no place at all.
    EXPECT_DOUBLE_EQ(OVEsportFoundMatchListCell::cellHeightWithMatch(listedMatch("城市赛", "", Value(42))), 95);
    // Start and end on one day still show both dates.
    EXPECT_EQ(OVEsportFoundMatchListCell::dateRangeText(kStart, kStart + 3600), "12月19日-12月19日");
}

TEST_F(FinderViewsTest, BannerRowHeightAndBadge) {
    for (double width : {320.0, 375.0, 414.0}) {
        screenWidth(width);
        // The banner keeps a 730 to 185 shape inside a margin of 10: at 375 points that is 365 *
        // 185 / 730 + 10 = 102.5.
        EXPECT_DOUBLE_EQ(OVEsportFoundMatchListNationCell::cellHeight(), (width - 10) * 185 / 730 + 10) << width;
    }
    screenWidth(320);
    // A worked number beside the formula: 310 * 185 / 730 is about 78.56, plus 10.
    EXPECT_NEAR(OVEsportFoundMatchListNationCell::cellHeight(), 88.56, 0.01);
    auto cell = New<OVEsportFoundMatchListNationCell>();
    auto national = listedMatch("全国高校电竞挑战赛", "", kNoPlace, 2);
    national->isTop = true;
    cell->showMatchInfo(national);
    EXPECT_EQ(imageName(cell->statuImageView()), "match_statu_ing");
    EXPECT_EQ(cell->accessibilityLabel(), "全国高校电竞挑战赛");
    // The same cell is used again after showing a badge, so an unknown state has to clear the
    // picture.
    for (std::int64_t state : {-1, 5}) {
        national->state = state;
        cell->showMatchInfo(national);
        EXPECT_EQ(cell->statuImageView()->image(), nullptr) << state;
    }
}

TEST_F(FinderViewsTest, HeaderButtonsKeepOneDropDownOpenAndReportEveryChange) {
    auto header = New<OVEsportMatchFoundHeaderView>();
    // All three blocks write to one log, so the order of the calls is checked along with the calls
    // themselves.
    std::vector<std::string> heard;
    header->firtBtnClick = [&](bool on) { heard.push_back(std::string("type ") + (on ? "open" : "closed")); };
    header->secondBtnClick = [&](bool on) { heard.push_back(std::string("state ") + (on ? "open" : "closed")); };
    header->statuBtnClick = [&](bool on) { heard.push_back(on ? "map" : "list"); };
    header->firstBtnTap();
    header->firstBtnTap();
    EXPECT_EQ(heard, (std::vector<std::string>{"type open", "type closed"}));
    heard.clear();
    header->firstBtnTap();
    // Opening the second drop-down reports the first one closed before it reports its own opening,
    // so a listener does not hear of two open at once.
    header->secondBtnTap();
    EXPECT_EQ(heard, (std::vector<std::string>{"type open", "type closed", "state open"}));
    EXPECT_FALSE(header->firstBtn()->isSelected());
    EXPECT_TRUE(header->secondBtn()->isSelected());
    heard.clear();
    // The switch leaves the drop-downs as they are.
    header->statuBtnTap();
    EXPECT_EQ(heard, std::vector<std::string>{"map"});
    EXPECT_TRUE(header->secondBtn()->isSelected());
    EXPECT_EQ(header->statuBtn()->accessibilityLabel(), "列表");
    heard.clear();
    // Set from outside: no block.
    header->setFirstBtnSelected(true);
    header->setSecondBtnSelected(false);
    header->setStatuBtnSelected(false);
    EXPECT_TRUE(heard.empty());
    // The label names the page a tap would lead to: the map while the list is on show, and the
    // list after the switch above.
    EXPECT_EQ(header->statuBtn()->accessibilityLabel(), "地图");
    header->setFirstBtnTitle("高校赛");
    EXPECT_EQ(header->firstBtn()->currentTitle(), "高校赛");
    // The arrow stands right of the title.
    EXPECT_GT(header->firstBtn()->imageEdgeInsets().left, 0);
    // The opposite signs swap the two: the picture moves right and the title left.
    EXPECT_LT(header->firstBtn()->titleEdgeInsets().left, 0);
}

TEST_F(FinderViewsTest, DropDownGridAndSelection) {
    for (const auto& [width, columns] : std::vector<std::pair<double, int>>{{320, 4}, {375, 4}, {414, 5}}) {
        EXPECT_EQ(OVEsportFoundMatchFilterView::columnsForWidth(width), columns) << width;
    }
    EXPECT_EQ(OVEsportFoundMatchFilterView::rowsFor(4, 3), 1);
    EXPECT_EQ(OVEsportFoundMatchFilterView::rowsFor(4, 6), 2);
    EXPECT_EQ(OVEsportFoundMatchFilterView::rowsFor(5, 6), 2);
    // Rows are rounded up, so six options in four or five columns need two; no columns give no
    // rows instead of a division by zero.
    EXPECT_EQ(OVEsportFoundMatchFilterView::rowsFor(0, 6), 0);

    screenWidth(375);
    auto filter = New<OVEsportFoundMatchFilterView>(
        std::vector<std::string>{"全部", "未开始", "报名中", "比赛中", "已结束", "报名结束"});
    // The column count comes from the width, so the frame has to be set before the layout.
    filter->setFrame(CGRect{0, 30, 375, 600});
    filter->layoutIfNeeded();
    EXPECT_TRUE(filter->isHidden());
    EXPECT_DOUBLE_EQ(filter->contentView()->frame().height(), 100);
    // Row two starts again at the left, 10 below row one.
    EXPECT_DOUBLE_EQ(filter->optionButton(4)->frame().minX(), 10);
    EXPECT_DOUBLE_EQ(filter->optionButton(4)->frame().minY(), 50);
    // Four columns, 75 points apart: the fourth starts at 10 + 3 * 75 = 235, and option 4 is the
    // first to wrap.
    EXPECT_DOUBLE_EQ(filter->optionButton(3)->frame().minX(), 235);
    EXPECT_TRUE(filter->optionButton(0)->isSelected());
    std::vector<std::int64_t> changes;
    int closes = 0;
    filter->filterChanged = [&](std::int64_t index) { changes.push_back(index); };
    filter->otherPlaceClick = [&] { ++closes; };
    filter->showOrHide();
    EXPECT_FALSE(filter->isHidden());
    // The selected option again only closes.
    filter->click(*filter->optionButton(0));
    EXPECT_TRUE(changes.empty());
    // The close block runs for a chosen option too, not just for a tap outside the grid.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(filter->isHidden());
    filter->showOrHide();
    filter->click(*filter->optionButton(5));
    EXPECT_EQ(changes, std::vector<std::int64_t>{5});
    EXPECT_TRUE(filter->optionButton(5)->isSelected());
    EXPECT_FALSE(filter->optionButton(0)->isSelected());
    EXPECT_TRUE(filter->isHidden());
    // A tap on the dimmed part closes without a change.
    filter->showOrHide();
    filter->otherPlaceTap();
    EXPECT_EQ(changes.size(), 1u);
    // One close each for the option chosen again, the new option and the tap outside; just the
    // second of them added a change.
    EXPECT_EQ(closes, 3);
}

}  // namespace
