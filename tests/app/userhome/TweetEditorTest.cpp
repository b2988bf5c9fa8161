// The micro-blog editor against the fake community and storage servers: the
// send checks as a table, the counter, no posting gap, the place, the reply
// cases, leaving with a draft, and the visibility chip and chooser.
#include <filesystem>

#include "CommunityTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "community/editor/TweetSendLocationView.h"
#include "community/editor/TweetSendLocationViewController.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/ValueObject.h"
#include "editor/post/OVPostCreateToolBar.h"
#include "editor/voice/OVPostRecordVoiceView.h"
#include "editor/voice/OVRecordButton.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/MovieFile.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"
#include "userhome/create/OVTweetCreateVC.h"
#include "userhome/create/OVTweetVisibilityCell.h"
#include "userhome/create/OVTweetVisibilityView.h"
#include "userhome/create/OVTweetVisibilityViewController.h"
#include "support/TestEnvironment.h"

namespace {

// Looks the expected wording up by key in the app's string table, so a check compares with what
// the editor itself would show, not with a copy of the text.
std::string tweetEditorTestText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// The buffer holds 4 * 32 = 128 bytes, four for each of the 4 by 8 pixels, all set to 120. Its
// content is irrelevant; the tests only need a picture that can be attached, uploaded or written
// into a movie.
Ref<UIImage> tweetEditorPicture() {
    return UIImage::imageWithPixels(4, 8, std::vector<std::uint8_t>(4 * 32, 120));
}

// Gives each test a signed-in user, a window with a navigation stack of root and editor, and
// recorders for the two notifications that an accepted entry posts. Tests call the editor's
// handlers directly and then turn the run loop until the effect shows.
class TweetEditorTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // The account number comes back in requests as "sid-42", which the send table checks.
        signInCommunity(42);
        acceptUploads();
        // Default answer for a send: accepted, with an empty extra message. Tests that need
        // another answer register their own for the same pair before sending.
        server.on("V2", "0-1", acceptedReply(""));
        auto& centre = NSNotificationCenter::defaultCenter();
        centre.addObserver(this, "OVExperanceChangeNotify", [this](const NSNotification& note) {
            // A notification without a ValueObject is still recorded, as an empty Value, so the
            // number of entries equals the number of notifications.
            auto data = std::dynamic_pointer_cast<ValueObject>(note.object());
            experienceObjects.push_back(data ? data->value : Value());
        });
        centre.addObserver(this, "TweetMessageTypeOfCreateSucc", [this](const NSNotification&) { ++created; });
        root = New<UIViewController>();
        nav = New<UINavigationController>(root);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Comes last because the editor is pushed on the stack and laid out in the window built
        // above.
        open();
    }

    // Both observer blocks capture this fixture, so they must be gone before it is destroyed; a
    // later notification would otherwise reach a dead object.
    void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(this); }

    // Builds the reply of a successful send: code 0 and the experience data. Only the extra
    // message varies, since it decides which text the HUD shows.
    static Value acceptedReply(const std::string& extraMessage) {
        return Value{{"code", 0},
                     {"msg", ""},
                     {"data",
                      {{"currentExperience", 265}, {"rank", 4}, {"rankName", "白银"}, {"nextExp", 500},
                       {"extraMessage", extraMessage}}}};
    }

    // A fresh editor right above the root.
    void open() {
        // A table row may leave its alert up on the former editor. It is dismissed before the
        // stack is reset, so that it does not reach into the next row.
        if (editor && editor->presentedViewController()) editor->dismissViewControllerAnimated(false);
        nav->setViewControllers({root}, false);
        // Built by class name through the router, as a jump inside the app would be. The cast
        // yields null if the router returns another type, and the assertion below catches that.
        editor = std::dynamic_pointer_cast<OVTweetCreateVC>(OVAppInnerJumpHelper::screenFor({"OVTweetCreateVC", {}, {}, {}}));
        ASSERT_TRUE(editor) << "the router builds the editor";
        nav->pushViewController(editor, false);
        window->layoutIfNeeded();
    }

    // Setting the text from code does not call a text view's delegate, so the change handler is
    // called by hand. Without it the counter would keep its old value.
    void type(const std::string& text) {
        editor->textView()->setText(text);
        editor->textViewDidChange(*editor->textView());
    }

    // Taps "发送" and lets uploads, the send and its reply finish.
    void send() {
        // The server counts requests over the whole test, so the wait looks for growth over this
        // starting value. The wait is bounded: if no request goes out the helper still returns,
        // and the caller has to check the outcome.
        const auto before = server.count("V2", "0-1");
        editor->createPostClick();
        RunLoop::main().runUntil([&] { return server.count("V2", "0-1") > before; }, 1.5);
        testenv::settle();
    }

    // Collects only the HUDs attached to the window. The editor's own HUD and those on the
    // navigation view are looked at separately by the tests that need them.
    std::vector<std::string> windowHudTexts() {
        std::vector<std::string> texts;
        for (const auto& hud : ProgressHUD::allHUDsForView(window)) texts.push_back(hud->labelText());
        return texts;
    }
    bool windowShows(const std::string& text) {
        const auto texts = windowHudTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Holds the record button down while the loop advances by 1.5, so the clip has some length,
    // then releases it. The returned path is empty if no clip was made.
    std::string recordVoice() {
        auto panel = editor->toolBar()->recordVoiceView();
        panel->recordButton()->sendActionsForControlEvents(UIControlEventTouchDown);
        RunLoop::main().advance(1.5);
        panel->recordButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
        return panel->recordPath();
    }

    // One entry for each experience notification, holding its data. Tests that send several times
    // clear this and the counter below before each row.
    std::vector<Value> experienceObjects;
    int created = 0;
    Ref<UIViewController> root;
    Ref<UINavigationController> nav;
    Ref<UIWindow> window;
    // A strong reference: popping the editor from the stack does not free it while the fixture
    // still holds it. The test of an outliving chooser has to reset it for that reason.
    Ref<OVTweetCreateVC> editor;
};

TEST_F(TweetEditorTest, OpensWithoutTitleWithCounterChipAndKeyboard) {
    EXPECT_EQ(editor->title(), tweetEditorTestText("Home_createtweetTitle"));
    EXPECT_TRUE(editor->hidesBottomBarWhenPushed());
    EXPECT_TRUE(editor->titleTextField()->isHidden());
    EXPECT_TRUE(editor->textView()->isFirstResponder());
    EXPECT_TRUE(editor->toolBar()->isTweet()) << "no mention button";
    EXPECT_EQ(editor->wordNumLabel()->text(), "0/700");
    // The chip sits in the strip above the toolbar, between the place row and
    // the counter, covering neither.
    editor->view()->layoutIfNeeded();
    const CGRect chip = editor->visibilityView()->frame();
    const CGRect counter = editor->wordNumLabel()->frame();
    const CGRect place = editor->locationView()->frame();
    const CGFloat toolTop = editor->toolBar()->frame().origin.y;
    EXPECT_EQ(editor->visibilityView()->superview(), editor->view());
    EXPECT_GT(chip.size.width, 20);
    // Chip and counter share one baseline: their lower edges both end 3 points above the toolbar.
    EXPECT_DOUBLE_EQ(chip.origin.y + chip.size.height + 3, toolTop);
    EXPECT_DOUBLE_EQ(counter.origin.y + counter.size.height + 3, toolTop);
    EXPECT_DOUBLE_EQ(counter.origin.x + counter.size.width, editor->view()->bounds().size.width - 10);
    EXPECT_LE(chip.origin.x + chip.size.width, counter.origin.x);
    EXPECT_GE(chip.origin.x, place.origin.x + place.size.width);
    EXPECT_DOUBLE_EQ(editor->textView()->frame().origin.y, 0);
    // The text view starts at the top and ends 30 points above the toolbar, which leaves exactly
    // the strip that holds place, chip and counter.
    EXPECT_DOUBLE_EQ(editor->textView()->frame().size.height + 30, toolTop);
}

TEST_F(TweetEditorTest, OnANarrowScreenALongPlaceGivesWayToTheChip) {
    // At 320 points wide, a long place name, the chip and a seven-character counter cannot all
    // have their full width, so the layout has to choose which one shrinks.
    window->setFrame(CGRect{0, 0, 320, 568});
    auto place = New<TweetSendLocationResponse>();
    place->lat = 39.9;
    place->lng = 116.39;
    place->isGcj02 = true;
    place->title = "星港大道八十八号电竞主题餐厅二楼包间";
    place->cityName = "江城市";
    // Hands the place over through the chooser's delegate call, with a throwaway controller as
    // sender, so no chooser has to be opened.
    editor->locationVCDidSelectedLocation(*New<TweetSendLocationViewController>(), place);
    // One character over the limit makes the counter read "701/700", as wide as it gets in these
    // tests.
    type(std::string(701, 'a'));
    window->layoutIfNeeded();
    editor->view()->layoutIfNeeded();
    const CGRect chip = editor->visibilityView()->frame();
    const CGRect counter = editor->wordNumLabel()->frame();
    const CGRect placeRow = editor->locationView()->frame();
    EXPECT_DOUBLE_EQ(chip.size.width, editor->visibilityView()->intrinsicContentSize().width) << "the chip stays whole";
    EXPECT_LE(chip.origin.x + chip.size.width, counter.origin.x);
    EXPECT_LE(placeRow.origin.x + placeRow.size.width, chip.origin.x);
    EXPECT_GT(placeRow.size.width, 50) << "the place row keeps what room is left";
    // The counter keeps its margin of 10 on the narrow screen too: 320 - 10 = 310.
    EXPECT_DOUBLE_EQ(counter.origin.x + counter.size.width, 310);
}

TEST_F(TweetEditorTest, TypedAtSignOpensNoPicker) {
    // The follow list's own router builder is installed here; the editor must not ask for it.
    const auto before = nav->viewControllers().size();
    // A true result lets the text view insert the "@" as an ordinary character.
    EXPECT_TRUE(editor->textViewShouldChangeTextInRange(*editor->textView(), NSRange{0, 0}, "@"));
    // Lets the loop run before looking at the stack, so a screen pushed with a delay would be
    // noticed as well.
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->viewControllers().size(), before);
    EXPECT_EQ(nav->topViewController(), editor);
}

// Blank text alone is refused, but a picture makes it sendable; the limit is 700 characters
// inclusive. Refused rows must stop before the upload, not just before the request.
TEST_F(TweetEditorTest, SendChecksAsATable) {
    struct Case {
        const char* name;
        std::string text;
        int pictures;
        bool sent;
        std::string counter;
        bool counterRed;
    };
    // The counter takes the raw text: two blanks, a line break and a blank give 4/700. It counts
    // characters, not bytes, so "好" is 1 although it takes three bytes in UTF-8.
    const Case cases[] = {
        {"blanks and one picture", "  \n ", 1, true, "4/700", false},
        {"nothing at all", "", 0, false, "0/700", false},
        {"blanks only", "   ", 0, false, "3/700", false},
        {"one character", "好", 0, true, "1/700", false},
        {"700 characters", std::string(700, 'a'), 0, true, "700/700", false},
        {"701 characters", std::string(701, 'a'), 0, false, "701/700", true},
    };
    for (const auto& c : cases) {
        open();
        type(c.text);
        EXPECT_EQ(editor->wordNumLabel()->text(), c.counter) << c.name;
        EXPECT_EQ(editor->wordNumLabel()->textColor() == UIColor::redColor(), c.counterRed) << c.name;
        for (int i = 0; i < c.pictures; ++i) editor->addPictures({tweetEditorPicture()});
        // Uploads and requests add up over the rows, so each row compares with its own starting
        // values.
        const auto uploadsBefore = uploadedKeys.size();
        const auto sentBefore = server.count("V2", "0-1");
        // Calls the button handler directly instead of send(), because refused rows never produce
        // the request that send() waits for.
        editor->createPostClick();
        if (!c.sent) {
            // Gives a request or upload that slipped through time to arrive; checking at once
            // would pass even if one were under way.
            testenv::settle();
            EXPECT_EQ(server.count("V2", "0-1"), sentBefore) << c.name;
            EXPECT_EQ(uploadedKeys.size(), uploadsBefore) << c.name << ": nothing uploaded";
            // The two refusals report in different places: too much text on a window HUD, empty
            // content on the editor's own HUD.
            if (c.counterRed) {
                EXPECT_TRUE(windowShows(tweetEditorTestText("Home_tweetMostLengthTip"))) << c.name;
            } else {
                EXPECT_EQ(editor->hud()->labelText(), "内容不能为空") << c.name;
            }
            continue;
        }
        testenv::waitFor([&] { return server.count("V2", "0-1") > sentBefore; });
        const auto request = server.last("V2", "0-1");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->params["content"], c.text) << c.name << ": sent untrimmed";
        EXPECT_EQ(request->params["sid"], "sid-42");
        EXPECT_EQ(request->params["visibility"], 0);
        if (c.pictures) {
            ASSERT_EQ(uploadedKeys.size(), uploadsBefore + 1) << c.name;
            // The key handed out by the upload goes into the request with "|i" appended. Without
            // attachments the parameter is left out altogether, not sent empty.
            EXPECT_EQ(request->params["keys"], uploadedKeys.back() + "|i") << c.name;
        } else {
            EXPECT_FALSE(request->params.contains("keys")) << c.name;
        }
        testenv::settle();
    }
}

TEST_F(TweetEditorTest, TwoEntriesInQuickSuccessionBothGoOut) {
    type("第一条");
    send();
    // An accepted entry closes its editor. Waiting for that keeps the first editor's pop from
    // interfering with the second one.
    RunLoop::main().runUntil([&] { return nav->topViewController() == root; }, 2);
    open();
    type("第二条");
    send();
    ASSERT_EQ(server.count("V2", "0-1"), 2u);
    EXPECT_EQ(server.last("V2", "0-1")->params["content"], "第二条");
    EXPECT_FALSE(windowShows("发帖间隔时间太短!"));
}

// Position and address are independent: a picked place sends its address in every row, while the
// position goes out only if both coordinates are present and not both zero.
TEST_F(TweetEditorTest, PlaceIsSentConvertedAndOnlyWhenPicked) {
    struct Case {
        const char* name;
        // Coordinates are loose values because a place may carry them as numbers, as strings or
        // not at all; the rows use 39.9, "39.915" and an empty value.
        Value lat;
        Value lng;
        bool gcj02;
        bool picked;
        std::string location;  // empty: none sent
    };
    // The location is written longitude first with six decimals, so 39.9 and 116.39 become
    // "116.390000,39.900000". The converted row gives only the prefix "116.39", enough to show
    // that 116.404 was shifted without fixing the last decimals.
    const Case cases[] = {
        {"no place", Value(), Value(), false, false, ""},
        {"esports place as it came", 39.9, 116.39, true, true, "116.390000,39.900000"},
        {"provider place converted", "39.915", "116.404", false, true, "116.39"},
        {"both zero", 0, 0, true, true, ""},
        {"picked place without a position", Value(), Value(), false, true, ""},
        {"latitude without longitude", 39.9, Value(), true, true, ""},
        {"provider latitude without longitude", "39.915", Value(), false, true, ""},
    };
    for (const auto& c : cases) {
        open();
        type("在这里");
        if (c.picked) {
            auto place = New<TweetSendLocationResponse>();
            place->lat = c.lat;
            place->lng = c.lng;
            place->isGcj02 = c.gcj02;
            place->title = "星港网咖";
            place->cityName = "江城市";
            editor->locationVCDidSelectedLocation(*New<TweetSendLocationViewController>(), place);
        }
        send();
        const auto request = server.last("V2", "0-1");
        ASSERT_TRUE(request) << c.name;
        const Value& params = request->params;
        if (c.location.empty()) {
            EXPECT_FALSE(params.contains("location")) << c.name;
        } else {
            ASSERT_TRUE(params.contains("location")) << c.name;
            const std::string location = params["location"];
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(location.rfind(c.location, 0), 0u) << c.name << ": " << location;
            if (!c.gcj02) { EXPECT_NE(location.rfind("116.404", 0), 0u) << c.name << ": converted"; }
        }
        if (c.picked) {
            // The address joins city and title with " · ", and the city loses its ending: "江城市"
            // becomes "江城".
            EXPECT_EQ(params["address"], "江城 · 星港网咖") << c.name;
        } else {
            EXPECT_FALSE(params.contains("address")) << c.name;
        }
        testenv::settle();
    }
}

// Code 0 alone decides acceptance. A refusal shows the general failure text, not the server's "x",
// and its experience data is ignored; an accepted reply shows its extra message, or the general
// success text if that is empty or absent.
TEST_F(TweetEditorTest, RepliesAsATable) {
    struct Case {
        const char* name;
        Value reply;
        bool accepted;
        std::string hud;
    };
    const Case cases[] = {
        {"refused with data", Value{{"code", 10001}, {"msg", "x"}, {"data", {{"currentExperience", 300}}}}, false,
         tweetEditorTestText("hud_sendfail")},
        {"refused without data", Value{{"code", 5}, {"msg", ""}}, false, tweetEditorTestText("hud_sendfail")},
        {"accepted with a message", acceptedReply("经验+5"), true, "经验+5"},
        {"accepted with an empty message", acceptedReply(""), true, tweetEditorTestText("hud_sendsuccess")},
        {"accepted without a message",
         Value{{"code", 0}, {"msg", ""}, {"data", {{"currentExperience", 270}, {"rank", 4}}}}, true,
         tweetEditorTestText("hud_sendsuccess")},
    };
    for (const auto& c : cases) {
        server.on("V2", "0-1", c.reply);
        // The recorders belong to the fixture and still hold the previous row's notifications.
        experienceObjects.clear();
        created = 0;
        open();
        type("一条动态");
        send();
        testenv::settle();
        // Has to come before the loop advances below, as the message fades away in that time.
        EXPECT_TRUE(windowShows(c.hud)) << c.name;
        RunLoop::main().advance(1);  // the HUDs' fade
        // Looks at the navigation view, not the window, so that a HUD left behind on it after the
        // send is found.
        for (const auto& hud : ProgressHUD::allHUDsForView(nav->view())) {
            EXPECT_FALSE(hud->isShowing()) << c.name << ": " << hud->labelText() << " is still shown";
        }
        if (c.accepted) {
            ASSERT_EQ(experienceObjects.size(), 1u) << c.name;
            // The notification carries the reply's data object unchanged, so listeners see the
            // same fields the server sent, including when some are missing.
            EXPECT_EQ(experienceObjects[0], c.reply["data"]) << c.name;
            EXPECT_EQ(created, 1) << c.name;
            EXPECT_EQ(nav->topViewController(), root) << c.name;
        } else {
            EXPECT_TRUE(experienceObjects.empty()) << c.name << ": a refused entry earns nothing";
            EXPECT_EQ(created, 0) << c.name;
            EXPECT_EQ(nav->topViewController(), editor) << c.name;
            EXPECT_EQ(editor->textView()->text(), "一条动态") << c.name;
        }
    }
}

TEST_F(TweetEditorTest, TransportFailureKeepsTheDraft) {
    // A reply whose code is no number fails as a transport failure does.
    server.on("V2", "0-1", Value{{"code", "broken"}, {"msg", ""}});
    type("网络不好");
    send();
    testenv::settle();
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(experienceObjects.empty());
    EXPECT_TRUE(windowShows(tweetEditorTestText("hud_sendfail")));
    // "发送" works again afterwards.
    server.on("V2", "0-1", acceptedReply(""));
    // The text is not typed again: the second send relies on the draft that survived the failure.
    // The count below is 2 because the failed attempt also reached the server.
    send();
    EXPECT_EQ(server.count("V2", "0-1"), 2u);
}

// Anything entered counts as a draft, even a single blank that could not be sent. Only an
// untouched editor closes without asking.
TEST_F(TweetEditorTest, LeavingAsksOnlyWithADraft) {
    std::filesystem::create_directories(Sandbox::temporary());
    const auto movie = (Sandbox::temporary() / "clip.mp4").string();
    // The video row needs a real movie file, so one is written from the test picture; its
    // directory has to exist first.
    ASSERT_TRUE(MovieFile::write(movie, tweetEditorPicture(), 2));
    struct Case {
        const char* name;
        // Run after open() for its row. The lambdas reach the editor through the fixture, so they
        // act on the current editor, not on the one that existed when the table was built.
        std::function<void()> draft;
        bool asks;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"text", [&] { type("写了一半"); }, true},
        {"blanks", [&] { type(" "); }, true},
        {"one picture", [&] { editor->addPictures({tweetEditorPicture()}); }, true},
        {"a video", [&] { editor->setVideoPath(movie); }, true},
        {"a voice clip", [&] { ASSERT_FALSE(recordVoice().empty()); }, true},
    };
    for (const auto& c : cases) {
        open();
        c.draft();
        editor->backButtonPressed();
        auto alert = std::dynamic_pointer_cast<UIAlertController>(editor->presentedViewController());
        if (!c.asks) {
            EXPECT_FALSE(alert) << c.name;
            EXPECT_EQ(nav->topViewController(), root) << c.name;
            continue;
        }
        ASSERT_TRUE(alert) << c.name;
        EXPECT_EQ(alert->message(), tweetEditorTestText("Home_tweetStopEditTip"));
        ASSERT_EQ(alert->actions().size(), 2u);
        EXPECT_EQ(alert->actions()[0]->title(), tweetEditorTestText("cancel"));
        // The same alert serves for both answers: cancel must keep the editor on top, then the
        // second action must close it.
        alert->actions()[0]->perform();
        EXPECT_EQ(nav->topViewController(), editor) << c.name << ": cancel keeps the editor";
        // The alert is taken down before the second action, so the editor is popped with nothing
        // presented on it.
        editor->dismissViewControllerAnimated(false);
        alert->actions()[1]->perform();
        RunLoop::main().runUntil([&] { return nav->topViewController() == root; }, 1);
        EXPECT_EQ(nav->topViewController(), root) << c.name;
    }
}

// Follows one choice all the way: from the row to the editor's value, the chip's text and picture,
// the mark in a reopened chooser and finally the request. The row index is the value itself, so
// the second row gives 1.
TEST_F(TweetEditorTest, VisibilityChooserSetsTheValueTheChipAndTheRequest) {
    EXPECT_EQ(editor->visibility(), 0);
    EXPECT_EQ(editor->visibilityView()->label()->text(), tweetEditorTestText("auth_public"));
    editor->visibilityViewTap();
    auto chooser = std::dynamic_pointer_cast<OVTweetVisibilityViewController>(nav->topViewController());
    ASSERT_TRUE(chooser);
    // A table view returns cells only for rows it has laid out, so this must come before the cells
    // are fetched.
    window->layoutIfNeeded();
    EXPECT_EQ(chooser->title(), tweetEditorTestText("auth_area"));
    auto table = chooser->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    auto first = std::dynamic_pointer_cast<OVTweetVisibilityCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->label()->text(), tweetEditorTestText("auth_public"));
    EXPECT_EQ(first->detailLabel()->text(), tweetEditorTestText("auth_public_desc"));
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(first->checkImgView()->image(), UIImage_Orvyn::ovImageNamed("CellRedSelected"));

    chooser->tableViewDidSelectRowAtIndexPath(*table, NSIndexPath{0, 1});
    // Picking a row closes the chooser by itself; the loop runs until the editor is on top again.
    RunLoop::main().runUntil([&] { return nav->topViewController() == editor; }, 1);
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(editor->visibility(), 1);
    EXPECT_EQ(editor->visibilityView()->label()->text(), tweetEditorTestText("auth_onlyfriends"));
    EXPECT_EQ(editor->visibilityView()->imageView()->image(), UIImage_Orvyn::ovImageNamed("compose_friendcircle"));

    // Reopened, the chooser marks the second row.
    editor->visibilityViewTap();
    auto again = std::dynamic_pointer_cast<OVTweetVisibilityViewController>(nav->topViewController());
    ASSERT_TRUE(again);
    window->layoutIfNeeded();
    EXPECT_EQ(again->visibility(), 1);
    for (NSInteger row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<OVTweetVisibilityCell>(again->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->isSelected(), row == 1) << row;
    }
    // Leaves the chooser without picking a row, so the value must still be 1 when the entry is
    // sent.
    nav->popViewControllerAnimated(false);

    type("只给朋友看");
    send();
    EXPECT_EQ(server.last("V2", "0-1")->params["visibility"], 1);
}

// The chooser must not keep its editor alive, and a choice made after the editor is gone must
// still close the chooser without touching the dead editor.
TEST_F(TweetEditorTest, ChooserOutlivingItsEditorChangesNothing) {
    editor->visibilityViewTap();
    auto chooser = std::dynamic_pointer_cast<OVTweetVisibilityViewController>(nav->topViewController());
    ASSERT_TRUE(chooser);
    window->layoutIfNeeded();
    Weak<OVTweetCreateVC> weakEditor = editor;
    // Removes the editor from below the chooser, which ends the stack's hold on it. With the
    // fixture's reference reset next, any further owner would show up as a weak reference that
    // still locks.
    nav->setViewControllers({root, chooser}, false);
    editor.reset();
    testenv::settle();
    EXPECT_FALSE(weakEditor.lock());
    // Picks a row with no editor left to receive the choice; the only visible effect is the return
    // to the root.
    chooser->tableViewDidSelectRowAtIndexPath(*chooser->tableView(), NSIndexPath{0, 2});
    RunLoop::main().runUntil([&] { return nav->topViewController() == root; }, 1);
    EXPECT_EQ(nav->topViewController(), root);
}

// The chip knows the values 0 to 2. It starts here from 2, not 0, so a fall back to the first
// entry would be noticed as a change.
TEST_F(TweetEditorTest, ChipIgnoresValuesOutsideTheTable) {
    auto chip = New<OVTweetVisibilityView>(CGRect());
    chip->setVisibility(2);
    EXPECT_EQ(chip->label()->text(), tweetEditorTestText("auth_onlyself"));
    EXPECT_EQ(chip->imageView()->image(), UIImage_Orvyn::ovImageNamed("compose_myself"));
    // 3 is the first value past the end, -1 lies just before the start and 100 is far outside; for
    // each one the value, text and picture must all stay as they were.
    for (const std::int64_t value : {3, -1, 100}) {
        chip->setVisibility(value);
        EXPECT_EQ(chip->visibility(), 2) << value;
        EXPECT_EQ(chip->label()->text(), tweetEditorTestText("auth_onlyself")) << value;
        EXPECT_EQ(chip->imageView()->image(), UIImage_Orvyn::ovImageNamed("compose_myself")) << value;
    }
}

}  // namespace
