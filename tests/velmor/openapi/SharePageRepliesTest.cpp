// The replies of the platform's share pages: which navigations load, which
// close the page, and what the session delegate hears.
#include <gtest/gtest.h>

#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorSessionDelegate.h"
#include "core/Value.h"
#include "foundation/NSURL.h"

namespace {

// The two switches play a delegate that lacks a callback; the session asks them before it calls.
// Both callbacks append to heard and responses together, so entries at the same index belong to
// one reply.
struct SharePageListener : NSObject, VelmorSessionDelegate {
    bool takesReplies = true;
    bool takesStories = true;
    std::vector<std::string> heard;  // "<callback> <message>"
    std::vector<Ref<APIResponse>> responses;
    bool respondsToResponseDidReceived() const override { return takesReplies; }
    bool respondsToSendStoryResponse() const override { return takesStories; }
    void responseDidReceived(const Ref<APIResponse>& response, const std::string& message) override {
        heard.push_back("reply " + message);
        responses.push_back(response);
    }
    void sendStoryResponse(const Ref<APIResponse>& response) override {
        heard.push_back("story");
        responses.push_back(response);
    }
};

struct SharePageCase {
    const char* name;
    const char* url;
    bool loads;
    const char* heard;  // "" for nothing
    // The two codes are compared only when a reply is expected; rows that expect silence just
    // carry zeros.
    int retCode;
    int detailRetCode;
};

class SharePageRepliesTest : public ::testing::TestWithParam<SharePageCase> {};

TEST_P(SharePageRepliesTest, ClosesThePageAndTellsTheDelegate) {
    const auto& c = GetParam();
    // The session holds the listener weakly, so this variable must keep it alive until the checks
    // are done.
    auto listener = New<SharePageListener>();
    auto session = VelmorOAuth::initWithAppId("1105230467", Weak<VelmorSessionDelegate>(listener));
    int closed = 0;
    const auto url = NSURL::URLWithString(c.url);
    ASSERT_TRUE(url);
    EXPECT_EQ(session->sharePageShouldStartLoad(*url, [&] { ++closed; }), c.loads);
    // A page that loads must not be closed, and a refused one is closed exactly once.
    EXPECT_EQ(closed, c.loads ? 0 : 1);
    if (std::string(c.heard).empty()) {
        EXPECT_TRUE(listener->heard.empty());
        return;
    }
    // Ends the test on a mismatch, so that responses[0] below is not read from an empty list.
    ASSERT_EQ(listener->heard, std::vector<std::string>{c.heard});
    EXPECT_EQ(listener->responses[0]->retCode, c.retCode);
    EXPECT_EQ(listener->responses[0]->detailRetCode, c.detailRetCode);
}

// The scheme is "velmor" followed by the session's app id, so velmor42 is just another page to
// load. The URL's host names the kind of reply and its path the result. A failed story has retCode
// 0 like a success and differs by its detailRetCode of 12, while a cancelled one has 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharePageRepliesTest,
    ::testing::Values(
        SharePageCase{"OtherPagesLoad", "https://127.0.0.1/share.html", true, "", 0, 0},
        SharePageCase{"AnotherAppsSchemeLoads", "velmor42://SendStory/success", true, "", 0, 0},
        SharePageCase{"Success", "velmor1105230467://addShare/success?a=1", false, "reply addShare", 0, 0},
        SharePageCase{"StoryCancelled", "velmor1105230467://SendStory/cancel", false, "story", 1, 2},
        SharePageCase{"StoryFailed", "velmor1105230467://SendStory/fail", false, "story", 0, 12},
        SharePageCase{"UnknownPathOnlyCloses", "velmor1105230467://SendStory/later", false, "", 0, 0},
        SharePageCase{"NoHostOnlyCloses", "velmor1105230467:///success", false, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharePageReplyTest, TheQueryTakesOnlyPiecesWithOneEqualsSign) {
    auto listener = New<SharePageListener>();
    auto session = VelmorOAuth::initWithAppId("1105230467", Weak<VelmorSessionDelegate>(listener));
    // Here "bare" has no equals sign and "a=b=c" has two, so both are dropped; "k=" stays with an
    // empty value, and the title is percent-decoded.
    const auto url = NSURL::URLWithString("velmor1105230467://addTopic/success?title=%E6%98%9F%20x&bare&a=b=c&k=");
    ASSERT_TRUE(url);
    // An empty closing function is accepted: the navigation is still refused and the delegate
    // still told.
    EXPECT_FALSE(session->sharePageShouldStartLoad(*url, {}));
    ASSERT_EQ(listener->responses.size(), 1u);
    EXPECT_EQ(listener->responses[0]->jsonResponse, (Value{{"title", "星 x"}, {"k", ""}}));
}

TEST(SharePageReplyTest, ADelegateThatTakesNoRepliesOnlyGetsThePageClosed) {
    auto listener = New<SharePageListener>();
    // takesStories stays true, so this also shows that a story reply is held back when plain
    // replies are not taken.
    listener->takesReplies = false;
    auto session = VelmorOAuth::initWithAppId("1105230467", Weak<VelmorSessionDelegate>(listener));
    int closed = 0;
    EXPECT_FALSE(session->sharePageShouldStartLoad(*NSURL::URLWithString("velmor1105230467://SendStory/success"),
                                                   [&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(listener->heard.empty());

    // Without a story callback the story reply comes as a plain reply.
    listener->takesReplies = true;
    listener->takesStories = false;
    EXPECT_FALSE(session->sharePageShouldStartLoad(*NSURL::URLWithString("velmor1105230467://SendStory/success"), {}));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"reply SendStory"});
}

}  // namespace
