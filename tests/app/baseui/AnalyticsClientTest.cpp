// The analytics client stand-in: what it records.
#include <gtest/gtest.h>

#include "BaseUiTestSupport.h"

namespace {

// Pages are counted by name: two begins and one end leave "首页" at 1. Ending a page that never
// began is recorded as a call but leaves no entry, neither zero nor negative.
TEST(AnalyticsClientTest, RecordsEveryCallInOrderAndTracksOpenPages) {
    auto client = AnalyticsClient::shared();
    EXPECT_FALSE(client->isStarted());
    client->startWithAppKey("0123456789abcdef01234567");
    client->setFeedbackVoiceEnabled(true);
    client->beginLogPageView("首页");
    client->beginLogPageView("首页");
    client->endLogPageView("首页");
    client->endLogPageView("从未开始");
    client->event("tieba_detail");

    EXPECT_TRUE(client->isStarted());
    EXPECT_TRUE(client->isFeedbackVoiceEnabled());
    EXPECT_EQ(client->openPages(), (std::map<std::string, int>{{"首页", 1}}));
    using Kind = AnalyticsClient::CallKind;
    std::vector<Kind> kinds;
    for (const auto& call : client->calls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Start, Kind::FeedbackVoice, Kind::BeginPage, Kind::BeginPage,
                                        Kind::EndPage, Kind::EndPage, Kind::Event}));
    EXPECT_EQ(client->eventIds(), std::vector<std::string>{"tieba_detail"});

    AnalyticsClient::resetForTesting();
    // The reset puts a new instance in place rather than clearing the old one. `client` still
    // holds the old one, so the two addresses cannot coincide, but code that keeps a reference
    // goes on using the old client.
    EXPECT_NE(AnalyticsClient::shared(), client);
    EXPECT_TRUE(AnalyticsClient::shared()->calls().empty());
}

}  // namespace
