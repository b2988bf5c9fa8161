/*
 * Checks the item pages of the game data browser, from the pure fee, size and text helpers up to
 * whole pages driven by simulated taps and typing. The helper tests build item models in memory,
 * while most page tests show a controller in the fixture's window and navigation stack and compare
 * it with what the item service reads from the database. A tap is judged by what it leaves behind:
 * a code in a recording delegate, or the controller now on top of the stack. Frames are read after
 * a layout pass, and pushed pages after a short wait.
 */
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/item/OVDBItemService.h"
#include "8_db/item/OVItemModel.h"
#include "gamedata/browser/item/OVGameEquitComposeView.h"
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"
#include "gamedata/browser/item/OVGameGoodsViewController.h"
#include "gamedata/browser/item/OVGameMajorGoodsMoreView.h"
#include "gamedata/browser/item/OVGameMajorGoodsViewController.h"
#include "gamedata/browser/item/OVItemImageView.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewLayoutAttributes.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using gamedatatest::GameDataTest;

namespace {

// Builds an item in memory, with one part for each entry of partPrices. Part i gets the code times
// ten plus i and the name with i appended, so code 7 with two prices yields parts 70 and 71. The
// inner call passes no part prices, which ends the recursion after one level. Without prices
// syntheticFormulas is left as the model created it, not set to an empty list.
Ref<OVItemModel> itemOf(std::int64_t code, const std::string& name, std::int64_t price,
                        std::vector<std::int64_t> partPrices = {}) {
    auto item = New<OVItemModel>();
    item->code = code;
    item->name = name;
    item->price = price;
    if (!partPrices.empty()) {
        std::vector<Ref<OVItemModel>> parts;
        for (std::size_t i = 0; i < partPrices.size(); ++i) {
            parts.push_back(itemOf(code * 10 + static_cast<std::int64_t>(i), name + std::to_string(i), partPrices[i]));
        }
        item->syntheticFormulas = parts;
    }
    return item;
}

// Keeps the code of every part reported by the compose view, in tap order. A null part is stored
// as -1, so that a report without an item still shows up in the comparison instead of crashing the
// test.
class ComposeRecorder : public NSObject, public OVGameEquitComposeViewDelegate {
public:
    void equitComposeViewDidTapEquipItem(OVGameEquitComposeView&, const Ref<OVItemModel>& part) override {
        tapped.push_back(part ? part->code : -1);
    }
    std::vector<std::int64_t> tapped;
};


// The fee is the price less the sum of the part prices, and not below zero: 1000 - 700 gives 300,
// while 600 - 700 gives 0. An item without parts has no fee at all, even at a price of 900.
TEST(ItemComposeTest, FeeTileAndSizesFollowTheParts) {
    // The tiles column is the number of parts plus one more when a fee is left: two parts with a
    // fee of 300 make 3 tiles, two parts without a fee stay at 2. The picture size depends on that
    // count, 50 up to two tiles, 45 for three and 29 for five.
    struct Case {
        std::int64_t price;
        std::vector<std::int64_t> parts;
        std::int64_t fee;
        std::size_t tiles;
        double imgSize;
    };
    const Case cases[] = {
        {1000, {300, 400}, 300, 3, 45},
        {700, {300, 400}, 0, 2, 50},
        {600, {300, 400}, 0, 2, 50},
        {500, {300}, 200, 2, 50},
        {1000, {100, 100, 100, 100}, 600, 5, 29},
        {900, {}, 0, 0, 50},
    };
    for (const auto& c : cases) {
        auto item = itemOf(1, "合成", c.price, c.parts);
        EXPECT_EQ(OVGameEquitComposeView::synthesisFee(*item), c.fee) << c.price;
        EXPECT_EQ(OVGameEquitComposeView::sizesForTileCount(c.tiles).imgSize, c.imgSize) << c.tiles;
    }
    EXPECT_EQ(OVGameEquitComposeView::sizesForTileCount(3).margin, 8);
    EXPECT_EQ(OVGameEquitComposeView::sizesForTileCount(4).itemSize, 16);
}

TEST_F(GameDataTest, ComposeRowReadsResultArrowPartsPlusFeeAndReportsPartTaps) {
    useDevice("iPod5,1", 320);
    auto view = New<OVGameEquitComposeView>();
    view->setFrame(CGRect{0, 0, 320, 115});
    auto window = New<UIWindow>();
    window->addSubview(view);
    window->makeKeyAndVisible();
    auto recorder = New<ComposeRecorder>();
    // The delegate is handed over as a weak reference, so the local recorder has to stay alive
    // until the last tap has been checked.
    view->setDelegate(Weak<OVGameEquitComposeViewDelegate>(recorder));
    view->setItemModel(itemOf(7, "合成", 1000, {300, 400}));
    view->buildComposeView();
    window->layoutIfNeeded();
    // The parts cost 700 of the 1000, so a fee tile of 300 follows them at index 2. Plus signs
    // stand only between tiles, which makes two of them for three tiles.
    ASSERT_EQ(view->composeImgViews().size(), 3u);
    EXPECT_EQ(view->addImgViews().size(), 2u);
    EXPECT_EQ(view->imgSize(), 45);
    EXPECT_EQ(view->composeImgViews()[2]->nameLabel()->text(), "金币");
    EXPECT_EQ(view->composeImgViews()[2]->moneyLabel()->text(), "300");
    EXPECT_EQ(view->sourceImgView()->moneyLabel()->text(), "1000");
    // Left to right: result, arrow, part 1, plus, part 2, plus, fee.
    double x = view->sourceImgView()->frame().maxX();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(view->composeImgViews()[i]->frame().minX(), x);
        x = view->composeImgViews()[i]->frame().maxX();
    }
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(view->composeImgViews()[1]));
    // Taps on the fee tile and on the result must report nothing. Their return values are left
    // unchecked because only the recorded list matters, and it should hold 71 alone, the second
    // part of item 7.
    driver.tap(view->composeImgViews()[2]);
    driver.tap(view->sourceImgView());
    EXPECT_EQ(recorder->tapped, (std::vector<std::int64_t>{71}));
    // Rebuilding starts from empty lists.
    view->setItemModel(itemOf(8, "合成", 700, {300, 400}));
    view->buildComposeView();
    EXPECT_EQ(view->composeImgViews().size(), 2u);
    EXPECT_EQ(view->addImgViews().size(), 1u);
}

// The match is literal and case sensitive: the tag without a space before its slash and the upper
// case tag both stay in the text as they are.
TEST(ItemDetailTextTest, OnlyTheTwoLineBreakTagsBreakLines) {
    EXPECT_EQ(OVGameEquitDetailViewController::skillTextWithLineBreaks("a<br>b<br />c"), "a\nb\nc");
    EXPECT_EQ(OVGameEquitDetailViewController::skillTextWithLineBreaks("a<br/>b<BR>c"), "a<br/>b<BR>c");
}

// Adds nothing to the shared fixture; it gives the page tests a suite name of their own.
class ItemPagesTest : public GameDataTest {};

TEST_F(ItemPagesTest, DetailHidesEmptyBlocksAndOpensParts) {
    auto composed = OVDBItemService::getItemDetailWithCode(10021);
    // Both the item and its list of parts are dereferenced further down, so the test stops here if
    // the database has no such item or the item has no parts.
    ASSERT_TRUE(composed && composed->syntheticFormulas);
    // Spaces and line breaks alone are expected to count as no text, so the skill block must hide
    // although the field is set.
    composed->addition_skill_desc = " \n ";
    auto page = New<OVGameEquitDetailViewController>();
    page->setItemModel(composed);
    show(page);
    window->layoutIfNeeded();
    EXPECT_TRUE(page->skillView()->isHidden());
    EXPECT_FALSE(page->composeView()->isHidden());
    // No similar items were handed to this page, so their block stays hidden.
    EXPECT_TRUE(page->similarView()->isHidden());
    EXPECT_EQ(page->equitPriceLabel()->text(), NSBundle_Orvyn::ovLocalizedString("Item_price") + ":" +
                                                   std::to_string(composed->price));
    EXPECT_EQ(page->title(), NSBundle_Orvyn::ovLocalizedString("Item_detailTitle"));
    // The page ends 10 points below the tree.
    EXPECT_EQ(page->scrollView()->contentSize().height, page->composeImgView()->frame().maxY() + 10);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->composeImgView()->composeImgViews().at(0)));
    // Gives the push time to finish before the top of the stack is read.
    driver.wait(0.5);
    auto part = std::dynamic_pointer_cast<OVGameEquitDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(part);
    EXPECT_EQ(part->itemModel()->code, (*composed->syntheticFormulas)[0]->code);
    // Two controllers mean that the single tap pushed exactly one page on top of the first.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

// With no database row for the code, detailItemModel stays null and the labels fall back to the
// model that was passed in. The break tag and the escaped ampersand must still be converted on
// this path, and a price of 0 is written out rather than left blank.
TEST_F(ItemPagesTest, AnItemCodeNotInTheDatabaseShowsThePassedModelOnly) {
    auto page = New<OVGameEquitDetailViewController>();
    auto item = itemOf(99999999, "无名之物", 0);
    item->attributes = "+25 攻击<br>+8 护甲";
    item->brief_introduction = "快 &amp; 稳";
    page->setItemModel(item);
    // Similar items are supplied on purpose: without a detail model their block must stay hidden
    // all the same.
    page->setSimilarItems(std::vector<Ref<OVItemModel>>{itemOf(1, "x", 1)});
    show(page);
    EXPECT_FALSE(page->detailItemModel());
    EXPECT_EQ(page->equitNameLabel()->text(), "无名之物");
    EXPECT_EQ(page->equitDescLabel()->text(), "+25 攻击\n+8 护甲");
    EXPECT_EQ(page->equitIntroLabel()->text(), "快 & 稳");
    EXPECT_TRUE(page->composeView()->isHidden());
    EXPECT_TRUE(page->similarView()->isHidden());
    EXPECT_EQ(page->equitPriceLabel()->text(), NSBundle_Orvyn::ovLocalizedString("Item_price") + ":0");
}

TEST_F(ItemPagesTest, ListBrowsesTypesSearchesByNameAndPassesSimilarItems) {
    auto page = New<OVGameGoodsViewController>();
    show(page);
    const auto& sections = page->dataArray();
    ASSERT_FALSE(sections.empty());
    // The list opens with a main type, which is a heading without rows; the sub type after it is
    // marked by a bullet in front of its title.
    EXPECT_FALSE(sections[0]->isSubTitle);
    EXPECT_EQ(sections[0]->rowCount(), 0u);
    ASSERT_GT(sections.size(), 1u);
    EXPECT_TRUE(sections[1]->isSubTitle);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(sections[1]->title.rfind("• ", 0), 0u);
    auto weapons = New<OVGameGoodsCellModel>();
    weapons->title = "武器装备";
    EXPECT_EQ(OVGameGoodsViewController::headerTitle(*weapons), NSBundle_Orvyn::ovLocalizedString("Item_attack"));
    // The same title is translated for a main type only; once marked as a sub title it is shown
    // unchanged.
    weapons->isSubTitle = true;
    EXPECT_EQ(OVGameGoodsViewController::headerTitle(*weapons), "武器装备");

    // A sub type with several items passes the others, in section order.
    std::size_t withItems = 0;
    while (withItems < sections.size() && sections[withItems]->rowCount() < 3) ++withItems;
    ASSERT_LT(withItems, sections.size());
    auto& grid = *page->collectionView();
    window->layoutIfNeeded();
    grid.scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(1, static_cast<NSInteger>(withItems)),
                                 UICollectionViewScrollPositionTop, false);
    window->layoutIfNeeded();
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(1, static_cast<NSInteger>(withItems))));
    UITestDriver driver;
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameEquitDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    const auto& similar = *detail->detailItemModel()->relateItems;
    // The second item was tapped, so the list holds one item less than the section and begins with
    // the section's first item.
    EXPECT_EQ(similar.size(), sections[withItems]->rowCount() - 1);
    EXPECT_EQ(similar[0]->code, sections[withItems]->rowAt<OVItemModel>(0)->code);
    // Popping without animation puts the list back on top at once, ready for the typing below.
    navigation->popViewControllerAnimated(false);

    // Typing searches by name; wildcards find nothing; clearing browses again.
    ASSERT_TRUE(driver.tap(page->searchBar()));
    ASSERT_TRUE(driver.typeText("之心"));
    EXPECT_TRUE(page->isSearchModel());
    EXPECT_EQ(grid.numberOfSections(), 1);
    EXPECT_GT(grid.numberOfItemsInSection(0), 0);
    // Deletion counts characters, not bytes: the two Chinese characters typed above take six bytes
    // in UTF-8.
    ASSERT_TRUE(driver.deleteBackward(2));
    // A percent sign matches everything in an SQL LIKE pattern, so finding no items shows that it
    // is not passed on as a wildcard.
    ASSERT_TRUE(driver.typeText("%"));
    EXPECT_EQ(grid.numberOfItemsInSection(0), 0);
    ASSERT_TRUE(driver.deleteBackward(1));
    EXPECT_EQ(static_cast<std::size_t>(grid.numberOfSections()), sections.size());
    // A result opens its detail without similar items.
    ASSERT_TRUE(driver.typeText("之心"));
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 0)));
    driver.wait(0.5);
    detail = std::dynamic_pointer_cast<OVGameEquitDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->similarView()->isHidden());
}

TEST_F(ItemPagesTest, MajorItemsShowFourSectionsAndTheAllItemsFooterUnderTheLast) {
    auto page = New<OVGameMajorGoodsViewController>();
    show(page);
    ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == 4; }));
    window->layoutIfNeeded();
    auto& grid = *page->collectionView();
    EXPECT_EQ(grid.numberOfSections(), 4);
    EXPECT_EQ(page->dataArray()[0]->title, NSBundle_Orvyn::ovLocalizedString("Item_sectionTitle_attack"));
    // Sections count from 0 but major types from 1, so the last section, 3, is compared with type
    // 4.
    EXPECT_EQ(page->dataArray()[3]->rowCount(), OVDBItemService::getItemsWithMajorType(4).size());
    // A section without a footer may have no layout attributes at all, which is read as a height
    // of 0.
    const auto footerHeight = [&](NSInteger section) {
        auto a = grid.collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            UICollectionElementKindSectionFooter, NSIndexPath::indexPathForItem(0, section));
        return a ? a->frame().height() : 0.0;
    };
    EXPECT_EQ(footerHeight(0), 0);
    EXPECT_EQ(footerHeight(3), 45);
    // Scrolls to the very end, where the footer of the last section lies, and lays out again so
    // that its text can be found and tapped.
    grid.setContentOffset(CGPoint{0, grid.contentSize().height - grid.bounds().height()});
    window->layoutIfNeeded();
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText(NSBundle_Orvyn::ovLocalizedString("Item_footer_all")));
    driver.wait(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVGameGoodsViewController>(navigation->topViewController()));
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 0)));
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameEquitDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // The major list passes no similar items along, unlike the sub type sections of the full list.
    EXPECT_TRUE(detail->similarView()->isHidden());
}

}  // namespace
