// The thread editor against the fake community and storage servers: the send
// checks as a table, attachment limits, mentions, upload order, a failure
// half-way and the place sent with the thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CommunityTestSupport.h"
#include "editor/post/OVPostCreateToolBar.h"
#include "community/editor/OVPostImageSelectView.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "community/editor/TweetSendLocationView.h"
#include "editor/post/OVPostCreateViewController.h"
#include "community/editor/OVPostSendGap.h"
#include "community/editor/OVKeyboardBuilder.h"
#include "uikit/EmoticonsKeyboard.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "foundation/NSDate.h"
#include "router/OVAppInnerJumpHelper.h"
#include "storage/NSUserDefaults.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"
#include "uikit/MovieFile.h"
#include "uikit/UIButton.h"
#include "uikit/PhotoAsset.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace {

// Eight rows of four bytes per pixel make width * 32 bytes. Tests use different widths to
// recognise a picture after the list has changed.
Ref<UIImage> editorPicture(int width) {
    return UIImage::imageWithPixels(width, 8, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 32, 120));
}

// Every test starts with user 42 signed in, uploads accepted, a successful reply ready for the
// send request and an empty editor on top of a plain root screen. The root is there so that a test
// can see the editor leave after a send.
class EditorScreenTest : public communitytest::CommunityTest {
protected:
    // The base class is set up first, as the server and the sign-in come from it. A test may
    // register another reply for the same request later, which then replaces this one.
    void SetUp() override {
        CommunityTest::SetUp();
        signInCommunity(42);
        acceptUploads();
        server.on("V1.2", "2-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"tid", 77}, {"extraMessage", ""}}}});
        root = New<UIViewController>();
        nav = New<UINavigationController>(root);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        open();
    }

    // Pushes a new editor and points the fixture at it; earlier editors stay below it in the
    // navigation stack. The forum id 3 is the one expected in the sent request.
    void open() {
        editor = New<OVPostCreateViewController>();
        editor->setFid(3);
        nav->pushViewController(editor, false);
        window->layoutIfNeeded();
    }

    // Sets the texts by code, which does not run the callbacks for typing. Tests of those
    // callbacks call them by hand.
    void fill(const std::string& title, const std::string& content) {
        editor->titleTextField()->setText(title);
        editor->textView()->setText(content);
    }

    // Taps "发送" and lets uploads and the send finish.
    void send() {
        // The count is taken first so that a second send in the same test is recognised as new.
        // The wait is limited, so a send that never happens also returns, and callers check the
        // count themselves.
        const auto before = server.count("V1.2", "2-1");
        editor->createPostClick();
        RunLoop::main().runUntil([&] { return server.count("V1.2", "2-1") > before; }, 1.5);
        testenv::settle();
    }

    // Reads the text last put on the editor's HUD, so it is meaningful only after an action that
    // is expected to set one.
    std::string tip() { return editor->hud()->labelText(); }

    Ref<UIViewController> root;
    Ref<UINavigationController> nav;
    Ref<UIWindow> window;
    Ref<OVPostCreateViewController> editor;
};

TEST_F(EditorScreenTest, SendChecksAsATable) {
    struct Case {
        const char* name;
        std::string title;
        std::string content;
        int pictures;
        std::string tip;  // empty: sent
    };
    // Five spaces count as a blank title, not as one that is long enough, and a picture does not
    // stand in for text. The content's length is measured before trimming: 2 + 9 + 2 = 13 passes
    // the minimum of ten, although only nine characters are sent. The row that sends is last,
    // because a send starts the gap that holds back the next one.
    const Case cases[] = {
        {"four-character title", "四个字啊", "这是一段足够长的正文内容", 0, "标题不少于5字"},
        {"blank title", "     ", "这是一段足够长的正文内容", 0, "标题不能为空"},
        {"blank content with a picture", "五个字标题", "    \n  ", 1, "内容不能为空"},
        {"nine characters", "五个字标题", "123456789", 0, "内容不得少于10字"},
        {"nine characters padded to thirteen", "五个字标题", "  123456789  ", 0, ""},
    };
    for (const auto& c : cases) {
        // A new editor for each row, so no picture or text is carried over from the row before.
        open();
        fill(c.title, c.content);
        for (int i = 0; i < c.pictures; ++i) editor->addPictures({editorPicture(4)});
        const auto before = server.count("V1.2", "2-1");
        editor->createPostClick();
        if (!c.tip.empty()) {
            // The checks run inside the click itself, so the tip can be read without waiting.
            EXPECT_EQ(tip(), c.tip) << c.name;
            EXPECT_EQ(server.count("V1.2", "2-1"), before) << c.name;
            continue;
        }
        testenv::waitFor([&] { return server.count("V1.2", "2-1") > before; });
        const auto sent = server.last("V1.2", "2-1");
        ASSERT_TRUE(sent);
        // The first content entry is the text, and here it has lost the two spaces on either side.
        EXPECT_EQ(sent->params["content"][0], "123456789") << c.name;
        EXPECT_EQ(sent->params["articleTitle"], "五个字标题");
        EXPECT_EQ(sent->params["forumId"], 3);
    }
}

// A check's tip hides by itself and takes no tap: the title field under it
// takes the caret. The spinner of a send covers the screen and takes them.
TEST_F(EditorScreenTest, ATipLetsTapsThroughAndTheSendingSpinnerTakesThem) {
    UITestDriver driver(window);
    for (const bool sends : {false, true}) {
        SCOPED_TRACE(sends ? "sending" : "a tip");
        open();
        // Four characters fail the title check and bring up a tip; five pass, and the click starts
        // a real send.
        fill(sends ? "五个字标题" : "四个字啊", "这是一段足够长的正文内容");
        const auto before = server.count("V1.2", "2-1");
        editor->createPostClick();
        // The HUD must have finished appearing before the tap, or the tap would say nothing about
        // what it lets through.
        driver.wait(ProgressHUD::kAnimationDuration);
        ASSERT_TRUE(editor->hud()->superview());
        // Takes the caret away first, so that holding it afterwards can only be the result of the
        // tap.
        editor->titleTextField()->resignFirstResponder();
        driver.tap(editor->titleTextField());
        EXPECT_EQ(editor->titleTextField()->isFirstResponder(), !sends);
        editor->titleTextField()->resignFirstResponder();
        if (sends) testenv::waitFor([&] { return server.count("V1.2", "2-1") > before; });
        testenv::settle();
        // Lets the HUD and any delayed work of this round finish before the next editor opens or
        // the fixture is torn down.
        RunLoop::main().advance(2);
    }
}

TEST_F(EditorScreenTest, TitleKeepsSeventyWholeCharacters) {
    auto field = editor->titleTextField();
    field->setText(std::string(80, 'a'));
    editor->textFieldDidChange();
    EXPECT_EQ(field->text(), std::string(70, 'a'));
    // At 70 characters an insertion would make 71 and is refused. Replacing the last character
    // with nothing makes 69 and must pass, or a full title could not be shortened.
    EXPECT_FALSE(editor->textFieldShouldChangeCharactersInRange(*field, NSRange{70, 0}, "b"));
    EXPECT_TRUE(editor->textFieldShouldChangeCharactersInRange(*field, NSRange{69, 1}, ""));
    // An emoji of two UTF-16 units is never cut in half.
    field->setText(std::string(69, 'a') + "😀😀");
    editor->textFieldDidChange();
    // The text is 69 + 2 + 2 = 73 units long and a cut at 70 would fall inside the first emoji.
    // The whole emoji goes instead, which leaves 69 and not 70.
    EXPECT_EQ(field->text(), std::string(69, 'a'));
}

TEST_F(EditorScreenTest, SecondThreadWithinTheGapIsRefusedPerUser) {
    fill("五个字标题", "这是一段足够长的正文内容");
    send();
    ASSERT_EQ(server.count("V1.2", "2-1"), 1u);
    // A new editor is used on purpose: the time of the last send is stored outside the screen, so
    // closing the editor does not get round the gap.
    open();
    fill("五个字标题", "这是一段足够长的正文内容");
    editor->createPostClick();
    EXPECT_EQ(tip(), "发帖间隔时间太短!");
    EXPECT_EQ(server.count("V1.2", "2-1"), 1u);
    // Another user on the same device is not held back.
    signInCommunity(43, "sid-43");
    // The time is stored under a key made from the user id, and user 43 has none yet.
    EXPECT_TRUE(editor->checkGapCoundSendPost());
    // The stored time is old enough after 61 seconds.
    NSUserDefaults::standardUserDefaults()->setDouble(OVPostSendGap::keyForUid(43),
                                                      NSDate::now().timeIntervalSince1970() - 61);
    EXPECT_TRUE(editor->checkGapCoundSendPost());
}

TEST_F(EditorScreenTest, AtMostNinePicturesAndDeleteRemovesTheRightOne) {
    std::vector<Ref<UIImage>> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(editorPicture(i + 1));
    // The pictures are 1 to 12 pixels wide and the first nine are kept; the surplus is dropped
    // without refusing the whole pick.
    editor->addPictures(twelve);
    ASSERT_EQ(editor->assets().size(), 9u);
    EXPECT_EQ(editor->toolBar()->imageSelectView()->selectedImages().size(), 9u);
    editor->deletePictureAtIndex(2);
    ASSERT_EQ(editor->assets().size(), 8u);
    // Deleting index 2 removes the picture of width 3, so the one of width 4 moves up into its
    // place. The toolbar's grid and the editor's list have to stay in step for the index to mean
    // the same picture in both.
    EXPECT_EQ(editor->assets()[2].image->size().width, 4);
}

TEST_F(EditorScreenTest, PickerSelectionReplacesLibraryPicturesAndKeepsPlainOnes) {
    // Writes real PNG files, because a library asset refers to its file by path and the last part
    // of this test depends on that file disappearing.
    const auto folder = Sandbox::root() / "PhotoLibrary";
    std::filesystem::create_directories(folder);
    std::vector<Ref<PhotoAsset>> library;
    for (int i = 0; i < 3; ++i) {
        const auto path = folder / ("p" + std::to_string(i) + ".png");
        const Bytes png = UIImagePNGRepresentation(editorPicture(10 + i));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
        library.push_back(PhotoAsset::assetForPath(path.string()));
    }
    editor->addPictures({editorPicture(2)});  // a camera shot of an earlier pick
    editor->photoPickerDidFinish({{library[0], nullptr}, {library[1], nullptr}});
    ASSERT_EQ(editor->assets().size(), 3u);
    // A picture without an asset did not come from the library, so the picker cannot list it and
    // must not remove it. The one plain picture and two library ones make three.
    EXPECT_FALSE(editor->assets()[0].asset);
    EXPECT_EQ(editor->assets()[1].asset, library[0]);
    // Unticking one and ticking another keeps the plain picture in front.
    editor->photoPickerDidFinish({{library[1], nullptr}, {library[2], nullptr}});
    ASSERT_EQ(editor->assets().size(), 3u);
    EXPECT_FALSE(editor->assets()[0].asset);
    // The new selection replaces the library part as a whole: the first asset is gone, the second
    // is kept once and not doubled, and the third follows it.
    EXPECT_EQ(editor->assets()[1].asset, library[1]);
    EXPECT_EQ(editor->assets()[2].asset, library[2]);
    EXPECT_EQ(editor->toolBar()->imageSelectView()->selectedImages().size(), 3u);
    // A library picture whose file is gone stops the send before any upload.
    std::filesystem::remove(folder / "p2.png");
    PhotoAsset::resetForTesting();
    // The path is looked up again after the removal and the reset, so the pick refers to a picture
    // that has nothing to read.
    editor->photoPickerDidFinish({{PhotoAsset::assetForPath((folder / "p2.png").string()), nullptr}});
    fill("五个字标题", "这是一段足够长的正文内容");
    editor->createPostClick();
    EXPECT_EQ(tip(), "图片类型错误");
    // The plain picture in front could have been uploaded. A count of zero shows that every
    // picture is checked before the first upload starts.
    EXPECT_EQ(uploads.load(), 0);
}

TEST_F(EditorScreenTest, AtButtonAndTypedAtOpenTheFollowListAsPickerOnce) {
    std::vector<OVJumpScreenRequest> requests;
    std::vector<Ref<UIViewController>> pickers;
    // The builder stands in for the follow list and keeps each request and screen for the checks.
    // It captures local variables by reference, so it has to be cleared before this test returns.
    OVAppInnerJumpHelper::setScreenBuilder("OVTweetAttentionVC", [&](const OVJumpScreenRequest& request) {
        requests.push_back(request);
        pickers.push_back(New<UIViewController>());
        return pickers.back();
    });
    fill("五个字标题", "一起来");
    editor->toolBar()->atButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text("uid"), "42") << "the signed-in user's follows are the choice";
    EXPECT_EQ(requests[0].text("title"), "选择@的人");
    ASSERT_TRUE(requests[0].pickUserCallback);
    EXPECT_EQ(nav->topViewController(), pickers[0]);
    EXPECT_TRUE(pickers[0]->hidesBottomBarWhenPushed());
    // A second "@" while the picker is on top opens nothing more.
    editor->textViewShouldChangeTextInRange(*editor->textView(), NSRange{0, 0}, "@");
    EXPECT_EQ(requests.size(), 1u);

    // Plays the part of the follow list reporting a chosen user. The screen is popped by hand
    // afterwards, because a new "@" opens nothing while a picker is on top.
    requests[0].pickUserCallback(7, "Ann");
    nav->popViewControllerAnimated(false);
    ASSERT_EQ(editor->selectedAtUsers().size(), 1u);
    EXPECT_EQ(editor->selectedAtUsers()[0].uid, 7);
    EXPECT_EQ(editor->textView()->text(), "一起来@Ann ") << "from the toolbar the pick brings its own \"@\"";

    // Typing "@" opens it again; the typed sign is already in the text.
    editor->textViewShouldChangeTextInRange(*editor->textView(), NSRange{0, 0}, "@");
    ASSERT_EQ(requests.size(), 2u);
    // The call above only asks whether the change is allowed and opens the picker, so the test
    // inserts the typed sign itself, as the text view would. The pick then adds "Bo " without a
    // second "@".
    editor->textView()->insertText("@");
    requests[1].pickUserCallback(8, "Bo");
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(editor->textView()->text(), "一起来@Ann @Bo ");
    EXPECT_EQ(editor->selectedAtUsers().size(), 2u);
    // Removes the builder, whose captured references would dangle once this test has returned.
    OVAppInnerJumpHelper::setScreenBuilder("OVTweetAttentionVC", {});
    // Coming back to the editor asked for the shared smiley keyboard; its keys
    // load once per process, so let them arrive before this test's run loop goes.
    testenv::waitFor([] { return OVKeyboardBuilder::sharedEmoticonsKeyboard()->keyItemGroups().size() == 2; });
}

TEST_F(EditorScreenTest, UploadsInOrderThenSendsKeysMentionsAndPlace) {
    fill("五个字标题", "你好 @Ann 和 @Ann 一起来玩");
    editor->didPickAtUser(7, "Ann", false);
    // The last argument says whether the pick brings its own "@". Picking the same user twice
    // still leaves one entry in the list.
    editor->didPickAtUser(7, "Ann", true);
    ASSERT_EQ(editor->selectedAtUsers().size(), 1u);
    editor->addPictures({editorPicture(3), editorPicture(5)});
    std::filesystem::create_directories(Sandbox::temporary());
    const auto movie = (Sandbox::temporary() / "m.mp4").string();
    ASSERT_TRUE(MovieFile::write(movie, editorPicture(6), 2));
    editor->setVideoPath(movie);
    auto place = New<TweetSendLocationResponse>();
    place->lat = 39.9;
    place->lng = 116.39;
    place->title = "战队基地";
    place->cityName = "北京市";
    place->isGcj02 = true;
    // The delegate method takes the location screen by reference, and a temporary one is enough
    // for it.
    editor->locationVCDidSelectedLocation(*New<TweetSendLocationViewController>(), place);
    EXPECT_TRUE(editor->locationView()->showsPlace());
    send();
    ASSERT_EQ(uploadedKeys.size(), 3u);
    // A search from the end that may start only at position 0 finds the prefix there or nowhere,
    // so a result of 0 means the key begins with it.
    EXPECT_EQ(uploadedKeys[0].rfind("image/", 0), 0u);
    EXPECT_EQ(uploadedKeys[1].rfind("image/", 0), 0u);
    EXPECT_EQ(uploadedKeys[2].rfind("video/", 0), 0u);
    const auto sent = server.last("V1.2", "2-1");
    ASSERT_TRUE(sent);
    const Value& content = sent->params["content"];
    // One text, two pictures and one video, in that order, so entry 1 holds the first uploaded key
    // and entry 3 the last.
    ASSERT_EQ(content.size(), 4u);
    // The picks typed "Ann " and "@Ann " at the end; every "@Ann " became markup.
    EXPECT_EQ(content[0],
              "你好 [kelat=7]@Ann[/kelat] 和 [kelat=7]@Ann[/kelat] 一起来玩Ann [kelat=7]@Ann[/kelat]");
    EXPECT_NE(content[1].get<std::string>().find(uploadedKeys[0]), std::string::npos);
    EXPECT_NE(content[3].get<std::string>().find(uploadedKeys[2]), std::string::npos);
    // The text mentions the user three times in markup, yet the id is sent once.
    ASSERT_EQ(sent->params["uids"].size(), 1u);
    EXPECT_EQ(sent->params["uids"][0]["uid"], 7);
    // The esports server's place is GCJ-02 already: sent as it came.
    EXPECT_EQ(sent->params["location"], "116.39,39.9");
    // The city loses its closing "市" and is joined to the title by a spaced dot.
    EXPECT_EQ(sent->params["address"], "北京 · 战队基地");
    // The editor leaves some time after the reply, so the test waits for it instead of checking at
    // once.
    RunLoop::main().runUntil([&] { return nav->topViewController() != editor; }, 2);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(EditorScreenTest, ProviderPlaceIsConvertedToTheMapDatum) {
    fill("五个字标题", "这是一段足够长的正文内容");
    auto place = New<TweetSendLocationResponse>();
    // Coordinates may come as text as well as numbers. This place is not marked as GCJ-02, which
    // is what makes the editor convert it before sending.
    place->lat = "39.915";
    place->lng = "116.404";
    place->title = "面馆";
    place->cityName = "北京市";
    editor->locationVCDidSelectedLocation(*New<TweetSendLocationViewController>(), place);
    send();
    const auto sent = server.last("V1.2", "2-1");
    ASSERT_TRUE(sent);
    const std::string location = sent->params["location"];
    EXPECT_NE(location, "116.404,39.915");
    // The longitude comes first in the sent text. The conversion is a small shift, from 116.404 to
    // 116.39 and some more digits, so only the leading digits are fixed here.
    EXPECT_EQ(location.rfind("116.39", 0), 0u);
    // Choosing no place clears it again.
    editor->locationVCDidSelectedLocation(*New<TweetSendLocationViewController>(), nullptr);
    EXPECT_FALSE(editor->locationView()->showsPlace());
    // The stored place has to go as well as the label, or a later send would still carry it.
    EXPECT_FALSE(editor->locationData());
}

TEST_F(EditorScreenTest, APlaceWithoutAPositionSendsNoPlace) {
    struct Case {
        const char* name;
        Value lat;
        Value lng;
        bool gcj02;
    };
    // One bad coordinate is enough to drop the place. Text counts only if all of it is a number,
    // so "31.2abc" and " 116.4" fail; "1e999" overflows to infinity. Latitudes must lie within 90
    // and longitudes within 180 degrees, which rules out 999, 90.5 and 181, whether they come as
    // text or as numbers.
    const Case cases[] = {
        {"no coordinates", Value(), Value(), false},
        {"empty texts", "", "", false},
        {"esports row without a latitude", Value(), 116.4, true},
        {"text without a number", "abc", "116.4", false},
        {"letters before the digits", "abc1", "116.4", false},
        {"letters after the digits", "31.2abc", "116.4", false},
        {"a longitude with a space", "31.2", " 116.4", false},
        {"an infinite latitude", "1e999", "116.4", false},
        {"a latitude past the pole", "999", "116.4", false},
        {"a longitude past the date line", "31.2", "181", false},
        {"a number past the pole", 90.5, 116.4, true},
    };
    std::size_t sends = 0;
    for (const auto& c : cases) {
        // Forgets the time of the last send, or the gap would refuse every row after the first.
        NSUserDefaults::standardUserDefaults()->removeObject(OVPostSendGap::keyForUid(42));
        // The first row uses the editor from the set-up; later rows need a new one, as the
        // previous thread has already been sent from the old.
        if (sends > 0) open();
        fill("五个字标题", "这是一段足够长的正文内容");
        auto place = New<TweetSendLocationResponse>();
        place->lat = c.lat;
        place->lng = c.lng;
        place->isGcj02 = c.gcj02;
        place->title = "战队基地";
        place->cityName = "北京市";
        editor->locationVCDidSelectedLocation(*New<TweetSendLocationViewController>(), place);
        send();
        // The thread itself must still go out for each row, so the total grows by exactly one.
        ASSERT_EQ(server.count("V1.2", "2-1"), ++sends) << c.name;
        const auto sent = server.last("V1.2", "2-1");
        EXPECT_EQ(sent->params.find("location"), sent->params.end()) << c.name;
        // The address is left out too, although title and city are set: both keys are absent, not
        // empty.
        EXPECT_EQ(sent->params.find("address"), sent->params.end()) << c.name;
    }
}

TEST_F(EditorScreenTest, AFailedUploadSendsNothingAndKeepsTheDraft) {
    fill("五个字标题", "这是一段足够长的正文内容");
    editor->addPictures({editorPicture(3), editorPicture(5), editorPicture(7)});
    // The second of three uploads fails, so a total of 2 shows that the third was never started.
    failUploadNumber = 2;
    editor->createPostClick();
    testenv::waitFor([&] { return uploads >= 2; });
    // Gives a wrongly started third upload or send the time to show up before the counts are read.
    testenv::settle();
    EXPECT_EQ(uploads.load(), 2);
    EXPECT_EQ(server.count("V1.2", "2-1"), 0u);
    EXPECT_EQ(editor->titleTextField()->text(), "五个字标题");
    EXPECT_EQ(editor->textView()->text(), "这是一段足够长的正文内容");
    EXPECT_EQ(editor->assets().size(), 3u);
    EXPECT_EQ(nav->topViewController(), editor);
    // A new tap uploads everything again and sends.
    failUploadNumber = -1;
    send();
    // The 2 uploads of the failed try and 3 new ones make 5, so the first picture's earlier upload
    // is not reused. That the send goes through also shows that a failed try does not start the
    // gap.
    EXPECT_EQ(uploads.load(), 5);
    EXPECT_EQ(server.count("V1.2", "2-1"), 1u);
}

TEST_F(EditorScreenTest, AnAttachmentThatCannotBeReadStopsTheSend) {
    fill("五个字标题", "这是一段足够长的正文内容");
    // No file exists at this path. The editor accepts it when it is set, and the problem surfaces
    // only when the send prepares the upload.
    editor->setVideoPath((Sandbox::temporary() / "gone.mp4").string());
    editor->createPostClick();
    testenv::settle();
    EXPECT_EQ(tip(), "准备上传视频失败");
    EXPECT_EQ(uploads.load(), 0);
    EXPECT_EQ(server.count("V1.2", "2-1"), 0u);
    EXPECT_EQ(nav->topViewController(), editor);
    // The slot keeps its video after the failure, so the person can remove or replace it.
    EXPECT_EQ(editor->toolBar()->recordVideoView()->videoUrl(), (Sandbox::temporary() / "gone.mp4").string());
}

TEST_F(EditorScreenTest, VideoPlaysFullScreenUntilThePersonLeaves) {
    std::filesystem::create_directories(Sandbox::temporary());
    const auto movie = (Sandbox::temporary() / "play.mp4").string();
    ASSERT_TRUE(MovieFile::write(movie, editorPicture(6), 2));
    editor->setVideoPath(movie);
    // The slot already holds a video, so this tap plays it instead of asking for a new one.
    editor->toolBar()->recordVideoView()->videoButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    auto page = std::dynamic_pointer_cast<MPMoviePlayerViewController>(editor->presentedViewController());
    ASSERT_TRUE(page);
    // The end of the clip keeps the page on screen.
    page->moviePlayer()->finishPlayback(MPMovieFinishReason::PlaybackEnded);
    // Time passes before the check, so a page that was closing itself would be gone by now.
    RunLoop::main().advance(1);
    EXPECT_EQ(editor->presentedViewController(), page);
    page->doneButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    RunLoop::main().advance(1);
    EXPECT_FALSE(editor->presentedViewController());
}

TEST_F(EditorScreenTest, ServerRefusalKeepsTheScreen) {
    // Replaces the successful reply of the set-up. A code other than 0 is a refusal, and its
    // message is shown as the tip.
    server.on("V1.2", "2-1", Value{{"code", 10001}, {"msg", "版块已关闭"}});
    fill("五个字标题", "这是一段足够长的正文内容");
    send();
    EXPECT_EQ(tip(), "版块已关闭");
    EXPECT_EQ(nav->topViewController(), editor);
    // The request did reach the server, but only an accepted thread may start the gap, so the
    // person can try again at once.
    EXPECT_TRUE(editor->checkGapCoundSendPost());
}

TEST_F(EditorScreenTest, ToolbarSitsAtTheBottomAndRisesForAPanel) {
    editor->view()->layoutIfNeeded();
    const CGFloat height = editor->view()->bounds().size.height;
    // With no panel open only the 42 point bar is visible at the bottom edge.
    EXPECT_DOUBLE_EQ(editor->toolBar()->frame().origin.y, height - 42);
    editor->toolItemClick(OVPostCreateToolBar::kImage);
    editor->view()->layoutIfNeeded();
    EXPECT_EQ(editor->toolBar()->selected(), OVPostCreateToolBar::kImage);
    // The bar of 42 and an open panel of 215 together make 257.
    EXPECT_DOUBLE_EQ(editor->toolBar()->frame().origin.y, height - 257);
    // The place label moves with the bar: its 24 points and a gap of 3 end exactly where the bar
    // begins.
    EXPECT_DOUBLE_EQ(editor->locationView()->frame().origin.y + 24 + 3, editor->toolBar()->frame().origin.y);
}

}  // namespace
