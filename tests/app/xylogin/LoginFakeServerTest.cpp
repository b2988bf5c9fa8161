// A password login against the loopback login server's protocol side, packet
// by packet: key agreement, A1 ticket, body protection, the ticket bag.
#include <gtest/gtest.h>

#include <cstring>

#include "LoginFakeRawClient.h"
#include "LoginFakeServer.h"
#include "LoginFakeTickets.h"
#include "LoginFakeTlv.h"
#include "MemSig.h"
#include "XloginTestSupport.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginEcdh.h"
#include "crypto/XloginTea.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "tlv/XloginTlv_Buff.h"

namespace {
constexpr std::uint64_t kFakeUin = 10001;
constexpr std::uint32_t kFakeAppid = 16;

// The server is a member, so its key pair exists before SetUp runs. SetUp agrees on a key with
// that server first and only then builds the engine, and a failed agreement ends the test there.
class LoginFakeServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xlogintest::agreeWith(server.publicKeyHex()));
        engine = std::make_unique<XloginProtocol>(8001, 1, 1, nullptr);
        engine->setSrcAppid(kFakeAppid, 1, kFakeAppid, 1);
        engine->setPkgHeadUin(static_cast<std::uint32_t>(kFakeUin));
    }

    // Carries one packet each way by hand, with no transport between: the MD5 of the password
    // becomes the A1, the A1 becomes the request, and the server's reply goes back into the engine
    // in two parts, 16 head bytes and the rest.
    XloginReplyOutcome login(const std::string& password) {
        Bytes md5(16);
        md5Digest(md5.data(), reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
        MemSig a1;
        EXPECT_TRUE(engine->genTGTGTbyPasswd(md5, kFakeUin, 1, a1, 1, 0, std::nullopt));
        Bytes request;
        EXPECT_EQ(engine->buildLoginWithPasswd(a1, std::nullopt, 1, request), 0);
        auto reply = server.handle(request);
        EXPECT_TRUE(reply);
        // EXPECT_TRUE lets the function run on, so this return is what keeps a missing or short
        // reply from being cut at byte 16. The caller then gets a default outcome.
        if (!reply || reply->size() < 16) return {};
        auto rest = engine->readReplyHead(Bytes(reply->begin(), reply->begin() + 16));
        EXPECT_TRUE(rest);
        // The head says how many bytes follow, but a truncated reply holds fewer. If it announces
        // 100 and the reply has 60 bytes in all, 44 are passed on.
        std::size_t available = std::min(*rest, reply->size() - 16);
        return engine->handleReplyRest(Bytes(reply->begin() + 16, reply->begin() + 16 + available));
    }

    LoginFakeServer server{kFakeUin, "demo-password"};
    std::unique_ptr<XloginProtocol> engine;
};

TEST_F(LoginFakeServerTest, PasswordLoginSucceedsWithTickets) {
    auto outcome = login("demo-password");
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Success);
    EXPECT_EQ(outcome.replyCode, 0);
    auto tgt = engine->sigTlvDictByTag(0x10a);
    ASSERT_TRUE(tgt);
    // The dictionary's keys are app ids as decimal text, so the ticket for app 16 is found under
    // "16".
    auto ticket = std::dynamic_pointer_cast<XloginTlv_Buff>(tgt->at(std::to_string(kFakeAppid)));
    EXPECT_TRUE(server.isTgtOf(ticket->acSigBuff, kFakeUin));
    EXPECT_EQ(engine->pkgHeadUin(), kFakeUin);
}

// Who trusts a sign-in asks the server of its TGT: only one signed there, of
// that account and within its lifetime, holds.
TEST_F(LoginFakeServerTest, TicketsAreSignedBoundToTheAccountAndExpire) {
    double now = 1800000000;
    // The clock reads the local by reference, so each change to it below moves the server's time
    // without another setClock.
    server.setClock([&now] { return now; });
    const Bytes tgt = server.issueTgt(kFakeUin);
    EXPECT_TRUE(server.isTgtOf(tgt, kFakeUin));
    EXPECT_FALSE(server.isTgtOf(tgt, kFakeUin + 1));
    EXPECT_FALSE(server.isTgtOf(Bytes(tgt.begin(), tgt.end() - 1), kFakeUin));
    EXPECT_FALSE(server.isTgtOf(toBytes("fake-tgt-ticket"), kFakeUin));
    // One flipped bit at either end or in between must void the ticket. Each round alters a fresh
    // copy, so the flips do not add up.
    for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{12}, std::size_t{20}, tgt.size() - 1}) {
        Bytes altered = tgt;
        altered[at] ^= 0x01;
        EXPECT_FALSE(server.isTgtOf(altered, kFakeUin)) << at;
    }
    // Another server's key signs tickets this one does not take.
    LoginFakeServer other{kFakeUin, "demo-password"};
    EXPECT_FALSE(other.isTgtOf(tgt, kFakeUin));
    // Both sides of the limit are tried: a ticket one second short of kLifetime still holds, and
    // at exactly kLifetime it no longer does.
    now += LoginFakeTickets::kLifetime - 1;
    EXPECT_TRUE(server.isTgtOf(tgt, kFakeUin));
    now += 1;
    EXPECT_FALSE(server.isTgtOf(tgt, kFakeUin));
}

TEST_F(LoginFakeServerTest, WrongPasswordCarriesTheServersText) {
    auto outcome = login("not-the-password");
    EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Failed);
    EXPECT_EQ(outcome.result, 16);
    EXPECT_EQ(outcome.wErrorCode, 0x10);
    EXPECT_EQ(outcome.sErrorMsg, "帐号或密码错误");
    EXPECT_FALSE(engine->sigTlvDictByTag(0x10a));
}

TEST_F(LoginFakeServerTest, ScriptedPromptsAndBrokenReplies) {
    server.setCase(LoginFakeServer::Case::PicturePrompt);
    EXPECT_EQ(login("demo-password").call, XloginReplyOutcome::Call::ShowPicture);
    EXPECT_TRUE(engine->basicTlvByTag(0x105));
    // The bytes are handed over directly, so a truncated reply cannot time out here as it does
    // over a socket. It ends as result 6, like a malformed one.
    for (auto broken : {LoginFakeServer::Case::Malformed, LoginFakeServer::Case::Truncated}) {
        server.setCase(broken);
        auto outcome = login("demo-password");
        EXPECT_EQ(outcome.call, XloginReplyOutcome::Call::Failed);
        EXPECT_EQ(outcome.result, 6);
    }
    EXPECT_FALSE(server.handle(toBytes("not a packet")));
}

// The TGTGT a password sign-in hands out is sealed under a key that follows
// from the server's private key: a server started again with the same key
// (the demo backend after a restart) signs the device in with it, one with
// another key does not.
TEST(LoginFakeServerRestartTest, AHandedOutTgtgtSignsInAgainOnlyUnderTheSameKey) {
    const double now = 1800000000;
    // Each call makes a new client from the given server's public key. The clock stands still at
    // the same instant for both servers, so a ticket's age cannot decide the result.
    const auto signIn = [now](LoginFakeServer& server, const Bytes& a1) {
        server.setClock([now] { return now; });
        LoginFakeRawClient client{server.publicKeyHex()};
        EXPECT_TRUE(client.usable());
        return client.read(server.handle(client.request(9, kFakeUin, {LoginFakeTlv::item(0x106, a1)})));
    };
    const auto key = XloginEcdh::generate();
    const auto otherKey = XloginEcdh::generate();
    ASSERT_TRUE(key && otherKey);

    // Kept outside the block, since both must outlive the first server, which is gone before the
    // next one starts.
    Bytes tgtgt, tgtgtKey;
    {
        LoginFakeServer before{kFakeUin, "demo-password", key->privateKey()};
        XloginProtocol engine{8001, 1, 1, nullptr};
        const Bytes password = toBytes("demo-password");
        Bytes md5(16);
        md5Digest(md5.data(), password.data(), password.size());
        MemSig a1;
        ASSERT_TRUE(engine.genTGTGTbyPasswd(md5, kFakeUin, 1, a1, 1, kFakeUin, std::nullopt));
        const auto answer = signIn(before, a1.sig);
        ASSERT_EQ(answer.code, 0);
        Bytes bag;
        // The ticket bag in 0x119 opens with the key that came with the A1. It yields the
        // credential for the next sign-in (0x106) and the key that opens that sign-in's own bag
        // (0x10c).
        ASSERT_TRUE(teaDecryptBytes(answer.value(0x119).value_or(Bytes{}), a1.sigKey, bag));
        tgtgt = LoginFakeTlv::value(bag, 0x106).value_or(Bytes{});
        tgtgtKey = LoginFakeTlv::value(bag, 0x10c).value_or(Bytes{});
    }
    struct Case {
        const char* what;
        Bytes privateKey;
        int code;
    };
    // Only the private key differs between the rounds, so it alone accounts for code 0 or code 1.
    for (const auto& c : {Case{"the same key", key->privateKey(), 0}, Case{"another key", otherKey->privateKey(), 1}}) {
        LoginFakeServer after{kFakeUin, "demo-password", c.privateKey};
        const auto answer = signIn(after, tgtgt);
        EXPECT_EQ(answer.code, c.code) << c.what;
        Bytes bag;
        // Tickets count as issued only if the bag opens with the handed-out key and also holds a
        // 0x10a. A refused sign-in must fail this test as well as return code 1.
        const bool tickets = teaDecryptBytes(answer.value(0x119).value_or(Bytes{}), tgtgtKey, bag) &&
                             LoginFakeTlv::value(bag, 0x10a).has_value();
        EXPECT_EQ(tickets, c.code == 0) << c.what;
    }
}

}  // namespace
