// Floors and their reply rows: texts, escaping of names and reply text, the
// delete icon's audience, the reply preview's footer, and a floor height that
// equals what the layout places.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "community/model/AdminOperate.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVFollowReplyModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "forum/OVFollowPostCell.h"
#include "forum/OVFollowReplyCell.h"
#include "forum/OVFollowReplysSubView.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

namespace {

// The text is stored as a single message part with its kind after the bar, so "hi" becomes
// "hi|text". The default author id 7 is the uid that the delete tests sign in with when they need
// the reply's own author; uid 8 there stands for somebody else.
Ref<OVFollowReplyModel> makeFloorReply(const std::string& author, const std::string& replyname, const std::string& text,
                                       std::int64_t authorid = 7) {
    auto reply = New<OVFollowReplyModel>();
    reply->author = author;
    reply->authorid = authorid;
    reply->replyname = replyname;
    reply->setReplyMessageArray({text + "|text"});
    return reply;
}

// Here the caller writes the kind after the bar itself, "|text" or "|imgUrl", while the generated
// replies get theirs from makeFloorReply. Replies go straight into replyPost with authors R0, R1
// and so on and the same short text, so rows differ by name alone. The pid serves as the label of
// a failing case, and author id 42 is what the avatar tap must report.
Ref<OVFollowListFollowModel> makeFloor(std::int64_t pid, std::vector<std::string> message, std::size_t replies = 0) {
    auto floor = New<OVFollowListFollowModel>();
    floor->pid = pid;
    floor->author = "Quill";
    floor->authorid = 42;
    floor->setMessageArray(std::move(message));
    for (std::size_t i = 0; i < replies; ++i) floor->replyPost.push_back(makeFloorReply("R" + std::to_string(i), "", "ok"));
    return floor;
}

// The signed-in user lives in a process-wide shared instance, so these tests share state with any
// other test in the same run. The fixture sets it through signIn and clears it after each test.
class FollowReplyRowTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so a signed-in moderator can't leak into a
    // later test and make delete icons appear there.
    void TearDown() override { OVPostApiData::sharedInstance()->setUserInfo(nullptr); }
    // Replaces the whole user rather than changing the current one. The moderator role consists of
    // allowdelpost alone: 1 grants it, 0 gives an ordinary user who still has an adminOperate
    // object.
    void signIn(std::int64_t uid, bool moderator) {
        auto user = New<OVPostLoginUserInfo>();
        user->uid = uid;
        user->adminOperate = New<AdminOperate>();
        user->adminOperate->allowdelpost = moderator ? 1 : 0;
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
};

TEST_F(FollowReplyRowTest, ReplyTextsAndPrefixCut) {
    struct Case {
        std::string replyname;
        std::string text;
        std::string shown;
    };
    // The quoted prefix is cut from the text when it opens the text and is written with the reply
    // name, an ASCII colon and a space, because the row already shows "回复 Bo". In the fourth case
    // "嗨" stands before it and in the fifth the colon is full-width, so both texts stay whole. An
    // empty reply name drops the "回复" part from the row.
    const Case cases[] = {
        {"", "你好", "Ann：你好"},
        {"Bo", "你好", "Ann 回复 Bo：你好"},
        {"Bo", "回复 Bo: 你好", "Ann 回复 Bo：你好"},
        {"Bo", "嗨 回复 Bo: 你好", "Ann 回复 Bo：嗨 回复 Bo: 你好"},
        {"Bo", "回复 Bo：你好", "Ann 回复 Bo：回复 Bo：你好"},
    };
    for (const auto& c : cases) {
        auto reply = makeFloorReply("Ann", c.replyname, c.text);
        // The flag is false and nobody is signed in, so no delete icon is due and the string can
        // be compared exactly.
        auto text = OVFollowReplyCell::getShowAttributedStringWithPostModel(reply, false);
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(text->string(), c.shown) << c.text;
    }
}

TEST_F(FollowReplyRowTest, HostileNamesAndTextStayText) {
    auto reply = makeFloorReply("<b>Ann</b>", "Bo\"><a href=\"delete://follow\">x</a>", "<script>x()</script> & <img src=x>");
    // Escaping is checked twice: here the markup must hold none of the typed tags, and below the
    // finished string must show those same characters again. Checking just one side would miss
    // text that was stripped or text that was escaped twice.
    const std::string html = OVFollowReplyCell::htmlWithPostModel(reply);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<a "), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    auto text = OVFollowReplyCell::getShowAttributedStringWithPostModel(reply, false);
    ASSERT_TRUE(text);
    // Brackets and the ampersand must read as typed, so a leftover entity such as &lt; in the
    // shown text fails here.
    EXPECT_NE(text->string().find("<b>Ann</b>"), std::string::npos);
    EXPECT_NE(text->string().find("<script>x()</script> & <img src=x>"), std::string::npos);

    // A forged delete link in a name never reaches the delete handler.
    auto cell = New<OVFollowReplyCell>();
    // Frame, content and layout come before the check, so an empty button list speaks for the
    // displayed text and not for a cell that was never laid out.
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 80});
    cell->displayContentWithPostModel(reply, false);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->contentSubView()->linkButtons().empty());
}

TEST_F(FollowReplyRowTest, NamesThatReadAsLinksOrSmileysStayPlainText) {
    struct Case {
        std::string author;
        std::string replyname;
        std::string shown;
    };
    // The names cover a web link as author, a link with a query as reply name, and a smiley code
    // together with an app link. The reply text is a plain "hi", so a link or attachment found in
    // the string must come from a name.
    const Case cases[] = {
        {"http://evil.test/me", "", "http://evil.test/me：hi"},
        {"Ann", "https://evil.test/x?a=1&b=2", "Ann 回复 https://evil.test/x?a=1&b=2：hi"},
        {"[微笑]", "app://com.wq.orvyn/personal?uid=1", "[微笑] 回复 app://com.wq.orvyn/personal?uid=1：hi"},
    };
    for (const auto& c : cases) {
        auto reply = makeFloorReply(c.author, c.replyname, "hi");
        auto text = OVFollowReplyCell::getShowAttributedStringWithPostModel(reply, false);
        ASSERT_TRUE(text) << c.author;
        EXPECT_EQ(text->string(), c.shown);
        bool decorated = false;
        // Walks the attribute runs over the full length. The flag is or-ed with its old value, so
        // a plain run after a decorated one can't reset it, and the stop argument is left alone so
        // the walk reaches the end.
        text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& a, NSRange, bool&) {
            decorated = decorated || a.link || a.attachment;
        });
        EXPECT_FALSE(decorated) << c.author << " / " << c.replyname;
    }
    // A link in the reply's own text still becomes one.
    auto linked = OVFollowReplyCell::getShowAttributedStringWithPostModel(
        makeFloorReply("http://evil.test/me", "", "看http://example.test/ok"), false);
    ASSERT_TRUE(linked);
    std::vector<std::string> urls;
    linked->enumerateAttributes(NSRange{0, linked->length()}, [&](const NSTextAttributes& a, NSRange, bool&) {
        // One link can cover several neighbouring runs, so a url equal to the last one recorded is
        // skipped. The author name here also looks like a link; had it become one, the list would
        // hold two entries instead of one.
        if (a.link && (urls.empty() || urls.back() != *a.link)) urls.push_back(*a.link);
    });
    EXPECT_EQ(urls, std::vector<std::string>{"http://example.test/ok"});
}

TEST_F(FollowReplyRowTest, DeleteIconOnlyForAuthorAndModerators) {
    struct Case {
        bool signedIn;
        std::int64_t uid;
        bool moderator;
        bool flag;
        bool shown;
    };
    // The icon needs the flag and, besides that, either the reply's author or a moderator. User 7
    // wrote the reply, so uid 7 passes, uid 8 fails, and uid 8 as moderator passes. The last row
    // is both author and moderator, yet the false flag still hides the icon.
    const Case cases[] = {{false, 0, false, true, false}, {true, 7, false, true, true},  {true, 8, false, true, false},
                          {true, 8, true, true, true},    {true, 7, true, false, false}};
    for (const auto& c : cases) {
        // signIn is skipped for a signed-out case, so the user of the previous case has to be
        // cleared here for the cases not to depend on their order.
        OVPostApiData::sharedInstance()->setUserInfo(nullptr);
        if (c.signedIn) signIn(c.uid, c.moderator);
        auto reply = makeFloorReply("Ann", "", "text", 7);
        // The rule is asked directly first and then seen through a real cell, so a cell that
        // ignores the rule fails as well.
        EXPECT_EQ(OVFollowReplyCell::showsDeleteFor(*reply, c.flag), c.shown) << c.uid << c.moderator << c.flag;
        auto cell = New<OVFollowReplyCell>();
        cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 80});
        cell->displayContentWithPostModel(reply, c.flag);
        cell->layoutIfNeeded();
        // The reply text holds no link, so a link button in this row can come from nothing but the
        // delete icon.
        EXPECT_EQ(!cell->contentSubView()->linkButtons().empty(), c.shown) << c.uid;
    }
}

TEST_F(FollowReplyRowTest, DeleteTapReachesDeleteNotUrl) {
    // User 7 is the reply's author, which together with the true flag below puts the delete icon
    // into the same row as the web link.
    signIn(7, false);
    auto reply = makeFloorReply("Ann", "", "see http://example.test/a", 7);
    auto cell = New<OVFollowReplyCell>();
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 120});
    cell->displayContentWithPostModel(reply, true);
    cell->layoutIfNeeded();
    std::vector<std::string> urls;
    Ref<OVFollowReplyModel> deleted;
    // Both handlers are set after the content is displayed, so the cell has to look them up when a
    // button is tapped and not while it builds the buttons.
    cell->clickUrl = [&](const std::string& url) { urls.push_back(url); };
    cell->clickDelete = [&](const Ref<OVFollowReplyModel>& r) { deleted = r; };
    // The delete icon and the web link both end up as link buttons, so the test taps them all
    // without knowing which is which. The delete tap must set the deleted reply and leave no entry
    // of its own among the urls.
    for (const auto& button : cell->contentSubView()->linkButtons()) {
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(deleted, reply);
    // The link's icon and its text are separate buttons of one link.
    ASSERT_FALSE(urls.empty());
    for (const auto& url : urls) EXPECT_EQ(url, "http://example.test/a");
}

TEST(FollowReplysBlock, ThreeRowsAndFooterFromFour) {
    // The counts sit around both limits: 3 is the last without a footer and 4 the first with one.
    // For 6 replies the block is three row heights plus 30, because replies past the third add
    // nothing to it.
    for (std::size_t count : {0u, 1u, 3u, 4u, 6u}) {
        std::vector<Ref<OVFollowReplyModel>> replies;
        for (std::size_t i = 0; i < count; ++i) replies.push_back(makeFloorReply("A", "", "text"));
        double rows = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 3); ++i) {
            rows += OVFollowReplyCell::cellHeightWithPostModel(replies[i], false);
        }
        const double footer = count >= 4 ? 30 : 0;
        EXPECT_NEAR(OVFollowReplysSubView::heightForReplys(replies, count), rows + footer, 0.01) << count;
        auto block = New<OVFollowReplysSubView>();
        block->setFrame(CGRect{0, 0, 320, 300});
        // The list and the total are separate arguments. Rows follow the list, cut at three, and
        // the footer follows the total.
        block->displayReplys(replies, count);
        EXPECT_EQ(block->tableView()->numberOfRowsInSection(0), static_cast<NSInteger>(std::min<std::size_t>(count, 3)));
        EXPECT_EQ(block->tableView()->tableFooterView() != nullptr, count >= 4) << count;
    }
    // No rows but a total of 4 still gives the footer's 30 points, which shows that the footer
    // doesn't depend on the list's size.
    EXPECT_EQ(OVFollowReplysSubView::heightForReplys({}, 4), 30);
}

TEST(FollowReplysBlock, TapsGiveTheReplyOrNoneForTheFooter) {
    std::vector<Ref<OVFollowReplyModel>> replies;
    for (int i = 0; i < 4; ++i) replies.push_back(makeFloorReply("A" + std::to_string(i), "", "text"));
    auto block = New<OVFollowReplysSubView>();
    block->setFrame(CGRect{0, 0, 320, 300});
    block->displayReplys(replies, replies.size());
    std::vector<Ref<OVFollowReplyModel>> tapped;
    // Row taps and the footer share this one handler; a null reply is how the receiver tells the
    // footer from a row.
    block->clickReply = [&](const Ref<OVFollowReplyModel>& reply) { tapped.push_back(reply); };
    block->tableViewDidSelectRowAtIndexPath(*block->tableView(), NSIndexPath::indexPathForRow(1, 0));
    // Row 9 lies outside the list and must be ignored. The count of two below, one for row 1 and
    // one for the footer, proves that it reported nothing.
    block->tableViewDidSelectRowAtIndexPath(*block->tableView(), NSIndexPath::indexPathForRow(9, 0));
    block->footerTapped();
    ASSERT_EQ(tapped.size(), 2u);
    EXPECT_EQ(tapped[0], replies[1]);
    EXPECT_EQ(tapped[1], nullptr);
    EXPECT_NE(block->tableFooterLabel()->attributedText()->string().find("更多回复 "), std::string::npos);
}

class FollowPostCellTest : public ::testing::Test {
protected:
    // Each test gets a fresh cell, but several displays within a test reuse it, as a table does.
    // What one floor leaves behind therefore shows up when the next is displayed.
    Ref<OVFollowPostCell> cell = New<OVFollowPostCell>();
    // Lays the floor out at its computed height and returns the lowest edge of its visible blocks.
    // The bottom margin of 10 is not included, so callers add it before comparing with
    // cellHeightWithPostModel.
    CGFloat shownBottom(const Ref<OVFollowListFollowModel>& floor, bool detail) {
        const double height = OVFollowPostCell::cellHeightWithPostModel(floor, detail);
        cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), height});
        cell->displayContentWithPostModel(floor, detail);
        cell->layoutIfNeeded();
        CGFloat bottom = 0;
        for (const auto& view : cell->contentView()->subviews()) {
            // The reply block is left out here because its place is worked out separately below;
            // counting it would compare its position with itself. The line view doesn't count
            // towards the content height either.
            if (view->isHidden() || view == cell->lineImageView() || view == cell->replysSubView()) continue;
            bottom = std::max(bottom, view->frame().maxY());
        }
        if (!detail && !floor->replyPost.empty()) {
            // The block starts 10 points under the last content block and takes the height its own
            // class computes: two rows for 2 replies, three rows plus the 30-point footer for 5.
            bottom += 10 + OVFollowReplysSubView::heightForReplys(floor->replyPost, floor->replyPost.size());
            EXPECT_NEAR(cell->replysSubView()->frame().maxY(), bottom, 0.01);
        }
        return bottom;
    }
};

TEST_F(FollowPostCellTest, HeightEqualsTheLaidOutBlocks) {
    // One floor for each shape of content: text alone, pictures alone, text and picture with a
    // reply block without footer, and text with enough replies for the footer.
    const Ref<OVFollowListFollowModel> floors[] = {makeFloor(1, {"一楼正文|text"}),
                                                   makeFloor(2, {"a|imgUrl", "b|imgUrl"}),
                                                   makeFloor(3, {"带回复|text", "c|imgUrl"}, 2),
                                                   makeFloor(4, {"多回复|text"}, 5)};
    for (const auto& floor : floors) {
        EXPECT_NEAR(shownBottom(floor, false) + 10, OVFollowPostCell::cellHeightWithPostModel(floor, false), 0.01)
            << floor->pid;
    }
}

TEST_F(FollowPostCellTest, MediaTextFloorNumberAndHiddenParts) {
    auto pictures = makeFloor(5, {"a|imgUrl"});
    pictures->floorNum = 12;
    cell->displayContentWithPostModel(pictures);
    // A floor with pictures and no text part still needs some text in its content view, and
    // "media" is what it shows.
    EXPECT_EQ(cell->contentSubView()->content()->string(), "media");
    EXPECT_FALSE(cell->imagesSubView()->isHidden());
    EXPECT_TRUE(cell->replysSubView()->isHidden());
    // With a start position of 0, rfind can match at the very beginning or not at all, so this is
    // a prefix check.
    EXPECT_EQ(cell->avatarSubView()->subInfoLabel()->text().rfind("第12楼 ", 0), 0u);
    auto plain = makeFloor(6, {"字|text"});
    EXPECT_EQ(OVFollowPostCell::subInfoTextWithPostModel(*plain).find("楼"), std::string::npos);
    // The same cell showed pictures a moment ago. Hiding the picture view isn't enough, its url
    // list must be emptied too.
    cell->displayContentWithPostModel(plain);
    EXPECT_TRUE(cell->imagesSubView()->isHidden());
    EXPECT_TRUE(cell->imagesSubView()->imageUrls().empty());
    EXPECT_EQ(OVFollowPostCell::cellHeightWithPostModel(nullptr, false), 0);
}

TEST_F(FollowPostCellTest, FloorDetailModeDropsTheReplyBlockForGood) {
    auto floor = makeFloor(7, {"正文|text"}, 4);
    // Four replies give three rows and a footer, so the two heights differ by the whole block and
    // its gap.
    EXPECT_LT(OVFollowPostCell::cellHeightWithPostModel(floor, true), OVFollowPostCell::cellHeightWithPostModel(floor, false));
    EXPECT_NEAR(shownBottom(floor, true) + 10, OVFollowPostCell::cellHeightWithPostModel(floor, true), 0.01);
    EXPECT_FALSE(cell->replysSubView()->superview());
    // Asking for list mode again doesn't bring the removed views back. A cell that has once shown
    // a floor in detail mode can't be reused for the list.
    cell->displayContentWithPostModel(floor, false);
    EXPECT_FALSE(cell->replysSubView()->superview());
    EXPECT_FALSE(cell->lineImageView()->superview());
}

TEST_F(FollowPostCellTest, HandlersGetFloorAuthorReplyAndUrl) {
    auto floor = makeFloor(8, {"看 http://example.test/f|text"}, 4);
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), OVFollowPostCell::cellHeightWithPostModel(floor, false)});
    cell->displayContentWithPostModel(floor);
    cell->layoutIfNeeded();
    Ref<OVFollowListFollowModel> operated;
    std::int64_t author = 0;
    std::vector<std::string> urls;
    std::vector<Ref<OVFollowReplyModel>> replies;
    cell->operationBlock = [&](const Ref<OVFollowListFollowModel>& f) { operated = f; };
    cell->clickAvatar = [&](std::int64_t id) { author = id; };
    cell->clickUrl = [&](const std::string& url) { urls.push_back(url); };
    cell->clickReply = [&](const Ref<OVFollowReplyModel>& r) { replies.push_back(r); };
    cell->operationButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    cell->avatarSubView()->avatarClick();
    ASSERT_FALSE(cell->contentSubView()->linkButtons().empty());
    // The floor text holds a single link, so the first button belongs to it. One button is tapped,
    // hence exactly one url, although a link may own several buttons.
    cell->contentSubView()->linkButtons().front()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The block's handler has to be passed on to the cell's clickReply, with the null reply of the
    // footer kept as it is.
    cell->replysSubView()->footerTapped();
    EXPECT_EQ(operated, floor);
    EXPECT_EQ(author, 42);
    EXPECT_EQ(urls, std::vector<std::string>{"http://example.test/f"});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], nullptr);
}

}  // namespace
