// The platform's tokens and grant, tried by clients that may not have them:
// the grant goes only to the IM app holding its account's live ticket;
// tokens, tickets and open ids are random; a token ends after the lifetime it
// was announced with and a ticket after a day, on the platform's clock.
#include <optional>
#include <string>
#include <vector>

#include "OpenApiTestSupport.h"
#include "core/RunLoop.h"
#include "core/ValueObject.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "storage/NSError.h"

namespace velmoropenapitest {
namespace {

using Platform = testsupport::FakeVelmorOpenPlatform;

class PlatformGrantTest : public OpenApiTest {
protected:
    // The grant's reply to a POST as the IM app sends it (null when the request failed).
    Value grant(const std::string& clientId, const std::string& uin, const std::string& skey) {
        Value reply;
        auto client = HTTPRequestOperationManager::manager();
        client->POST(
            platform.rootURL() + "oauth2.0/app_grant", Value{{"client_id", clientId}, {"uin", uin}, {"skey", skey}},
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
                if (auto plain = std::dynamic_pointer_cast<ValueObject>(object)) reply = plain->value;
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        settle();
        return reply;
    }
    // The platform's "ret" for a call made with this token and open id.
    int profileRet(const std::string& token, const std::string& openId) {
        session->setUin(std::string(""));
        session->setSkey(std::string(""));
        session->setAccessToken(token);
        session->setOpenId(openId);
        // The library's own end lies beyond the platform's: the platform decides.
        session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 4 * Platform::kGrantSeconds));
        heard->responses.clear();
        if (!session->getVipRichInfo()) return -1000;
        settle();
        if (heard->responses.size() != 1) return -1001;
        return heard->responses[0]->jsonResponse.value("ret", -1002);
    }
    // The platform's "ret" for an album list asked with the account's ticket.
    int ticketRet(const std::string& uin, const std::string& skey) {
        session->setAccessToken(std::string(""));
        session->setOpenId(std::string(""));
        session->setUin(uin);
        session->setSkey(skey);
        heard->responses.clear();
        if (!session->getListAlbum()) return -1000;
        settle();
        if (heard->responses.size() != 1) return -1001;
        return heard->responses[0]->jsonResponse.value("ret", -1002);
    }
};

TEST_F(PlatformGrantTest, TheGrantGoesOnlyToTheImAppSignedInAsTheAccount) {
    const std::string ticket = platform.issueTicket(Platform::kAccountUin);
    const std::string othersTicket = platform.issueTicket("10001");
    struct Case {
        const char* who;
        std::string clientId;
        std::string uin;
        std::string skey;
        int ret;
    };
    const std::vector<Case> cases = {
        {"the IM app with its ticket", kAppId, Platform::kAccountUin, ticket, 0},
        {"a process without a ticket", kAppId, Platform::kAccountUin, "", 100014},
        {"a made-up ticket", kAppId, Platform::kAccountUin, "@" + std::string(32, 'A'), 100014},
        {"the counted form of old", kAppId, Platform::kAccountUin, "@K1x9Q", 100014},
        {"another account's ticket", kAppId, Platform::kAccountUin, othersTicket, 100014},
        {"the ticket for another account", kAppId, "10001", ticket, 100014},
        {"for another app", "999", Platform::kAccountUin, ticket, 100008},
    };
    for (const auto& c : cases) {
        const Value reply = grant(c.clientId, c.uin, c.skey);
        ASSERT_TRUE(reply.is_object()) << c.who;
        EXPECT_EQ(reply.value("ret", -1), c.ret) << c.who;
        EXPECT_EQ(reply.contains("access_token"), c.ret == 0) << c.who;
    }

    // A day on, the IM app's ticket has ended and grants nothing.
    RunLoop::main().advance(Platform::kTicketSeconds - 1);
    EXPECT_EQ(grant(kAppId, Platform::kAccountUin, ticket).value("ret", -1), 0);
    RunLoop::main().advance(1);
    const Value late = grant(kAppId, Platform::kAccountUin, ticket);
    EXPECT_EQ(late.value("ret", -1), 100014);
    EXPECT_FALSE(late.contains("access_token"));
}

TEST_F(PlatformGrantTest, GuessedTokensTicketsAndOpenIdsAnswerNothing) {
    const Value granted = grant(kAppId, Platform::kAccountUin, platform.issueTicket(Platform::kAccountUin));
    const std::string token = granted.value("access_token", std::string());
    const std::string openId = granted.value("openid", std::string());
    ASSERT_EQ(token.size(), 32u) << granted.dump();
    EXPECT_EQ(token.find_first_not_of("0123456789ABCDEF"), std::string::npos) << token;
    EXPECT_EQ(openId, platform.openIdOf(Platform::kAccountUin));
    // Not what public values make.
    EXPECT_NE(openId, str::uppercase(Crypto::md5Hex(std::string(kAppId) + ":" + Platform::kAccountUin)));
    EXPECT_NE(grant(kAppId, Platform::kAccountUin, platform.issueTicket(Platform::kAccountUin)).value("access_token", ""),
              token);
    ASSERT_EQ(profileRet(token, openId), 0);

    // The forms tokens and tickets once had, counted from 1.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(profileRet("VT" + std::to_string(n) + "F0E1D2C3B4A59687", openId), 100016) << n;
        EXPECT_EQ(ticketRet(Platform::kAccountUin, "@K" + std::to_string(n) + "x9Q"), 100014) << n;
    }
}

TEST_F(PlatformGrantTest, TokensAndTicketsEndAsAnnounced) {
    const Value granted = grant(kAppId, Platform::kAccountUin, platform.issueTicket(Platform::kAccountUin));
    const std::string token = granted.value("access_token", std::string());
    const std::string openId = granted.value("openid", std::string());
    ASSERT_EQ(granted.value("expires_in", 0), static_cast<std::int64_t>(Platform::kGrantSeconds));
    const std::string shortToken = platform.issueToken(kOpenId, 7200);
    const std::string ticket = platform.issueTicket("20250001");

    RunLoop::main().advance(7199);
    EXPECT_EQ(profileRet(shortToken, kOpenId), 0);
    RunLoop::main().advance(1);
    EXPECT_EQ(profileRet(shortToken, kOpenId), 100016);

    RunLoop::main().advance(Platform::kTicketSeconds - 7201);
    EXPECT_EQ(ticketRet("20250001", ticket), 0);
    RunLoop::main().advance(1);
    EXPECT_EQ(ticketRet("20250001", ticket), 100014);

    RunLoop::main().advance(Platform::kGrantSeconds - Platform::kTicketSeconds - 1);
    EXPECT_EQ(profileRet(token, openId), 0);
    RunLoop::main().advance(1);
    EXPECT_EQ(profileRet(token, openId), 100016);
}

// What clients make the platform keep stays bounded: tickets asked for day
// after day leave when they end, and a flood of tokens keeps at most
// kMaxTokens, those that end first making room; what left is refused like
// any other.
TEST_F(PlatformGrantTest, AStreamOfTicketsAndTokensLeavesTheKeptCountBounded) {
    std::string firstToken;
    std::string firstTicket;
    std::string openId;
    for (int hour = 0; hour < 3 * 24; ++hour) {
        const std::string ticket = platform.issueTicket(Platform::kAccountUin);
        const Value granted = grant(kAppId, Platform::kAccountUin, ticket);
        ASSERT_EQ(granted.value("ret", -1), 0) << hour;
        if (hour == 0) {
            firstTicket = ticket;
            firstToken = granted.value("access_token", std::string());
            openId = granted.value("openid", std::string());
        }
        RunLoop::main().advance(3600);
    }
    EXPECT_LE(platform.kept().tickets, 25u) << "a day of tickets";
    EXPECT_EQ(ticketRet(Platform::kAccountUin, firstTicket), 100014);
    const std::size_t grants = platform.kept().tokens;
    EXPECT_EQ(grants, 3u * 24u);

    std::vector<std::string> flood;
    for (std::size_t i = 0; i < Platform::kMaxTokens + 500; ++i) flood.push_back(platform.issueToken(kOpenId, 7200));
    EXPECT_EQ(platform.kept().tokens, Platform::kMaxTokens);
    EXPECT_EQ(profileRet(flood.front(), kOpenId), 100016) << "made room";
    EXPECT_EQ(profileRet(flood.back(), kOpenId), 0);
    EXPECT_EQ(profileRet(firstToken, openId), 0) << "a grant that ends later outlives the flood";
    RunLoop::main().advance(7200);
    platform.issueToken(kOpenId, 60);
    EXPECT_EQ(platform.kept().tokens, grants + 1) << "the ended ones left with the next";
    EXPECT_EQ(profileRet(flood.back(), kOpenId), 100016);
}

}  // namespace
}  // namespace velmoropenapitest
