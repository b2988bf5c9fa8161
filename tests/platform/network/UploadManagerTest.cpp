/*
 * Runs the upload manager against a loopback HTTP server that plays the storage service. A put
 * call posts a form with key, token and file parts, the server's handler answers with JSON, and
 * the completion made by record() copies the outcome into a shared UploadResult. Completions
 * arrive after the put call has returned, so each test waits for done before it reads the other
 * fields. Tests for odd replies or an unreachable host build their own manager with an explicit
 * URL instead of the fixture's.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "foundation/Crypto.h"
#include "network/http/NSURLError.h"
#include "network/settings/DeploymentSettings.h"
#include "network/upload/UploadManager.h"
#include "storage/NSFileManager.h"
#include "NetworkTestSupport.h"
#include "support/servers/ClosedLoopbackPort.h"

using testsupport::CannedReply;
using testsupport::RecordedRequest;

namespace {

// What one completion delivered. calls is kept beside done because a flag alone would hide a
// completion that ran twice.
struct UploadResult {
    bool done = false;
    int calls = 0;
    UploadResponseInfo info;
    std::string key;
    Value response;
};

class UploadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The storage service: stores the "file" part and answers its key and hash.
        server.handle("POST", "/", [](const RecordedRequest& request) {
            // The token is checked before the file, so a request lacking both gets 401, not 400.
            // The hash is taken from the bytes that arrived, which lets a test prove the content
            // survived the trip.
            const auto* file = request.part("file");
            const auto* token = request.part("token");
            if (!token || token->content != "good-token") return CannedReply{401, "application/json", R"({"error":"bad token"})"};
            if (!file) return CannedReply{400, "application/json", R"({"error":"no file"})"};
            const Value reply{{"key", request.part("key") ? request.part("key")->content : ""},
                              {"hash", Crypto::md5Hex(file->content)}};
            return CannedReply{200, "application/json", reply.dump()};
        });
        // Set before the manager is created without a URL: the first test expects that manager's
        // uploadURL() to be this address.
        DeploymentSettings::shared().setString(-1, "objectStorageUploadUrl", server.url("/"));
        uploader = New<UploadManager>();
    }

    // The completion holds the result by shared pointer, so a call that comes after the test body
    // has ended still writes to live memory.
    UploadManager::Completion record(const std::shared_ptr<UploadResult>& result) {
        return [result](const UploadResponseInfo& info, const std::string& key, const Value& response) {
            result->done = true;
            ++result->calls;
            result->info = info;
            result->key = key;
            result->response = response;
        };
    }

    // Declared before the uploader and therefore destroyed after it, so the server is still there
    // while the uploader is released.
    testsupport::HttpTestServer server;
    Ref<UploadManager> uploader;
};

TEST_F(UploadManagerTest, StoresDataUnderItsKeyAndReportsProgress) {
    EXPECT_EQ(uploader->uploadURL(), server.url("/"));
    // 512 KiB of random bytes, so a truncated or altered body would show in the size or the hash.
    const Bytes data = Crypto::randomBytes(512 * 1024);
    std::vector<double> progress;
    UploadOption option;
    option.mimeType = "image/jpeg";
    // Despite the parameter's name the value is a fraction: the last report is expected to be 1.0,
    // not 100. The handler captures the local vector by reference, so it must not run after this
    // test returns.
    option.progressHandler = [&](const std::string& key, double percent) {
        EXPECT_EQ(key, "prefix0");
        progress.push_back(percent);
    };
    auto result = std::make_shared<UploadResult>();
    uploader->putData(data, "prefix0", "good-token", record(result), option);
    testenv::waitFor([&] { return result->done; });
    // Runs what is already due on the main loop, so that a second completion queued there would
    // show up in calls.
    RunLoop::main().runDue();

    ASSERT_FALSE(result->info.error) << result->info.error->localizedDescription();
    EXPECT_TRUE(result->info.isOK());
    EXPECT_EQ(result->key, "prefix0");
    EXPECT_EQ(result->response["hash"], Crypto::md5Hex(asStringView(data)));
    const auto request = server.lastRequest();
    EXPECT_EQ(request->part("file")->contentType, "image/jpeg");
    EXPECT_EQ(request->part("file")->content.size(), data.size());
    ASSERT_FALSE(progress.empty());
    // Equal neighbours pass; a value lower than the one before it fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(result->calls, 1);
}

TEST_F(UploadManagerTest, UploadsAFileAsItIs) {
    const std::string path = (testenv::sandboxRoot() / "tmp" / "voice.amr").string();
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(path, toBytes("#!AMR\nvoice")));
    auto result = std::make_shared<UploadResult>();
    uploader->putFile(path, "p-audio", "good-token", record(result));
    testenv::waitFor([&] { return result->done; });
    EXPECT_TRUE(result->info.isOK());
    EXPECT_EQ(server.lastRequest()->part("file")->content, "#!AMR\nvoice");
    // No option is passed here, so this is the content type used when the caller names none.
    EXPECT_EQ(server.lastRequest()->part("file")->contentType, "application/octet-stream");
}

// Empty data, an unreadable path and an empty token each get their own error code. All are caught
// before the network: the request count stays 0.
TEST_F(UploadManagerTest, NothingToUploadFailsWithoutARequest) {
    auto empty = std::make_shared<UploadResult>();
    auto missing = std::make_shared<UploadResult>();
    auto noToken = std::make_shared<UploadResult>();
    uploader->putData(Bytes{}, "k", "good-token", record(empty));
    uploader->putFile("/no/such/file", "k", "good-token", record(missing));
    uploader->putData(toBytes("x"), "k", "", record(noToken));
    EXPECT_FALSE(empty->done);  // reported later, on the main queue
    testenv::waitFor([&] { return empty->done && missing->done && noToken->done; });
    EXPECT_EQ(empty->info.error->code(), UploadErrorEmptyData);
    EXPECT_EQ(missing->info.error->code(), UploadErrorFileUnreadable);
    EXPECT_EQ(noToken->info.error->code(), UploadErrorInvalidToken);
    EXPECT_TRUE(empty->response.is_null());
    EXPECT_EQ(server.requestCount(), 0u);
}

// The handler answers this token with 401 and a JSON body. The status is kept in info, but the
// body is not handed on: response stays null.
TEST_F(UploadManagerTest, ARefusedUploadHasNoReply) {
    auto result = std::make_shared<UploadResult>();
    uploader->putData(toBytes("x"), "k", "stale-token", record(result));
    testenv::waitFor([&] { return result->done; });
    EXPECT_EQ(result->info.statusCode, 401);
    EXPECT_FALSE(result->info.isOK());
    ASSERT_TRUE(result->info.error);
    EXPECT_EQ(result->info.error->code(), NSURLErrorBadServerResponse);
    EXPECT_TRUE(result->response.is_null());
}

// A 200 reply counts as success even if its key is null, a number, an array, an object or absent;
// the completion then gets the key the caller asked for. A text key from the server wins, as with
// "stored/elsewhere".
TEST_F(UploadManagerTest, RepliesWithoutATextKeyKeepTheAskedForKey) {
    struct Case {
        const char* reply;
        const char* key;
    };
    const Case cases[] = {
        {R"({"key": null, "hash": "h"})", "asked"},  {R"({"key": 7})", "asked"},
        {R"({"key": ["a"]})", "asked"},              {R"({"key": {"k": "v"}})", "asked"},
        {R"({"hash": "h"})", "asked"},               {R"({"key": "stored/elsewhere"})", "stored/elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Registered again on each pass for the same path. Capturing c by reference is fine
        // because the array outlives the loop and each pass waits for its upload.
        server.handle("POST", "/odd", [&c](const RecordedRequest&) { return CannedReply{200, "application/json", c.reply}; });
        auto odd = New<UploadManager>(server.url("/odd"));
        auto result = std::make_shared<UploadResult>();
        odd->putData(toBytes("x"), "asked", "good-token", record(result));
        testenv::waitFor([&] { return result->done; });
        EXPECT_FALSE(result->info.error);
        EXPECT_EQ(result->key, c.key);
        EXPECT_TRUE(result->response.is_object());
    }
}

TEST_F(UploadManagerTest, UnreadableRepliesAreFailures) {
    // 1e400 is beyond the range of a double (about 1.8e308), the second reply lacks its closing
    // brace and the third is an unclosed array. Each comes with status 200, so the error stems
    // from reading the body, not from the status.
    for (const char* reply : {R"({"key": 1e400})", R"({"key": "k")", R"([)"}) {
        SCOPED_TRACE(reply);
        server.handle("POST", "/bad", [reply](const RecordedRequest&) { return CannedReply{200, "application/json", reply}; });
        auto bad = New<UploadManager>(server.url("/bad"));
        auto result = std::make_shared<UploadResult>();
        bad->putData(toBytes("x"), "asked", "good-token", record(result));
        testenv::waitFor([&] { return result->done; });
        ASSERT_TRUE(result->info.error);
        EXPECT_EQ(result->info.error->code(), NSJSONReadingCorruptError);
        EXPECT_TRUE(result->response.is_null());
    }
}

TEST_F(UploadManagerTest, AnUnreachableServiceIsATransportError) {
    const testsupport::ClosedLoopbackPort closed;
    auto offline = New<UploadManager>("http://127.0.0.1:" + std::to_string(closed.port()) + "/");
    auto result = std::make_shared<UploadResult>();
    offline->putData(toBytes("x"), "k", "good-token", record(result));
    testenv::waitFor([&] { return result->done; });
    // No HTTP reply ever arrived, so the status is 0 and the error carries the cause.
    EXPECT_EQ(result->info.statusCode, 0);
    EXPECT_EQ(result->info.error->code(), NSURLErrorCannotConnectToHost);
}

}  // namespace
