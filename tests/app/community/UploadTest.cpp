// Attachment upload against the fake community server and a fake storage
// server: order, keys, progress texts and failures.
#include "CommunityTestSupport.h"
#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "storage/NSError.h"

using communitytest::CommunityTest;

namespace {

Bytes bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

class UploadTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        signInCommunity();
        server.on("V1.2", "10-2", [](const testsupport::CommunityRequest& r) {
            const std::string type = r.params["type"];
            return Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "tok-" + type}, {"prefix", "p/" + type + "/"}}}};
        });
        storage.handle("POST", "/", [this](const testsupport::RecordedRequest& r) {
            const auto* key = r.part("key");
            const std::string k = key ? key->content : "";
            if (k == failKey) return testsupport::CannedReply{500, "application/json", R"({"error":"x"})", 0, {}};
            return testsupport::CannedReply{200, "application/json", Value{{"key", k}, {"hash", "h"}}.dump(), 0, {}};
        });
    }

    void run(const std::vector<Bytes>& images, std::optional<Bytes> audio, std::optional<Bytes> video) {
        OVPostAnnexesUploader::uplaodImages(
            images, audio, video, [this](bool working, const std::string& text) {
                progress.emplace_back(working, text);
                if (!working) stopped = true;
            },
            [this](const std::optional<std::vector<std::string>>& i, const std::optional<std::string>& a,
                   const std::optional<std::string>& v) {
                ++completions;
                imageKeys = i;
                audioKey = a;
                videoKey = v;
            });
        testenv::waitFor([&] { return completions > 0 || stopped; });
    }

    std::vector<std::string> storedKeys() const {
        std::vector<std::string> keys;
        for (const auto& r : storage.requests()) {
            if (const auto* key = r.part("key")) keys.push_back(key->content);
        }
        return keys;
    }

    std::string failKey;
    std::vector<std::pair<bool, std::string>> progress;
    bool stopped = false;
    int completions = 0;
    std::optional<std::vector<std::string>> imageKeys;
    std::optional<std::string> audioKey;
    std::optional<std::string> videoKey;
};

TEST_F(UploadTest, NothingToUploadCompletesAtOnce) {
    run({}, std::nullopt, std::nullopt);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(imageKeys);
    EXPECT_FALSE(audioKey);
    EXPECT_FALSE(videoKey);
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(UploadTest, ImagesThenVoiceThenVideoInOrder) {
    run({bytes("a"), bytes("b"), bytes("c")}, bytes("voice"), bytes("video"));
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(imageKeys, (std::vector<std::string>{"p/image/0", "p/image/1", "p/image/2"}));
    EXPECT_EQ(audioKey, "p/audio/audio");
    EXPECT_EQ(videoKey, "p/video/video");
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"p/image/0", "p/image/1", "p/image/2", "p/audio/audio",
                                                      "p/video/video"}));
    std::vector<std::string> types;
    for (const auto& r : server.requests()) types.push_back(r.params["type"]);
    EXPECT_EQ(types, (std::vector<std::string>{"image", "audio", "video"}));
    const std::vector<std::pair<bool, std::string>> expected{
        {true, "准备上传图片"}, {true, "上传图片（1/3）"}, {true, "上传图片（2/3）"}, {true, "上传图片（3/3）"},
        {true, "准备上传语音"}, {true, "上传语音"},       {true, "准备上传视频"},    {true, "上传视频"}};
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(storage.requests().front().part("token")->content, "tok-image");
}

TEST_F(UploadTest, FailingSecondImageStopsEverything) {
    failKey = "p/image/1";
    run({bytes("a"), bytes("b"), bytes("c")}, bytes("voice"), bytes("video"));
    EXPECT_EQ(completions, 0);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (std::pair<bool, std::string>{false, "上传图片（2/3）失败"}));
    EXPECT_EQ(storedKeys().size(), 2u);
    EXPECT_EQ(server.count("V1.2", "10-2"), 1u);
}

TEST_F(UploadTest, VoiceOnlyAsksForAudioCredentialsOnce) {
    run({}, bytes("voice"), std::nullopt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(audioKey, "p/audio/audio");
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(server.last()->params["type"], "audio");
}

TEST_F(UploadTest, RefusedCredentialsShowTheServerMessageOrTheStepText) {
    server.on("V1.2", "10-2", Value{{"code", 10010}, {"msg", "没有权限"}, {"data", nullptr}});
    run({}, std::nullopt, bytes("video"));
    EXPECT_EQ(progress.back(), (std::pair<bool, std::string>{false, "没有权限"}));

    progress.clear();
    stopped = false;
    server.on("V1.2", "10-2", Value{{"code", 10010}, {"msg", ""}, {"data", nullptr}});
    run({bytes("a")}, std::nullopt, std::nullopt);
    EXPECT_EQ(progress.back(), (std::pair<bool, std::string>{false, "准备上传图片失败"}));
    EXPECT_EQ(completions, 0);
}

TEST_F(UploadTest, CredentialsWithoutANumericCodeFailWithTheServerMessage) {
    struct Case {
        Value code;
        const char* msg;
    };
    const Case cases[] = {
        {"abc", "令牌无效"},
        {"0abc", "令牌无效"},
        {"", "令牌无效"},
        {0.5, "半个代码"},
        {Value::array({0}), "列表代码"},
    };
    for (const auto& c : cases) {
        progress.clear();
        stopped = false;
        server.on("V1.2", "10-2", Value{{"code", c.code}, {"msg", c.msg}, {"data", {{"token", ""}, {"prefix", "p/"}}}});
        run({bytes("a")}, std::nullopt, std::nullopt);
        ASSERT_FALSE(progress.empty()) << c.code.dump();
        EXPECT_EQ(progress.back(), (std::pair<bool, std::string>{false, c.msg})) << c.code.dump();
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(storage.requests().empty()) << "no upload with an empty token";
}

TEST_F(UploadTest, ProfileCredentialsWithoutANumericCodeUploadNothing) {
    server.on("V1.2", "10-1", Value{{"code", "x"}, {"msg", "m"}, {"data", {{"token", ""}, {"key", "avatar/42.jpg"}}}});
    communitytest::Outcome out;
    OVPostApiClient::uploadPersonalProfile(bytes("jpeg"), out.success(), out.failure());
    wait(out);
    ASSERT_FALSE(out.succeeded);
    EXPECT_EQ(out.error->localizedDescription(), "m");
    EXPECT_TRUE(storage.requests().empty());
}

TEST_F(UploadTest, SignedOutCountsAsFailureWithoutMessage) {
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    run({}, bytes("voice"), std::nullopt);
    EXPECT_EQ(progress.back(), (std::pair<bool, std::string>{false, "准备上传语音失败"}));
}

TEST_F(UploadTest, ProfilePictureHandsBackTheObjectKey) {
    server.on("V1.2", "10-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "t"}, {"key", "avatar/42.jpg"}}}});
    communitytest::Outcome out;
    OVPostApiClient::uploadPersonalProfile(bytes("jpeg"), out.success(), out.failure());
    wait(out);
    ASSERT_TRUE(out.succeeded);
    EXPECT_EQ(out.raw(), "avatar/42.jpg");
    EXPECT_EQ(storedKeys(), std::vector<std::string>{"avatar/42.jpg"});
}

TEST_F(UploadTest, ProfilePictureRefusedOrFailedIsUploadFailed) {
    server.on("V1.2", "10-1", Value{{"code", 10010}, {"msg", "x"}, {"data", nullptr}});
    communitytest::Outcome refused;
    OVPostApiClient::uploadPersonalProfile(bytes("jpeg"), refused.success(), refused.failure());
    wait(refused);
    ASSERT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.error->domain(), "上传失败");
    EXPECT_EQ(refused.error->code(), 9999);

    failKey = "avatar/42.jpg";
    server.on("V1.2", "10-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "t"}, {"key", failKey}}}});
    communitytest::Outcome failed;
    OVPostApiClient::uploadPersonalProfile(bytes("jpeg"), failed.success(), failed.failure());
    wait(failed);
    ASSERT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.error->code(), 9999);
}

}  // namespace

namespace {

TEST_F(UploadTest, ProfilePictureUnderAKeyThatIsNoPlainObjectNameIsRefusedUnsent) {
    const std::string keys[] = {"",
                                "/etc/avatar.jpg",
                                "avatar/../../42.jpg",
                                "http://elsewhere.example/42.jpg",
                                "avatar/42.jpg?acl=public",
                                "avatar\\42.jpg",
                                "avatar/42 .jpg",
                                std::string(513, 'a')};
    for (const auto& key : keys) {
        server.on("V1.2", "10-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "t"}, {"key", key}}}});
        communitytest::Outcome out;
        OVPostApiClient::uploadPersonalProfile(bytes("jpeg"), out.success(), out.failure());
        wait(out);
        ASSERT_FALSE(out.succeeded) << key;
        EXPECT_EQ(out.error->domain(), "上传失败") << key;
        EXPECT_EQ(out.error->code(), 9999) << key;
        EXPECT_EQ(out.error->localizedDescription(), "上传地址无效") << key;
    }
    EXPECT_TRUE(storage.requests().empty()) << "nothing is stored under a refused key";
}

}  // namespace
