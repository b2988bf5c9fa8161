// The share client stand-in: what it records and how it answers.
#include <gtest/gtest.h>

#include <optional>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "storage/NSError.h"
#include "uikit/UIImage.h"

namespace {

// Holds copies of what the completion received; a null error means the share succeeded.
struct Outcome {
    Value reply;
    Ref<NSError> error;
};

// Turns the asynchronous answer into a return value. The completion writes to the local variable
// by reference, so it has to run before this function returns, which is why the run loop is
// drained here. If it never runs, the result stays empty, so callers assert on it before they look
// inside.
std::optional<Outcome> shareAndWait(long code, ShareMessage message) {
    std::optional<Outcome> outcome;
    SocialShareClient::shared()->shareToPlatform(code, std::move(message), nullptr,
                                                 [&](const Value& reply, const Ref<NSError>& error) {
                                                     outcome = Outcome{reply, error};
                                                 });
    EXPECT_FALSE(outcome) << "answers on the main queue, not inside the call";
    RunLoop::main().runDue();
    return outcome;
}

TEST(SocialShareClient, RecordsEachMessageWithTheChannelTagInForce) {
    auto client = SocialShareClient::shared();
    EXPECT_EQ(client->channelTag(), SocialShareClient::kDefaultChannelTag);
    ShareMessage text;
    text.text = "hello";
    shareAndWait(0, text);
    client->setChannelTag("share_identifier_news");
    ShareMessage page;
    page.webPage = ShareWebPage{"t", "d", "http://127.0.0.1/x", nullptr};
    shareAndWait(4, page);
    const auto picture = UIImage::imageWithPixels(1, 1, {1, 2, 3, 4});
    ShareMessage image;
    image.image = ShareImage{picture, picture};
    shareAndWait(1, image);

    const auto& sent = client->sentShares();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].platformCode, 0);
    EXPECT_EQ(sent[0].message.text, "hello");
    // The first share went out before setChannelTag was called, so its record keeps the tag of
    // that moment. Setting a tag later applies to the shares that follow and does not rewrite
    // earlier records.
    EXPECT_EQ(sent[0].channelTag, "");
    EXPECT_EQ(sent[1].platformCode, 4);
    ASSERT_TRUE(sent[1].message.webPage);
    EXPECT_EQ(sent[1].message.webPage->webpageUrl, "http://127.0.0.1/x");
    EXPECT_EQ(sent[1].channelTag, "share_identifier_news");
    ASSERT_TRUE(sent[2].message.image);
    EXPECT_EQ(sent[2].message.image->image, picture);
    EXPECT_EQ(sent[2].channelTag, "share_identifier_news");
}

TEST(SocialShareClient, AnswersWithTheOutcomeItIsSetToGive) {
    auto ok = shareAndWait(5, ShareMessage{"x", {}, {}});
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->error);
    // The fallback of -1 cannot equal the platform code 5, so a reply without the "platform" key
    // fails here.
    EXPECT_EQ(ok->reply.value("platform", -1.0), 5);

    SocialShareClient::shared()->setAnswer(SocialShareClient::Answer::Failure);
    auto failed = shareAndWait(5, ShareMessage{"x", {}, {}});
    ASSERT_TRUE(failed);
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->domain(), kSocialShareErrorDomain);
    // A share that is answered with a failure is recorded as well, hence two entries. The exact
    // count also needs the shared client to start the test with no recorded shares.
    EXPECT_EQ(SocialShareClient::shared()->sentShares().size(), 2u);
}

TEST(SocialShareClient, NullCompletionIsAllowed) {
    SocialShareClient::shared()->shareToPlatform(2, ShareMessage{"x", {}, {}}, nullptr, nullptr);
    // Draining the loop gives a queued answer the chance to run, so a null completion is tested at
    // delivery and not only at the call.
    RunLoop::main().runDue();
    EXPECT_EQ(SocialShareClient::shared()->sentShares().size(), 1u);
}

}  // namespace
