// The micro-blog entry detail page against the fake community server: opened
// with an id only, a vanished entry, comment and praiser paging with the
// footer following the list shown, the operation and comment sheets by
// viewer, praise bookkeeping, comment input, counters that never go below
// zero, and the count change reaching the timeline row it was opened from.
#include "6_util/NSBundle+Orvyn.h"
#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVTweetCommentModel.h"
#include "community/model/OVTweetDetailModel.h"
#include "community/model/OVTweetPraiseModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"
#include "forum/OVInputBar.h"
#include "forum/OVOperationModel.h"
#include "forum/OVPostOperationSelectView.h"
#include "forum/OVPostReportViewController.h"
#include "list/OVMoreFooter.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/AlertPanelView.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"
#include "userhome/collect/OVTweetCollectVC.h"
#include "userhome/detail/OVTweetBaseDetailVC.h"
#include "userhome/detail/OVTweetDetailVC.h"
#include "userhome/tweet/OVTweetDetailTool.h"
#include "userhome/tweet/OVTweetPersonalVC.h"
#include "userhome/tweet/OVTweetPriseCommentView.h"
#include "support/TestEnvironment.h"

namespace {

// The three ids differ from one another and from the commenters' ids, which start at 601. A test
// that signs in as the viewer is therefore neither the entry's author nor the author of a listed
// comment.
constexpr std::int64_t kDetailTestEntryId = 77;
constexpr std::int64_t kDetailTestAuthor = 501;
constexpr std::int64_t kDetailTestViewer = 42;

// Looks an expected text up by its key, so the checks that use it do not depend on the language
// that is loaded.
std::string tweetDetailTestText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// An entry as the server sends it, neither praised nor collected and with the stick button
// allowed. Tests that need another state overwrite fields under "data" in the finished reply.
Value detailEntry(std::int64_t praiseNum, std::int64_t commentNum) {
    return Value{{"id", kDetailTestEntryId},
                 {"uid", kDetailTestAuthor},
                 {"content", "今天三杀"},
                 {"praise_num", praiseNum},
                 {"comment_num", commentNum},
                 {"is_praise", 0},
                 {"is_collect", 0},
                 {"pub_time", 1700000000},
                 {"nickname", "青石"},
                 {"avatar", "https://img.example/a.png"},
                 {"is_top", 0},
                 {"show_top_btn", 1}};
}

// The default of 3 comments agrees with the three that the fixture's comment list returns, so
// counter and list start out equal.
Value detailReply(std::int64_t praiseNum = 2, std::int64_t commentNum = 3) {
    return Value{{"code", 0}, {"msg", ""}, {"data", detailEntry(praiseNum, commentNum)}};
}

Value commentItem(std::int64_t id, std::int64_t fromUid, const std::string& name) {
    return Value{{"id", id},
                 {"from_uid", fromUid},
                 {"username", name},
                 {"msg", "评论" + std::to_string(id)},
                 {"add_time", 1700000100},
                 {"praise_num", 0},
                 {"isRecommon", 0}};
}

// `total` comments, paged by offset as the server pages them.
Value commentPage(const testsupport::CommunityRequest& request, std::int64_t total) {
    // A missing start or limit counts as 0, and a limit of 0 gives an empty page.
    const std::int64_t start = request.params.value("start", Value(0)).get<std::int64_t>();
    const std::int64_t limit = request.params.value("limit", Value(0)).get<std::int64_t>();
    Value data = Value::array();
    // Ids start at 1, so the page begins one past the offset. With 25 comments, start 10 and limit
    // 10 it holds ids 11 to 20. With 10 comments and start 10 the loop does not run and the page
    // is empty.
    for (std::int64_t id = start + 1; id <= std::min(total, start + limit); ++id) {
        // The author's id is 600 plus the comment's id, so the first comment is by 601. The
        // comment sheet test relies on this.
        data.push_back(commentItem(id, 600 + id, "用户" + std::to_string(id)));
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// The list is returned as given, whatever offset is asked for, and the same uid may appear twice.
Value praiserPage(const std::vector<std::int64_t>& uids) {
    Value data = Value::array();
    for (auto uid : uids) data.push_back(Value{{"uid", uid}, {"nickname", "赞" + std::to_string(uid)}, {"avatar", ""}});
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// Without an argument "data" is null, which is enough for actions whose answer carries nothing but
// the code.
Value okReply(Value data = Value()) { return Value{{"code", 0}, {"msg", ""}, {"data", data}}; }

// Holds the window, the navigation stack and the page under test. The usual course of a test is to
// set replies, open the page, wait for the detail and the comments, act through sendAndWait, then
// check the models and the last request.
class TweetDetailTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    Ref<OVTweetBaseDetailVC> page;

    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        // These are the three requests of an opened page: 0-14 fetches the entry, 2-3 its comments
        // and 0-13 its praisers. Tests put their own replies in place before they open the page.
        // The actions use 3-1 and 3-2 to praise and take it back, 4-1 and 4-2 to collect and take
        // it back, 2-1 and 2-2 to add and delete a comment, 0-18 to stick the entry and 0-16 to
        // delete it.
        server.on("V2", "0-14", detailReply());
        server.on("V2", "2-3", [](const testsupport::CommunityRequest& request) { return commentPage(request, 3); });
        server.on("V2", "0-13", praiserPage({601, 602}));
    }

    void showRoot() {
        // A plain controller lies under the page, so a page that leaves has something to go back
        // to. The stack is then the root and the page, two in all.
        nav = New<UINavigationController>(New<UIViewController>());
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    // Opened as the notice list and the collections open it: the id alone.
    void openWithId(std::int64_t id = kDetailTestEntryId) {
        // Every opening gets a new window and a new stack, so a test that loops over cases does
        // not carry one case's screens into the next.
        showRoot();
        page = OVTweetDetailVC::detailWithTweetId(id);
        nav->pushViewController(page, false);
        window->layoutIfNeeded();
    }
    void waitForDetail() {
        // The uid stays 0 until the detail has been applied, as the page knows just the id. The
        // request count adds up over a whole test, so on a second opening it is the uid that makes
        // this wait. For a page opened from a row that already has its author the uid says
        // nothing.
        testenv::waitFor([&] { return server.count("V2", "0-14") >= 1 && page->detailModel()->uid != 0; });
    }
    void waitForComments(std::size_t n) {
        // The size alone is not enough: a test that goes on to load the next page needs the
        // loading flag to be down as well.
        testenv::waitFor([&] { return page->commentArray().size() == n && !page->isLoadMore(); });
    }
    void waitForCount(const std::string& method, std::size_t n) {
        // Tells that the request has reached the server, not that the page has applied the reply.
        // Checks on the page's state need a further wait.
        testenv::waitFor([&] { return server.count("V2", method) >= n; });
    }
    bool spinnerShown() {
        for (const auto& hud : ProgressHUD::allHUDsForView(page->view())) {
            // A HUD that is fading out or shows a text is not counted, so a tip left on the page
            // does not look like a running request.
            if (hud->isShowing() && hud->alpha() > 0 && hud->mode() == ProgressHUDMode::Indeterminate) return true;
        }
        return false;
    }
    // Sends through the action and waits until the reply was applied (the
    // page's spinner is gone).
    void sendAndWait(const std::string& method, const std::function<void()>& action) {
        // Counted before the action, because the same method may have been sent earlier in the
        // test; what is awaited is one request more than that.
        const std::size_t before = server.count("V2", method);
        action();
        // The spinner has to be up as soon as the action returns. If it came later, the last wait
        // here could end before the reply was applied.
        EXPECT_TRUE(spinnerShown());
        waitForCount(method, before + 1);
        testenv::waitFor([&] { return !spinnerShown(); });
    }
    // The newest text HUD on the page or the window.
    std::string hudText() {
        // The page is searched before the window, each from its last HUD backwards. An empty
        // result means that no text is showing, and tests poll on that.
        for (const Ref<UIView>& view : {Ref<UIView>(page->view()), Ref<UIView>(window)}) {
            auto huds = ProgressHUD::allHUDsForView(view);
            for (auto it = huds.rbegin(); it != huds.rend(); ++it) {
                if ((*it)->isShowing() && !(*it)->labelText().empty()) return (*it)->labelText();
            }
        }
        return {};
    }
    // Section 2 holds whichever list is shown, comments or praisers. An empty list still has one
    // row there, so this is not always the size of the array.
    NSInteger listRows() { return page->tableView()->numberOfRowsInSection(2); }
    std::vector<std::string> sheetTitles() {
        std::vector<std::string> titles;
        for (const auto& tile : page->opetationSelectView()->dataArray()) titles.push_back(tile->cellName);
        return titles;
    }
    static std::vector<std::string> buttonTitles(const Ref<UIActionSheet>& sheet) {
        std::vector<std::string> titles;
        // A null sheet gives an empty list, so the comparison in the test fails without the sheet
        // being dereferenced.
        for (std::size_t i = 0; sheet && i < sheet->numberOfButtons(); ++i)
            titles.push_back(sheet->buttonTitleAtIndex(i));
        return titles;
    }
    // Builds a comment that is not in the page's list, for use as a reply target.
    Ref<OVTweetCommentModel> comment(std::int64_t id, std::int64_t fromUid, const std::string& name) {
        auto item = New<OVTweetCommentModel>();
        item->id = id;
        item->from_uid = fromUid;
        item->username = name;
        return item;
    }
};


// The detail's reply is held back first, so the page can be checked both before and after it
// arrives.
TEST_F(TweetDetailTest, OpenedWithAnIdOnlyLoadsTheEntryAndItsFirstComments) {
    signInCommunity(kDetailTestViewer);
    std::vector<std::pair<std::int64_t, std::int64_t>> synced;
    // The block captures a local by reference and is registered under the fixture. It has to be
    // removed before the test returns, or a later notification would write to a vector that no
    // longer exists.
    NSNotificationCenter::defaultCenter().addObserver(
        this, "TweetPraeseOrCommentNumChange", [&](const NSNotification& note) {
            auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(note.object());
            if (tweet) synced.emplace_back(tweet->id, tweet->praise_num);
        });
    server.onHeld("V2", "0-14", detailReply(2, 3));
    openWithId();
    testenv::settle();
    // Until the detail arrives the counters are zero and the entry empty.
    EXPECT_EQ(page->detailModel()->praise_num, 0);
    EXPECT_EQ(page->detailModel()->comment_num, 0);
    EXPECT_TRUE(page->tweetModel()->content.empty());
    server.http().release();

    waitForDetail();
    waitForComments(3);
    auto detailRequest = server.last("V2", "0-14");
    // The request names the entry and carries the session of the signed-in user, which is "sid-42"
    // for viewer 42.
    EXPECT_EQ(detailRequest->params.value("id", Value()), Value(kDetailTestEntryId));
    EXPECT_EQ(detailRequest->params.value("sid", Value()), Value("sid-42"));
    auto comments = server.last("V2", "2-3");
    EXPECT_EQ(comments->params.value("pid", Value()), Value(kDetailTestEntryId));
    EXPECT_EQ(comments->params.value("start", Value()), Value(0));
    EXPECT_EQ(comments->params.value("limit", Value()), Value(10));
    EXPECT_EQ(comments->params.value("order", Value()), Value(0));

    EXPECT_EQ(page->tweetModel()->content, "今天三杀");
    EXPECT_EQ(page->tweetModel()->nickname, "青石");
    EXPECT_EQ(page->detailModel()->praise_num, 2);
    EXPECT_EQ(page->detailModel()->comment_num, 3);
    // An assertion rather than an expectation, as the next line reads the first element. The size
    // also shows that the change is announced once, not once per reply.
    ASSERT_EQ(synced.size(), 1u) << "the loaded counts are told to the lists";
    EXPECT_EQ(synced[0], std::make_pair(kDetailTestEntryId, std::int64_t{2}));
    EXPECT_EQ(listRows(), 3);
    EXPECT_FALSE(page->moreFooter()) << "three comments are one short page";
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// Of the four failures just code 1 closes the page. Another code, an accepted reply without an
// entry and a failed transport show the general text and stay.
TEST_F(TweetDetailTest, AVanishedEntryShowsItsErrorAndLeavesAfterOneSecond) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> code;  // none: the transport fails
        const char* text;
        bool leaves;
    };
    const Case cases[] = {
        {"gone", 1, "Home_tweet_noexist", true},
        {"other code", 7, "Home_tweet_loadfail", false},
        {"accepted without an entry", 0, "Home_tweet_loadfail", false},
        {"transport", std::nullopt, "Home_tweet_loadfail", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.code) {
            server.on("V2", "0-14", Value{{"code", *c.code}, {"msg", "x"}, {"data", nullptr}});
        } else {
            // Answers the whole address with a 500, whichever method the request names, so the
            // page gets no code to judge by.
            server.http().handle("POST", "/agorix.php/api", [](const testsupport::RecordedRequest&) {
                return testsupport::CannedReply{500, "text/plain", "down"};
            });
        }
        openWithId();
        testenv::waitFor([&] { return !hudText().empty(); });
        EXPECT_EQ(hudText(), tweetDetailTestText(c.text));
        // The two steps bracket the delay: at 0.9 seconds the page must still be there, and at 1.1
        // it must have gone if the case says so.
        RunLoop::main().advance(0.9);
        EXPECT_EQ(nav->topViewController(), page) << "still there before the second is over";
        RunLoop::main().advance(0.2);
        // Compares two booleans, so one line covers the case that leaves and the three that stay.
        EXPECT_EQ(nav->topViewController() != page, c.leaves);
        window = nullptr;
        page = nullptr;
    }
}

// There are exactly 10 comments and the page size is 10. The first page is full and arms the
// footer although nothing follows; the second comes back empty and takes the footer away.
TEST_F(TweetDetailTest, CommentPagesArmTheFooterUntilAShortPage) {
    server.on("V2", "2-3", [](const testsupport::CommunityRequest& request) { return commentPage(request, 10); });
    openWithId();
    waitForComments(10);
    ASSERT_TRUE(page->moreFooter()) << "a full page arms the footer";
    EXPECT_TRUE(page->commentHasMore());

    page->moreFooter()->beginRefreshing();
    waitForCount("2-3", 2);
    EXPECT_EQ(server.last("V2", "2-3")->params.value("start", Value()), Value(10));
    // The list does not grow with an empty page, so the footer's disappearance is the sign that
    // the reply was applied.
    testenv::waitFor([&] { return !page->moreFooter(); });
    EXPECT_FALSE(page->commentHasMore());
    EXPECT_EQ(page->commentArray().size(), 10u);
}

// With 25 comments there are still more after the second page, while the two praisers fit on one
// short page. The footer therefore has to change with the list that is shown.
TEST_F(TweetDetailTest, TheSwitchLoadsPraisersOnceAndTheFooterFollowsTheListShown) {
    server.on("V2", "2-3", [](const testsupport::CommunityRequest& request) { return commentPage(request, 25); });
    openWithId();
    waitForComments(10);
    ASSERT_TRUE(page->moreFooter());

    page->sectionView()->praiseButtonClick();
    // The switch takes effect at once, before the praisers have arrived.
    EXPECT_TRUE(page->isPrise());
    waitForCount("0-13", 1);
    auto praisers = server.last("V2", "0-13");
    EXPECT_EQ(praisers->params.value("refid", Value()), Value(kDetailTestEntryId));
    EXPECT_EQ(praisers->params.value("start", Value()), Value(0));
    EXPECT_EQ(praisers->params.value("limit", Value()), Value(10));
    testenv::waitFor([&] { return page->priseArray().size() == 2; });
    EXPECT_FALSE(page->moreFooter()) << "the praisers' short page has no further pages";
    EXPECT_EQ(listRows(), 2);

    page->sectionView()->commentButtonClick();
    EXPECT_FALSE(page->isPrise());
    ASSERT_TRUE(page->moreFooter()) << "back on comments, which have more";
    // The offset is 10 again, so the comments' paging position has survived the visit to the
    // praisers.
    page->moreFooter()->beginRefreshing();
    waitForCount("2-3", 2);
    EXPECT_EQ(server.last("V2", "2-3")->params.value("start", Value()), Value(10));
    waitForComments(20);

    page->sectionView()->praiseButtonClick();
    page->sectionView()->commentButtonClick();
    // Gives a request that should not be sent time to arrive before the counts are checked.
    RunLoop::main().advance(0.5);
    EXPECT_EQ(server.count("V2", "0-13"), 1u) << "praisers are asked for once";
    EXPECT_EQ(server.count("V2", "2-3"), 2u) << "a non-empty comment list is not asked for again";
}

// Everyone gets the report tile and the author also gets delete. Stick needs the author and a
// show_top_btn of exactly 1; the value 2 does not count as allowed.
TEST_F(TweetDetailTest, TheOperationSheetDependsOnTheViewer) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> viewer;
        std::int64_t showTopButton;
        std::vector<std::string> tiles;
    };
    const Case cases[] = {
        {"author", kDetailTestAuthor, 1, {"置顶", "举报", "删除"}},
        {"author without the stick right", kDetailTestAuthor, 0, {"举报", "删除"}},
        {"author, show_top_btn 2", kDetailTestAuthor, 2, {"举报", "删除"}},
        {"another user", kDetailTestViewer, 1, {"举报"}},
        {"signed out", std::nullopt, 1, {"举报"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.viewer) {
            signInCommunity(*c.viewer);
        } else {
            // The user info outlives a case, so the signed-out case has to clear what the previous
            // one set.
            OVPostApiData::sharedInstance()->setUserInfo(nullptr);
        }
        Value reply = detailReply();
        reply["data"]["show_top_btn"] = c.showTopButton;
        server.on("V2", "0-14", reply);
        openWithId();
        waitForDetail();
        page->opetationSelect();
        EXPECT_FALSE(page->opetationSelectView()->isHidden());
        // The comparison covers the order of the tiles as well as their presence.
        EXPECT_EQ(sheetTitles(), c.tiles);
        page->opetationSelect();
        EXPECT_TRUE(page->opetationSelectView()->isHidden()) << "a second tap closes it";
    }
}

// Delete is offered to the author of the comment and to the author of the entry, and to nobody
// else in the table. Viewer 601 wrote the first comment, the one whose sheet is opened.
TEST_F(TweetDetailTest, TheCommentSheetDependsOnTheViewer) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> viewer;
        std::vector<std::string> buttons;
    };
    const std::string reply = tweetDetailTestText("reply");
    const std::string report = tweetDetailTestText("report");
    const std::string remove = tweetDetailTestText("delete");
    const std::string cancel = tweetDetailTestText("cancel");
    const Case cases[] = {
        {"comment's author", 601, {reply, report, remove, cancel}},
        {"entry's author", kDetailTestAuthor, {reply, report, remove, cancel}},
        {"another user", kDetailTestViewer, {reply, report, cancel}},
        {"signed out", std::nullopt, {reply, report, cancel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.viewer) {
            signInCommunity(*c.viewer);
        } else {
            OVPostApiData::sharedInstance()->setUserInfo(nullptr);
        }
        openWithId();
        waitForDetail();
        waitForComments(3);
        // The sheet is returned by the call, so its buttons can be read and pressed without
        // searching the window for it.
        auto sheet = page->commentOperation(page->commentArray()[0]);
        EXPECT_EQ(buttonTitles(sheet), c.buttons);
        // The index is asked from the sheet because it moves: cancel is at 3 when delete is
        // present and at 2 when it is not.
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        EXPECT_FALSE(page->replyCommentModel()) << "cancel does nothing";
    }
}

TEST_F(TweetDetailTest, ChoosingReplyOnACommentSendsAReplyWithTheFullWidthColon) {
    signInCommunity(kDetailTestViewer);
    // The creation time comes with a fraction. The page keeps whole seconds, so 1700000200.7
    // becomes 1700000200 below.
    server.on("V2", "2-1", okReply(Value{{"id", 900}, {"createTime", 1700000200.7}, {"content", "回复 Tom：好"}}));
    openWithId();
    waitForDetail();
    waitForComments(3);
    // Tom's comment is not in the loaded list, so the reply has to work from the object it is
    // given.
    auto tom = comment(31, 631, "Tom");
    auto sheet = page->commentOperation(tom);
    sheet->dismissWithClickedButtonIndex(0, false);  // reply
    ASSERT_EQ(page->replyCommentModel(), tom);
    EXPECT_EQ(page->inputBar()->placeHolder(), tweetDetailTestText("reply") + " Tom");

    // The spaces and the line break around the text must be gone from what is sent.
    page->inputBar()->setText("  好 \n");
    sendAndWait("2-1", [&] { page->inputBar()->sendClicked(); });
    auto sent = server.last("V2", "2-1");
    // The three escaped bytes are the UTF-8 form of the full-width colon. A hex escape runs on as
    // long as hex digits follow; the next character is not one, so the escape ends where it
    // should.
    EXPECT_EQ(sent->params.value("content", Value()), Value(tweetDetailTestText("reply") + " Tom\xEF\xBC\x9A好"));
    // For a reply pid is the comment answered and repid the entry. A plain comment sends pid 0, as
    // checked at the end of this test.
    EXPECT_EQ(sent->params.value("pid", Value()), Value(31));
    EXPECT_EQ(sent->params.value("repid", Value()), Value(kDetailTestEntryId));
    testenv::waitFor([&] { return page->commentArray().size() == 4; });
    // The new comment is put in front of the three loaded ones, without the list being fetched
    // again.
    auto added = page->commentArray()[0];
    EXPECT_EQ(added->id, 900);
    EXPECT_EQ(added->add_time, 1700000200);
    // The receiver is taken from the reply target, and the sender's id and name from the signed-in
    // user. The server's answer contains none of them.
    EXPECT_EQ(added->to_uid, 631);
    EXPECT_EQ(added->from_uid, kDetailTestViewer);
    EXPECT_EQ(added->username, "Nick");
    EXPECT_EQ(page->detailModel()->comment_num, 4);
    EXPECT_EQ(page->replyCommentModel(), tom) << "the reply target stays until the bar's comment button";

    // The bar's comment button drops the reply target, so the next text goes out without the
    // prefix.
    page->detailTool()->commentButtonClick();
    EXPECT_FALSE(page->replyCommentModel());
    page->inputBar()->setText("顶");
    sendAndWait("2-1", [&] { page->inputBar()->sendClicked(); });
    auto plain = server.last("V2", "2-1");
    EXPECT_EQ(plain->params.value("content", Value()), Value("顶"));
    EXPECT_EQ(plain->params.value("pid", Value()), Value(0));
}

// A space, a line break and a tab trim to nothing. The page answers with a tip on the spot and
// does not contact the server.
TEST_F(TweetDetailTest, ABlankCommentIsRefusedAndNothingIsSent) {
    signInCommunity(kDetailTestViewer);
    openWithId();
    waitForDetail();
    page->inputBar()->setText(" \n \t ");
    page->inputBar()->sendClicked();
    EXPECT_EQ(hudText(), tweetDetailTestText("Home_tweet_replyInputTip"));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(server.count("V2", "2-1"), 0u);
}

TEST_F(TweetDetailTest, AFailedCommentPutsTheTrimmedTextBack) {
    struct Case {
        const char* name;
        Value reply;
        const char* expectedTip;  // null: the server's message
    };
    const Case cases[] = {
        {"refused with a message", Value{{"code", 5}, {"msg", "太快了"}}, nullptr},
        {"refused without one", Value{{"code", 5}, {"msg", ""}}, "hud_commentfail"},
    };
    signInCommunity(kDetailTestViewer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("V2", "2-1", c.reply);
        openWithId();
        waitForDetail();
        waitForComments(3);
        // Sets Tom as the reply target without going through the sheet. What comes back after the
        // failure must be the typed text alone, not the string with the reply prefix that was
        // sent.
        page->replyComment(comment(31, 631, "Tom"));
        page->inputBar()->setText("  好 ");
        sendAndWait("2-1", [&] { page->inputBar()->sendClicked(); });
        testenv::waitFor([&] { return page->inputBar()->text() == "好"; });
        // The server's message is shown when there is one; an empty message falls back to the
        // page's own text.
        EXPECT_EQ(hudText(), c.expectedTip ? tweetDetailTestText(c.expectedTip) : std::string("太快了"));
        EXPECT_EQ(page->commentArray().size(), 3u);
        EXPECT_EQ(page->detailModel()->comment_num, 3);
    }
}

// Opens the page twice, first with no praisers and then with three, because the list is filled
// locally in just the first case. The second page then goes on to the unpraising.
TEST_F(TweetDetailTest, PraiseBookkeepingKeepsAnUnloadedPraiserListEmpty) {
    signInCommunity(kDetailTestViewer);
    server.on("V2", "3-1", okReply());
    server.on("V2", "3-2", okReply());

    // No praisers yet: the user becomes the first row at once.
    server.on("V2", "0-14", detailReply(0, 3));
    openWithId();
    waitForDetail();
    sendAndWait("3-1", [&] { page->detailTool()->praiseButtonClick(); });
    testenv::waitFor([&] { return page->detailModel()->is_praise == 1; });
    EXPECT_EQ(server.last("V2", "3-1")->params.value("pid", Value()), Value(kDetailTestEntryId));
    EXPECT_EQ(page->detailModel()->praise_num, 1);
    // The count is now 1, so the one local row is the complete list.
    ASSERT_EQ(page->priseArray().size(), 1u);
    EXPECT_EQ(page->priseArray()[0]->uid, kDetailTestViewer);
    EXPECT_EQ(page->priseArray()[0]->nickname, "Nick");

    // Earlier praisers, list never opened: it stays empty and loads on demand.
    server.on("V2", "0-14", detailReply(3, 3));
    openWithId();
    // The first opening has already raised the request count, so it is the new page's uid that
    // this waits for.
    waitForDetail();
    sendAndWait("3-1", [&] { page->detailTool()->praiseButtonClick(); });
    testenv::waitFor([&] { return page->detailModel()->is_praise == 1; });
    EXPECT_EQ(page->detailModel()->praise_num, 4);
    // One own row would stand here for four praisers. Left empty, the list is fetched as soon as
    // it is shown, as happens below.
    EXPECT_TRUE(page->priseArray().empty());

    // Unpraising removes only the first row that is the user's.
    server.on("V2", "0-13", praiserPage({601, kDetailTestViewer, 602, kDetailTestViewer}));
    page->showPrise(true);
    testenv::waitFor([&] { return page->priseArray().size() == 4; });
    sendAndWait("3-2", [&] { page->detailTool()->praiseButtonClick(); });
    testenv::waitFor([&] { return page->detailModel()->is_praise == 0; });
    // The count goes from 4 to 3 by itself and is not taken from the list, which also held four
    // rows and now holds three.
    EXPECT_EQ(page->detailModel()->praise_num, 3);
    std::vector<std::int64_t> left;
    for (const auto& praiser : page->priseArray()) left.push_back(praiser->uid);
    // The viewer, 42, stood at the second and the fourth place. The row at the second place is
    // gone and the other stays.
    EXPECT_EQ(left, (std::vector<std::int64_t>{601, 602, kDetailTestViewer}));
}

// Both toggles are answered with code 3. The models must keep the values they were loaded with, so
// a refusal leaves neither flag nor count changed.
TEST_F(TweetDetailTest, ARefusedToggleChangesNothing) {
    signInCommunity(kDetailTestViewer);
    server.on("V2", "3-1", Value{{"code", 3}, {"msg", "no"}});
    server.on("V2", "4-1", Value{{"code", 3}, {"msg", "no"}});
    openWithId();
    waitForDetail();
    sendAndWait("3-1", [&] { page->detailTool()->praiseButtonClick(); });
    sendAndWait("4-1", [&] { page->detailTool()->storeButtonClick(); });
    RunLoop::main().advance(0.5);
    EXPECT_EQ(page->detailModel()->is_praise, 0);
    EXPECT_EQ(page->detailModel()->praise_num, 2);
    EXPECT_EQ(page->detailModel()->is_collect, 0);
}

// The entry's id travels under different names: pid when it is collected and id when the
// collection is taken back.
TEST_F(TweetDetailTest, CollectAndUncollectNameTheEntry) {
    signInCommunity(kDetailTestViewer);
    server.on("V2", "4-1", okReply());
    server.on("V2", "4-2", okReply());
    openWithId();
    waitForDetail();
    sendAndWait("4-1", [&] { page->detailTool()->storeButtonClick(); });
    testenv::waitFor([&] { return page->detailModel()->is_collect == 1; });
    EXPECT_EQ(server.last("V2", "4-1")->params.value("pid", Value()), Value(kDetailTestEntryId));
    sendAndWait("4-2", [&] { page->detailTool()->storeButtonClick(); });
    testenv::waitFor([&] { return page->detailModel()->is_collect == 0; });
    EXPECT_EQ(server.last("V2", "4-2")->params.value("id", Value()), Value(kDetailTestEntryId));
}

// Three counters are taken down from 0: the entry's praises, a comment's likes and the entry's
// comments. Each one must stay at 0 and not become -1.
TEST_F(TweetDetailTest, CountersNeverGoBelowZero) {
    signInCommunity(kDetailTestAuthor);
    Value reply = detailReply(0, 0);
    // The entry is marked as praised although its praise count is 0, so a tap takes the praise
    // back and would lead to -1.
    reply["data"]["is_praise"] = 1;
    server.on("V2", "0-14", reply);
    server.on("V2", "2-3", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({commentItem(5, 601, "A")})}});
    server.on("V2", "3-2", okReply());
    server.on("V2", "2-2", okReply());
    server.on("V2", "3-4", okReply());
    openWithId();
    waitForDetail();
    waitForComments(1);

    sendAndWait("3-2", [&] { page->detailTool()->praiseButtonClick(); });
    testenv::waitFor([&] { return page->detailModel()->is_praise == 0; });
    EXPECT_EQ(page->detailModel()->praise_num, 0);

    // The reference is kept because the comment leaves the list further down while its id is still
    // needed for the last request check.
    auto listed = page->commentArray()[0];
    // Marks the comment as liked so that the click sends 3-4, which takes the like back. Its like
    // count is 0 at this point.
    listed->isRecommon = 1;
    sendAndWait("3-4", [&] { page->commentPraiseClick(listed); });
    testenv::waitFor([&] { return listed->isRecommon == 0; });
    EXPECT_EQ(server.last("V2", "3-4")->params.value("pid", Value()), Value(5));
    EXPECT_EQ(listed->praise_num, 0);

    // Called directly, this deletes without a question. The question belongs to the way through
    // the comment's sheet.
    sendAndWait("2-2", [&] { page->deleteComment(listed); });
    testenv::waitFor([&] { return page->commentArray().empty(); });
    EXPECT_EQ(server.last("V2", "2-2")->params.value("pid", Value()), Value(5));
    EXPECT_EQ(page->detailModel()->comment_num, 0);
    EXPECT_EQ(page->sectionView()->selectedTab(), OVTweetPriseCommentView::kCommentTab);
}

TEST_F(TweetDetailTest, TappingTheEmptyListRowOpensNoSheet) {
    signInCommunity(kDetailTestAuthor);
    server.on("V2", "2-3", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    openWithId();
    waitForDetail();
    // An empty list gives no change in size to wait for, so the test lets a fixed time pass.
    RunLoop::main().advance(0.5);
    ASSERT_EQ(listRows(), 1);
    // A sheet is added to the window as a subview, so an unchanged number of subviews means that
    // none was opened.
    const std::size_t windowsBefore = window->subviews().size();
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 2));
    EXPECT_EQ(window->subviews().size(), windowsBefore);
}

// Sticking comes before deleting, because a successful delete closes the page. Both results are
// also announced to other screens by notification.
TEST_F(TweetDetailTest, StickAndDeleteOfTheEntry) {
    signInCommunity(kDetailTestAuthor);
    server.on("V2", "0-18", okReply());
    server.on("V2", "0-16", okReply());
    int created = 0;
    Ref<NSObject> deleted;
    NSNotificationCenter::defaultCenter().addObserver(this, "TweetMessageTypeOfCreateSucc",
                                                      [&](const NSNotification&) { ++created; });
    NSNotificationCenter::defaultCenter().addObserver(this, "TweetMessageTypeOfDeleteSucc",
                                                      [&](const NSNotification& note) { deleted = note.object(); });
    openWithId();
    waitForDetail();
    // The entry starts with is_top 0, so the request asks for status 1. Success is announced under
    // the same name as a newly created entry.
    sendAndWait("0-18", [&] { page->topTweet(); });
    testenv::waitFor([&] { return created == 1; });
    EXPECT_EQ(server.last("V2", "0-18")->params.value("status", Value()), Value(1));
    EXPECT_EQ(page->detailModel()->is_top, 1);

    sendAndWait("0-16", [&] { page->deleteTweet(); });
    testenv::waitFor([&] { return deleted != nullptr; });
    EXPECT_EQ(std::dynamic_pointer_cast<OVTweetUserDynamicModel>(deleted)->id, kDetailTestEntryId);
    EXPECT_NE(nav->topViewController(), page) << "a deleted entry's page leaves";
    // One call removes both observers, since they were registered under the same object. Their
    // blocks refer to locals of this test.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(TweetDetailTest, ADeleteAnsweredUnderAnotherScreenLeavesThatScreenShown) {
    signInCommunity(kDetailTestAuthor);
    server.on("V2", "0-16", okReply());
    Ref<NSObject> deleted;
    NSNotificationCenter::defaultCenter().addObserver(this, "TweetMessageTypeOfDeleteSucc",
                                                      [&](const NSNotification& note) { deleted = note.object(); });
    openWithId();
    waitForDetail();
    page->deleteTweet();
    // The person opens another screen before the answer arrives.
    auto other = New<UIViewController>();
    nav->pushViewController(other, false);
    testenv::waitFor([&] { return deleted != nullptr; });
    // The notification may come before the rest of the reply's handling, so remaining due work is
    // run before the stack is checked.
    RunLoop::main().runDue();
    EXPECT_EQ(nav->topViewController(), other) << "the screen on top stays";
    EXPECT_EQ(nav->viewControllers().size(), 3u) << "the root, the entry and the other screen";
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// The page starts with the row's own entry object and later swaps it for the detail's. The row's
// count can then change just by being told.
TEST_F(TweetDetailTest, ARowTapOpensTheDetailAndItsCountsReachTheRow) {
    signInCommunity(kDetailTestViewer);
    // The timeline gives the entry with the same counts as the detail, 2 and 3, so the 4 expected
    // later can come from the new comment alone.
    server.on("V2", "0-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({detailEntry(2, 3)})}});
    server.on("V2", "2-1", okReply(Value{{"id", 901}, {"createTime", 1700000300}, {"content", "好"}}));
    showRoot();
    auto timeline = New<OVTweetPersonalVC>();
    timeline->setUid(kDetailTestAuthor);
    nav->pushViewController(timeline, false);
    window->layoutIfNeeded();
    ASSERT_TRUE(testenv::waitFor([&] { return timeline->tweets().size() == 1; })) << "timeline";

    timeline->tableViewDidSelectRowAtIndexPath(*timeline->tableView(), NSIndexPath::indexPathForRow(0, 0));
    page = std::dynamic_pointer_cast<OVTweetBaseDetailVC>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_EQ(page->tweetModel(), timeline->tweets()[0]) << "the row's own entry";
    // The row's entry already has its author, so the detail's arrival shows
    // as the page taking the detail's entry; a comment sent before it would
    // race the server's earlier count.
    ASSERT_TRUE(testenv::waitFor([&] { return page->tweetModel() != timeline->tweets()[0]; })) << "detail applied";
    waitForComments(3);
    page->inputBar()->setText("好");
    sendAndWait("2-1", [&] { page->inputBar()->sendClicked(); });
    // Page and row hold different objects by now, so raising the page's count does not touch the
    // row by itself. The 4 proves that the change was passed on, and the praise count must come
    // through unchanged.
    testenv::waitFor([&] { return timeline->tweets()[0]->comment_num == 4; });
    EXPECT_EQ(timeline->tweets()[0]->praise_num, 2);
}

// Two ways lead to the page with nothing but an id: a row in the collections and a jump request.
TEST_F(TweetDetailTest, CollectionsAndTheRouterOpenItWithTheIdOnly) {
    signInCommunity(kDetailTestViewer);
    server.on("V2", "4-4",
              Value{{"code", 0},
                    {"msg", ""},
                    {"data", Value::array({Value{{"id", kDetailTestEntryId}, {"favid", 3}, {"msg", "x"}}})}});
    showRoot();
    auto collections = New<OVTweetCollectVC>();
    nav->pushViewController(collections, false);
    window->layoutIfNeeded();
    testenv::waitFor([&] { return collections->dataArray().size() == 1; });
    // The row carries two numbers, the entry's id 77 and a favid of 3. The detail request checked
    // below must name the 77.
    collections->tableViewDidSelectRowAtIndexPath(*collections->tableView(), NSIndexPath::indexPathForRow(0, 0));
    page = std::dynamic_pointer_cast<OVTweetBaseDetailVC>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    waitForDetail();
    EXPECT_EQ(server.last("V2", "0-14")->params.value("id", Value()), Value(kDetailTestEntryId));

    OVJumpScreenRequest request;
    request.screen = "OVTweetDetailVC";
    // A jump request carries its values as text, so "88" has to be turned into a number. The
    // screen is built here but not pushed, and its uid remains 0 because no detail has been
    // loaded.
    request.texts["id"] = "88";
    auto routed = std::dynamic_pointer_cast<OVTweetDetailVC>(OVAppInnerJumpHelper::screenFor(request));
    ASSERT_TRUE(routed);
    EXPECT_EQ(routed->tweetModel()->id, 88);
    EXPECT_EQ(routed->tweetModel()->uid, 0);
}

TEST_F(TweetDetailTest, OtherUsersAvatarsOpenTheirHomeButNotTheAuthors) {
    openWithId();
    waitForDetail();
    // The page compares the uid with the entry's author, which is known once the detail has
    // arrived; hence the wait above.
    page->jumpToUserHomePage(kDetailTestAuthor);
    EXPECT_EQ(nav->topViewController(), page);
    page->jumpToUserHomePage(601);
    EXPECT_NE(nav->topViewController(), page);
}

// The player reports why playback finished, and the page has to tell the reasons apart: the film's
// end keeps the player, the person's exit closes it.
TEST_F(TweetDetailTest, TheMoviePlayerStaysAtTheFilmsEndAndLeavesWhenClosed) {
    openWithId();
    waitForDetail();
    page->playVideoWithURL("https://video.example/a.mp4");
    auto player = std::dynamic_pointer_cast<MPMoviePlayerViewController>(page->presentedViewController());
    ASSERT_TRUE(player);
    player->moviePlayer()->finishPlayback(MPMovieFinishReason::PlaybackEnded);
    // A second passes before the check, so a delayed dismissal would be noticed too.
    RunLoop::main().advance(1);
    EXPECT_EQ(page->presentedViewController(), player) << "the end of the film keeps the player";
    player->moviePlayer()->finishPlayback(MPMovieFinishReason::UserExited);
    RunLoop::main().advance(1);
    EXPECT_FALSE(page->presentedViewController());
}

TEST_F(TweetDetailTest, LeavingThePageStopsAPlayingVoiceClip) {
    openWithId();
    waitForDetail();
    int interrupts = 0;
    NSNotificationCenter::defaultCenter().addObserver(this, "OVPostVoicePlayHasInterrupt",
                                                      [&](const NSNotification&) { ++interrupts; });
    // The fixture still holds the page after the pop, so the notification has to come from leaving
    // the screen and not from the page's destruction.
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(interrupts, 1);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// The alert or sheet panel on top of the window, if any.
Ref<AlertPanelView> topPanel(const Ref<UIWindow>& window) {
    const auto& views = window->subviews();
    // Later subviews lie above earlier ones, so the search runs backwards and finds a confirmation
    // before a sheet underneath it.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (auto panel = std::dynamic_pointer_cast<AlertPanelView>(*it)) return panel;
    }
    return nullptr;
}

// The report screen has one field for an entry and one for a comment. Exactly one of them must be
// set, depending on where the report began.
TEST_F(TweetDetailTest, ReportsPushTheReportScreenForTheEntryOrTheComment) {
    signInCommunity(kDetailTestViewer);
    openWithId();
    waitForDetail();
    waitForComments(3);
    page->opetationSelect();
    ASSERT_EQ(sheetTitles(), std::vector<std::string>{"举报"});
    // Runs the tile's action as a tap would. The check on the titles above makes sure there is a
    // first tile to read.
    page->opetationSelectView()->dataArray()[0]->cellAction();
    auto entryReport = std::dynamic_pointer_cast<OVPostReportViewController>(nav->topViewController());
    ASSERT_TRUE(entryReport);
    EXPECT_EQ(entryReport->tweetUserDynamicModel, page->tweetModel());
    EXPECT_FALSE(entryReport->tweetCommentModel);
    // Back to the detail page first, so that the next top controller can be judged as the
    // comment's report screen.
    nav->popViewControllerAnimated(false);

    auto listed = page->commentArray()[1];
    page->commentOperation(listed)->dismissWithClickedButtonIndex(1, false);  // report
    auto commentReport = std::dynamic_pointer_cast<OVPostReportViewController>(nav->topViewController());
    ASSERT_TRUE(commentReport);
    EXPECT_EQ(commentReport->tweetCommentModel, listed);
    EXPECT_FALSE(commentReport->tweetUserDynamicModel);
}

TEST_F(TweetDetailTest, DeletingACommentFromItsSheetAsksFirst) {
    signInCommunity(kDetailTestAuthor);
    server.on("V2", "2-2", okReply());
    openWithId();
    waitForDetail();
    waitForComments(3);
    auto listed = page->commentArray()[2];
    // Row 2 of section 2 is the third comment, the same object that was read from the array
    // before.
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(2, 2));
    auto sheet = topPanel(window);
    ASSERT_TRUE(sheet) << "a comment row opens its sheet";
    ASSERT_TRUE(sheet->pressButton(tweetDetailTestText("delete")));
    // Pressing delete on the sheet sends nothing yet. The panel on top is now the question, so it
    // has to be looked up again.
    auto alert = topPanel(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), tweetDetailTestText("alert_confirm_delete"));
    ASSERT_TRUE(alert->pressButton(tweetDetailTestText("cancel")));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(server.count("V2", "2-2"), 0u) << "cancel sends nothing";

    // For the entry's author the sheet reads reply, report, delete, cancel, which makes index 2
    // the delete button.
    page->commentOperation(listed)->dismissWithClickedButtonIndex(2, false);
    // The assertion sits in a lambda that returns nothing, as the macro requires. If it fails it
    // leaves the lambda, not the test.
    sendAndWait("2-2", [&] { ASSERT_TRUE(topPanel(window)->pressButton(tweetDetailTestText("confirm"))); });
    EXPECT_EQ(server.last("V2", "2-2")->params.value("pid", Value()), Value(listed->id));
    testenv::waitFor([&] { return page->commentArray().size() == 2; });
    EXPECT_EQ(page->detailModel()->comment_num, 2);
}

// The comment page arrives while the praisers are on screen. It must fill its own list and
// remember that more follow, without arming a footer under the praisers.
TEST_F(TweetDetailTest, ACommentPageArrivingUnderThePraisersLeavesTheirFooterAlone) {
    // The first comment page is full but late; the praisers' page is short.
    server.onHeld(
        "V2", "2-3", [](const testsupport::CommunityRequest& request) { return commentPage(request, 15); },
        [](const testsupport::CommunityRequest&) { return true; });
    openWithId();
    page->showPrise(true);
    testenv::waitFor([&] { return page->priseArray().size() == 2; });
    EXPECT_FALSE(page->moreFooter());
    // Released only once it is held: a request still on its way would be held after the release.
    ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == 1; })) << "the comment page is held";
    server.http().release();
    // All ten comments are stored although the other list is shown, so switching back needs no new
    // request for the first page.
    waitForComments(10);
    EXPECT_FALSE(page->moreFooter()) << "the praisers shown have no further pages";
    // With 15 comments a full first page leaves five more, so the footer appears on the switch
    // itself.
    page->showPrise(false);
    ASSERT_TRUE(page->moreFooter()) << "the comments have";
    page->moreFooter()->beginRefreshing();
    testenv::waitFor([&] { return server.count("V2", "2-3") == 2; });
    EXPECT_EQ(server.last("V2", "2-3")->params.value("start", Value()), Value(10));
}

// The page is neither pushed nor put in a window. The calls have to cope without a view or a
// navigation stack.
TEST_F(TweetDetailTest, CallsBeforeTheViewLoadsFindAnEmptyEntry) {
    auto early = New<OVTweetBaseDetailVC>();
    // A null entry is replaced by an empty one with id 0, so code that reads the model does not
    // need to check for null.
    early->setTweetModel(nullptr);
    ASSERT_TRUE(early->tweetModel());
    EXPECT_EQ(early->tweetModel()->id, 0);
    early->commentOrPraiseNumberChange();
    early->hideKeyBoard();
    early->jumpToUserHomePage(5);
    // None of the calls may load the view as a side effect, which touching it would do.
    EXPECT_FALSE(early->isViewLoaded());
    EXPECT_EQ(early->detailModel()->praise_num, 0);
}

// The entry is gone, which starts the one-second delay, but another screen is pushed before it
// runs out. The delayed close must then leave the stack alone.
TEST_F(TweetDetailTest, AVanishedEntryDoesNotPopAPageOpenedMeanwhile) {
    server.on("V2", "0-14", Value{{"code", 1}, {"msg", ""}, {"data", nullptr}});
    openWithId();
    testenv::waitFor([&] { return !hudText().empty(); });
    auto opened = New<UIViewController>();
    nav->pushViewController(opened, false);
    // 1.1 seconds is past the delay, so a close that was going to happen would have happened by
    // now.
    RunLoop::main().advance(1.1);
    EXPECT_EQ(nav->topViewController(), opened);
    // The root, the entry's page and the new screen are all still there, so the page was not
    // removed from underneath either.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

}  // namespace
