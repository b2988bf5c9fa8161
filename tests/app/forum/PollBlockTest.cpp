// The text-poll and image-poll blocks: heights, rows by poll state, texts,
// ticking, shares; the thread cell hosting them; and voting from the thread
// page against the fake community server.
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/OVPostListPostModel.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostDetailViewController.h"
#include "forum/vote/OVPostCellVoteImagesSubView.h"
#include "forum/vote/OVPostCellVoteTextSubView.h"
#include "forum/vote/OVPostDetailPollCell.h"
#include "forum/vote/OVPostVoteChooseCell.h"
#include "forum/vote/OVPostVoteFooterView.h"
#include "forum/vote/OVPostVoteImageCell.h"
#include "forum/vote/OVPostVoteRateCell.h"
#include "support/ViewShots.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPercentView.h"
#include "support/TestEnvironment.h"

namespace {

// Builds a thread with a poll whose numbers can be worked out in the tests. An option id is tid *
// 10 plus its index, so the second option of thread 4 is 41. The defaults give an open,
// single-choice text poll with a day left; allowVote 0 stands for a poll already voted in, and a
// negative expiration for one that has ended.
Ref<OVPostListPostModel> pollThread(std::int64_t tid, std::vector<std::int64_t> votes, std::int64_t allowVote = 1,
                                    std::int64_t expiration = 86400, std::int64_t multiple = 0,
                                    std::int64_t isImage = 0) {
    auto post = New<OVPostListPostModel>();
    post->tid = tid;
    post->subject = "投票话题";
    post->setMessageArray({"投票正文|text"});
    auto poll = New<OVPostVoteModel>();
    poll->tid = tid;
    poll->allowVote = allowVote;
    poll->expiration = expiration;
    poll->multiple = multiple;
    poll->isImage = isImage;
    for (std::size_t i = 0; i < votes.size(); ++i) {
        auto option = New<OVPostVoteOptionModel>();
        option->polloptionid = tid * 10 + static_cast<std::int64_t>(i);
        option->votes = votes[i];
        option->pollOption = "选项" + std::to_string(i + 1);
        // The voter total is the sum of the option votes, so votes of 1, 2 and 0 give three voters
        // and shares counted out of 3.
        poll->voters += votes[i];
        poll->pollOption.push_back(option);
    }
    post->pollInfo = poll;
    return post;
}

// Sizes the block as its host would, with the height for the poll's state, then fills it. The
// table gets its own layout pass last, because the tests ask it for cells right afterwards. A poll
// counts as open here when voting is allowed and it has not expired.
Ref<OVPostCellVoteTextSubView> shownTextBlock(const Ref<OVPostListPostModel>& post, bool isDetail) {
    auto block = New<OVPostCellVoteTextSubView>();
    const auto& poll = *post->pollInfo;
    const double height = OVPostCellVoteTextSubView::heightWithCount(poll.pollOption.size(), 355, isDetail,
                                                                      poll.allowVote != 0 && !poll.isExpired());
    block->setFrame(CGRect{0, 0, 355, height});
    block->setWidth(355);
    block->displayContentWithModel(post, isDetail);
    block->layoutIfNeeded();
    block->tableView()->layoutIfNeeded();
    return block;
}

std::string footerTip(const Ref<OVPostCellVoteTextSubView>& block) {
    return block->footerView()->tipLabel()->text();
}

// The figures fit rows of 41 while the poll is open and 65 once results show, plus 31 in the list
// or 150 on the detail page. The list counts at most three rows: five options give 3 * 41 + 31 =
// 154 open and 3 * 65 + 31 = 226 closed. The detail page counts them all: 4 * 41 + 150 = 314.
TEST(TextPollBlockTest, HeightsByPresentationAndState) {
    struct Case {
        std::size_t count;
        bool detail;
        bool open;
        double height;
    };
    for (const Case& c : {Case{5, false, true, 154}, Case{5, false, false, 226}, Case{4, true, true, 314},
                          Case{2, false, true, 113}, Case{3, true, false, 345}}) {
        EXPECT_EQ(OVPostCellVoteTextSubView::heightWithCount(c.count, 300, c.detail, c.open), c.height)
            << c.count << c.detail << c.open;
    }
}

TEST(TextPollBlockTest, ListOfAnOpenPollShowsThreeBullets) {
    auto block = shownTextBlock(pollThread(1, {1, 2, 3, 4, 5}), false);
    // Five options, but the list stops at three rows; the tip below still names all five.
    ASSERT_EQ(block->tableView()->numberOfRowsInSection(0), 3);
    auto row = std::dynamic_pointer_cast<OVPostVoteChooseCell>(
        block->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->dotView()->isHidden());
    EXPECT_TRUE(row->tipView()->isHidden());
    EXPECT_EQ(footerTip(block), "共5个投票选项");
    EXPECT_EQ(block->footerView()->stateLabel()->text(), " (投票进行中)");
    EXPECT_TRUE(block->footerView()->voteBtn()->isHidden());
    // With interaction off, a tap on the poll in the list passes to the view behind it and cannot
    // tick an option.
    EXPECT_FALSE(block->isUserInteractionEnabled());
}

// Rows are ordered by votes, and equal counts keep their order in the poll: 9 votes for option 2,
// then options 3 and 5 with 5 each. Ranks replace the vote counts in the list.
TEST(TextPollBlockTest, ListOfAVotedPollShowsTheTopThreeWithRanks) {
    auto block = shownTextBlock(pollThread(2, {1, 9, 5, 0, 5}, 0), false);
    ASSERT_EQ(block->tableView()->numberOfRowsInSection(0), 3);
    std::vector<std::string> texts;
    for (int r = 0; r < 3; ++r) {
        auto row = std::dynamic_pointer_cast<OVPostVoteRateCell>(
            block->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
        ASSERT_TRUE(row);
        texts.push_back(row->infoLabel()->text());
        EXPECT_FALSE(row->rankView()->isHidden());
        EXPECT_TRUE(row->countLabel()->isHidden());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"选项2", "选项3", "选项5"}));
}

// The remaining time is shown in the largest unit that fits, rounded down: 90000 seconds is one
// day and an hour and reads as one day. Anything under a minute still reads as one minute. Zero
// means no limit and leaves the poll open, while a negative value ends it and hides the tip.
TEST(TextPollBlockTest, DetailTextsByState) {
    struct Case {
        std::int64_t allowVote;
        std::int64_t expiration;
        const char* button;
        bool enabled;
        std::string tip;
    };
    for (const Case& c : {Case{1, 90000, "投票", true, "距离投票截至还有1天"},
                          Case{1, 7200, "投票", true, "距离投票截至还有2小时"},
                          Case{1, 30, "投票", true, "距离投票截至还有1分钟"},
                          Case{1, 0, "投票", true, "该投票暂无期限限制!"},
                          Case{0, 100, "已投", false, "距离投票截至还有1分钟"},
                          Case{1, -1, "已结束", false, ""}}) {
        auto block = shownTextBlock(pollThread(3, {1, 2, 0, 0}, c.allowVote, c.expiration), true);
        const auto& button = block->footerView()->voteBtn();
        EXPECT_EQ(button->titleForState(UIControlStateNormal), c.button);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(block->footerView()->tipLabel()->isHidden(), c.tip.empty());
        if (!c.tip.empty()) {
            EXPECT_EQ(footerTip(block), c.tip);
        }
        // Votes of 1 + 2 + 0 + 0 make the three voters shown in each state.
        EXPECT_EQ(block->footerView()->countLabel()->text(), "3人参与投票");
    }
}

TEST(TextPollBlockTest, SingleChoiceKeepsOneTick) {
    auto post = pollThread(4, {0, 0, 0});
    auto block = shownTextBlock(post, true);
    auto& table = *block->tableView();
    // Calls the table delegate method directly, so the ticking rule is tested without depending on
    // tap positions.
    block->tableViewDidSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    block->tableViewDidSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    // In a single-choice poll the second tick replaces the first. Both places must agree: the
    // block's id set, which is sent, and the isSelected flags on the options, which outlive the
    // block.
    EXPECT_EQ(block->optionsSet(), (OVPostVoteChosenIds{41}));
    EXPECT_FALSE(post->pollInfo->pollOption[0]->isSelected);
    EXPECT_TRUE(post->pollInfo->pollOption[1]->isSelected);
    // Tapping the ticked row again clears it, so a single-choice poll can go back to having
    // nothing chosen.
    block->tableViewDidSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_TRUE(block->optionsSet().empty());
}

// With multiple set to 1 the ticks add up instead of replacing each other. The button passes the
// whole id set, 50 to 52, to tapForVote; sending the vote is up to the receiver of that block.
TEST(TextPollBlockTest, MultipleChoiceHandsOverEveryTick) {
    auto post = pollThread(5, {0, 0, 0}, 1, 100, 1);
    auto block = shownTextBlock(post, true);
    OVPostVoteChosenIds handed;
    block->tapForVote = [&](const OVPostVoteChosenIds& ids) { handed = ids; };
    for (int r = 0; r < 3; ++r) block->tableViewDidSelectRowAtIndexPath(*block->tableView(), NSIndexPath::indexPathForRow(r, 0));
    block->footerView()->voteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(handed, (OVPostVoteChosenIds{50, 51, 52}));
    auto row = std::dynamic_pointer_cast<OVPostVoteChooseCell>(
        block->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->tipView()->isHidden());
}

TEST(TextPollBlockTest, ClosedPollIgnoresTaps) {
    // allowVote is still 1 here, so it is the negative expiration alone that closes the poll.
    auto post = pollThread(6, {1, 2}, 1, -5);
    auto block = shownTextBlock(post, true);
    block->tableViewDidSelectRowAtIndexPath(*block->tableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(block->optionsSet().empty());
    EXPECT_FALSE(post->pollInfo->pollOption[0]->isSelected);
}

// Percent texts are cut down, not rounded: 2 of 3 votes reads 66%, so the texts may add up to less
// than 100. The bar of the user's own choice, marked by isSet, is opaque and the others are at
// 0.6.
TEST(TextPollBlockTest, SharesAndBars) {
    auto post = pollThread(7, {1, 2, 0}, 0);
    post->pollInfo->pollOption[1]->isSet = 1;
    auto block = shownTextBlock(post, true);
    std::vector<std::string> rates;
    std::vector<double> alphas;
    std::vector<CGFloat> widths;
    for (int r = 0; r < 3; ++r) {
        auto row = std::dynamic_pointer_cast<OVPostVoteRateCell>(
            block->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
        ASSERT_TRUE(row);
        rates.push_back(row->rateLabel()->text());
        alphas.push_back(row->percentBar()->alpha());
        widths.push_back(row->percentBar()->frame().width());
        EXPECT_EQ(row->countLabel()->text(), std::to_string(post->pollInfo->pollOption[r]->votes) + "票");
    }
    // The widest a bar can get is the screen width less 110 points.
    const CGFloat full = UIScreen::mainScreen()->bounds().width() - 110;
    EXPECT_EQ(rates, (std::vector<std::string>{"33%", "66%", "0%"}));
    EXPECT_EQ(alphas, (std::vector<double>{0.6, 1.0, 0.6}));
    // The bar uses the exact third and not the shortened 33%, which would miss this tolerance.
    EXPECT_NEAR(widths[0], full / 3, 0.01);
    // An option without votes keeps a stub of 10 points, so its bar stays visible.
    EXPECT_EQ(widths[2], 10);
}

// With no voters the share has no valid divisor. The row must fall back to 0% and the 10-point
// stub.
TEST(TextPollBlockTest, NoVotesShowZeroShares) {
    auto block = shownTextBlock(pollThread(8, {0, 0}, 0), true);
    auto row = std::dynamic_pointer_cast<OVPostVoteRateCell>(
        block->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rateLabel()->text(), "0%");
    EXPECT_EQ(row->percentBar()->frame().width(), 10);
}

// Guards a reused block. Its id set has to be rebuilt from the options of the poll being shown,
// because ids left over from another thread would be sent along with the new vote.
TEST(TextPollBlockTest, TicksBelongToTheShownPoll) {
    auto first = pollThread(9, {0, 0});
    auto block = shownTextBlock(first, true);
    block->tableViewDidSelectRowAtIndexPath(*block->tableView(), NSIndexPath::indexPathForRow(0, 0));
    ASSERT_EQ(block->optionsSet(), (OVPostVoteChosenIds{90}));
    // The same cell shows another thread: the earlier poll's tick is not sent with it.
    auto second = pollThread(11, {0, 0});
    block->displayContentWithModel(second, true);
    EXPECT_TRUE(block->optionsSet().empty());
    // Starts with a dummy id, so an empty set afterwards proves that the block was called and was
    // given nothing.
    OVPostVoteChosenIds handed{1};
    block->tapForVote = [&](const OVPostVoteChosenIds& ids) { handed = ids; };
    block->footerView()->voteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(handed.empty());
    // Back to the first thread: its tick (kept on its option) comes back.
    block->displayContentWithModel(first, true);
    EXPECT_EQ(block->optionsSet(), (OVPostVoteChosenIds{90}));
    // Re-displaying the same poll keeps the ticks.
    block->displayContentWithModel(first, true);
    EXPECT_EQ(block->optionsSet(), (OVPostVoteChosenIds{90}));
}

// Width and detail mode are set before the block is filled, matching the values used for its
// height. The collection view is laid out last so that its items can be fetched.
Ref<OVPostCellVoteImagesSubView> shownImageBlock(const Ref<OVPostListPostModel>& post, bool isDetail, double width = 300) {
    auto block = New<OVPostCellVoteImagesSubView>();
    block->setWidth(width);
    block->setIsDetail(isDetail);
    const double height = OVPostCellVoteImagesSubView::heightWithCount(post->pollInfo->pollOption.size(), width, isDetail);
    block->setFrame(CGRect{0, 0, width, height});
    block->displayContentWithModel(post, isDetail);
    block->layoutIfNeeded();
    block->collectionView()->layoutIfNeeded();
    return block;
}

// Gives null when the item has no cell or the cell is of another class, so callers assert before
// using it.
Ref<OVPostVoteImageCell> imageItem(const Ref<OVPostCellVoteImagesSubView>& block, int item) {
    return std::dynamic_pointer_cast<OVPostVoteImageCell>(
        block->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
}

// Detail items sit two to a row: (300 - 10) / 2 = 145 wide, and 30 more in height. List items sit
// three to a row: (300 - 20) / 3 = 93.33, cut to 93. On the detail page one option gives 325, and
// a second row adds 175 plus a gap of 10, so three options give 510.
TEST(ImagePollBlockTest, SizesAndHeights) {
    EXPECT_EQ(OVPostCellVoteImagesSubView::itemSizeWithWidth(300, true), (CGSize{145, 175}));
    EXPECT_EQ(OVPostCellVoteImagesSubView::itemSizeWithWidth(300, false), (CGSize{93, 123}));
    EXPECT_EQ(OVPostCellVoteImagesSubView::heightWithCount(3, 300, true), 510);
    EXPECT_EQ(OVPostCellVoteImagesSubView::heightWithCount(1, 300, true), 325);
    // Seven options still take a single row in the list. The height uses the uncut item width, 280
    // / 3, which is why the comparison needs a tolerance although the item size is a whole number.
    EXPECT_NEAR(OVPostCellVoteImagesSubView::heightWithCount(7, 300, false), 280.0 / 3 + 60, 1e-9);
    auto block = shownImageBlock(pollThread(20, {1, 2, 3}, 1, 100, 0, 1), true);
    // The grid takes 375 of the 510 points; the other 135 are for the rest of the block.
    EXPECT_EQ(block->gridHeight(), 375);
}

// The list shows pictures without any results while the poll is open, so votes and ranks do not
// appear before the user has voted. Once voted, the items are ordered by votes, and the 9-vote
// second option moves to the front.
TEST(ImagePollBlockTest, ListShowsThreeItemsAndResultsOnlyOnceVoted) {
    auto open = shownImageBlock(pollThread(21, {1, 2, 3, 4, 5, 6, 7}, 1, 100, 0, 1), false);
    EXPECT_EQ(open->collectionView()->numberOfItemsInSection(0), 3);
    auto item = imageItem(open, 0);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->countLabel()->isHidden());
    EXPECT_TRUE(item->percentBar()->isHidden());
    EXPECT_TRUE(item->rankView()->isHidden());
    EXPECT_TRUE(item->chooseView()->isHidden());
    EXPECT_EQ(open->tipLabel()->text(), "共7个投票选项");
    EXPECT_FALSE(open->isUserInteractionEnabled());

    auto voted = shownImageBlock(pollThread(22, {1, 9, 5}, 0, 100, 0, 1), false);
    auto top = imageItem(voted, 0);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->rankView()->isHidden());
    EXPECT_FALSE(top->percentBar()->isHidden());
    // In the list this label holds the bare vote count; on the detail page the same label holds
    // the percentage.
    EXPECT_EQ(top->countLabel()->text(), "9");
    EXPECT_EQ(top->desLabel()->text(), "选项2");
}

TEST(ImagePollBlockTest, DetailTicksAndResults) {
    auto post = pollThread(23, {0, 0, 0}, 1, 100, 0, 1);
    auto block = shownImageBlock(post, true);
    auto item = imageItem(block, 0);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->chooseView()->isHidden());
    EXPECT_TRUE(item->infoLabel()->isHidden());
    // The third option of thread 23 has the id 23 * 10 + 2 = 232.
    block->collectionViewDidSelectItemAtIndexPath(*block->collectionView(), NSIndexPath::indexPathForItem(2, 0));
    EXPECT_EQ(block->optionsSet(), (OVPostVoteChosenIds{232}));
    OVPostVoteChosenIds handed;
    block->tapForVote = [&](const OVPostVoteChosenIds& ids) { handed = ids; };
    block->voteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(handed, (OVPostVoteChosenIds{232}));

    auto done = pollThread(24, {0, 2, 0}, 0, 100, 0, 1);
    // Marks the second option as the user's own vote, which gives its picture the 2-point border.
    done->pollInfo->pollOption[1]->isSet = 1;
    auto results = shownImageBlock(done, true);
    auto chosen = imageItem(results, 1);
    auto other = imageItem(results, 0);
    ASSERT_TRUE(chosen && other);
    EXPECT_EQ(chosen->iconView()->layer()->borderWidth(), 2);
    EXPECT_EQ(other->iconView()->layer()->borderWidth(), 0);
    EXPECT_EQ(chosen->infoLabel()->text(), "2票");
    // Both votes went to this option, so its share is 2 of 2.
    EXPECT_EQ(chosen->countLabel()->text(), "100%");
    EXPECT_EQ(other->countLabel()->text(), "0%");
    // As in the text poll, an option without votes still gets a bar value of 10, although its text
    // says 0%.
    EXPECT_EQ(other->percentBar()->percentage(), 10);
    EXPECT_TRUE(chosen->chooseView()->isHidden());
    EXPECT_EQ(results->voteBtn()->titleForState(UIControlStateNormal), "已投");
    // The delegate method can still be called after voting, so it has to check the poll's state
    // itself and ignore the tap.
    results->collectionViewDidSelectItemAtIndexPath(*results->collectionView(), NSIndexPath::indexPathForItem(0, 0));
    EXPECT_TRUE(results->optionsSet().empty());
}

// Two items of 145 in a width of 300 leave a gap from x 145 to 155. A touch at x 150 finds no view
// in the block, so it goes on to whatever lies behind, while x 40 is on the first item.
TEST(ImagePollBlockTest, GapsOfTheGridFallThrough) {
    auto block = shownImageBlock(pollThread(25, {0, 0, 0}, 1, 100, 0, 1), true);
    EXPECT_EQ(block->hitTest(CGPoint{150, 50}, nullptr), nullptr);
    EXPECT_NE(block->hitTest(CGPoint{40, 50}, nullptr), nullptr);
}

TEST(ImagePollBlockTest, ImagesOrPlaceholder) {
    auto post = pollThread(26, {0, 0}, 1, 100, 0, 1);
    post->pollInfo->pollOption[0]->imgInfo = "http://127.0.0.1:9/none.png";
    auto block = shownImageBlock(post, true);
    // The second option has no imgInfo, and its picture view must hold an image all the same.
    auto without = imageItem(block, 1);
    ASSERT_TRUE(without);
    EXPECT_TRUE(without->iconView()->image());
}

// One cell serves a whole test, so each laidOutBottom call after the first also exercises reuse.
// The helper gives the cell its computed height, fills it and returns the lowest edge among the
// visible content views.
class PollListCellTest : public ::testing::Test {
protected:
    Ref<OVListPostCell> cell = New<OVListPostCell>();
    double laidOutBottom(const Ref<OVPostListPostModel>& post) {
        const double height = OVListPostCell::cellHeightWithPostModel(post, false);
        cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), height});
        cell->displayContentWithPostModel(post, false);
        cell->layoutIfNeeded();
        CGFloat bottom = 0;
        for (const auto& view : cell->contentView()->subviews()) {
            // Hidden views may keep old frames from an earlier thread, and the background image is
            // no content, so neither may decide the result.
            if (!view->isHidden() && view != cell->bgImageView()) bottom = std::max(bottom, view->frame().maxY());
        }
        return bottom;
    }
};

// The height is computed without a cell, so it has to agree with the real layout: the lowest
// visible view plus a 10-point margin. A poll without options shows neither block and must add no
// height for one.
TEST_F(PollListCellTest, ShowsTheMatchingBlockAndCountsItsHeight) {
    auto text = pollThread(30, {1, 2, 3, 4});
    auto image = pollThread(31, {1, 2}, 1, 100, 0, 1);
    auto empty = pollThread(32, {});
    for (const auto& post : {text, image, empty}) {
        const double height = OVListPostCell::cellHeightWithPostModel(post, false);
        EXPECT_NEAR(laidOutBottom(post) + 10, height, 0.01) << post->tid;
    }
    // Text, image and empty polls pass through the same cell in turn, so each step must also hide
    // the block shown by the step before.
    laidOutBottom(text);
    EXPECT_FALSE(cell->voteTextSubView()->isHidden());
    EXPECT_TRUE(cell->voteImageSubView()->isHidden());
    laidOutBottom(image);
    EXPECT_TRUE(cell->voteTextSubView()->isHidden());
    EXPECT_FALSE(cell->voteImageSubView()->isHidden());
    laidOutBottom(empty);
    EXPECT_TRUE(cell->voteTextSubView()->isHidden());
    EXPECT_TRUE(cell->voteImageSubView()->isHidden());
    // The last argument leaves the poll out, so the difference is what the poll adds: three open
    // rows of 41 and 31 below them, plus a gap of 10. The fourth option adds nothing in the list.
    EXPECT_EQ(OVListPostCell::cellHeightWithPostModel(text, false) -
                  OVListPostCell::cellHeightWithPostModel(text, false, 10, false),
              3 * 41 + 31 + 10);
}

TEST_F(PollListCellTest, ReusedCellDropsTheTicksOfTheEarlierThread) {
    auto first = pollThread(33, {0, 0});
    // The tick is set on the model before display, so the block has to read it from the option; no
    // tap is involved.
    first->pollInfo->pollOption[0]->isSelected = true;
    laidOutBottom(first);
    EXPECT_EQ(cell->voteTextSubView()->optionsSet(), (OVPostVoteChosenIds{330}));
    laidOutBottom(pollThread(34, {0, 0}));
    EXPECT_TRUE(cell->voteTextSubView()->optionsSet().empty());
    // Moving from a text poll to an image poll switches blocks, and the image block must start
    // without ticks as well.
    laidOutBottom(pollThread(35, {0, 0}, 1, 100, 0, 1));
    EXPECT_TRUE(cell->voteImageSubView()->optionsSet().empty());
}

// The thread as the server would send it, with three votes over two options. The option ids 71 and
// 72 are the values the vote request must carry, unlike the ids that pollThread works out.
Value pollThreadJson(std::int64_t tid) {
    return Value{{"tid", tid}, {"fid", 7}, {"subject", "周末活动投票"}, {"author", "Lumen"}, {"authorid", 101},
                 {"message", Value::array({"选一个时间|text"})},
                 {"pollInfo", Value{{"tid", tid}, {"multiple", 0}, {"isimage", 0}, {"expiration", 86400},
                                    {"voters", 3}, {"allowVote", 1},
                                    {"pollOption", Value::array({Value{{"polloptionid", 71}, {"votes", 1}, {"polloption", "周六"}},
                                                                 Value{{"polloptionid", 72}, {"votes", 2}, {"polloption", "周日"}}})}}}};
}

// Runs the real detail page against the test server. Replies are registered before the page is
// created, so they are ready when it loads the thread and the empty reply list.
class PollVoteTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<OVPostDetailViewController> screen;
    void openPoll() {
        signInCommunity();
        server.on("V1.2", "4-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({pollThreadJson(5)})}});
        server.on("V1.2", "5-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
        screen = New<OVPostDetailViewController>(5);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(screen));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        // Waits for the two page requests, the thread and its replies.
        settle(2);
    }
    // Waits until the server has seen at least this many requests in total, then lets the pending
    // work finish. The number is a running total and not a count of new requests.
    void settle(std::size_t requests) {
        testenv::waitFor([&] { return server.count() >= requests; });
        testenv::settle();
    }
    // The poll is the row right after the thread row. The table is laid out first so that a row
    // changed by a reload has its cell; a cell of another class gives null.
    Ref<OVPostDetailPollCell> pollRow() {
        screen->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<OVPostDetailPollCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    }
    bool tipShown(const std::string& text) { return UITestDriver(window).findByText(text) != nullptr; }
};

// Follows one vote from tick to refreshed row. A successful reply changes the loaded poll in place
// without fetching the thread again: the voters go from 3 to 4, the chosen option from 2 votes to
// 3, and allowVote drops to 0.
TEST_F(PollVoteTest, VoteIsSentAndCountedInPlace) {
    openPoll();
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    auto row = pollRow();
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->voteTextSubView()->isHidden());
    int notified = 0;
    OVPostNotifyManager::addVoteSuccessWithObserer(this, [&](const NSNotification&) { ++notified; });
    server.on("V1.2", "26-1", Value{{"code", 0}, {"msg", ""}});
    const auto threadRowHeight = [&] {
        return screen->tableViewHeightForRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 0));
    };
    const auto threadRowBefore = threadRowHeight();
    auto block = row->voteTextSubView();
    block->tableViewDidSelectRowAtIndexPath(*block->tableView(), NSIndexPath::indexPathForRow(1, 0));
    block->footerView()->voteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Two requests loaded the page, so the third is the vote.
    settle(3);
    // The observer's lambda refers to a local counter, so it is removed before the first assertion
    // that could leave the test early.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    const auto sent = server.last("V1.2", "26-1");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value("tid", Value()), 5);
    // The chosen ids travel as text, even when there is one.
    EXPECT_EQ(sent->params.value("pollanswers", Value()), "72");
    EXPECT_TRUE(tipShown("投票成功"));
    const auto& poll = *screen->detailPost()->pollInfo;
    EXPECT_EQ(poll.allowVote, 0);
    EXPECT_EQ(poll.voters, 4);
    EXPECT_EQ(poll.pollOption[1]->votes, 3);
    EXPECT_EQ(poll.pollOption[1]->isSet, 1);
    EXPECT_EQ(poll.pollOption[0]->votes, 1);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(threadRowHeight(), threadRowBefore) << "the poll row measures itself; the thread row keeps its height";
    // Fetches the row again, because the cell held from before the vote may no longer be the one
    // on screen.
    auto after = pollRow();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->voteTextSubView()->footerView()->voteBtn()->titleForState(UIControlStateNormal), "已投");
    EXPECT_FALSE(writeViewShot(window, "poll-voted").empty());
}

// An empty choice is stopped on the page with a tip, and the wording depends on whether the poll
// takes one answer or several. The unchanged request count proves that nothing went out.
TEST_F(PollVoteTest, EmptySelectionSendsNothing) {
    openPoll();
    const std::size_t before = server.count();
    screen->pollAnswersWithOptions({});
    EXPECT_TRUE(tipShown("请选择一个投票项"));
    // Changes the page's own model, so the next call already sees a multiple-choice poll.
    screen->detailPost()->pollInfo->multiple = 1;
    screen->pollAnswersWithOptions({});
    EXPECT_TRUE(tipShown("请至少选择一个投票项"));
    testenv::settle();
    EXPECT_EQ(server.count(), before);
}

// The server's message is shown when it is a non-empty string. An empty or numeric message falls
// back to the general failure tip, and a reply without a code counts as a refusal, not as success.
TEST_F(PollVoteTest, RefusalsKeepThePollAsItWas) {
    struct Case {
        Value reply;
        const char* tip;
    };
    for (const Case& c : {Case{Value{{"code", 3}, {"msg", "已经投过票了"}}, "已经投过票了"},
                          Case{Value{{"code", 3}, {"msg", ""}}, "投票失败"},
                          Case{Value{{"code", 3}, {"msg", 12}}, "投票失败"},
                          Case{Value{{"msg", ""}}, "投票失败"}}) {
        openPoll();
        server.on("V1.2", "26-1", c.reply);
        // The page is opened anew for each case against the same server, so the wait is set
        // relative to the requests already counted.
        const std::size_t before = server.count();
        screen->pollAnswersWithOptions({71});
        settle(before + 1);
        EXPECT_TRUE(tipShown(c.tip)) << c.tip;
        // A refused vote leaves voting allowed and the counts untouched, so the user can try
        // again.
        EXPECT_EQ(screen->detailPost()->pollInfo->allowVote, 1);
        EXPECT_EQ(screen->detailPost()->pollInfo->pollOption[0]->votes, 1);
    }
}

}  // namespace
