// How a createTeam reply is read: a team id after status 0, else the
// server's message, else a failure.
#include <gtest/gtest.h>

#include "core/JsonReader.h"
#include "esports/api/OVMatchCorpsApi.h"

// Feeds parsed JSON replies to decodeCreateTeamReply and compares the outcome with a table. A
// numeric status that reads 0 together with a textual team id gives success, and the server's
// message is then dropped. Any other tabled reply falls back to a textual message with ok false,
// and without one the decoder returns an empty optional.
TEST(CreateTeamReplyTest, ReadsTeamIdOrMessageOrFails) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<OVMatchCorpsApi::CreateTeamReply> expected;
    };
    using R = OVMatchCorpsApi::CreateTeamReply;
    // The two rows with status "0" belong together: text does not count as a status, so the reply
    // is no success even with a team id. With "msg": "m" it becomes a refusal carrying "m",
    // without a message it is a failure.
    const std::vector<Case> cases = {
        {"created", R"({"data": {"createTeam": {"status": 0, "msg": "创建成功", "teamid": "team1000"}}})",
         R{true, std::nullopt, "team1000"}},
        {"status as a fraction that reads 0", R"({"data": {"createTeam": {"status": 0.0, "teamid": "t"}}})",
         R{true, std::nullopt, "t"}},
        {"refused", R"({"data": {"createTeam": {"status": 3, "msg": "战队名已存在", "teamid": null}}})",
         R{false, "战队名已存在", std::nullopt}},
        {"status 0 without a team id", R"({"data": {"createTeam": {"status": 0, "msg": "稍后再试"}}})",
         R{false, "稍后再试", std::nullopt}},
        {"team id that is a number", R"({"data": {"createTeam": {"status": 0, "teamid": 12}}})", std::nullopt},
        {"status as text", R"({"data": {"createTeam": {"status": "0", "teamid": "t"}}})", std::nullopt},
        {"status as text, with a message", R"({"data": {"createTeam": {"status": "0", "teamid": "t", "msg": "m"}}})",
         R{false, "m", std::nullopt}},
        {"message that is a number", R"({"data": {"createTeam": {"status": 1, "msg": 5}}})", std::nullopt},
        {"no status, no message", R"({"data": {"createTeam": {}}})", std::nullopt},
        {"field null", R"({"data": {"createTeam": null}, "errors": [{"message": "bad token"}]})", std::nullopt},
        {"field a list", R"({"data": {"createTeam": []}})", std::nullopt},
        {"data null", R"({"data": null})", std::nullopt},
        {"data text", R"({"data": "createTeam"})", std::nullopt},
        {"not a dictionary", R"([{"data": {}}])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = JsonReader::parse(c.json);
        ASSERT_TRUE(reply);
        const auto decoded = OVMatchCorpsApi::decodeCreateTeamReply(*reply);
        // Stops the test on a mismatch, because the lines below dereference both optionals. After
        // it, one check for an empty decoded covers the expected side too.
        ASSERT_EQ(decoded.has_value(), c.expected.has_value());
        if (!decoded) continue;
        EXPECT_EQ(decoded->ok, c.expected->ok);
        EXPECT_EQ(decoded->message, c.expected->message);
        EXPECT_EQ(decoded->teamId, c.expected->teamId);
    }
}
