// Replying to a thread against the fake community server and the fake object
// storage: the checks before sending, the upload key, parallel uploads that
// finish out of order, the reply, where the new floor goes, and every failure
// putting the typed text back into the box.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "ThreadFixtures.h"
#include "community/OVPostApiData.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/editor/OVPostImageSelectCell.h"
#include "community/editor/OVPostImageSelectView.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "forum/OVInputBar.h"
#include "forum/OVPostDetailPraiseCommentBottom.h"
#include "forum/OVPostDetailViewController.h"
#include "list/OVMoreFooter.h"
#include "support/ViewShots.h"
#include "uikit/NSAttributedString.h"
#include "uikit/PhotoAssetPickerController.h"
#include "uikit/PhotoAsset.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace {

using forumtest::floorPage;

// Answer to a reply that was accepted. The tests check pid 9001 and author "Nick" on the floor
// added afterwards. An empty extraMessage leaves the tip at "发送成功", while a filled one is shown in
// its place.
Value replySentJson(const std::string& extraMessage = "") {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data", Value{{"pid", 9001},
                                {"author", "Nick"},
                                {"createTime", 1700000000},
                                {"extraMessage", extraMessage},
                                {"content", Value::array({"新的回复内容|text"})}}}};
}

class PostReplyTest : public forumtest::ThreadPageTest {
protected:
    // Null until openThread, or the test itself, opens the page. The helpers below use it without
    // a check, so they may run only after that.
    Ref<OVPostDetailViewController> screen;
    // Uploads held at the storage server, by the key's last character.
    std::set<char> heldUploads;
    // Keys answered with status 500, by last character like the held ones. One character is enough
    // because a key ends in the picture's index, and nine pictures give 0 to 8. Both sets are read
    // when an upload arrives, so fill them before send().
    std::set<char> failingUploads;

    void SetUp() override {
        forumtest::ThreadPageTest::SetUp();
        // The picture's index is appended to this prefix, so the first picture is stored as
        // "reply/ab0" and the second as "reply/ab1".
        server.on("V1.2", "10-2", Value{{"code", 0}, {"msg", ""}, {"data", Value{{"token", "tok-1"}, {"prefix", "reply/ab"}}}});
        server.on("V1.2", "3-1", replySentJson());
        storage.handle("POST", "/", [this](const testsupport::RecordedRequest& request) {
            const auto* key = request.part("key");
            const std::string name = key ? key->content : "";
            // back() must not be called on an empty string. An upload without a key gets a blank
            // instead, which matches neither set as long as the tests put digits in them.
            const char last = name.empty() ? ' ' : name.back();
            testsupport::CannedReply reply;
            // Decided before the failure check, so that a key in both sets would be held and then
            // answered with 500.
            reply.held = heldUploads.count(last) > 0;
            if (failingUploads.count(last)) {
                reply.status = 500;
                reply.body = "{}";
                return reply;
            }
            reply.body = Value{{"key", name}, {"hash", "h"}}.dump();
            return reply;
        });
    }

    // Opens the thread with the given number of floors and waits until it can be answered. The
    // canned answers have to be in place before open(), because opening sends the requests.
    // ASSERT_TRUE needs a void function and, when it fails, leaves this helper and not the calling
    // test.
    void openThread(int floors = 5) {
        signInCommunity();
        answerThread();
        server.on("V1.2", "5-1", floorPage(1, floors));
        // Counted just before opening, because a test may open several threads against one server.
        // The wait is then for two requests more than this, not two in total.
        const std::size_t before = server.count();
        screen = open(5);
        settle(before + 2);
        waitUntilIdle();
        ASSERT_TRUE(screen->postFollowModel());
    }
    // The floors have been handed over (their texts are prepared off the main thread).
    void waitUntilIdle() {
        testenv::waitFor([&] { return !screen->isRefreshing() && !screen->isLoadMore(); });
    }
    // Returned as NSObject because the page keeps camera shots (UIImage) and library picks
    // (PhotoAsset) in one list.
    std::vector<Ref<NSObject>> cameraPictures(int count) {
        std::vector<Ref<NSObject>> pictures;
        for (int i = 0; i < count; ++i) pictures.push_back(UIImagePickerController::cameraPicture());
        return pictures;
    }
    // Without a HUD this is an empty string, so a wait that polls it keeps polling instead of
    // following a null pointer.
    std::string tip() {
        auto hud = screen->hud().hud();
        return hud ? hud->detailsLabelText() : std::string();
    }
    // Takes the way of a real tap: the text goes into the box first and the bar's own click
    // handler does the rest. An empty text is accepted when pictures are set.
    void send(const std::string& text) {
        screen->inputBar()->setText(text);
        screen->inputBar()->sendClicked();
    }
    // Until the reply has been answered and its outcome shown.
    void waitForReply(std::size_t replies) {
        // The number is the total of replies the server has seen in this test, not those since the
        // last send, so a second send waits for 2. A HUD in text mode shows that an outcome is on
        // display.
        testenv::waitFor([&] {
            auto hud = screen->hud().hud();
            return server.count("V1.2", "3-1") >= replies && hud && hud->mode() == ProgressHUDMode::Text;
        });
        // Runs main loop work that is already due, so that what follows the answer has happened
        // before the test looks.
        RunLoop::main().runDue();
    }
};

TEST_F(PostReplyTest, ShortTextIsRefusedAndComesBackFiveCharactersAreSent) {
    openThread();
    send("两字");
    EXPECT_EQ(tip(), "回复内容不得少于5字");
    // The box is emptied at once and refilled by a delayed step. That is why the text is missing
    // here and is back after the loop has advanced by half a second.
    EXPECT_TRUE(screen->inputBar()->text().empty());
    RunLoop::main().advance(0.5);
    EXPECT_EQ(screen->inputBar()->text(), "两字");

    // Blanks alone trim to nothing, and with no picture chosen this gets its own message, not the
    // one about length.
    send("   ");
    EXPECT_EQ(tip(), "请输入回复内容");

    send(" 五个字 正 ");  // trimmed: "五个字 正" is five characters
    waitForReply(1);
    const auto request = server.last("V1.2", "3-1");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.value("tid", Value()), 5);
    EXPECT_EQ(request->params.value("fid", Value()), 7);
    EXPECT_EQ(request->params.value("pid", Value()), 1001);
    EXPECT_EQ(request->params.value("content", Value()), Value::array({"五个字 正"}));
    // The field must be absent when no particular floor is being answered. An empty value would
    // fail here too.
    EXPECT_FALSE(request->params.contains("replypostid"));
    // Upload keys are requested for pictures alone, so a reply of plain text costs one request.
    EXPECT_EQ(server.count("V1.2", "10-2"), 0u);
}

TEST_F(PostReplyTest, ImagesWithoutTextAreUploadedUnderTheHandedOutKeys) {
    openThread();
    screen->setAssets(cameraPictures(2));
    // Pictures make the button usable although the box is empty.
    EXPECT_TRUE(screen->inputBar()->sendButton()->isEnabled());
    send("");
    waitForReply(1);
    EXPECT_EQ(server.last("V1.2", "10-2")->params.value("type", Value()), "image");
    // The first element is the text and stays in place even when empty. The pictures follow in
    // their chosen order, each as its key plus "|i".
    EXPECT_EQ(server.last("V1.2", "3-1")->params.value("content", Value()),
              Value::array({"", "reply/ab0|i", "reply/ab1|i"}));
    const auto uploads = storage.requests();
    ASSERT_EQ(uploads.size(), 2u);
    for (const auto& upload : uploads) {
        ASSERT_TRUE(upload.part("token"));
        EXPECT_EQ(upload.part("token")->content, "tok-1");
        ASSERT_TRUE(upload.part("file"));
        // JPEG bytes.
        EXPECT_EQ(upload.part("file")->content.substr(0, 2), "\xFF\xD8");
    }
    EXPECT_TRUE(screen->assets().empty());  // sent: the pictures are gone
    EXPECT_TRUE(screen->inputBar()->imageSelectView()->selectedImages().empty());
}

TEST_F(PostReplyTest, UploadsFinishingOutOfOrderKeepTheirSlots) {
    openThread();
    // The picture with index 2 is not held, so it finishes before the two chosen ahead of it.
    heldUploads = {'0', '1'};
    screen->setAssets(cameraPictures(3));
    send("三张图片的回复");
    testenv::settle();
    ASSERT_EQ(storage.heldCount(), 2u) << "the third is in";
    // Lets one of the two held uploads go. The reply has to wait for the last one, so none may
    // have been sent yet.
    storage.release(1);
    testenv::settle();
    EXPECT_EQ(server.count("V1.2", "3-1"), 0u) << "one upload still out";
    storage.release();
    waitForReply(1);
    // waitForReply is content with one reply or more. Settling once more gives a second, unwanted
    // reply the time to arrive before the exact count is checked.
    testenv::settle();
    EXPECT_EQ(server.count("V1.2", "3-1"), 1u);
    EXPECT_EQ(server.last("V1.2", "3-1")->params.value("content", Value()),
              Value::array({"三张图片的回复", "reply/ab0|i", "reply/ab1|i", "reply/ab2|i"}));
    // There are nine slots, one for each picture allowed. A key goes into the slot of its
    // picture's index and not to the end of the list, so the order of finishing doesn't matter.
    // Unused slots stay empty.
    EXPECT_EQ(screen->uploadedImageKeys(),
              (std::vector<std::string>{"reply/ab0", "reply/ab1", "reply/ab2", "", "", "", "", "", ""}));
}

TEST_F(PostReplyTest, AFailedUploadSendsNothingAndKeepsTextAndPictures) {
    openThread();
    // The middle one of three fails while its neighbours succeed, so two good uploads must not be
    // enough to send the reply.
    failingUploads = {'1'};
    screen->setAssets(cameraPictures(3));
    send("有一张失败了");
    // Waits for all three uploads to arrive, not just for the tip, and then settles, so that a
    // reply triggered by a late success would be counted below.
    testenv::waitFor([&] { return storage.requestCount() >= 3 && tip() == "上传图片失败"; });
    testenv::settle();
    EXPECT_EQ(server.count("V1.2", "3-1"), 0u);
    EXPECT_EQ(tip(), "上传图片失败");
    EXPECT_EQ(screen->inputBar()->text(), "有一张失败了");
    EXPECT_TRUE(screen->inputBar()->textView()->isFirstResponder());
    EXPECT_EQ(screen->assets().size(), 3u);
    EXPECT_EQ(screen->inputBar()->imageSelectView()->selectedImages().size(), 3u);
}

TEST_F(PostReplyTest, RefusalsAndFailuresPutTheTextBack) {
    struct Case {
        const char* name;
        Value keyReply;
        Value sendReply;
        bool withImage;
        const char* message;
    };
    const Value keyOk{{"code", 0}, {"msg", ""}, {"data", Value{{"token", "tok-1"}, {"prefix", "p"}}}};
    // A refused key shows a fixed message and not the server's "不行". A refused reply shows the
    // server's message if there is one, and "评论失败" if it is empty.
    const Case cases[] = {
        {"key refused", Value{{"code", 5}, {"msg", "不行"}}, replySentJson(), true, "准备上传图片失败"},
        {"reply refused with message", keyOk, Value{{"code", 7}, {"msg", "你被禁言了"}}, false, "你被禁言了"},
        {"reply refused without message", keyOk, Value{{"code", 7}, {"msg", ""}}, false, "评论失败"},
    };
    openThread();
    for (const auto& c : cases) {
        server.on("V1.2", "10-2", c.keyReply);
        server.on("V1.2", "3-1", c.sendReply);
        // A failed send keeps its pictures, as the test above shows. The picture of the first row
        // must therefore be cleared, or the later rows would ask for an upload key as well.
        screen->setAssets(c.withImage ? cameraPictures(1) : std::vector<Ref<NSObject>>{});
        const std::size_t before = server.count();
        send("这是一条回复内容");
        // One request is enough to wait for: the refused key in the first row, the refused reply
        // in the others. The three messages differ, so the tip of the previous row can't end the
        // wait early.
        testenv::waitFor([&] { return server.count() >= before + 1 && tip() == c.message; });
        RunLoop::main().runDue();
        EXPECT_EQ(tip(), c.message) << c.name;
        EXPECT_EQ(screen->inputBar()->text(), "这是一条回复内容") << c.name;
        screen->inputBar()->setText("");
    }
}

TEST_F(PostReplyTest, ASignedOutSendFailsAtOnceAndStillKeepsTheText) {
    openThread();
    // Signs out after the thread has loaded, so that sending is the step that fails.
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    send("没有登录的回复");
    // The client refuses before the bar has emptied itself; the text comes back after.
    RunLoop::main().runDue();
    EXPECT_EQ(tip(), "评论失败");
    EXPECT_EQ(screen->inputBar()->text(), "没有登录的回复");
}

// Repeats the steps of openThread without its check for postFollowModel, since a page with no
// floors has nothing to fill it. The reply is refused before any request is made, and the text
// comes back after the same delay as a text that is too short.
TEST_F(PostReplyTest, NoFirstFloorRefusesTheReply) {
    signInCommunity();
    answerThread();
    server.on("V1.2", "5-1", floorPage(1, 0));
    screen = open(5);
    settle(2);
    waitUntilIdle();
    send("还没有一楼的回复");
    EXPECT_EQ(tip(), "未成功返回跟帖，请尝试刷新列表");
    RunLoop::main().advance(0.5);
    EXPECT_EQ(screen->inputBar()->text(), "还没有一楼的回复");
    EXPECT_EQ(server.count("V1.2", "3-1"), 0u);
}

TEST_F(PostReplyTest, TheNewFloorGoesWhereTheLoadedListEnds) {
    struct Case {
        int floors;
        bool inverted;
        std::ptrdiff_t newFloorAt;  // -1: not added
    };
    // With 20 floors in normal order the list must stay as it was. With 5 the new floor lands at
    // index 4, and in inverted order it goes to the front, at index 0.
    const Case cases[] = {{20, false, -1}, {5, false, 4}, {20, true, 0}};
    for (const auto& c : cases) {
        openThread(c.floors);
        if (c.inverted) {
            // Inverting the order loads the floors again with one more request. The list must be
            // idle before its length is noted.
            const std::size_t before = server.count();
            screen->invertedClick();
            settle(before + 1);
            waitUntilIdle();
        }
        const auto listed = screen->replyArray().size();
        std::vector<int> notified;
        // The observer writes to a local vector by reference, so it has to be removed before the
        // row ends. Otherwise the next row's notification would reach a vector that no longer
        // exists.
        NSNotificationCenter::defaultCenter().addObserver(this, "OVPostChangedNotify", [&](const NSNotification&) {
            notified.push_back(1);
        });
        // The server's counts run on from row to row, so each row waits for one reply more than it
        // started with.
        const std::size_t repliesBefore = server.count("V1.2", "3-1");
        send("一条新的回复内容");
        waitForReply(repliesBefore + 1);
        NSNotificationCenter::defaultCenter().removeObserver(this);
        EXPECT_EQ(notified.size(), 1u) << c.floors;
        // The thread opens with 3 replies, as the bar test below shows, so one reply makes 4. The
        // total rises even when the new floor isn't added to the list.
        EXPECT_EQ(screen->detailPost()->replies, 4) << c.floors;
        EXPECT_NE(screen->bottomView()->commentCountLabel()->attributedText()->string().find("  4"), std::string::npos);
        if (c.newFloorAt < 0) {
            EXPECT_EQ(screen->replyArray().size(), listed) << c.floors;
            continue;
        }
        ASSERT_EQ(screen->replyArray().size(), listed + 1) << c.floors;
        const auto& floor = screen->replyArray()[static_cast<std::size_t>(c.newFloorAt)];
        EXPECT_EQ(floor->pid, 9001);
        // The canned answer carries no author id, so 42 can't have come from it and has to be
        // filled in on the client's side.
        EXPECT_EQ(floor->authorid, 42);
        EXPECT_EQ(floor->author, "Nick");
        // A floor added by hand needs its height and its rendered text prepared just like a loaded
        // one, or its row couldn't be laid out.
        EXPECT_GT(floor->cellHeight, 0);
        EXPECT_TRUE(floor->showString);
    }
}

TEST_F(PostReplyTest, ExtraMessageReplacesTheSuccessTip) {
    openThread();
    send("第一条回复内容");
    waitForReply(1);
    EXPECT_EQ(tip(), "发送成功");
    server.on("V1.2", "3-1", replySentJson("经验+5"));
    send("第二条回复内容");
    // Waits for 2 because the first reply still counts. With 1 the wait could end on the old tip.
    waitForReply(2);
    EXPECT_EQ(tip(), "经验+5");
}

TEST_F(PostReplyTest, RemovingAPictureRenumbersTheUploads) {
    openThread();
    screen->setAssets(cameraPictures(3));
    // Index 2 is the third picture. It becomes the second once the one at index 1 is removed.
    auto second = screen->assets()[2];
    // The second picture's delete badge.
    auto grid = screen->inputBar()->imageSelectView();
    // The grid and then its collection view must be laid out first, because a cell that has not
    // been laid out can't be fetched by its index path.
    grid->layoutIfNeeded();
    grid->collectionView()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<OVPostImageSelectCell>(
        grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)));
    ASSERT_TRUE(cell);
    grid->deleteImageCell(cell);
    ASSERT_EQ(screen->assets().size(), 2u);
    EXPECT_EQ(screen->assets()[1], second);
    send("");
    waitForReply(1);
    // Keys follow the position at the time of sending, so the remaining pictures use 0 and 1, not
    // 0 and 2.
    EXPECT_EQ(server.last("V1.2", "3-1")->params.value("content", Value()), Value::array({"", "reply/ab0|i", "reply/ab1|i"}));
}

TEST_F(PostReplyTest, PhotoPickerHandsBackLibraryPicturesAndCameraShots) {
    openThread();
    const auto folder = UIImagePickerController::photoLibraryFolder();
    std::filesystem::create_directories(folder);
    for (const char* name : {"a.png", "b.png"}) {
        const auto png = UIImagePNGRepresentation(UIImage::imageWithPixels(400, 300, std::vector<std::uint8_t>(400 * 300 * 4, 120)));
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the picker reads the folder.
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    screen->addImage();
    RunLoop::main().advance(1.0);
    auto picker = std::dynamic_pointer_cast<PhotoAssetPickerController>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->maxCount(), 9u);
    // Looks a picture up by file name, so the test doesn't depend on the order of the library. A
    // missing name gives the library's size, which is one past the last valid index.
    auto indexOf = [](const PhotoAssetPickerController& shown, const char* name) {
        const auto& library = shown.libraryAssets();
        for (std::size_t i = 0; i < library.size(); ++i) {
            if (std::filesystem::path(library[i]->path()).filename() == name) return i;
        }
        return library.size();
    };
    EXPECT_TRUE(picker->toggleAssetAtIndex(indexOf(*picker, "b.png")));
    EXPECT_TRUE(picker->takeCameraPicture());
    picker->finish();
    RunLoop::main().advance(1.0);
    EXPECT_FALSE(screen->presentedViewController());
    ASSERT_EQ(screen->assets().size(), 2u);
    auto library = std::dynamic_pointer_cast<PhotoAsset>(screen->assets()[0]);
    ASSERT_TRUE(library);
    EXPECT_EQ(std::filesystem::path(library->path()).filename(), "b.png");
    EXPECT_TRUE(std::dynamic_pointer_cast<UIImage>(screen->assets()[1]));
    EXPECT_EQ(screen->inputBar()->imageSelectView()->selectedImages().size(), 2u);

    // Opened again, the library pick is ticked and the camera shot kept aside;
    // unticking the pick leaves only the camera shot.
    screen->addImage();
    RunLoop::main().advance(1.0);
    picker = std::dynamic_pointer_cast<PhotoAssetPickerController>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    // The camera shot kept aside uses up one of the nine places, which leaves 8. The library pick
    // doesn't lower the limit, because it is ticked in the picker and can be changed there.
    EXPECT_EQ(picker->maxCount(), 8u);
    ASSERT_EQ(picker->selection().size(), 1u);
    EXPECT_TRUE(picker->toggleAssetAtIndex(indexOf(*picker, "b.png")));
    picker->finish();
    // Read without advancing the loop: the selection is handed back within finish(), while closing
    // the picker takes longer.
    ASSERT_EQ(screen->assets().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UIImage>(screen->assets()[0]));
}

TEST_F(PostReplyTest, BarUnderTheThreadShowsItsCountsAndOpensTheBox) {
    openThread();
    auto bar = screen->bottomView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().size.height, OVPostDetailPraiseCommentBottom::kBarHeight);
    EXPECT_EQ(bar->frame().origin.y + bar->frame().size.height, screen->view()->bounds().height());
    // The table ends exactly where the bar begins, so the bar hides no floor.
    EXPECT_EQ(screen->tableView()->frame().origin.y + screen->tableView()->frame().size.height, bar->frame().origin.y);
    // The three bytes are U+FFFC, the character that holds the place of an attachment in an
    // attributed string. Two blanks and the count follow it.
    EXPECT_EQ(bar->praiseCountLabel()->attributedText()->string(), "\xEF\xBF\xBC  2");
    EXPECT_EQ(bar->commentCountLabel()->attributedText()->string(), "\xEF\xBF\xBC  3");
    // The box waits below the view until the comment half is tapped.
    EXPECT_EQ(screen->inputBar()->superview(), screen->view());
    EXPECT_GE(screen->inputBar()->frame().origin.y, screen->view()->bounds().height());
    bar->commentButtonClick();
    EXPECT_TRUE(screen->inputBar()->textView()->isFirstResponder());
    // Gives the box time to slide up. Its top edge must then be above the lower edge of the view.
    RunLoop::main().advance(0.3);
    EXPECT_LT(screen->inputBar()->frame().origin.y, screen->view()->bounds().height());
    EXPECT_FALSE(writeViewShot(window, "thread-reply-box").empty());
}

}  // namespace
