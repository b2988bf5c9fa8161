// The post widgets and the thread list cell: grid sizes, counters, the
// author strip's badge rules, link taps, and a row height that equals what
// the layout places.
#include <gtest/gtest.h>

#include "community/model/OVPostListPostModel.h"
#include "core/Value.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellPraiseCommentSubView.h"
#include "forum/OVPostHelper.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "6_util/UIColor+HexString.h"
#include "community/editor/OVPostVoteModel.h"

namespace {

// Exercises the post widgets one at a time without a server: each test builds a view, gives it
// data and a frame, and reads the result back through its accessors. The tests at the end turn to
// the whole list cell, whose static height function has to agree with what a cell instance lays
// out. They share this helper, which stores the text as one message part in the "content|kind"
// form, so "正文" becomes "正文|text". Tests that need pictures replace the message parts, and tests
// that need marks or a poll set those fields before the cell shows the post.
Ref<OVPostListPostModel> makeThread(std::int64_t tid, const std::string& subject, const std::string& text) {
    auto post = New<OVPostListPostModel>();
    post->tid = tid;
    post->subject = subject;
    post->author = "Lumen";
    post->setMessageArray({text + "|text"});
    return post;
}

TEST(PostImagesGrid, TileSidesAndHeights) {
    struct Case {
        std::size_t count;
        double side;
        double height;
    };
    // Width 300 with gaps of 10. Four pictures take two columns: (300 - 10) / 2 = 145 a side and 2
    // * 145 + 10 = 300 high. Five or nine take three columns: 280 / 3 = 93.33, cut to a side of
    // 93, while the height keeps the uncut third, so two rows give 2 * 93.33 + 10 = 196.67.
    const Case cases[] = {{1, 200, 200}, {4, 145, 300}, {5, 93, 2 * 280.0 / 3 + 10}, {9, 93, 3 * 280.0 / 3 + 20}};
    for (const auto& c : cases) {
        // The side is compared exactly because it is a whole number; the height contains thirds
        // and needs a tolerance.
        EXPECT_EQ(OVPostCellImagesSubView::tileSideWithCount(c.count, 300), c.side) << c.count;
        EXPECT_NEAR(OVPostCellImagesSubView::heightWithCount(c.count, 300), c.height, 1e-9) << c.count;
    }
    auto grid = New<OVPostCellImagesSubView>();
    grid->setWidth(300);
    grid->setFrame(CGRect{0, 0, 300, 300});
    grid->setImageUrls({"http://img.test/a.png", "http://img.test/b.png", "http://img.test/c.png",
                        "http://img.test/d.png"});
    grid->layoutIfNeeded();
    ASSERT_EQ(grid->tiles().size(), 4u);
    // The fourth picture sits in the second column of the second row, so both its origins are one
    // side plus one gap: 145 + 10 = 155.
    EXPECT_EQ(grid->tiles()[3]->frame(), (CGRect{155, 155, 145, 145}));
    EXPECT_EQ(OVPostCellImagesSubView::thumbnailURL("http://img.test/a.png"), "http://img.test/a.png?imageView2/2/w/400");
}

TEST(PostImagesGrid, TapsReportIndexAndGapsFallThrough) {
    auto grid = New<OVPostCellImagesSubView>();
    grid->setWidth(300);
    // Two pictures use the same 145 side as four but fill one row: the tiles span x 0 to 145 and
    // 155 to 300.
    grid->setFrame(CGRect{0, 0, 300, 145});
    grid->setImageUrls({"http://img.test/a.png", "http://img.test/b.png"});
    grid->layoutIfNeeded();
    std::vector<std::size_t> tapped;
    Ref<UIImage> pressed;
    grid->clickAtIndex = [&](std::size_t index) { tapped.push_back(index); };
    grid->longPressAtImage = [&](const Ref<UIImage>& image) { pressed = image; };
    grid->imgTap(1);
    // Index 7 is past the two tiles and must be dropped without a callback, which is why only the
    // 1 is recorded below.
    grid->imgTap(7);
    EXPECT_EQ(tapped, std::vector<std::size_t>{1});
    // x = 150 falls in the gap from 145 to 155. A null hit leaves the touch to whatever lies
    // beneath the grid instead of swallowing it.
    EXPECT_EQ(grid->hitTest(CGPoint{150, 50}, nullptr), nullptr);  // between the two tiles
    EXPECT_EQ(grid->hitTest(CGPoint{20, 20}, nullptr), grid->tiles()[0]);
    grid->imgLongGes(0);
    EXPECT_TRUE(pressed);  // the placeholder until the thumbnail arrives
}

TEST(PostCounterRow, ShowsCountsAndGrowsLeftward) {
    auto row = New<OVPostCellPraiseCommentSubView>();
    // The frame has no width, so the growth checked below has to come from the contents and not
    // from the frame.
    row->setFrame(CGRect{0, 0, 0, 15});
    row->setIsPraised(false, 0, 0);
    EXPECT_EQ(row->praiseCountLabel()->text(), "0");
    const CGFloat narrow = row->fittingWidth();
    // The praise count comes before the comment count. Five digits in place of one must make the
    // row wider.
    row->setIsPraised(true, 12345, 7);
    EXPECT_EQ(row->praiseCountLabel()->text(), "12345");
    EXPECT_EQ(row->commentCountLabel()->text(), "7");
    EXPECT_GT(row->fittingWidth(), narrow);
}

TEST(PostAvatarRow, BadgeAndNameColourFromMedals) {
    auto strip = New<OVPostCellAvatarSubView>();
    strip->showVWithMedals({});
    EXPECT_TRUE(strip->vImageView()->isHidden());
    strip->showVWithMedals({1});
    EXPECT_FALSE(strip->vImageView()->isHidden());
    // Three medals together give the badge and a coloured name. The test does not tell which of
    // them decides the colour.
    strip->showVWithMedals({1, 21, 16});
    EXPECT_FALSE(strip->vImageView()->isHidden());
    EXPECT_EQ(UIColor_HexString::hexValuesFromUIColor(strip->nameLabel()->textColor()), "884898");
    // The same strip is used again on purpose: the badge and the colour left by the previous
    // medals have to be taken back, not merely left unset.
    strip->showVWithMedals({5});  // not in any catalogue: no badge, plain name
    EXPECT_TRUE(strip->vImageView()->isHidden());
    EXPECT_EQ(UIColor_HexString::hexValuesFromUIColor(strip->nameLabel()->textColor()), "333333");
    int clicks = 0;
    strip->avatarClick = [&] { ++clicks; };
    auto window = New<UIWindow>(CGRect{0, 0, 375, 100});
    window->makeKeyAndVisible();
    window->addSubview(strip);
    strip->setFrame(CGRect{10, 10, 300, 35});
    strip->nameLabel()->setText("Lumen");
    window->layoutIfNeeded();
    UITestDriver driver(window);
    EXPECT_TRUE(driver.tap(strip->nameLabel()));
    EXPECT_TRUE(driver.tap(strip->avatarImageView()));
    // The name and the avatar lead to the same handler, so two taps on different views count as
    // two clicks.
    EXPECT_EQ(clicks, 2);
}

TEST(PostContentView, LinkButtonsReportTheirURLAndSmileysDoNot) {
    auto view = New<OVPostCellContentSubView>(3);
    view->setFrame(CGRect{0, 0, 300, 200});
    // The text holds one smiley and one link. The link brings an icon of its own, which is why two
    // image views are expected below.
    view->setContent(OVPostHelper::dtAttributedStringWithContent("[微笑] read http://example.test/x now", 14,
                                                                 UIColor::blackColor()));
    view->layoutIfNeeded();
    std::vector<std::string> urls;
    view->clickUrl = [&](const std::string& url) { urls.push_back(url); };
    // Stops the test here if there is no button, because front() on an empty list is undefined.
    ASSERT_FALSE(view->linkButtons().empty());
    EXPECT_EQ(view->imageViews().size(), 2u);
    // A line of 14 point text is lower than a comfortable touch target, so a button may be larger
    // than the text it covers but not smaller than 25 by 25.
    for (const auto& button : view->linkButtons()) {
        EXPECT_GE(button->frame().width(), 25);
        EXPECT_GE(button->frame().height(), 25);
    }
    // The event goes straight to the button, without hit testing. The smiley stands before the
    // link in the text, so the first button reporting the link's address shows that the smiley got
    // no button ahead of it.
    view->linkButtons().front()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(urls, std::vector<std::string>{"http://example.test/x"});
}

TEST(PostContentView, LineLimitCapsTheHeight) {
    std::string longText;
    // Nine wide characters at 14 points take about 126 points, so forty repeats fill far more than
    // three lines of width 300.
    for (int i = 0; i < 40; ++i) longText += "一段很长的话题内容 ";
    auto text = OVPostHelper::dtAttributedStringWithContent(longText, 14, UIColor::blackColor());
    const CGFloat three = OVPostCellContentSubView::heightForContentAttributedString(text, 300, 3);
    // Leaving out the last argument means no line limit.
    const CGFloat all = OVPostCellContentSubView::heightForContentAttributedString(text, 300);
    const CGFloat one = OVPostCellContentSubView::heightForContentAttributedString(text, 300, 1);
    EXPECT_GT(all, three);
    // Three lines need not be exactly three times one line, since spacing may differ, so the
    // height is only held between two and four times a single line.
    EXPECT_GT(three, 2 * one);
    EXPECT_LT(three, 4 * one);
}

// Holds one cell that a test may fill with several posts in turn, so state left over from an
// earlier post shows up as a failure.
class ListPostCellTest : public ::testing::Test {
protected:
    Ref<OVListPostCell> cell = New<OVListPostCell>();
    // Lays the cell out at its own height and returns the lowest visible block.
    CGFloat shownBottom(const Ref<OVPostListPostModel>& post, bool topOneLine) {
        // The height is asked for with the same post and flag that are displayed next; a different
        // flag would compare two different layouts.
        const double height = OVListPostCell::cellHeightWithPostModel(post, topOneLine);
        cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), height});
        cell->displayContentWithPostModel(post, topOneLine);
        cell->layoutIfNeeded();
        CGFloat bottom = 0;
        for (const auto& view : cell->contentView()->subviews()) {
            // Hidden blocks are skipped because they take no part in the row, and the background
            // is skipped because it is no content block and could cover up a height that is too
            // large.
            if (!view->isHidden() && view != cell->bgImageView()) bottom = std::max(bottom, view->frame().maxY());
        }
        return bottom;
    }
};

TEST_F(ListPostCellTest, HeightEqualsTheLaidOutBlocksForEveryKindOfThread) {
    auto plain = makeThread(1, "普通话题", "正文");
    // Puts all the marks, a poll and a link into one thread, so that the optional parts of the
    // title and the poll are measured together.
    auto marked = makeThread(2, "热门置顶精华投票", "正文 http://example.test/x");
    marked->heatThread = 1;
    marked->displayorder = 1;
    marked->digest = 1;
    marked->pollInfo = New<OVPostVoteModel>();
    marked->pollInfo->pollOption.push_back(New<OVPostVoteOptionModel>());
    // The opposite extreme: no title and no text, only three pictures and an address line.
    auto pictures = makeThread(3, "", "");
    pictures->setMessageArray({"a|imgUrl", "b|imgUrl", "c|imgUrl"});
    pictures->address = "星港";
    for (const auto& post : {plain, marked, pictures}) {
        const double height = OVListPostCell::cellHeightWithPostModel(post, false);
        // The 10 is the margin under the lowest block: a block ending at 190 means a row height of
        // 200. The tolerance covers fractional text heights.
        EXPECT_NEAR(shownBottom(post, false) + 10, height, 0.01) << post->tid;
    }
}

TEST_F(ListPostCellTest, PinnedThreadAsOneTitleLine) {
    auto pinned = makeThread(4, "置顶公告", "正文");
    pinned->displayorder = 1;
    cell->displayContentWithPostModel(pinned, true);
    const double height = OVListPostCell::cellHeightWithPostModel(pinned, true);
    cell->setFrame(CGRect{0, 0, 375, height});
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->avatarSubView()->isHidden());
    EXPECT_TRUE(cell->contentSubView()->isHidden());
    EXPECT_EQ(cell->titleLabel()->frame().minY(), 20);
    // In the one line form the row is the title plus 20 above and 10 below, hence 30.
    EXPECT_EQ(height, cell->titleLabel()->frame().height() + 30);
    // Showing the same post in full must bring back the blocks that the one line form hid, since
    // the cell is reused.
    cell->displayContentWithPostModel(pinned, false);
    EXPECT_FALSE(cell->avatarSubView()->isHidden());
}

TEST_F(ListPostCellTest, TitleMarksAndPollPrefix) {
    auto post = makeThread(5, "主题", "");
    post->heatThread = 1;
    post->displayorder = 1;
    post->digest = 1;
    // The poll has no options here; its presence alone has to give the title prefix and the vote
    // tip.
    post->pollInfo = New<OVPostVoteModel>();
    auto title = OVListPostCell::titleTextWithPostModel(*post);
    // With the three marks set, the title starts with 22 spaces, and the poll prefix follows as
    // ordinary text before the subject.
    EXPECT_EQ(title->string(), std::string(22, ' ') + "[投票] 主题");
    cell->displayContentWithPostModel(post, false);
    EXPECT_FALSE(cell->hotImageView()->isHidden());
    EXPECT_FALSE(cell->voteTipView()->isHidden());
    // No text: "media" stands in.
    EXPECT_EQ(cell->contentSubView()->content()->string(), "media");
    // The same cell now gets a thread without poll or pictures, so what the previous post showed
    // has to be hidden again.
    auto plain = makeThread(6, "无投票", "x");
    cell->displayContentWithPostModel(plain, false);
    EXPECT_TRUE(cell->voteTipView()->isHidden());
    EXPECT_TRUE(cell->imagesSubView()->isHidden());
}

TEST_F(ListPostCellTest, HandlersGetTheAuthor) {
    auto post = makeThread(7, "主题", "x");
    post->authorid = 99;
    cell->displayContentWithPostModel(post, false);
    std::int64_t avatar = 0;
    // The strip's own handler takes no argument. The cell has to add the author id of the post it
    // currently shows, here 99.
    cell->clickAvatar = [&](std::int64_t id) { avatar = id; };
    cell->avatarSubView()->avatarClick();
    EXPECT_EQ(avatar, 99);
}

}  // namespace
