// Named pasteboards: made only on request, shared by name, data per type.
#include <gtest/gtest.h>

#include "uikit/UIPasteboard.h"

class PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override { UIPasteboard::resetForTesting(); }
    void TearDown() override { UIPasteboard::resetForTesting(); }
};

TEST_F(PasteboardTest, NamedPasteboardIsMadeOnlyWhenAskedFor) {
    EXPECT_FALSE(UIPasteboard::pasteboardWithName("com.example.board", false));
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
    board->setData(Bytes{4}, "a");
    EXPECT_EQ(board->dataForPasteboardType("a"), (Bytes{4}));
    EXPECT_EQ(UIPasteboard::pasteboardWithName("com.example.board", false)->dataForPasteboardType("b"), (Bytes{3}));
}
