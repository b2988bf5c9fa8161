// Item tables and the item service on the built content.
#include <gtest/gtest.h>

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/item/OVDBItemService.h"
#include "8_db/item/OVDbItem.h"
#include "DbTestSupport.h"
#include "core/Value.h"

namespace {

// Checks the item service against the game database installed in the documents folder. SetUp runs
// the base fixture first, then touches the manager so that the file is installed, and keeps its
// path. Tests can change rows through that path and read them back through the service. Result
// lists are compared as their codes joined into one string, which checks content and order
// together.
class ItemServiceTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Called for its side effect: first use installs the file. A test that inserts a row
        // before its first service call would otherwise find no tables.
        OVDbManager::shareDbManager();
        installed = dbtest::documentsPath("game-info.db");
    }
    static std::string codes(const std::vector<Ref<OVItemModel>>& items) {
        std::string out;
        // The comma goes in front of an item unless out is still empty, so 10087 and 10085 give
        // "10087,10085" and an empty list gives "".
        for (const auto& i : items) out += (out.empty() ? "" : ",") + std::to_string(i->code);
        return out;
    }
    std::string installed;
};

TEST_F(ItemServiceTest, TypeTreeHasTwoLevelsWithItemsOnSubTypes) {
    // parent_code 0 marks a main type. With this row there are five, and the new one comes last as
    // tree[4].
    dbtest::execute(installed, "INSERT INTO item_type (code, parent_code, name) VALUES (5, 0, 'empty main')");
    auto tree = OVDBItemService::getMainTypeWithSubTypesAndItems();
    ASSERT_EQ(tree.size(), 5u);
    EXPECT_EQ(tree[0]->code, 1);
    for (const auto& main : tree) {
        EXPECT_EQ(main->parent_code, 0);
        // No value means that items were not read at this level, which differs from an empty list.
        EXPECT_FALSE(main->relateItems.has_value());
        ASSERT_TRUE(main->subItemTypes.has_value()) << "a main type without sub types has an empty list";
        for (const auto& sub : *main->subItemTypes) {
            EXPECT_EQ(sub->parent_code, main->code);
            EXPECT_FALSE(sub->subItemTypes.has_value()) << "types below the sub types are not read";
            ASSERT_TRUE(sub->relateItems.has_value());
        }
    }
    EXPECT_TRUE(tree[4]->subItemTypes->empty());
    // Sub type 11 lists its linked items in link order; the link to a missing item is left out.
    const auto& weapons = (*tree[0]->subItemTypes)[0];
    EXPECT_EQ(weapons->code, 11);
    EXPECT_EQ(codes(*weapons->relateItems), "10001,10008,10015,10022,10029,10036,10043,10251,10257");
    // Ten codes are linked but the tree shows nine items: the raw codes still include the link
    // whose item is missing.
    EXPECT_EQ(OVDBItemService::getItemCodesWithItemTypeCode(11).size(), 10u);
    EXPECT_TRUE(OVDBItemService::getItemsWithItemTypeCode(404).empty());
}

TEST_F(ItemServiceTest, FeaturedSectionsComeInTableOrder) {
    // 10087 comes before 10085, so the result is not sorted by code.
    EXPECT_EQ(codes(OVDBItemService::getItemsWithMajorType(4)), "10087,10085");
    EXPECT_EQ(OVDBItemService::getItemsWithMajorType(1).size(), 5u);
    EXPECT_TRUE(OVDBItemService::getItemsWithMajorType(0).empty());
    EXPECT_TRUE(OVDBItemService::getItemsWithMajorType(5).empty());
}

TEST_F(ItemServiceTest, DetailReadsEveryPartOfTheFormula) {
    // 10001 stands twice in the formula and must come back twice, which a plain selection of rows
    // by code would not do.
    auto item = OVDBItemService::getItemDetailWithCode(10041);  // "10001 10002 10001"
    ASSERT_TRUE(item && item->syntheticFormulas);
    EXPECT_EQ(codes(*item->syntheticFormulas), "10001,10002,10001");
    // Splitting at each space leaves an empty part between the two blanks; it is dropped, so two
    // items remain.
    auto doubleBlank = OVDBItemService::getItemDetailWithCode(10042);  // "10003  10004"
    EXPECT_EQ(codes(*doubleBlank->syntheticFormulas), "10003,10004");
    auto noFormula = OVDBItemService::getItemDetailWithCode(10020);
    ASSERT_TRUE(noFormula);
    EXPECT_FALSE(noFormula->syntheticFormulas.has_value());
    EXPECT_FALSE(OVDBItemService::getItemDetailWithCode(1));
    auto top = OVDBItemService::getItemDetailWithCode(10127);
    ASSERT_EQ(top->syntheticFormulas->size(), 3u);
    // Asking again with the code of the first part reads the level below it.
    auto mid = OVDBItemService::getItemDetailWithCode((*top->syntheticFormulas)[0]->code);
    EXPECT_EQ(mid->syntheticFormulas->size(), 2u) << "the tree goes one level further down";
}

TEST_F(ItemServiceTest, AFormulaPartThatIsNoWholeCodeIsLeftOut) {
    // Of the six parts only 10002 and 10004 are plain codes. The others carry letters or a sign,
    // or exceed 64 bits; a parser that stops at the first letter would wrongly yield 10001.
    dbtest::execute(installed, "INSERT INTO item (code, name, synthetic_formula) VALUES (20001, 'odd', "
                               "'10001abc 10002 99999999999999999999 -99999999999999999999 +10003 10004')");
    auto item = OVDBItemService::getItemDetailWithCode(20001);
    ASSERT_TRUE(item && item->syntheticFormulas);
    EXPECT_EQ(codes(*item->syntheticFormulas), "10002,10004");
}

TEST_F(ItemServiceTest, SearchByNameMatchesContainedText) {
    auto hearts = OVDBItemService::searchItemsWithName("之心");
    // The expected count is taken from the table itself, so the check does not depend on how many
    // names match.
    EXPECT_EQ(std::to_string(hearts.size()),
              dbtest::scalar(installed, "select count(*) from item where name like '%之心%'"));
    for (const auto& i : hearts) EXPECT_NE(i->name->find("之心"), std::string::npos);
    EXPECT_EQ(OVDBItemService::searchItemsWithName("").size(), 60u);
    // Pasted into the statement, the quote would end the text and the condition would select each
    // row.
    EXPECT_TRUE(OVDBItemService::searchItemsWithName("' or 1=1 --").empty());
    // Wildcards typed into the search match themselves only.
    EXPECT_TRUE(OVDBItemService::searchItemsWithName("%").empty());
    EXPECT_TRUE(OVDBItemService::searchItemsWithName("_").empty());
}

TEST_F(ItemServiceTest, CodeListsAndSingleItems) {
    EXPECT_EQ(codes(OVDBItemService::getItemsInCodes("10087,10085")), "10087,10085");
    // The result follows the table and not the list: 10001 comes first although it was asked for
    // last. The blank after the comma does no harm.
    EXPECT_EQ(codes(OVDBItemService::getItemsInCodes("10085, 10001")), "10001,10085");
    EXPECT_TRUE(OVDBItemService::getItemsInCodes("").empty());
    EXPECT_TRUE(OVDBItemService::getItemsInCodes("10001,").empty()) << "a dangling comma selects nothing";
    EXPECT_TRUE(OVDBItemService::getItemsInCodes("10001) or (1=1").empty());
    // An empty code list gives no value, while the empty text above gives an empty list.
    EXPECT_FALSE(OVDBItemService::getItemsWithCodes({}).has_value());
    // Codes may be numbers or text in the same list.
    EXPECT_EQ(codes(*OVDBItemService::getItemsWithCodes({Value(10002), Value("10001")})), "10001,10002");
    EXPECT_EQ(OVDBItemService::getItemWithCode(10003)->name, "白坠之魂");
    EXPECT_FALSE(OVDBItemService::getItemWithCode(3));
    EXPECT_EQ(OVDbManager::shareDbManager()->itemDb()->getItemByType(1).size(), 15u);
}

TEST_F(ItemServiceTest, ItemPictureAddress) {
    OVGameDataHosts::setHeroPictureHost("heroes.test");
    OVItemModel item;
    // Without an icon the address is empty, not a host and folder with no file name.
    EXPECT_EQ(item.getIconUrlString(), "");
    item.icon = "i1.png";
    EXPECT_EQ(item.getIconUrlString(), "http://heroes.test/news.kel/images/hero/zhuangbei/i1.png");
}

}  // namespace
