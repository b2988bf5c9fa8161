// The clan schedule models and the state a match is in at a given time.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "community/model/OVMatchModelRsp.h"
#include "community/model/OVMatchTodayModelRsp.h"

using namespace modeltest;

// Maps the clan schedule and today's matches from JSON, then checks the state a match reports for
// a given time. The mapping test covers numeric texts, an empty list and a start time of the wrong
// shape. The state test fills start and end directly, without JSON, and passes the time in, so its
// results do not depend on the machine's clock. Both match models are held to the same state
// rules.
TEST(ModelScheduleTest, RepliesMapFromTheCommunityServer) {
    runReplyCases({
        maps<OVMatchModelRsp>("clan schedule", R"({"code": 0, "msg": "", "data": [
              {"id": 61, "groupname": "城市联赛·成都站 半决赛", "groupid1": 301, "groupname1": "成都天狼战队",
               "groupurl1": "https://img.ov.example/team/301.png", "groupid2": 302, "groupname2": "重庆火锅队",
               "groupurl2": "https://img.ov.example/team/302.png", "starttime": 1700020000, "endtime": "1700027200",
               "live_room": "https://live.ov.example/match/61"}]})",
                              [](const OVMatchModelRsp& reply) {
                                  ASSERT_EQ(reply.data.size(), 1u);
                                  EXPECT_EQ(reply.data[0]->groupname2, "重庆火锅队");
                                  // The reply gives starttime as a number and endtime as text, and
                                  // both must be usable as numbers for the state calculation.
                                  EXPECT_EQ(reply.data[0]->endtime, 1700027200);
                              }),
        maps<OVMatchModelRsp>("empty schedule", R"({"code": 0, "msg": "", "data": []})",
                              [](const OVMatchModelRsp& reply) { EXPECT_TRUE(reply.data.empty()); }),
        maps<OVMatchTodayModelRsp>("today's matches", R"({"code": 0, "msg": "", "data": [
              {"id": 62, "groupname": "周赛", "groupid1": 303, "groupname1": "甲队", "groupid2": 304,
               "groupname2": "乙队", "starttime": 1700030000, "endtime": 1700033600, "live_room": "",
               "mid": 9, "sid": "2", "tid": 10234}]})",
                                   [](const OVMatchTodayModelRsp& reply) {
                                       ASSERT_EQ(reply.data.size(), 1u);
                                       EXPECT_EQ(reply.data[0]->groupid2, 304);
                                       EXPECT_EQ(reply.data[0]->mid, 9);
                                       // sid is sent as the text "2" between two numeric ids and
                                       // must still arrive as a number.
                                       EXPECT_EQ(reply.data[0]->sid, 2);
                                       EXPECT_EQ(reply.data[0]->tid, 10234);
                                   }),
        fails<OVMatchTodayModelRsp>("start that is a list", R"({"code": 0, "data": [{"starttime": []}]})",
                                    "data.0.starttime"),
    });
}

// Start decides first: a start after now means NotStarted whatever the end says. Otherwise the
// match is Live up to and including its end, and Ended after it.
TEST(ModelScheduleTest, StateFollowsTheClock) {
    using State = OVMatchModel::State;
    struct Case {
        const char* name;
        std::int64_t start, end;
        State expected;
    };
    const double now = 1700025000;
    // With now at 1700025000, a start or an end of exactly that value still gives Live, so both
    // bounds are inclusive. The second row has its end before its start and shows that the start
    // is tested first.
    const std::vector<Case> cases = {
        {"start ahead", 1700030000, 1700033600, State::NotStarted},
        {"start ahead, end already past", 1700030000, 1700000000, State::NotStarted},
        {"started, end ahead", 1700020000, 1700027200, State::Live},
        {"starting now", 1700025000, 1700027200, State::Live},
        {"ending now", 1700020000, 1700025000, State::Live},
        {"both past", 1700010000, 1700017200, State::Ended},
    };
    for (const auto& c : cases) {
        // The trace adds the case name to failure messages, since all rows fail at the same source
        // lines.
        SCOPED_TRACE(c.name);
        OVMatchModel match;
        match.starttime = c.start;
        match.endtime = c.end;
        EXPECT_EQ(match.stateAt(now), c.expected);
        // The same times go into the second model, so a rule changed in only one of the two is
        // caught here.
        OVMatchTodayModel today;
        today.starttime = c.start;
        today.endtime = c.end;
        EXPECT_EQ(today.stateAt(now), c.expected);
    }
}
