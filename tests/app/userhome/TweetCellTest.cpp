// The micro-blog entry cell: the translation into a forum item, the pinned
// row, the source row with its height, the avatar and source taps, and reuse.
#include <gtest/gtest.h>

#include "6_util/NSBundle+Orvyn.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellPraiseCommentSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "userhome/tweet/OVTweetBaseCell.h"
#include "userhome/tweet/OVTweetDetailCell.h"

namespace {

// Checks how a micro-blog entry is turned into a forum item, how tall its row is and what its taps
// report, using cells without a window or server. tweetCellEntry supplies an entry with fixed
// content, and tests vary its pin, source, text or attachments. Expected heights are mostly
// derived from forumHeightOf, which measures the translated item as a forum row, plus the parts
// the entry cell adds itself. The static height and a displayed cell are often checked with the
// same entry, because the row's height is computed without the cell and the two must agree.
Ref<OVTweetUserDynamicModel> tweetCellEntry(std::int64_t isTop = 0, std::string srcName = "",
                                            std::string srcLink = "") {
    auto tweet = New<OVTweetUserDynamicModel>();
    tweet->id = 7;
    tweet->uid = 501;
    tweet->nickname = "青石";
    tweet->content = "今晚一起排位";
    tweet->praise_num = 4;
    tweet->comment_num = 2;
    tweet->pub_time = 1700000000;
    tweet->address = "江城";
    tweet->is_top = isTop;
    tweet->src_name = std::move(srcName);
    tweet->src_link = std::move(srcLink);
    return tweet;
}

// Translates the entry anew on each call, so changes made to it beforehand count. The space
// argument is the room above the row's first block.
double forumHeightOf(const Ref<OVTweetUserDynamicModel>& tweet, double space) {
    return OVListPostCell::cellHeightWithPostModel(OVTweetBaseCell::postModelWithTweet(*tweet), true, space);
}

}  // namespace

// The author's uid of 501 is not carried into the forum item, whose authorid stays 0, and the
// subject stays empty because an entry has only a text.
TEST(TweetCellTest, TranslatesTheEntryIntoAForumItem) {
    auto tweet = tweetCellEntry();
    // Attachments are separated by commas, and the letter after the bar sorts them: i goes to the
    // pictures, v to the videos.
    tweet->setUrl("https://img.example/a.jpg|i,https://img.example/v.mp4|v");
    auto post = OVTweetBaseCell::postModelWithTweet(*tweet);
    EXPECT_EQ(post->author, "青石");
    EXPECT_EQ(post->recommend_add, 4);
    EXPECT_EQ(post->replies, 2);
    EXPECT_DOUBLE_EQ(post->dateline, 1700000000.0);
    EXPECT_EQ(post->address, "江城");
    EXPECT_TRUE(post->subject.empty());
    EXPECT_EQ(post->authorid, 0);
    ASSERT_TRUE(post->message);
    // The text is optional, so it is compared with a filled optional; a missing text then fails
    // the check and is never dereferenced.
    EXPECT_EQ(post->message->text, std::optional<std::string>("今晚一起排位"));
    EXPECT_EQ(post->message->imgUrls, std::vector<std::string>{"https://img.example/a.jpg"});
    EXPECT_EQ(post->message->videoUrls, std::vector<std::string>{"https://img.example/v.mp4"});
}

// A model of another type is ignored: the cell keeps the very entry object it had. The height is 0
// for such a model and for null.
TEST(TweetCellTest, AnotherModelLeavesTheCellAndHasNoHeight) {
    auto cell = New<OVTweetBaseCell>();
    auto tweet = tweetCellEntry();
    cell->displayContentWithPostModel(tweet);
    cell->displayContentWithPostModel(New<OVPostListPostModel>());
    EXPECT_EQ(cell->tweetModel(), tweet);
    EXPECT_EQ(OVTweetBaseCell::cellHeightWithPostModel(New<OVPostListPostModel>()), 0);
    EXPECT_EQ(OVTweetBaseCell::cellHeightWithPostModel(nullptr), 0);
}

TEST(TweetCellTest, PinnedRowAndSourceRowChangeTheHeight) {
    const double width = UIScreen::mainScreen()->bounds().width() - 20;
    const std::string longName(120, 'x');
    struct Case {
        std::int64_t isTop;
        std::string srcName, srcLink;
        bool pinned, source;
    };
    // Only the value 1 pins an entry, so 2 gives an ordinary row. The source row needs both a name
    // and a link; either one alone shows nothing.
    for (const Case& c : std::vector<Case>{{0, "", "", false, false},
                                           {1, "", "", true, false},
                                           {2, "", "", false, false},
                                           {0, "战队", "", false, false},
                                           {0, "", "app://x", false, false},
                                           {0, "战队", "app://x", false, true},
                                           {1, longName, "app://x", true, true}}) {
        auto tweet = tweetCellEntry(c.isTop, c.srcName, c.srcLink);
        // The pinned row raises the space above the first block from 10 to 40. The 10 points are
        // taken off in both cases, so they cancel out when a pinned and an unpinned row are
        // compared.
        double expected = forumHeightOf(tweet, c.pinned ? 40 : 10) - 10;
        if (c.source) {
            const std::string text = NSBundle_Orvyn::ovLocalizedString("comeFrom") + " " + c.srcName;
            // The source row takes the height of its text, wrapped at the screen width less 20
            // points in a 12-point font, plus a 10-point gap.
            expected += TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(12), width).height + 10;
        }
        EXPECT_DOUBLE_EQ(OVTweetBaseCell::cellHeightWithPostModel(tweet), expected) << c.isTop << c.srcName;

        // Shows the same entry in a real cell, since a height that counts a row the cell hides, or
        // the reverse, would leave a gap or cut content off.
        auto cell = New<OVTweetBaseCell>();
        cell->displayContentWithPostModel(tweet);
        EXPECT_EQ(cell->topView()->isHidden(), !c.pinned);
        EXPECT_EQ(cell->comeFromLabel()->isHidden(), !c.source);
    }
    // Pinning makes the row exactly one pinned row taller.
    EXPECT_DOUBLE_EQ(OVTweetBaseCell::cellHeightWithPostModel(tweetCellEntry(1)) -
                         OVTweetBaseCell::cellHeightWithPostModel(tweetCellEntry(0)),
                     OVTweetBaseCell::kTopRowHeight);
    // A wrapping source name makes the row taller than a one-line one.
    EXPECT_GT(OVTweetBaseCell::cellHeightWithPostModel(tweetCellEntry(0, longName, "app://x")),
              OVTweetBaseCell::cellHeightWithPostModel(tweetCellEntry(0, "战队", "app://x")));
}

TEST(TweetCellTest, TapsReportTheEntrysAuthorAndSourceLink) {
    auto cell = New<OVTweetBaseCell>();
    cell->comeFromLabelTap();  // nothing set, nothing shown: no crash
    cell->displayContentWithPostModel(tweetCellEntry(0, "战队", "app://com.wq.orvyn/clan?id=3&x=%20"));
    cell->comeFromLabelTap();  // no block set

    std::int64_t tappedUid = 0;
    std::string tappedLink;
    cell->clickAvatar = [&](std::int64_t uid) { tappedUid = uid; };
    cell->comeFromClick = [&](const std::string& link) { tappedLink = link; };
    cell->avatarSubView()->avatarClick();
    cell->comeFromLabelTap();
    // The translated item has authorid 0, so 501 can only come from the entry itself.
    EXPECT_EQ(tappedUid, 501);
    // The link arrives exactly as stored: the query stays whole and %20 is not decoded.
    EXPECT_EQ(tappedLink, "app://com.wq.orvyn/clan?id=3&x=%20");
}

// The second entry has neither pin nor source, so whatever the first one left in the same cell
// must go. The label's text has to be emptied as well as hidden.
TEST(TweetCellTest, ReuseHidesThePinnedRowAndClearsTheSource) {
    auto cell = New<OVTweetBaseCell>();
    cell->displayContentWithPostModel(tweetCellEntry(1, "战队", "app://x"));
    EXPECT_EQ(cell->comeFromLabel()->text(), NSBundle_Orvyn::ovLocalizedString("comeFrom") + " 战队");
    cell->displayContentWithPostModel(tweetCellEntry());
    EXPECT_TRUE(cell->topView()->isHidden());
    EXPECT_TRUE(cell->comeFromLabel()->isHidden());
    EXPECT_EQ(cell->comeFromLabel()->text(), "");
}

TEST(TweetCellTest, DetailCellShowsTheWholeTextWithoutCounters) {
    auto tweet = tweetCellEntry();
    // Builds a text far longer than three lines, so that the list cell's limit takes effect and
    // the two heights differ clearly.
    tweet->content = std::string(60, 'w');
    for (int i = 0; i < 12; ++i) tweet->content += " 第" + std::to_string(i) + "行的内容比较长需要换行显示";
    const double listHeight = OVTweetBaseCell::cellHeightWithPostModel(tweet);
    const double detailHeight = OVTweetDetailCell::cellHeightWithPostModel(tweet);
    EXPECT_GT(detailHeight, listHeight + 40) << "no three-line limit and a larger font";
    EXPECT_EQ(OVTweetDetailCell::cellHeightWithPostModel(New<OVPostListPostModel>()), 0);
    // Zero lines means no limit, as for any UILabel.
    EXPECT_EQ(OVTweetDetailCell::contentNumberOfLines(), 0);
    EXPECT_EQ(OVTweetBaseCell::contentNumberOfLines(), 3);
    EXPECT_EQ(OVTweetDetailCell::detailFontSize(), OVTweetBaseCell::detailFontSize() + 2);

    auto cell = New<OVTweetDetailCell>();
    cell->displayContentWithPostModel(tweet);
    EXPECT_TRUE(cell->praiseCommentSubView()->isHidden());
    EXPECT_EQ(cell->contentSubView()->numberOfLines(), 0);
    // The list cell gets the same entry as a counterpart, which shows that the hidden counters and
    // the missing limit come from the detail cell and not from the data.
    auto listCell = New<OVTweetBaseCell>();
    listCell->displayContentWithPostModel(tweet);
    EXPECT_FALSE(listCell->praiseCommentSubView()->isHidden());
    EXPECT_EQ(listCell->contentSubView()->numberOfLines(), 3);
}

TEST(TweetCellTest, AVoiceClipAndAVideoGetTheirRowAndTileAndPlay) {
    const double width = UIScreen::mainScreen()->bounds().width() - 20;
    struct Case {
        const char* urls;
        bool voice, video;
    };
    for (const Case& c : {Case{"https://img.example/a.jpg|i", false, false},
                          Case{"https://cdn.example/v1.amr|a,https://cdn.example/v2.amr|a", true, false},
                          Case{"https://cdn.example/m.mp4|v,https://img.example/a.jpg|i", false, true},
                          Case{"https://cdn.example/v1.amr|a,https://cdn.example/m.mp4|v", true, true}}) {
        auto tweet = tweetCellEntry();
        tweet->setUrl(c.urls);
        // The forum height covers the text and pictures but neither voice nor video, which are
        // added next.
        const double plain = forumHeightOf(tweet, 10) - 10;
        // A voice row is 30 points and a video tile 80, each with a 10-point gap, so an entry with
        // both grows by 130. Two clips still add only 40, because one row is shown.
        const double added = (c.voice ? 40 : 0) + (c.video ? 90 : 0);
        EXPECT_DOUBLE_EQ(OVTweetBaseCell::cellHeightWithPostModel(tweet), plain + added) << c.urls;

        auto cell = New<OVTweetBaseCell>();
        cell->displayContentWithPostModel(tweet);
        // Uses the full screen width and the computed height, so the frames below are measured in
        // the row the height method promises.
        cell->setFrame(CGRect{0, 0, width + 20, OVTweetBaseCell::cellHeightWithPostModel(tweet)});
        cell->layoutIfNeeded();
        ASSERT_EQ(cell->audioSubView()->isHidden(), !c.voice) << c.urls;
        ASSERT_EQ(cell->videoSubView()->isHidden(), !c.video) << c.urls;
        const CGRect text = cell->contentSubView()->frame();
        // The first block starts 55 points below the header space.
        if (c.voice) {
            EXPECT_EQ(cell->audioSubView()->audioUrlString(), "https://cdn.example/v1.amr") << "the first clip only";
            // The header space of 10 plus 55 puts the clip at 65. Its row ends at 95, and the
            // 10-point gap moves the text to 105.
            EXPECT_EQ(cell->audioSubView()->frame(), (CGRect{10, 65, width, 30}));
            EXPECT_DOUBLE_EQ(text.minY(), 105);
        } else {
            EXPECT_DOUBLE_EQ(text.minY(), 65);
        }
        if (c.video) {
            EXPECT_EQ(cell->videoSubView()->frame(), (CGRect{10, text.maxY() + 10, 80, 80}));
            std::string played;
            // The block is looked up when the button is pressed, so setting it after the entry is
            // displayed is early enough.
            cell->clickVideo = [&](const std::string& url) { played = url; };
            cell->videoSubView()->videoButtonClick();
            EXPECT_EQ(played, "https://cdn.example/m.mp4");
        }
        if (!cell->imagesSubView()->isHidden()) {
            // Pictures come below the video tile when there is one, otherwise directly below the
            // text, with the same 10-point gap.
            EXPECT_NEAR(cell->imagesSubView()->frame().minY(),
                        (c.video ? cell->videoSubView()->frame().maxY() : text.maxY()) + 10, 0.001);
        }
        // The location must lie below the text and, with a video, also below the 10-point gap and
        // the 80-point tile.
        EXPECT_GT(cell->locationLabel()->frame().minY(), text.maxY() + (c.video ? 90 : 0));
    }
}
