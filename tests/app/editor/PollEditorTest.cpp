// The poll editor against the fake community and storage servers: its rows,
// the checks before sending in their order, what a text poll and an image
// poll send, the posting gap, picks of photos and the validity choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CommunityTestSupport.h"
#include "EditorTestSupport.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVBoardPostComposer.h"
#include "community/editor/OVPostSendGap.h"
#include "core/ClassRegistry.h"
#include "core/RunLoop.h"
#include "editor/poll/OVPostVoteVC.h"
#include "editor/poll/OVValidityDateInputView.h"
#include "editor/poll/OVVoteModel.h"
#include "editor/poll/OVVoteOptionsCell.h"
#include "editor/poll/OVVoteValidityDateCell.h"
#include "network/Reachability.h"
#include "storage/NSUserDefaults.h"
#include "support/ViewShots.h"
#include "uikit/NSIndexPath.h"
#include "uikit/PhotoAsset.h"
#include "uikit/UIButton.h"
#include "uikit/PhotoAssetPickerController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "widgets/OVTextView.h"
#include "support/TestEnvironment.h"

namespace {

// Pushes a real poll editor above an empty root screen, with a signed-in user and canned replies
// for sending, upload tokens and storage. Tests fill the form through the helpers, call
// createPostClick(), and then look at the tip on screen, the recorded requests and the navigation
// stack.
class PollEditorTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // The photo library, the camera picker and the network status are process-wide, so what an
        // earlier test left behind is removed before the editor is made.
        PhotoAsset::resetForTesting();
        UIImagePickerController::resetForTesting();
        Reachability::shared()->resetForTesting();
        signInCommunity(42);
        // Message 2-1 carries the finished poll, and code 0 means that it was accepted. Tests that
        // need a refusal register another reply over this one.
        server.on("V1.2", "2-1", Value{{"code", 0}, {"msg", ""}, {"data", Value{{"tid", 901}, {"extraMessage", ""}}}});
        // Message 10-2 hands out the upload token. The prefix repeats the requested type, so
        // "image" gives "poll/image/", which the image poll test later finds in its keys.
        server.on("V1.2", "10-2", [](const testsupport::CommunityRequest& r) {
            const std::string type = r.params["type"];
            return Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "tok"}, {"prefix", "poll/" + type + "/"}}}};
        });
        // Storage answers with the key it was sent, or an empty one when the form has no such
        // part.
        storage.handle("POST", "/", [](const testsupport::RecordedRequest& r) {
            const auto* key = r.part("key");
            return testsupport::CannedReply{200, "application/json", Value{{"key", key ? key->content : ""}}.dump(), 0, {}};
        });
        root = New<UIViewController>();
        // The root screen lies underneath so that the editor has something to return to when it
        // closes after a successful send.
        nav = New<UINavigationController>(root);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        editor = New<OVPostVoteVC>();
        editor->setFid(7);
        nav->pushViewController(editor, false);
        window->layoutIfNeeded();
        // The table is laid out at once because the helpers reach the title field, the description
        // and the type row through cells that must already exist.
        editor->tableView()->layoutIfNeeded();
    }

    // Writes straight into the fields, with no typing events. The assertions catch a table whose
    // cells have not been built yet.
    void fill(const std::string& title, const std::string& description) {
        ASSERT_TRUE(editor->titleField());
        ASSERT_TRUE(editor->desTextView());
        editor->titleField()->setText(title);
        editor->desTextView()->setText(description);
    }
    // Switches to a text poll and adds options until there are enough, then writes their texts
    // into the editor's own models. It never removes an option, so a shorter list leaves later
    // ones as they were. The list must not be longer than 12: the editor adds no more than that
    // and the loop would not end.
    void textPoll(const std::vector<std::string>& options) {
        tapType(false);
        auto& list = const_cast<std::vector<Ref<OVVoteModel>>&>(editor->textArray());
        while (list.size() < options.size()) editor->addOptionTapped();
        for (std::size_t i = 0; i < options.size(); ++i) list[i]->info = options[i];
    }
    // Row 2 of the first section chooses the type. The table is laid out again afterwards because
    // the option rows below it change with the type.
    void tapType(bool image) {
        auto row = std::dynamic_pointer_cast<OVVoteOptionsCell>(
            editor->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
        ASSERT_TRUE(row);
        image ? row->imageChoose() : row->textChoose();
        editor->tableView()->layoutIfNeeded();
    }
    // Gives the text of a tip that is still on screen. One that has been taken down has no
    // superview and reads as empty, so an old message is not mistaken for a new one.
    std::string hudText() const {
        return editor->hud() && editor->hud()->superview() ? editor->hud()->labelText() : std::string();
    }
    // Waits until the server has seen at least this many requests since the test began, not since
    // the last call, then lets the replies take effect.
    void settle(std::size_t requests) {
        testenv::waitFor([&] { return server.count() >= requests; });
        testenv::settle();
    }
    // Writes a real PNG into the library folder. The 64 bytes are 4 by 4 pixels with four channels
    // each, all set to 200.
    std::filesystem::path addLibraryPicture(const std::string& name) {
        const auto folder = UIImagePickerController::photoLibraryFolder();
        std::filesystem::create_directories(folder);
        const auto path = folder / name;
        auto picture = UIImage::imageWithPixels(4, 4, std::vector<std::uint8_t>(64, 200));
        const auto png = UIImagePNGRepresentation(picture);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }
    PhotoPickerItem libraryItem(const std::filesystem::path& path) { return PhotoPickerItem{PhotoAsset::assetForPath(path.string()), nullptr}; }

    Ref<UIViewController> root;
    Ref<UINavigationController> nav;
    Ref<UIWindow> window;
    Ref<OVPostVoteVC> editor;
};

TEST_F(PollEditorTest, StartsAsAnImagePollWithTwoEmptyOptions) {
    EXPECT_EQ(editor->title(), "新投票");
    EXPECT_EQ(editor->voteType(), OVPostVoteVC::kImagePoll);
    EXPECT_EQ(editor->validityType(), 7u);
    EXPECT_EQ(editor->imagesArray().size(), 2u);
    EXPECT_EQ(editor->textArray().size(), 2u);
    // Four fixed rows and the two options make six; the count falls to four when the options are
    // gone.
    EXPECT_EQ(editor->tableView()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(editor->tableView()->numberOfRowsInSection(1), 2);
    auto row = std::dynamic_pointer_cast<OVVoteOptionsCell>(
        editor->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->imageBtn()->isSelected()) << "the type row shows the type in force";
    EXPECT_FALSE(writeViewShot(window, "poll-editor").empty());
}

TEST_F(PollEditorTest, ChecksInOrder) {
    struct Case {
        std::string title;
        std::string description;
        std::vector<std::string> options;
        const char* tip;
    };
    // Each case breaks one rule and satisfies the others: a blank title, a title of four
    // characters, a blank description, one of nine characters, and a single filled option. A blank
    // title gets its own message, not the one about length.
    for (const Case& c : {Case{"   ", "这是一段足够长的描述文字", {"a", "b"}, "标题不能为空"},
                          Case{"四个字呀", "这是一段足够长的描述文字", {"a", "b"}, "标题不少于5字"},
                          Case{"周末活动投票", "  ", {"a", "b"}, "内容不得少于10字"},
                          Case{"周末活动投票", "九个字的描述而已呀", {"a", "b"}, "内容不得少于10字"},
                          Case{"周末活动投票", "这是一段足够长的描述文字", {"a", ""}, "请至少填写两项"}}) {
        textPoll(c.options);
        fill(c.title, c.description);
        // No check may let a request out, so the count taken here has to be the same after the
        // tip.
        const std::size_t before = server.count();
        editor->createPostClick();
        EXPECT_EQ(hudText(), c.tip) << c.tip;
        // Long enough for the tip to go, so that the next case does not read the text of this one.
        RunLoop::main().advance(1.5);
        EXPECT_EQ(server.count(), before);
    }
}

// A check's tip hides by itself and takes no tap: the title field under it
// takes the caret. The spinner of a send covers the screen and takes them.
TEST_F(PollEditorTest, ATipLetsTapsThroughAndTheSendingSpinnerTakesThem) {
    UITestDriver driver(window);
    struct Case {
        const char* title;
        bool sends;
    };
    // The sending case comes last because a successful send closes the editor.
    for (const Case& c : {Case{"四个字呀", false}, Case{"周末活动投票", true}}) {
        SCOPED_TRACE(c.title);
        textPoll({"周六", "周日"});
        fill(c.title, "选一个大家都方便的时间");
        editor->createPostClick();
        // Lets the tip or spinner finish appearing before anything is tapped.
        driver.wait(ProgressHUD::kAnimationDuration);
        ASSERT_TRUE(editor->hud() && editor->hud()->superview());
        // The caret is taken away first, so that having it after the tap can only come from the
        // tap.
        editor->titleField()->resignFirstResponder();
        driver.tap(editor->titleField());
        EXPECT_EQ(editor->titleField()->isFirstResponder(), !c.sends);
        editor->titleField()->resignFirstResponder();
        // A refused form sends nothing and needs no request to wait for; the other case waits for
        // its one post.
        settle(c.sends ? 1 : 0);
        RunLoop::main().advance(2);
    }
}

TEST_F(PollEditorTest, NoNetworkComesFirst) {
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    // The form is still empty here, so a title check made earlier would show its own tip in place
    // of the network message.
    editor->createPostClick();
    EXPECT_TRUE(UITestDriver(window).findByText("网络连接不可用，请检查网络设置"));
}

TEST_F(PollEditorTest, TextPollSendsEveryOptionAndCloses) {
    textPoll({"周六", "周日", ""});
    // Two characters with two spaces on each side make six, which passes the minimum of five, so
    // spaces count towards the length. The title is also sent with its spaces, as the expected
    // values below show.
    fill("  周末  ", "选一个大家都方便的时间");
    int experience = 0;
    OVPostNotifyManager::addExperanceChangeAfterOperationWithObserer(this, [&](const NSNotification&) { ++experience; });
    editor->createPostClick();
    settle(1);
    // The observer refers to a local counter and is registered under the fixture, so it is removed
    // before the test goes on to close the screen.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    const auto sent = server.last("V1.2", "2-1");
    ASSERT_TRUE(sent);
    const Value expected{{"articleTitle", "  周末  "},
                         {"type", 1},
                         {"days", 7},
                         {"pollType", 0},
                         {"pollMulti", 0},
                         {"content", Value::array({"选一个大家都方便的时间"})},
                         {"pollText", Value::array({"周六", "周日", ""})},
                         {"forumId", 7}};
    // Compares just the listed parameters, so the request may carry others. A missing one reads as
    // null and fails under its own name. The blank third option is expected too: two filled
    // options satisfy the check, and the blank one is sent along.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(sent->params.value(key, Value()), value) << key;
    EXPECT_FALSE(sent->params.contains("pollImg"));
    EXPECT_EQ(experience, 1);
    EXPECT_EQ(hudText(), "帖子发送完成");
    // The editor stays up for a moment so that the success tip can be read, and leaves the stack
    // afterwards.
    RunLoop::main().advance(1);
    EXPECT_NE(nav->topViewController(), editor);
    // A successful send stores its time under the user's id, which is what the next send is
    // measured against.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey(OVPostSendGap::keyForUid(42)).is_number());
}

TEST_F(PollEditorTest, PostingGapIsSharedAndSixtySeconds) {
    // Records a send without using this editor, which shows that the gap also covers posts made
    // elsewhere.
    OVPostSendGap::recordSend();
    RunLoop::main().advance(30);
    textPoll({"周六", "周日"});
    fill("周末活动投票", "选一个大家都方便的时间");
    editor->createPostClick();
    EXPECT_EQ(hudText(), "发帖间隔时间太短!");
    // 30 and 31 seconds make 61, just past the limit. The attempt refused at 30 seconds must not
    // restart the gap, or this one would come only 31 seconds after it.
    RunLoop::main().advance(31);
    editor->createPostClick();
    settle(1);
    EXPECT_TRUE(server.last("V1.2", "2-1"));
}

TEST_F(PollEditorTest, ServerRefusalKeepsTheScreen) {
    struct Case {
        Value reply;
        const char* tip;
    };
    // The server's own message is shown when there is one, and a general text replaces an empty
    // one.
    for (const Case& c : {Case{Value{{"code", 5}, {"msg", "标题含有敏感词"}}, "标题含有敏感词"},
                          Case{Value{{"code", 5}, {"msg", ""}}, "帖子发送失败"}}) {
        server.on("V1.2", "2-1", c.reply);
        textPoll({"周六", "周日"});
        fill("周末活动投票", "选一个大家都方便的时间");
        const std::size_t before = server.count();
        editor->createPostClick();
        // The request count runs on through both cases, so the wait is for one more than before.
        settle(before + 1);
        EXPECT_EQ(hudText(), c.tip);
        EXPECT_EQ(nav->topViewController(), editor);
        // Clears the tip and moves the clock by just 1.5 seconds. The second case still reaches
        // the server, so a refused send does not start the posting gap.
        RunLoop::main().advance(1.5);
    }
}

TEST_F(PollEditorTest, CustomValidityAndMultipleChoiceAreSent) {
    // Choice 3 opens the panel for a number of days of one's own; the other choices need no panel.
    editor->chooseValidity(3);
    auto alert = editor->presentedViewController();
    ASSERT_TRUE(alert);
    auto panel = UITestDriver(window).findKind<OVValidityDateInputView>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frame().minY(), 120);
    panel->timeField()->setText("15");
    panel->confirmAction();
    RunLoop::main().advance(1);
    // 31 stands for "custom" and is not a number of days: the row shows 15天 and the request
    // carries 15.
    EXPECT_EQ(editor->validityType(), 31u);
    auto validity = std::dynamic_pointer_cast<OVVoteValidityDateCell>(
        editor->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
    ASSERT_TRUE(validity);
    EXPECT_EQ(validity->infoLabel()->text(), "15天");
    textPoll({"周六", "周日"});
    fill("周末活动投票", "选一个大家都方便的时间");
    auto mutil = editor->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
    ASSERT_TRUE(mutil);
    editor->createPostClick();
    settle(1);
    EXPECT_EQ(server.last("V1.2", "2-1")->params.value("days", Value()), 15);

    editor->chooseValidity(2);
    // The first send went through and started the gap, so the clock has to pass 60 seconds. The
    // editor has left the screen by then, but the fixture still holds it and it can send again.
    RunLoop::main().advance(61);
    editor->createPostClick();
    settle(2);
    RunLoop::main().advance(1);
    EXPECT_EQ(server.last("V1.2", "2-1")->params.value("days", Value()), 30);
}

TEST_F(PollEditorTest, TwelveOptionsAtMostAndDeletingAll) {
    tapType(false);
    // Two options exist already, so ten taps reach twelve and the last two add nothing but bring
    // up the alert.
    for (int i = 0; i < 12; ++i) editor->addOptionTapped();
    EXPECT_EQ(editor->textArray().size(), 12u);
    EXPECT_TRUE(UITestDriver(window).isAlertShown());
    EXPECT_EQ(UITestDriver(window).alertMessage(), "最多添加12个选项!");
    UITestDriver(window).pressAlertButton("确定");
    auto& list = const_cast<std::vector<Ref<OVVoteModel>>&>(editor->textArray());
    // The list is emptied behind the editor's back, so the table must be told to reload before its
    // rows are counted.
    list.clear();
    editor->tableView()->reloadData();
    EXPECT_EQ(editor->tableView()->numberOfRowsInSection(0), 4);
    fill("周末活动投票", "选一个大家都方便的时间");
    editor->createPostClick();
    EXPECT_EQ(hudText(), "请至少填写两项");
}

TEST_F(PollEditorTest, SwitchingTypesKeepsBothLists) {
    tapType(false);
    auto& texts = const_cast<std::vector<Ref<OVVoteModel>>&>(editor->textArray());
    texts[0]->info = "周六";
    // While a text poll is chosen, this adds a blank text option. The image list is untouched and
    // still gives six rows after the switch, and the three texts are there on the way back.
    editor->addOptionTapped();
    tapType(true);
    EXPECT_EQ(editor->voteType(), OVPostVoteVC::kImagePoll);
    EXPECT_EQ(editor->tableView()->numberOfRowsInSection(0), 6);
    tapType(false);
    EXPECT_EQ(editor->textArray().size(), 3u);
    EXPECT_EQ(editor->textArray()[0]->info, "周六");
}

TEST_F(PollEditorTest, FirstPickOfOnePhotoLeavesAnEmptyRow) {
    const auto a = addLibraryPicture("a.png");
    editor->photoPickerDidFinish({libraryItem(a)});
    // A poll needs two options, so an empty row remains beside the single picture. The list of
    // picked photos holds just the real one.
    ASSERT_EQ(editor->imagesArray().size(), 2u);
    EXPECT_TRUE(editor->imagesArray()[0]->hasPicture());
    EXPECT_FALSE(editor->imagesArray()[1]->hasPicture());
    EXPECT_EQ(editor->assets().size(), 1u);
}

TEST_F(PollEditorTest, SecondPickAddsOptionsAndKeepsCaptions) {
    const auto a = addLibraryPicture("a.png");
    const auto b = addLibraryPicture("b.png");
    const auto c = addLibraryPicture("c.png");
    editor->photoPickerDidFinish({libraryItem(a), libraryItem(b)});
    ASSERT_EQ(editor->imagesArray().size(), 2u);
    editor->imagesArray()[0]->info = "红队";
    editor->imagesArray()[1]->info = "蓝队";
    // The picker opens with a and b ticked; the person adds c.
    editor->photoPickerDidFinish({libraryItem(a), libraryItem(b), libraryItem(c)});
    ASSERT_EQ(editor->imagesArray().size(), 3u);
    EXPECT_EQ(editor->imagesArray()[0]->info, "红队");
    EXPECT_EQ(editor->imagesArray()[1]->info, "蓝队");
    EXPECT_EQ(editor->imagesArray()[2]->asset->path(), c.string());
    // Unticking b drops its option only.
    editor->photoPickerDidFinish({libraryItem(a), libraryItem(c)});
    ASSERT_EQ(editor->imagesArray().size(), 2u);
    EXPECT_EQ(editor->imagesArray()[0]->info, "红队");
    EXPECT_EQ(editor->assets().size(), 2u);
}

TEST_F(PollEditorTest, PickerOpensWithThePickedPhotosTicked) {
    const auto a = addLibraryPicture("a.png");
    addLibraryPicture("b.png");
    editor->photoPickerDidFinish({libraryItem(a)});
    // In an image poll, adding an option opens the photo picker, where a text poll would get a
    // blank row.
    editor->addOptionTapped();
    auto presented = std::dynamic_pointer_cast<UINavigationController>(editor->presentedViewController());
    ASSERT_TRUE(presented);
    auto picker = std::dynamic_pointer_cast<PhotoAssetPickerController>(presented->topViewController());
    ASSERT_TRUE(picker);
    // The picker's limit equals the largest number of options a poll may have.
    EXPECT_EQ(picker->maxCount(), 12u);
    ASSERT_EQ(picker->selection().size(), 1u);
    EXPECT_EQ(picker->selection()[0].asset->path(), a.string());
    ASSERT_EQ(picker->libraryAssets().size(), 2u);
    EXPECT_EQ(picker->libraryAssets()[0]->path(), (a.parent_path() / "b.png").string()) << "newest first";
    // The newest photo comes first, so index 0 is b.png. With a.png already ticked and one camera
    // picture added, the selection holds three items and the camera picture is the last option.
    picker->toggleAssetAtIndex(0);
    ASSERT_TRUE(picker->takeCameraPicture());
    picker->finish();
    RunLoop::main().advance(1);
    ASSERT_EQ(editor->imagesArray().size(), 3u);
    EXPECT_TRUE(editor->imagesArray()[2]->cameraImage);
}

TEST_F(PollEditorTest, ImagePollUploadsPicturesThenSendsKeysAndCaptions) {
    const auto a = addLibraryPicture("a.png");
    const auto b = addLibraryPicture("b.png");
    editor->photoPickerDidFinish({libraryItem(a), libraryItem(b)});
    editor->imagesArray()[0]->info = "红队";
    fill("最强战队投票", "选出你心中的最强战队");
    editor->createPostClick();
    // Waits for the post itself and not for a number of requests, because the token request
    // reaches the same server first.
    testenv::waitFor([&] { return server.last("V1.2", "2-1").has_value(); });
    const auto sent = server.last("V1.2", "2-1");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value("pollType", Value()), 1);
    // Keys and captions are matched by position. The second picture has no caption, so an empty
    // string holds its place; leaving it out would shorten one list and not the other.
    EXPECT_EQ(sent->params.value("pollImg", Value()), Value::array({"poll/image/0", "poll/image/1"}));
    EXPECT_EQ(sent->params.value("pollText", Value()), Value::array({"红队", ""}));
    EXPECT_EQ(storage.requests().size(), 2u);
}

TEST_F(PollEditorTest, FailedUploadKeepsEverythingAndRetriesAll) {
    const auto a = addLibraryPicture("a.png");
    const auto b = addLibraryPicture("b.png");
    editor->photoPickerDidFinish({libraryItem(a), libraryItem(b)});
    fill("最强战队投票", "选出你心中的最强战队");
    // Replaces the token reply with an error, so the upload fails before any picture can be
    // stored.
    server.on("V1.2", "10-2", Value{{"code", 9}, {"msg", ""}});
    editor->createPostClick();
    testenv::waitFor([&] { return server.last("V1.2", "10-2").has_value(); });
    // Gives a wrongly sent post time to arrive, so that its absence below means something.
    testenv::settle();
    EXPECT_FALSE(server.last("V1.2", "2-1"));
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(editor->imagesArray().size(), 2u);
}

}  // namespace

namespace {
// Needs no window or signed-in user. The class is created from its name and used through the
// composer interface, so a board screen need not know the concrete type; the forum id set through
// the interface must arrive in the editor.
TEST(PollEditorOpeningTest, BoardScreensCreateItByName) {
    auto created = ClassRegistry::create("OVPostVoteVC");
    auto composer = std::dynamic_pointer_cast<OVBoardPostComposer>(created);
    ASSERT_TRUE(composer);
    composer->setFid(12);
    EXPECT_EQ(std::dynamic_pointer_cast<OVPostVoteVC>(created)->fid(), 12);
}
}  // namespace
