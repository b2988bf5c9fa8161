// The comment bar on the run loop's clock: the ticker with no, one and three
// comments, its wrap at the end, a shorter list, the bar leaving its window
// or going away, the count badge and where taps go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "esports/comment/OVEsportGuessCommentToolbar.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {

// Ids and texts are numbered from 0 on each call, so the text alone tells which position of the
// list is on show.
std::vector<Ref<OVEsportGuessCommentModel>> commentsFor(int count) {
    std::vector<Ref<OVEsportGuessCommentModel>> out;
    for (int i = 0; i < count; ++i) {
        auto c = New<OVEsportGuessCommentModel>();
        c->id = "c" + std::to_string(i);
        c->content = "评论" + std::to_string(i);
        out.push_back(c);
    }
    return out;
}

// Each test hands comments to a bar that already sits in a window, moves the run loop's clock with
// wait(), and reads the item the ticker has reached. The two counters record which of the bar's
// blocks a tap ran.
class CommentBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->makeKeyAndVisible();
        bar = New<OVEsportGuessCommentToolbar>(CGRect{0, 0, 375, 44});
        window->addSubview(bar);
        bar->commentNewBlock = [this] { ++newTaps; };
        bar->commentListBlock = [this] { ++listTaps; };
    }
    void TearDown() override {
        bar.reset();
        window.reset();
        // Half a second more on the loop, with bar and window gone, lets work still due run out
        // here and not during the next test.
        RunLoop::main().advance(0.5);
    }
    void show(int count) {
        bar->setMessageData(commentsFor(count));
        // Laid out at once, so that the position can be read before the clock moves.
        bar->layoutIfNeeded();
    }
    // The comment the ticker shows now.
    std::string shown() {
        const auto& comments = bar->messageData();
        // The ticker runs over many repeats of the list, so the item is reduced by the list's
        // size: item 151 with three comments is 151 % 3 = 1, the second. The size is not 0 even
        // without comments, because the bar then holds a placeholder.
        return comments[static_cast<std::size_t>(bar->currentItem()) % comments.size()]->content;
    }
    void wait(double seconds) { RunLoop::main().advance(seconds); }

    Ref<UIWindow> window;
    Ref<OVEsportGuessCommentToolbar> bar;
    int newTaps = 0;
    int listTaps = 0;
};


TEST_F(CommentBarTest, NoCommentsShowThePlaceholderAndInviteAComment) {
    show(0);
    EXPECT_TRUE(bar->isEmpty());
    ASSERT_EQ(bar->messageData().size(), 1u);
    EXPECT_EQ(bar->messageData()[0]->content, "说点什么吧");
    // The placeholder counts as one message, and every message is repeated a hundred times.
    EXPECT_EQ(bar->totalItemsCount(), 100);
    EXPECT_FALSE(bar->isTimerRunning());
    // The action is called once directly and once through the button's touch event, hence two
    // taps. With no comments to list, the icon leads to writing one.
    bar->messageIconAction();
    bar->messageIcon()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(newTaps, 2);
    EXPECT_EQ(listTaps, 0);
}

TEST_F(CommentBarTest, OneCommentStaysStill) {
    show(1);
    EXPECT_FALSE(bar->isEmpty());
    EXPECT_EQ(bar->totalItemsCount(), 100);
    EXPECT_EQ(bar->currentItem(), 50);
    EXPECT_FALSE(bar->isTimerRunning());
    // Long enough for three steps at two seconds each, none of which may happen with a single
    // comment.
    wait(6.5);
    EXPECT_EQ(bar->currentItem(), 50);
    EXPECT_EQ(shown(), "评论0");
    bar->messageIconAction();
    bar->sendIconAction();
    EXPECT_EQ(listTaps, 1);
    EXPECT_EQ(newTaps, 1);
}

TEST_F(CommentBarTest, ThreeCommentsMoveOnEveryTwoSecondsFromTheMiddle) {
    show(3);
    EXPECT_EQ(bar->totalItemsCount(), 300);
    // The start is half of 300, and since 150 % 3 = 0 it shows the first comment, with room to
    // move on before the end.
    EXPECT_EQ(bar->currentItem(), 150);
    EXPECT_EQ(shown(), "评论0");
    EXPECT_TRUE(bar->isTimerRunning());
    // Steps fall at 2, 4 and 6 seconds. The checks come at 1.5, 2.5, 4.5 and 6.5, clear of the
    // moment of a step.
    wait(1.5);
    EXPECT_EQ(shown(), "评论0");
    wait(1.0);
    EXPECT_EQ(bar->currentItem(), 151);
    EXPECT_EQ(shown(), "评论1");
    wait(2.0);
    EXPECT_EQ(shown(), "评论2");
    wait(2.0);
    EXPECT_EQ(shown(), "评论0");
}

TEST_F(CommentBarTest, AfterTheLastItemTheTickerWrapsToTheMiddle) {
    show(3);
    // Jumps to the last of the 300 items without animation: 299 % 3 = 2, the third comment.
    bar->mainView()->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(299, 0), UICollectionViewScrollPositionNone,
                                             false);
    ASSERT_EQ(bar->currentItem(), 299);
    EXPECT_EQ(shown(), "评论2");
    // Takes the step by hand. The half second that follows is shorter than the two-second
    // interval, so the timer adds no step of its own.
    bar->automaticScroll();
    wait(0.5);
    EXPECT_EQ(bar->currentItem(), 150);
    EXPECT_EQ(shown(), "评论0");
}

TEST_F(CommentBarTest, AShorterListStartsAgainAtItsFirstComment) {
    show(5);
    wait(2.5 + 2.0 * 3);  // four steps on: item 254 of 500
    ASSERT_EQ(bar->currentItem(), 254);
    // Two comments give 200 items, so the old position 254 would lie past the end. The bar goes to
    // the new middle, 100, and 100 % 2 = 0 is the first comment.
    bar->setMessageData(commentsFor(2));
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->totalItemsCount(), 200);
    EXPECT_EQ(bar->currentItem(), 100);
    EXPECT_EQ(shown(), "评论0");
    wait(2.5);
    EXPECT_EQ(shown(), "评论1");
    // Down to none: the placeholder, and nothing moves.
    bar->setMessageData({});
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->isTimerRunning());
    // The ticker stood at 101 of 200 and now only 100 items are left, so a position carried over
    // would be out of range.
    EXPECT_LT(bar->currentItem(), bar->totalItemsCount());
}

TEST_F(CommentBarTest, TheTimerStopsWhenTheBarLeavesItsWindowAndNeverKeepsIt) {
    show(3);
    ASSERT_TRUE(bar->isTimerRunning());
    bar->removeFromSuperview();
    EXPECT_FALSE(bar->isTimerRunning());
    const auto item = bar->currentItem();
    wait(6.5);
    EXPECT_EQ(bar->currentItem(), item);
    window->addSubview(bar);
    EXPECT_TRUE(bar->isTimerRunning());

    // The running timer does not keep a bar that nothing else holds.
    auto loose = New<OVEsportGuessCommentToolbar>(CGRect{0, 0, 375, 44});
    loose->setMessageData(commentsFor(3));
    ASSERT_TRUE(loose->isTimerRunning());
    Weak<OVEsportGuessCommentToolbar> gone = loose;
    loose.reset();
    EXPECT_TRUE(gone.expired());
    // Two steps would fall due in this time, and neither may reach the bar that is gone.
    wait(4.5);
}

TEST_F(CommentBarTest, TheBadgeShowsTheCount) {
    struct Case {
        std::uint64_t count;
        const char* text;
    };
    // Up to 9999 the number is written out. From 10000 on it is divided by ten thousand and
    // rounded to one decimal, not cut: 12345 gives 1.2 and 19999 gives 2.0. Zero has no text and
    // hides the badge's background.
    for (const Case& c : std::vector<Case>{{0, ""}, {1, "1"}, {9999, "9999"}, {10000, "1.0w+"}, {12345, "1.2w+"},
                                           {19999, "2.0w+"}}) {
        bar->setCommentNum(c.count);
        EXPECT_EQ(bar->numBtn()->text(), c.text) << c.count;
        EXPECT_EQ(bar->backNum()->isHidden(), c.count == 0) << c.count;
        EXPECT_EQ(OVEsportGuessCommentToolbar::commentNumText(c.count), c.text);
    }
}

TEST_F(CommentBarTest, WithoutBlocksTapsDoNothing) {
    bar->commentNewBlock = nullptr;
    bar->commentListBlock = nullptr;
    // Without comments the icon would run the new-comment block, with two it would run the list
    // block, and the send icon the new-comment block again. All three have to cope with an unset
    // block.
    show(0);
    bar->messageIconAction();
    show(2);
    bar->messageIconAction();
    bar->sendIconAction();
    EXPECT_EQ(newTaps + listTaps, 0);
}

}  // namespace
