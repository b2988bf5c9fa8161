// The community unread counter: one request at a time, counts only from
// accepted replies, and listeners that register or unregister while they
// are told.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

#include "CommunityTestSupport.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "network/http/HTTPOperationQueue.h"
#include "session/OVSession.h"

namespace {

Value unreadCounts(int community, int at, int twitter, int gift, int system) {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"community", community}, {"communityat", at}, {"twitter", twitter}, {"gift", gift}, {"system", system}}}};
}

struct ScriptedListener : OVTweetMessageToolDelegate {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onChange;
    void messageNoReadHadChange() override {
        log->push_back(name);
        if (onChange) onChange();
    }
    void tweetMessageNewFans(bool hasNewFans) override { log->push_back(name + (hasNewFans ? ":fans" : ":nofans")); }
};


class UnreadCounterTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        OVTweetMessageTool::resetSharedInstanceForTesting();
    }
    Ref<OVTweetMessageTool> tool() { return OVTweetMessageTool::sharedInstance(); }
    std::shared_ptr<ScriptedListener> listener(const std::string& name) {
        auto l = std::make_shared<ScriptedListener>();
        l->name = name;
        l->log = &log;
        return l;
    }
    void answer() {
        tool()->loadNoReadCount();
        ASSERT_TRUE(testenv::waitFor([&] { return !tool()->isLoading(); }));
    }
    std::vector<std::string> log;
};


TEST_F(UnreadCounterTest, TotalOnlyFromAcceptedRepliesAndOneRequestAtATime) {
    signInCommunity();
    server.on("V2", "6-16", Value{{"code", 10034}, {"msg", "session"}});
    EXPECT_EQ(tool()->getNoReadTotal(), 0);
    tool()->loadNoReadCountIfNeed();
    tool()->loadNoReadCount();
    tool()->loadNoReadCount();
    ASSERT_TRUE(testenv::waitFor([&] { return !tool()->isLoading(); }));
    EXPECT_EQ(server.count("V2", "6-16"), 1u);
    EXPECT_EQ(tool()->getNoReadTotal(), 0);
    EXPECT_FALSE(server.last("V2", "6-16")->params.contains("start"));
    server.on("V2", "6-16", unreadCounts(1, 2, 3, 4, 5));
    answer();
    EXPECT_EQ(tool()->getNoReadTotal(), 15);
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    EXPECT_EQ(tool()->getNoReadTotal(), 0);
}

TEST_F(UnreadCounterTest, ListenerRemovedDuringTheCallIsNotToldAndOneAddedWaitsForTheNext) {
    signInCommunity();
    server.on("V2", "6-16", unreadCounts(0, 0, 1, 0, 0));
    auto first = listener("first");
    auto second = listener("second");
    auto late = listener("late");
    first->onChange = [&] {
        tool()->removeDelegate(second.get());
        tool()->addDelegate(late);
        first->onChange = nullptr;
    };
    tool()->addDelegate(first);
    tool()->addDelegate(second);
    answer();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    answer();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST_F(UnreadCounterTest, ListenerRemovingItselfAndTwiceAddedAndGoneListeners) {
    signInCommunity();
    server.on("V2", "6-16", unreadCounts(0, 0, 1, 0, 0));
    auto twice = listener("twice");
    auto self = listener("self");
    self->onChange = [&] { tool()->removeDelegate(self.get()); };
    tool()->addDelegate(twice);
    tool()->addDelegate(self);
    tool()->addDelegate(twice);
    {
        auto gone = listener("gone");
        tool()->addDelegate(gone);
    }
    answer();
    EXPECT_EQ(log, (std::vector<std::string>{"twice", "self", "twice"}));
    // The self-removal also pruned the holder of the listener that went away.
    EXPECT_EQ(tool()->delegateCount(), 2u);
    tool()->removeDelegate(twice.get());
    EXPECT_EQ(tool()->delegateCount(), 0u);
}

TEST_F(UnreadCounterTest, NewFansFlagBelongsToTheSignedInUser) {
    signInCommunity(1234, "sid-1234");
    auto l = listener("l");
    tool()->addDelegate(l);
    tool()->setHasNewFans(true, 999);  // another user's: nothing
    EXPECT_FALSE(tool()->getCurrentHasNewFans());
    EXPECT_TRUE(log.empty());
    tool()->setHasNewFans(true);
    EXPECT_TRUE(tool()->getCurrentHasNewFans());
    EXPECT_EQ(log, (std::vector<std::string>{"l:fans"}));
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    signInCommunity(1234, "sid-1234");
    EXPECT_TRUE(tool()->getCurrentHasNewFans());  // survives sign-out
}

TEST_F(UnreadCounterTest, CountsOnTheirWayAtSignOutNeverReachTheNextAccount) {
    // The server holds the first account's answer until the next one signed in.
    std::promise<void> releaseFirst;
    auto gate = releaseFirst.get_future().share();
    auto calls = std::make_shared<std::atomic<int>>(0);
    server.on("V2", "6-16", [gate, calls](const testsupport::CommunityRequest&) {
        if (calls->fetch_add(1) == 0) {
            gate.wait_for(std::chrono::seconds(10));
            return unreadCounts(1, 1, 1, 1, 1);
        }
        return unreadCounts(0, 0, 0, 0, 7);
    });
    struct Release {
        std::promise<void>& promise;
        ~Release() {
            try { promise.set_value(); } catch (const std::future_error&) {}
        }
    } release{releaseFirst};

    signInCommunity(1, "sid-1");
    tool()->loadNoReadCount();
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V2", "6-16") == 1; }));
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    signInCommunity(2, "sid-2");
    auto second = listener("second");
    tool()->addDelegate(second);
    tool()->loadNoReadCount();
    releaseFirst.set_value();
    ASSERT_TRUE(testenv::waitFor([&] { return !tool()->isLoading(); }));
    // The first account's answer has arrived too (and was dropped).
    RunLoop::main().runUntil([] { return HTTPOperationQueue::transfersInFlightInProcess() == 0; }, 10.0);
    RunLoop::main().runDue();

    EXPECT_EQ(server.count("V2", "6-16"), 2u) << "the new account's request went out";
    EXPECT_EQ(tool()->getNoReadTotal(), 7);
    EXPECT_EQ(log, std::vector<std::string>{"second"}) << "told once, of its own counts";
    EXPECT_FALSE(tool()->isLoading());
}

}  // namespace
