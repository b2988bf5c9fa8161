// The esports token: its plain text, one token per second, and the fake
// reading each one back.
#include "6_util/OVDES3Util.h"
#include "EsportsFakeTest.h"
#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;

struct TokenRow {
    std::int64_t uid;
    std::optional<std::string> head;  // the first ten characters, none: no token
};

const TokenRow kTokenRows[] = {
    {7, "7_________"},
    {1234567890, "1234567890"},
    {12345678901, std::nullopt},
    {0, "0_________"},
    {-42, "-42_______"},
    {-123456789, "-123456789"},
    {-1234567890, std::nullopt},
};

TEST(EsportsTokenTable, PlainTextAndCipherFollowTheUid) {
    const auto now = static_cast<std::int64_t>(RunLoop::main().now());
    for (const auto& row : kTokenRows) {
        const auto plain = OVEsportToken::plainText(row.uid, now);
        const std::string token = OVMatchApiClient::getTokenForEsportWithUid(row.uid);
        if (!row.head) {
            EXPECT_FALSE(plain) << row.uid;
            EXPECT_EQ(token, "") << row.uid;
            continue;
        }
        ASSERT_TRUE(plain) << row.uid;
        EXPECT_EQ(*plain, *row.head + std::to_string(now));
        EXPECT_EQ(token.size(), 48u) << row.uid;
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
        EXPECT_EQ(OVDES3Util::decrypt(token), *plain);
        const auto info = OVMatchApiClient::getTokenInfoForEsportWithUid(row.uid);
        EXPECT_EQ(info.token, token);
        EXPECT_EQ(info.timeInterval, now);
    }
}

TEST(EsportsTokenTable, OneSecondGivesOneToken) {
    RunLoop::main().advance(0.25);
    const std::string first = OVMatchApiClient::getTokenForEsportWithUid(42);
    RunLoop::main().advance(0.5);
    EXPECT_EQ(OVMatchApiClient::getTokenForEsportWithUid(42), first);
    RunLoop::main().advance(0.5);
    EXPECT_NE(OVMatchApiClient::getTokenForEsportWithUid(42), first);
}

class EsportsTokenAtFakeTest : public EsportsFakeTest {};

TEST_F(EsportsTokenAtFakeTest, TheFakeReadsEveryTokenBackToItsUid) {
    for (const auto& row : kTokenRows) {
        if (!row.head) continue;
        ASSERT_TRUE(fake().reset());
        ASSERT_TRUE(fake().setClock(RunLoop::main().now()));
        EXPECT_TRUE(signIn(row.uid)) << row.uid;
        const Value events = fake().records()["events"];
        ASSERT_EQ(events.size(), 1u) << events.dump();
        EXPECT_EQ(events[0]["kind"], "signin");
        EXPECT_EQ(events[0]["detail"]["uid"], row.uid);
    }
}

}  // namespace
