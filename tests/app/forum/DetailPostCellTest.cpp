// The first-floor cell: the page it builds from the thread (escaped, the
// app's own script only), the picture addresses it keeps, what the page's
// navigations do, the title with its poll kind, and the height it reports
// once the page has loaded.
#include <gtest/gtest.h>

#include "community/model/OVPostListPostModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/RunLoop.h"
#include "forum/OVDetailPostCell.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "network/http/NSURLRequest.h"
#include "support/TestEnvironment.h"
#include "support/ViewShots.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

// A message entry is the content, a bar and its kind, such as "正文|text". With an empty text the
// message array is left unset, which is how a test gets the thread that has nothing to print.
Ref<OVPostListPostModel> thread(const std::string& text, const std::string& subject = "主题") {
    auto post = New<OVPostListPostModel>();
    post->tid = 5;
    post->subject = subject;
    post->author = "Lumen";
    if (!text.empty()) post->setMessageArray({text + "|text"});
    return post;
}

// Goes through the steps an owner would: a frame as wide as the screen and as high as the
// estimate, then the content, then layout. The estimate is the height without a loaded page, so a
// test of the final height has to set a new frame itself.
Ref<OVDetailPostCell> cellFor(const Ref<OVPostListPostModel>& post) {
    auto cell = New<OVDetailPostCell>();
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), OVDetailPostCell::cellHeightWithPostModel(post)});
    cell->displayContentWithPostModel(post);
    cell->layoutIfNeeded();
    return cell;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// One text mixes everything that must not become markup (a script, a picture tag, a javascript:
// address) with the two things that must become links, a mention and a web address.
TEST(DetailPostCellTest, PageEscapesTheThreadAndCarriesOnlyItsOwnScript) {
    const auto page = OVDetailPostCell::getHtmlStringWithPost(
        *thread("<script>alert(1)</script><img src=\"http://evil.test/x.png\" onerror=\"x()\"> [kelat=42]@小明[/kelat] "
                "javascript:alert(2) http://example.test/a"));
    // rfind with position 0 can match at the very start and nowhere else, so this means "begins
    // with" and does not search the page.
    EXPECT_EQ(page.rfind("<!DOCTYPE HTML>", 0), 0u);
    // The thread's own script tag was escaped to "&lt;script" and does not count; the one hit left
    // is the script that the page brings itself.
    EXPECT_EQ(countOf(page, "<script"), 1u);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<img src=\"http://evil.test"), std::string::npos);
    // The number in [kelat=42] becomes the uid of a personal link, in the form that the navigation
    // test below hands to clickUrl.
    EXPECT_NE(page.find("app://com.wq.orvyn/personal?uid=42"), std::string::npos);
    // The words "javascript:alert(2)" may stay as text; what is ruled out is a link that leads to
    // them.
    EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
    EXPECT_NE(page.find("href=\"http://example.test/a\""), std::string::npos);
    EXPECT_NE(page.find("<title>帖子详情</title>"), std::string::npos);
    EXPECT_NE(page.find("a{ color: #4b7ea2; text-decoration: none; outline:none}"), std::string::npos);
    // The page carries the scheme that webViewShouldStartLoadWithRequest recognises for a tapped
    // picture. If the two spellings part, taps on pictures stop reaching clickImage.
    EXPECT_NE(page.find("orvynimgclickscheme:"), std::string::npos);
    // No text: the page says "media".
    const auto empty = OVDetailPostCell::getHtmlStringWithPost(*thread(""));
    EXPECT_NE(empty.find("<body>media</body>"), std::string::npos);
}

// Of five tags, two addresses remain: b.png is listed once although it comes twice, and the
// bundled file and the relative path are dropped. The second tag also shows that upper case,
// single quotes and an attribute before SRC are accepted.
TEST(DetailPostCellTest, OnlyRemotePicturesAreKeptEachOnceInPageOrder) {
    const std::string page =
        "<img src=\"http://img.test/b.png\"><IMG class='x' SRC='http://img.test/a.png'>"
        "<img src=\"file:///bundle/smiley.png\"><img src=\"http://img.test/b.png\"><img src=\"rel/c.png\">";
    EXPECT_EQ(OVDetailPostCell::imageSourcesOfPage(page),
              (std::vector<std::string>{"http://img.test/b.png", "http://img.test/a.png"}));
}

// A cell can be filled more than once, so the second page has to replace the list and not add to
// it. The old picture would otherwise shift the index given to clickImage.
TEST(DetailPostCellTest, APageShownAgainForgetsTheEarlierPagesPictures) {
    auto cell = cellFor(thread("正文"));
    cell->genImgSrcsWithContent("<img src=\"http://img.test/old.png\"><img src=\"http://img.test/both.png\">");
    cell->genImgSrcsWithContent("<img src=\"http://img.test/both.png\"><img src=\"http://img.test/new.png\">");
    EXPECT_EQ(cell->imgSrcSet(), (std::vector<std::string>{"http://img.test/both.png", "http://img.test/new.png"}));
}

TEST(DetailPostCellTest, NavigationsOfThePageGoToTheHandlersAndNeverLoad) {
    auto cell = cellFor(thread("正文"));
    // The picture list has to be filled first, because a tapped picture is looked up in it to find
    // its index.
    cell->genImgSrcsWithContent("<img src=\"http://img.test/1.png\"><img src=\"http://img.test/2.png\">");
    std::vector<std::pair<std::vector<std::string>, std::size_t>> images;
    std::vector<std::string> links;
    cell->clickImage = [&](const std::vector<std::string>& urls, std::size_t index) { images.emplace_back(urls, index); };
    cell->clickUrl = [&](const std::string& url) { links.push_back(url); };
    auto& web = *cell->contentWebView();
    using Nav = UIWebViewNavigationType;
    // The blank page is let through and reaches neither handler. The other three addresses are
    // refused, whether or not a handler is called for them.
    EXPECT_TRUE(cell->webViewShouldStartLoadWithRequest(web, NSURLRequest("about:blank"), Nav::Other));
    // What follows the scheme is the picture's address. 2.png is second in the list, so clickImage
    // gets the whole list and index 1.
    EXPECT_FALSE(cell->webViewShouldStartLoadWithRequest(web, NSURLRequest("orvynimgclickscheme:http://img.test/2.png"), Nav::Other));
    // This file is not among the kept pictures: the navigation is still refused, but clickImage is
    // not called, which is why a single entry is expected below.
    EXPECT_FALSE(cell->webViewShouldStartLoadWithRequest(web, NSURLRequest("orvynimgclickscheme:file:///smiley.png"), Nav::Other));
    EXPECT_FALSE(cell->webViewShouldStartLoadWithRequest(
        web, NSURLRequest("app://com.wq.orvyn/personal?uid=42"), Nav::LinkClicked));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].first, (std::vector<std::string>{"http://img.test/1.png", "http://img.test/2.png"}));
    EXPECT_EQ(images[0].second, 1u);
    EXPECT_EQ(links, (std::vector<std::string>{"app://com.wq.orvyn/personal?uid=42"}));
}

// Builds the title twice from one post, first as a plain single-choice poll and then with every
// mark set.
TEST(DetailPostCellTest, PollTitleCarriesTheKindMarkedInBlue) {
    auto post = thread("投票说明", "A");
    post->pollInfo = New<OVPostVoteModel>();
    auto title = OVDetailPostCell::titleTextWithPostModel(*post);
    EXPECT_EQ(title->string(), "   [投票] A [单选]");
    // The colour 0x36a6fa as fractions of its channels: 54/255, 166/255 and 250/255.
    const auto blue = UIColor::colorWithRed(0x36 / 255.0, 0xa6 / 255.0, 0xfa / 255.0, 1);
    NSRange range;
    // Index 3 is the first character after the three leading blanks, the opening bracket of [投票].
    // Two back from the end falls inside [单选], so both marks are probed without depending on the
    // subject.
    auto mark = title->attributesAtIndex(3, &range);
    ASSERT_TRUE(mark.foregroundColor);
    EXPECT_TRUE(mark.foregroundColor->isEqual(*blue));
    auto kind = title->attributesAtIndex(title->length() - 2, &range);
    ASSERT_TRUE(kind.foregroundColor);
    EXPECT_TRUE(kind.foregroundColor->isEqual(*blue));
    // Setting multiple changes the kind to [多选], while the heat and digest flags widen the run of
    // blanks in front of [投票]. Code that looks for the mark at a fixed index must allow for that.
    post->pollInfo->multiple = 1;
    post->heatThread = 1;
    post->digest = 1;
    EXPECT_EQ(OVDetailPostCell::titleTextWithPostModel(*post)->string(), "             [投票] A [多选]");
}

// Plays the owner of the row: an estimated height first, then the height reported once the page
// has loaded, and then a check that nothing sticks out or overlaps.
TEST(DetailPostCellTest, LoadedPageReportsItsHeightOnceAndTheRowFitsEveryBlock) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "这是一段很长的帖子正文，用来撑开页面的高度。\r\n";
    auto post = thread(text);
    post->address = "某地";
    // One entry of each kind, so that the audio, video and picture blocks all show together with
    // the text.
    post->setMessageArray({text + "|text", "http://img.test/p.png|imgUrl", "http://voice.test/a/c.amr|audioUrl",
                           "http://video.test/v.mp4|videoUrl"});
    post->address = "某地";
    auto cell = New<OVDetailPostCell>();
    std::vector<double> reported;
    // Set before the content is displayed, so that the report of the first load cannot be missed.
    cell->cellHeightChanged = [&](double height) { reported.push_back(height); };
    const double estimate = OVDetailPostCell::cellHeightWithPostModel(post);
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), estimate});
    cell->displayContentWithPostModel(post);
    cell->layoutIfNeeded();
    // Loading ends later on the run loop. The limit of 5 seconds turns a missing report into a
    // failed ASSERT instead of a test that hangs.
    RunLoop::main().runUntil([&] { return !reported.empty(); }, 5);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_GT(cell->contentHeight(), 0);
    // What is reported is the height of the whole row, computed again with the loaded page's
    // height, and not the height of the page alone. The owner can use it as it is.
    EXPECT_DOUBLE_EQ(reported[0], OVDetailPostCell::cellHeightWithPostModel(post, cell->contentHeight()));

    // The owner gives the row its new height: every block lies inside it.
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), reported[0]});
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->audioSubView()->isHidden());
    EXPECT_FALSE(cell->videoSubView()->isHidden());
    EXPECT_FALSE(cell->imagesSubView()->isHidden());
    // The order from top to bottom is audio, text, video, pictures. The strict comparisons demand
    // a gap between neighbours, so blocks that merely touch would fail.
    EXPECT_LT(cell->audioSubView()->frame().maxY(), cell->contentWebView()->frame().minY());
    EXPECT_LT(cell->contentWebView()->frame().maxY(), cell->videoSubView()->frame().minY());
    EXPECT_LT(cell->videoSubView()->frame().maxY(), cell->imagesSubView()->frame().minY());
    // The location line is the last block, with 10 points below it. A wrong height for any block
    // above would show up in this sum.
    EXPECT_DOUBLE_EQ(cell->locationLabel()->frame().maxY() + 10, reported[0]);
    EXPECT_EQ(cell->contentWebView()->frame().height(), cell->contentHeight());

    // The same thread again: the page reloads, but an unchanged height is not reported twice.
    cell->displayContentWithPostModel(post);
    // Gives the reload time to finish; without it, a second report could come after the check and
    // go unnoticed.
    testenv::settle();
    EXPECT_EQ(reported.size(), 1u);
}

TEST(DetailPostCellTest, TitleMeasuredInLayoutEqualsTheHeightMethod) {
    // 200 wide letters force the title over several lines, where a difference between the
    // measuring in layout and the measuring in the height method would show.
    auto post = thread("短", std::string(200, 'W'));
    post->pollInfo = New<OVPostVoteModel>();
    post->pollInfo->pollOption.push_back(New<OVPostVoteOptionModel>());
    auto cell = cellFor(post);
    // The thread has no media and no address, so the web view is the last block and its bottom
    // edge plus 10 must be the row's height.
    const double rowHeight = OVDetailPostCell::cellHeightWithPostModel(post);
    // Title, web view and the gaps add up to the row.
    EXPECT_DOUBLE_EQ(cell->contentWebView()->frame().maxY() + 10, rowHeight);
    // Makes sure that the title really wrapped; with a single line the equality above would prove
    // little.
    EXPECT_GT(cell->titleLabel()->frame().height(), 30);
}

}  // namespace
