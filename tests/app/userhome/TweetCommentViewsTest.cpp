// The views under an entry on its detail page: the comment row with its like
// button, the comments/likes switch, and the row of a user who liked it.
#include <gtest/gtest.h>

#include "6_util/UIColor+HexString.h"
#include "community/model/OVTweetCommentModel.h"
#include "community/model/OVTweetPraiseModel.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "6_util/NSBundle+Orvyn.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "userhome/tweet/OVTweetCommentCell.h"
#include "userhome/tweet/OVTweetDetailTool.h"
#include "userhome/tweet/OVTweetPraiseCell.h"
#include "userhome/tweet/OVTweetPriseCommentView.h"

namespace {

// A colour that yields no hex value becomes "none", so a missing colour shows up as a failed
// comparison instead of an access to an empty optional.
std::string tweetViewHex(const Ref<UIColor>& colour) {
    return UIColor_HexString::hexValuesFromUIColor(colour).value_or("none");
}

// Builds a comment whose like state, like count and text vary. The author's id is fixed at 77, the
// value an avatar tap has to report back.
Ref<OVTweetCommentModel> tweetComment(std::int64_t praised, std::int64_t likes, std::string text = "好文") {
    auto comment = New<OVTweetCommentModel>();
    comment->id = 3;
    comment->from_uid = 77;
    comment->username = "晨风";
    comment->msg = std::move(text);
    comment->isRecommon = praised;
    comment->praise_num = likes;
    comment->add_time = 1700000000;
    return comment;
}

}  // namespace

// One cell goes through three states: nothing shown yet, a comment not liked, then a liked one.
// Reusing the cell checks that a new comment replaces what the previous one left on the button.
TEST(TweetCommentCellTest, LikeButtonShowsTheCountAndTheLikedColour) {
    auto cell = New<OVTweetCommentCell>();
    // The count's title begins with a space, which is part of the string and has to be in the
    // expected value. A cell without a comment already reads " 0".
    EXPECT_EQ(cell->praiseButton()->titleForState(UIControlStateNormal), " 0");
    EXPECT_EQ(tweetViewHex(cell->praiseButton()->titleColorForState(UIControlStateNormal)), "999999");
    cell->displayWithTweetCommentModel(tweetComment(0, 12));
    EXPECT_EQ(cell->praiseButton()->titleForState(UIControlStateNormal), " 12");
    EXPECT_EQ(tweetViewHex(cell->praiseButton()->titleColorForState(UIControlStateNormal)), "999999");
    cell->displayWithTweetCommentModel(tweetComment(1, 13));
    EXPECT_EQ(tweetViewHex(cell->praiseButton()->titleColorForState(UIControlStateNormal)), "36a6fa");
    EXPECT_EQ(cell->avatarSubView()->nameLabel()->text(), "晨风");
}

// The expected height is worked out from the same attributed string the cell builds, so the test
// follows font changes and pins only the fixed 65 points around the text.
TEST(TweetCommentCellTest, HeightIsTheTextHeightPlus65) {
    // A null comment gives 0, not the 65 points that an empty text would still be given on top of
    // its own height.
    EXPECT_EQ(OVTweetCommentCell::cellHeightWithTweetCommentModel(nullptr), 0);
    // The text wraps at the screen width less 20. The cell has to measure with the same width, or
    // the long comment's height would differ.
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    for (const std::string& text : {std::string(), std::string("一行"), std::string(400, 'w') + " 长评论"}) {
        auto comment = tweetComment(0, 0, text);
        const auto rich = OVTweetCommentCell::getShowAttributedStringWithTweetCommentModel(*comment);
        EXPECT_DOUBLE_EQ(OVTweetCommentCell::cellHeightWithTweetCommentModel(comment),
                         OVPostCellContentSubView::heightForContentAttributedString(rich, width) + 65);
    }
    // The loop above would also hold if the measured text height were the same for all strings.
    // This shows that 400 characters really make a taller row than two.
    EXPECT_GT(OVTweetCommentCell::cellHeightWithTweetCommentModel(tweetComment(0, 0, std::string(400, 'w'))),
              OVTweetCommentCell::cellHeightWithTweetCommentModel(tweetComment(0, 0, "一行")));
}

TEST(TweetCommentCellTest, TapsReportTheCommentAndItsAuthor) {
    auto cell = New<OVTweetCommentCell>();
    cell->praiseClick();  // nothing shown, no block: nothing happens
    auto comment = tweetComment(0, 1);
    cell->displayWithTweetCommentModel(comment);
    Ref<OVTweetCommentModel> liked;
    std::int64_t tappedUid = 0;
    // The blocks are set after the comment is shown, so the cell has to look them up at the time
    // of the tap.
    cell->clickPraise = [&](const Ref<OVTweetCommentModel>& c) { liked = c; };
    cell->clickAvatar = [&](std::int64_t uid) { tappedUid = uid; };
    // The like goes through the button's control event, which also checks that the button is wired
    // to the cell. The avatar's handler is called directly.
    cell->praiseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    cell->avatarSubView()->avatarClick();
    // The block must receive the very object that was shown, not a copy with equal fields, because
    // the references are compared.
    EXPECT_EQ(liked, comment);
    EXPECT_EQ(tappedUid, 77);
}

// Follows the bar from its first state through a tap on likes, a change of both counts and two
// taps on comments. The order matters, since later checks start from the tab chosen earlier.
TEST(TweetPriseCommentViewTest, StartsOnCommentsAndRecoloursBeforeTheBlock) {
    auto bar = New<OVTweetPriseCommentView>(CGRect{0, 0, 375, 40});
    EXPECT_EQ(bar->selectedTab(), OVTweetPriseCommentView::kCommentTab);
    EXPECT_EQ(bar->praiseButton()->titleForState(UIControlStateNormal), " 0");
    EXPECT_EQ(bar->commentButton()->titleForState(UIControlStateNormal), " 0");
    EXPECT_EQ(tweetViewHex(bar->commentButton()->titleColorForState(UIControlStateNormal)), "36a6fa");

    std::vector<std::string> seen;
    // Records the button's colour at the moment the block runs, so a bar that recoloured after the
    // call would leave the old colour in the list. The bar is captured by reference; a copied
    // reference stored in its own block would keep the bar alive.
    bar->praiseClick = [&] { seen.push_back(tweetViewHex(bar->praiseButton()->titleColorForState(UIControlStateNormal))); };
    int commentTaps = 0;
    bar->commentClick = [&] { ++commentTaps; };
    bar->praiseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(seen, std::vector<std::string>{"36a6fa"});
    EXPECT_EQ(tweetViewHex(bar->commentButton()->titleColorForState(UIControlStateNormal)), "999999");
    // The indicator's frame is read after a forced layout, so the test does not depend on whether
    // the tap or the next layout pass moves it.
    bar->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(bar->indicatorView()->frame().midX(), bar->praiseButton()->frame().midX());
    EXPECT_DOUBLE_EQ(bar->indicatorView()->frame().width(), 120);

    // The likes come first and the comments second. New counts change the two titles and leave the
    // chosen tab as it was.
    bar->setPraiseCount(5, 9);
    EXPECT_EQ(bar->selectedTab(), OVTweetPriseCommentView::kPraiseTab);
    EXPECT_EQ(bar->praiseButton()->titleForState(UIControlStateNormal), " 5");
    EXPECT_EQ(bar->commentButton()->titleForState(UIControlStateNormal), " 9");

    bar->commentButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    bar->commentButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(commentTaps, 2) << "the chosen tab still calls its block";
    // Comments are already chosen here, and an index of 7 leaves them chosen.
    bar->selected(7);
    EXPECT_EQ(bar->selectedTab(), OVTweetPriseCommentView::kCommentTab);
}

// The same cell and the same model object are shown twice, with the medals added in between. The
// mark appears the second time, while the name keeps the colour 333333.
TEST(TweetPraiseCellTest, MarkAndNameColourFollowTheMedals) {
    auto cell = New<OVTweetPraiseCell>();
    auto praise = New<OVTweetPraiseModel>();
    praise->uid = 88;
    praise->nickname = "晚星";
    cell->displayWithTweetPraiseModel(praise);
    EXPECT_TRUE(cell->vImageView()->isHidden());
    EXPECT_EQ(tweetViewHex(cell->nameLabel()->textColor()), "333333");
    EXPECT_EQ(cell->nameLabel()->text(), "晚星");

    // The model is changed in place, so the cell has to be given it again before the mark is
    // checked.
    praise->medal = Value::array({5, 1});
    cell->displayWithTweetPraiseModel(praise);
    EXPECT_FALSE(cell->vImageView()->isHidden());
    EXPECT_EQ(tweetViewHex(cell->nameLabel()->textColor()), "333333");

    std::vector<std::int64_t> taps;
    cell->clickAvatar = [&](std::int64_t uid) { taps.push_back(uid); };
    // The tap reports the uid of the praiser on display, here 88.
    cell->avatarImgTap();
    EXPECT_EQ(taps, std::vector<std::int64_t>{88});
}

// The bar's icons change with its two flags while the title stays, which is why the starting icons
// and title are saved before the first change.
TEST(TweetDetailToolTest, TintsOnlyTheIconsAndReportsTaps) {
    // The drawn pictures live in the build's generated folder.
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    auto tool = New<OVTweetDetailTool>(CGRect{0, 0, 375, 50});
    const auto storeIcon = tool->storeButton()->imageForState(UIControlStateNormal);
    const auto praiseIcon = tool->praiseButton()->imageForState(UIControlStateNormal);
    const std::string storeTitle = tool->storeButton()->titleForState(UIControlStateNormal);
    // Without a picture the comparisons below would be between null references and would tell
    // nothing about tinting, so the test stops here.
    ASSERT_TRUE(storeIcon);
    EXPECT_EQ(storeTitle, " " + NSBundle_Orvyn::ovLocalizedString("store"));
    EXPECT_EQ(tool->praiseButton()->titleForState(UIControlStateNormal), " " + NSBundle_Orvyn::ovLocalizedString("favor"));

    tool->setBeStore(true, true);
    EXPECT_NE(tool->storeButton()->imageForState(UIControlStateNormal), storeIcon);
    EXPECT_NE(tool->praiseButton()->imageForState(UIControlStateNormal), praiseIcon);
    EXPECT_EQ(tool->storeButton()->titleForState(UIControlStateNormal), storeTitle);
    // Clearing the flags must bring back the same image objects as at the start, since references
    // are compared and not pixels.
    tool->setBeStore(false, false);
    EXPECT_EQ(tool->storeButton()->imageForState(UIControlStateNormal), storeIcon);
    EXPECT_EQ(tool->praiseButton()->imageForState(UIControlStateNormal), praiseIcon);

    // All three buttons are pressed before any block is set, so an unset block has to be
    // tolerated.
    for (const auto& button : {tool->storeButton(), tool->praiseButton(), tool->commentButton()}) {
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);  // no blocks: nothing happens
    }
    std::vector<std::string> taps;
    tool->storeClick = [&] { taps.push_back("store"); };
    tool->praiseClick = [&] { taps.push_back("praise"); };
    tool->commentClick = [&] { taps.push_back("comment"); };
    // The buttons are pressed in a fixed order, so the recorded list shows both that each one
    // calls its own block and that it does so once.
    for (const auto& button : {tool->storeButton(), tool->praiseButton(), tool->commentButton()}) {
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(taps, (std::vector<std::string>{"store", "praise", "comment"}));
    tool->layoutIfNeeded();
    // The bar is 375 points wide and a third of that is 125, so the middle button starts where the
    // first third ends.
    EXPECT_DOUBLE_EQ(tool->praiseButton()->frame().minX(), 125);
}
