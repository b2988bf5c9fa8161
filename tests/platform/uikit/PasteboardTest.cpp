// Named pasteboards: made only on request, shared by name, data per type.
#include <gtest/gtest.h>

#include "uikit/UIPasteboard.h"

// Checks how pasteboards are found, filled and dropped. Boards live in process-wide state, so the
// fixture resets it before and after each test; otherwise a board made by one test would answer in
// the next. Lookups return references that are compared directly, which shows that the same name
// leads to the same board and not to a copy. Data is then written whole, by item or by type, and
// read back by type.
class PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override { UIPasteboard::resetForTesting(); }
    void TearDown() override { UIPasteboard::resetForTesting(); }
};

TEST_F(PasteboardTest, NamedPasteboardIsMadeOnlyWhenAskedFor) {
    EXPECT_FALSE(UIPasteboard::pasteboardWithName("com.example.board", false));
    // An empty name gives no board even though creation is asked for.
    EXPECT_FALSE(UIPasteboard::pasteboardWithName("", true));
    auto made = UIPasteboard::pasteboardWithName("com.example.board", true);
    ASSERT_TRUE(made);
    EXPECT_EQ(UIPasteboard::pasteboardWithName("com.example.board", false), made);
    UIPasteboard::removePasteboardWithName("com.example.board");
    EXPECT_FALSE(UIPasteboard::pasteboardWithName("com.example.board", false));
}

TEST_F(PasteboardTest, DataIsKeptPerType) {
    auto board = UIPasteboard::pasteboardWithName("com.example.board", true);
    EXPECT_FALSE(board->dataForPasteboardType("a"));
    board->setData(Bytes{1, 2}, "a");
    board->setData(Bytes{3}, "b");
    // On this named board a second write to "a" replaces {1, 2} with {4} and leaves "b" at {3}.
    board->setData(Bytes{4}, "a");
    EXPECT_EQ(board->dataForPasteboardType("a"), (Bytes{4}));
    EXPECT_EQ(UIPasteboard::pasteboardWithName("com.example.board", false)->dataForPasteboardType("b"), (Bytes{3}));
}

TEST_F(PasteboardTest, GeneralBoardWriteReplacesEveryItem) {
    auto general = UIPasteboard::generalPasteboard();
    ASSERT_TRUE(general);
    EXPECT_EQ(UIPasteboard::pasteboardWithName(UIPasteboardNameGeneral, false), general);
    EXPECT_TRUE(general->isGeneral());
    general->setItems({{{"a", Bytes{1}}, {"b", Bytes{2}}}, {{"c", Bytes{3}}}});
    EXPECT_EQ(general->numberOfItems(), 2);
    EXPECT_EQ(general->dataForPasteboardType("b"), (Bytes{2}));
    EXPECT_FALSE(general->dataForPasteboardType("c")) << "only the first item answers";
    // On the general board the same call drops both items and leaves one that holds just "z", so
    // the count goes from 2 to 1.
    general->setData(Bytes{9}, "z");
    EXPECT_EQ(general->numberOfItems(), 1);
    EXPECT_FALSE(general->dataForPasteboardType("a"));
    EXPECT_EQ(general->dataForPasteboardType("z"), (Bytes{9}));
    general->setString("星河旅人");
    EXPECT_EQ(general->string(), "星河旅人");
    EXPECT_FALSE(general->dataForPasteboardType("z"));
    general->addItems({{{"d", Bytes{4}}}});
    EXPECT_EQ(general->numberOfItems(), 2);
    // The text was the whole first item, so removing it drops that item; the one with "d" moves to
    // the front and now answers.
    general->removeDataForPasteboardType(UIPasteboardTypeText);
    EXPECT_EQ(general->numberOfItems(), 1);
    EXPECT_EQ(general->dataForPasteboardType("d"), (Bytes{4}));
    UIPasteboard::removePasteboardWithName(UIPasteboardNameGeneral);
    EXPECT_EQ(UIPasteboard::generalPasteboard(), general) << "the general board stays";
}

TEST_F(PasteboardTest, UniqueBoardsPersistentMarkAndRemoval) {
    auto first = UIPasteboard::pasteboardWithUniqueName();
    auto second = UIPasteboard::pasteboardWithUniqueName();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->name(), second->name());
    EXPECT_EQ(UIPasteboard::pasteboardWithName(first->name(), false), first);
    EXPECT_FALSE(first->isPersistent());
    first->setPersistent(true);
    EXPECT_TRUE(first->isPersistent());
    first->setData(Bytes{1}, "a");
    // The local reference outlives the removal, so the name can still be read from it.
    UIPasteboard::removePasteboardWithName(first->name());
    EXPECT_FALSE(UIPasteboard::pasteboardWithName(first->name(), false));
    auto again = UIPasteboard::pasteboardWithName(first->name(), true);
    EXPECT_FALSE(again->dataForPasteboardType("a")) << "a removed board's data is gone";
    auto third = UIPasteboard::pasteboardWithUniqueName();
    EXPECT_NE(third->name(), first->name()) << "unique names are not reused";
}
