/*
 * Checks where chat files are stored, how they are looked up and how they are downloaded. Image
 * paths are derived from a digest of the key, while the file manager keeps an index of its
 * download and upload folders, filled when it is created and then updated by a folder watcher.
 * Downloads ask one block for the target path and report the outcome to a second. Watcher changes
 * and download results arrive through the main run loop, so a test has to run it before looking at
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "99_im/file/OVChat_FileManager.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "support/TestEnvironment.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "network/http/NSURLRequest.h"
#include "network/http/URLDownloadManager.h"
#include "network/http/URLDownloadTask.h"
#include "support/servers/HttpTestServer.h"
#include "storage/FolderWatcher.h"
#include "storage/NSError.h"

namespace fs = std::filesystem;

namespace {
// The parent folder must exist already: ofstream does not create folders, and a failed open would
// pass unnoticed here. The temporary stream closes before the function returns.
void writeChatFile(const fs::path& path, const std::string& content = "x") {
    std::ofstream(path, std::ios::binary) << content;
}
}  // namespace

TEST(ChatPathUtil, NamesFilesByTheKeysDigest) {
    const std::string folder = OVChat_PathUtil::chatResourcePath();
    EXPECT_EQ(folder, (Sandbox::documents() / "chatResource").string());
    // The name is the digest alone, without the .png of the key, so slashes in a URL cannot
    // produce subfolders.
    EXPECT_EQ(OVChat_PathUtil::chatImgPath(std::string("http://img.example/a.png")),
              folder + "/" + "ab6f0f9319aeb784e505228f3b0818a2");
    // Without a key the path is empty rather than the bare folder, which could be taken for a file
    // location.
    EXPECT_EQ(OVChat_PathUtil::chatImgPath(std::nullopt), "");
    EXPECT_FALSE(OVChat_PathUtil::isExistChatImg(std::nullopt));
}

TEST(ChatPathUtil, OnlyARegularFileCountsAsAnImage) {
    const std::string key = "http://img.example/b.png";
    EXPECT_FALSE(OVChat_PathUtil::isExistChatImg(key));
    // A folder under the image's name exists on disk but must not count as the image.
    fs::create_directories(OVChat_PathUtil::chatImgPath(key));
    EXPECT_FALSE(OVChat_PathUtil::isExistChatImg(key));
    // The empty folder has to go first, because a file cannot be opened for writing where a folder
    // stands.
    fs::remove(OVChat_PathUtil::chatImgPath(key));
    writeChatFile(OVChat_PathUtil::chatImgPath(key));
    EXPECT_TRUE(OVChat_PathUtil::isExistChatImg(key));
}

TEST(ChatPathUtil, MakesTheFolderAgainAfterItWasRemoved) {
    fs::remove_all(OVChat_PathUtil::chatResourcePath());
    // Asking for the path is what creates the folder, so this call has to restore what the line
    // above removed.
    EXPECT_TRUE(fs::is_directory(OVChat_PathUtil::chatResourcePath()));
    // The mask leaves out bits beyond the ordinary permissions. The folder must give its owner
    // full access and nobody else any.
    EXPECT_EQ(fs::status(OVChat_PathUtil::chatResourcePath()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(ChatFileManager, ListsFilesPresentAtStartByTheirKeys) {
    fs::create_directories(OVChat_FileManager::downloadPath());
    fs::create_directories(OVChat_FileManager::uploadPath());
    // These files are written before the first sharedManager() call, so the initial listing has to
    // find them without help from the watcher. A download's key is the part after the bar, here
    // "voice.amr", or the whole name if there is no bar.
    writeChatFile(fs::path(OVChat_FileManager::downloadPath()) / "prefix|voice.amr");
    writeChatFile(fs::path(OVChat_FileManager::downloadPath()) / "plain.png");
    // A folder must be skipped; otherwise it would appear under the key "folder" and raise the
    // count below to 3.
    fs::create_directories(fs::path(OVChat_FileManager::downloadPath()) / "sub|folder");
    writeChatFile(fs::path(OVChat_FileManager::uploadPath()) / "up|load.jpg");

    auto manager = OVChat_FileManager::sharedManager();
    EXPECT_EQ(OVChat_FileManager::diskDownloadUrlForKey("voice.amr"),
              OVChat_FileManager::downloadPath() + "/prefix|voice.amr");
    EXPECT_EQ(OVChat_FileManager::diskDownloadUrlForKey("plain.png"),
              OVChat_FileManager::downloadPath() + "/plain.png");
    EXPECT_FALSE(OVChat_FileManager::diskDownloadUrlForKey("folder"));
    EXPECT_EQ(OVChat_FileManager::localFileUrlList().size(), 2u);
    ASSERT_EQ(manager->diskUploadDict().size(), 1u);
    // Uploads keep the full name as key: the bar does not shorten it as it does for downloads.
    EXPECT_EQ(manager->diskUploadDict().begin()->first, "up|load.jpg");
    EXPECT_EQ(manager->urlForDownloadFolder(), OVChat_FileManager::downloadPath());
}

TEST(ChatFileManager, FollowsFilesAddedAndRemovedLater) {
    auto manager = OVChat_FileManager::sharedManager();
    // The watcher has to be running before the file is written, or the change could be missed.
    ASSERT_TRUE(manager->docDownloadWatcher()->isWatching());
    const fs::path file = fs::path(OVChat_FileManager::downloadPath()) / "a|late.amr";
    writeChatFile(file);
    EXPECT_TRUE(
        RunLoop::main().runUntil([] { return OVChat_FileManager::diskDownloadUrlForKey("late.amr").has_value(); }, 10));
    fs::remove(file);
    EXPECT_TRUE(RunLoop::main().runUntil([] { return !OVChat_FileManager::diskDownloadUrlForKey("late.amr"); }, 10));
}

TEST(ChatDownloads, WriteTheReplyUnderTheChosenNameAndListRunningTasks) {
    testsupport::HttpTestServer server;
    // The last argument makes the server hold the reply until release(), which keeps the task
    // running while the list is inspected.
    server.reply("GET", "/v/1.amr", {200, "audio/amr", "#!AMR\n", true});
    auto downloads = OVChat_FileManager::af_manager();
    const std::string target = (Sandbox::temporary() / "one.amr").string();
    std::string responseURL, written;
    Ref<NSError> failure;
    bool done = false;
    // Both blocks capture locals by reference, so the task has to finish before the test returns.
    auto task = downloads->downloadTaskWithRequest(
        NSURLRequest(server.url("/v/1.amr")),
        [&](const std::string& url) {
            responseURL = url;
            return target;
        },
        [&](const std::string& path, const Ref<NSError>& error) {
            written = path;
            failure = error;
            done = true;
        });
    // A task is listed from resume() until it finishes; creating it is not enough.
    EXPECT_TRUE(downloads->downloadTasks().empty());
    task->resume();
    ASSERT_EQ(downloads->downloadTasks().size(), 1u);
    EXPECT_EQ(downloads->downloadTasks()[0]->originalRequest().URLString(), server.url("/v/1.amr"));
    // Waits until the request has reached the server, since release() before that would find no
    // reply to let go.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.heldCount() == 1; }, 10));
    server.release();
    testenv::settle();
    ASSERT_TRUE(done);
    EXPECT_FALSE(failure);
    EXPECT_EQ(written, target);
    EXPECT_EQ(responseURL, server.url("/v/1.amr"));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "#!AMR\n");
    EXPECT_TRUE(downloads->downloadTasks().empty());
}

TEST(ChatDownloads, RefuseOtherSchemesErrorsAndOversizedReplies) {
    testsupport::HttpTestServer server;
    server.reply("GET", "/missing", {404, "text/plain", "no"});
    server.reply("GET", "/big", {200, "audio/amr", std::string(2048, 'a')});
    // The limit is 1024 bytes, half of what /big sends.
    auto downloads = New<URLDownloadManager>(1024);
    const std::string target = (Sandbox::temporary() / "refused.bin").string();
    // One URL for each kind of refusal: a scheme other than HTTP, an error status, and a body over
    // the limit.
    for (const std::string& url : {std::string("file:///etc/passwd"), server.url("/missing"), server.url("/big")}) {
        SCOPED_TRACE(url);
        Ref<NSError> failure;
        bool done = false;
        auto task = downloads->downloadTaskWithRequest(
            NSURLRequest(url), [&](const std::string&) { return target; },
            [&](const std::string& path, const Ref<NSError>& error) {
                EXPECT_EQ(path, "");
                failure = error;
                done = true;
            });
        task->resume();
        testenv::settle();
        EXPECT_TRUE(done);
        EXPECT_TRUE(failure);
        // The target name is offered in each case, yet a failed download must leave no file there,
        // not even the part received before the limit.
        EXPECT_FALSE(fs::exists(target));
    }
}
