// The loopback login server tried by clients that may not: a client that does
// not know the account's password writes whatever requests it likes and gets
// no ticket, only the reply code a login server gives; a verification step
// counts only in the exchange of the client it was opened for, once, and not
// after its time. The owner's own steps still end with the tickets. A
// transfer proves an account only by an ST ticket issued to it, opened
// under that ticket's key.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "LoginFakeLogReport.h"
#include "LoginFakeQRCode.h"
#include "LoginFakeRawClient.h"
#include "LoginFakeServer.h"
#include "LoginFakeSignInGuard.h"
#include "LoginFakeTickets.h"
#include "LoginFakeTlv.h"
#include "LoginFakeVerifications.h"
#include "MemSig.h"
#include "XloginTestSupport.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "packet/XloginPkgHead.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginTransferReply.h"
#include "protocol/XloginTransport.h"

namespace {
constexpr std::uint32_t kVictimUin = 20250001;
constexpr std::uint32_t kAttackerUin = 20250002;
constexpr const char* kVictimPassword = "demo-pass-7319";
constexpr const char* kAttackerPassword = "second-pass-4420";

constexpr std::uint16_t kSubPicture = 2;
constexpr std::uint16_t kSubRefreshPicture = 3;
constexpr std::uint16_t kSubName = 4;
constexpr std::uint16_t kSubChallenge = 6;
constexpr std::uint16_t kSubSmsCode = 7;
constexpr std::uint16_t kSubRefreshSms = 8;
constexpr std::uint16_t kSubPassword = 9;
constexpr std::uint16_t kSubTgtExchange = 10;
constexpr std::uint16_t kSubQuickLogin = 13;
constexpr std::uint16_t kSubA1Exchange = 15;
constexpr std::uint16_t kSubSmsVerifyPhone = 17;
constexpr std::uint16_t kSubSmsVerifyCode = 18;
constexpr std::uint16_t kSubSmsVerifyRefresh = 19;
constexpr std::uint16_t kSubSecureGuid = 20;

Bytes md5Of(const Bytes& data) {
    Bytes out(16);
    md5Digest(out.data(), data.data(), data.size());
    return out;
}

Bytes text16(const std::string& text) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(text.size()));
    appendBytes(out, text);
    return out;
}

// TLV 0x127: the typed code with the server's random data.
Bytes smsVerifyAnswer(const std::string& code) {
    Bytes out;
    appendU16(out, 1);
    appendBytes(out, text16(code));
    appendBytes(out, text16("fake-sms-rand"));
    return LoginFakeTlv::item(0x127, out);
}

// What the SMS-verified code check sends in TLV 0x184 for the client's key:
// MD5(key + the server's salt); the sign-in's A1 is sealed under it.
Bytes smsVerifyProof(const Bytes& key) {
    Bytes joined = key;
    appendU64(joined, LoginFakeServer::kSmsVerifySalt);
    return md5Of(joined);
}

// The code check's items: the exchange, the typed code and the proof.
std::vector<Bytes> smsVerifyCheck(const Bytes& context, const std::string& code, const Bytes& proof) {
    return {LoginFakeTlv::item(0x104, context), smsVerifyAnswer(code), LoginFakeTlv::item(0x184, proof)};
}

// TLV 0x123: the right answer of the server's challenge.
Bytes challengeAnswer() {
    Bytes out;
    const std::uint64_t x = LoginFakeServer::kChallengeStart + 7;
    std::uint64_t y = 1;
    for (std::uint64_t i = 0; i < x; ++i) y = y * LoginFakeServer::kChallengeBase % LoginFakeServer::kChallengeModulus;
    for (std::uint64_t number : {LoginFakeServer::kChallengeBase, LoginFakeServer::kChallengeModulus, y, x}) {
        Bytes field;
        for (; number > 0; number >>= 8) field.insert(field.begin(), static_cast<std::uint8_t>(number & 0xFF));
        appendU16(out, static_cast<std::uint16_t>(field.size()));
        appendBytes(out, field);
    }
    appendU32(out, 1);
    appendU16(out, 0);
    return LoginFakeTlv::item(0x123, out);
}

// A device-lock status query as the device-lock flow frames it: the
// 111-byte head with the message type, no items.
Bytes devLockStatusQuery() {
    Bytes packet(111, 0);
    packet[0] = 0x02;
    packet[10] = 5;
    appendU16(packet, 0);
    appendU8(packet, 0x03);
    packet[1] = static_cast<std::uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<std::uint8_t>(packet.size() & 0xFF);
    return packet;
}

// A sign-in report as the report flow frames it: its JSON text compressed.
Bytes signInReport(const std::string& text) {
    uLongf room = compressBound(static_cast<uLong>(text.size()));
    Bytes compressed(room);
    EXPECT_EQ(compress(compressed.data(), &room, reinterpret_cast<const Bytef*>(text.data()),
                       static_cast<uLong>(text.size())),
              Z_OK);
    compressed.resize(room);
    Bytes payload{0x00, 0x01};
    appendU16(payload, static_cast<std::uint16_t>(compressed.size()));
    appendBytes(payload, compressed);
    return payload;
}

// A registration's check of a phone number as the registration flow frames
// it (command 7 after the 12-byte head): the query type and the number.
Bytes registrationNumberCheck() {
    Bytes packet{0x02, 0x00, 0x00};
    appendU16(packet, 1);
    appendU16(packet, 0x7);
    packet.resize(12, 0);
    appendU8(packet, 1);
    appendU8(packet, 11);
    appendBytes(packet, std::string("13800001111"));
    appendU8(packet, 0x03);
    packet[1] = static_cast<std::uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<std::uint8_t>(packet.size() & 0xFF);
    return packet;
}

// What a transfer got back: the reply code and the answer's data, opened
// under the ticket's key when it came sealed (-1: no readable reply).
struct TransferAnswer {
    int code = -1;
    Bytes data;
};

class LoginFakeRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSrcAppid(16, 1, 16, 1);
        server.addAccount(kAttackerUin, kAttackerPassword);
        server.setClock([this] { return now; });
        ASSERT_TRUE(owner.usable());
        ASSERT_TRUE(attacker.usable());
    }

    // An A1 ticket as the client makes one, sealed under MD5(key + number);
    // `a1Key` is the key inside, the one a ticket bag would open under.
    Bytes a1(const Bytes& key, std::uint64_t sealNumber, std::uint32_t sigSrc, Bytes& a1Key) {
        MemSig made;
        EXPECT_TRUE(engine.genTGTGTbyPasswd(key, sealNumber, 1, made, sigSrc, sealNumber, std::nullopt));
        a1Key = made.sigKey;
        return made.sig;
    }
    Bytes passwordA1(const std::string& password, std::uint32_t uin, Bytes& a1Key) {
        return a1(md5Of(toBytes(password)), uin, 1, a1Key);
    }
    LoginFakeRawClient::Answer ask(LoginFakeRawClient& client, std::uint16_t subCmd, std::uint32_t uin,
                                   const std::vector<Bytes>& items) {
        return client.read(server.handle(client.request(subCmd, uin, items)));
    }
    // Whether the reply's ticket bag opens under the key and holds a TGT of `uin`.
    bool ticketsOf(const LoginFakeRawClient::Answer& answer, const Bytes& key, std::uint64_t uin) const {
        auto bag = answer.value(0x119);
        Bytes plain;
        if (!bag || !teaDecryptBytes(*bag, key, plain)) return false;
        auto tgt = LoginFakeTlv::value(plain, 0x10a);
        return tgt && server.isTgtOf(*tgt, uin);
    }
    // The owner signs in with the password; the scripted case answers.
    LoginFakeRawClient::Answer ownerSignIn(Bytes& a1Key) {
        return ask(owner, kSubPassword, kVictimUin,
                   {LoginFakeTlv::item(0x106, passwordA1(kVictimPassword, kVictimUin, a1Key))});
    }

    // A sign-in with the password A1 from the device (TLV 0x145).
    LoginFakeRawClient::Answer signInFrom(LoginFakeRawClient& client, const std::string& password,
                                          const std::string& device, Bytes& a1Key) {
        return ask(client, kSubPassword, kVictimUin,
                   {LoginFakeTlv::item(0x106, passwordA1(password, kVictimUin, a1Key)),
                    LoginFakeTlv::item(0x145, toBytes(device))});
    }
    // The ticket bag of a reply, opened under the key; empty when it does not open.
    static Bytes bagOf(const LoginFakeRawClient::Answer& answer, const Bytes& key) {
        Bytes plain;
        if (!teaDecryptBytes(answer.value(0x119).value_or(Bytes{}), key, plain)) return {};
        return plain;
    }

    // The ST ticket (and its key) that a sign-in's ticket bag handed out.
    MemSig serviceTicketOf(const LoginFakeRawClient::Answer& answer, const Bytes& a1Key) const {
        Bytes plain;
        EXPECT_TRUE(teaDecryptBytes(answer.value(0x119).value_or(Bytes{}), a1Key, plain));
        return MemSig("ST", 16, LoginFakeTlv::value(plain, 0x114).value_or(Bytes{}),
                      LoginFakeTlv::value(plain, 0x10e).value_or(Bytes{}));
    }
    // A transfer written by the client library's own engine, naming `uin`
    // in its head, with the ticket (none: anonymous).
    TransferAnswer transfer(std::uint32_t uin, std::uint32_t role, const MemSig* st, const Bytes& payload) {
        XloginTransport transport{8001, 0, 1, nullptr};
        Bytes packet;
        if (transport.packTransfer(uin, 16, role, st ? 1 : 0, st, nullptr, payload, 0, false, packet) != 0) return {};
        const auto reply = server.handle(packet);
        XloginPkgHead head;
        std::uint16_t total = 0;
        Bytes cipher, plain;
        XloginTransferReply decoded;
        if (!reply || reply->size() < kXloginReplyHeadRead ||
            !XloginPacket::readReplyHead(Bytes(reply->begin(), reply->begin() + kXloginReplyHeadRead), head, total) ||
            !XloginPacket::readReplyRest(Bytes(reply->begin() + kXloginReplyHeadRead, reply->end()), cipher) ||
            !XloginPacket::decryptReplyBody(cipher, transport.sKey(), transport.sKey(), plain) ||
            !XloginTransferReply::decode(plain, transport.A1_Key(), decoded))
            return {};
        return {decoded.cReplyCode, decoded.data};
    }

    double now = 1800000000;
    LoginFakeServer server{kVictimUin, kVictimPassword};
    XloginProtocol engine{8001, 1, 1, nullptr};
    LoginFakeRawClient owner{server.publicKeyHex()};
    LoginFakeRawClient attacker{server.publicKeyHex()};
};

TEST_F(LoginFakeRefusalTest, NoRequestWithoutAProofGetsTickets) {
    // On a fresh server, requests naming the account that prove nothing.
    Bytes ownKey;
    const Bytes wrongA1 = passwordA1("guessed-password", kVictimUin, ownKey);
    const Bytes attackersA1 = passwordA1(kAttackerPassword, kAttackerUin, ownKey);
    const Bytes madeUpContext = Bytes(16, 0x42);
    struct Case {
        const char* what;
        std::uint16_t subCmd;
        std::vector<Bytes> items;
        int code;
    };
    const std::vector<Case> cases{
        {"sign-in without an A1", kSubPassword, {}, 1},
        {"sign-in with a guessed password", kSubPassword, {LoginFakeTlv::item(0x106, wrongA1)}, 1},
        {"sign-in with another account's A1", kSubPassword, {LoginFakeTlv::item(0x106, attackersA1)}, 1},
        {"sign-in under a made-up exchange", kSubPassword,
         {LoginFakeTlv::item(0x104, madeUpContext), LoginFakeTlv::item(0x106, wrongA1)}, 1},
        {"quick login without an A1", kSubQuickLogin, {}, 1},
        {"exchange by A1 without one", kSubA1Exchange, {}, 1},
        {"exchange by a forged TGT", kSubTgtExchange, {LoginFakeTlv::item(0x10a, toBytes("forged-tgt"))}, 1},
        {"picture answer", kSubPicture, {LoginFakeTlv::item(0x104, madeUpContext), LoginFakeTlv::item(0x2, text16("abcd"))}, 9},
        {"page ticket", kSubPicture,
         {LoginFakeTlv::item(0x104, madeUpContext), LoginFakeTlv::item(0x193, LoginFakeServer::webVerifyTicket())}, 9},
        {"challenge answer", kSubChallenge, {LoginFakeTlv::item(0x104, madeUpContext), challengeAnswer()}, 9},
        {"SMS code", kSubSmsCode, {LoginFakeTlv::item(0x104, madeUpContext), LoginFakeTlv::item(0x17c, text16("123456"))}, 9},
        {"new SMS code", kSubRefreshSms, {LoginFakeTlv::item(0x104, madeUpContext)}, 9},
        {"SMS-verified code without an exchange", kSubSmsVerifyCode,
         {smsVerifyAnswer("246810"), LoginFakeTlv::item(0x184, Bytes(16, 0x01))}, 9},
        {"secure GUID", kSubSecureGuid, {LoginFakeTlv::item(0x104, madeUpContext), LoginFakeTlv::item(0x401, Bytes(16, 0x02))}, 9},
        {"new picture", kSubRefreshPicture, {LoginFakeTlv::item(0x104, madeUpContext)}, 9},
        {"new SMS-verified code", kSubSmsVerifyRefresh, {LoginFakeTlv::item(0x104, madeUpContext)}, 9},
        {"phone check without a phone", kSubSmsVerifyPhone, {}, 1},
        {"name to number", kSubName, {LoginFakeTlv::item(0x112, toBytes("someone"))}, 5},
        {"unknown sub-command", 99, {}, 6},
    };
    // Each from a device of its own, so that none meets the bound of guesses per device.
    for (const auto& c : cases) {
        std::vector<Bytes> items = c.items;
        items.push_back(LoginFakeTlv::item(0x145, toBytes(c.what)));
        const auto answer = ask(attacker, c.subCmd, kVictimUin, items);
        EXPECT_EQ(answer.code, c.code) << c.what;
        EXPECT_FALSE(answer.value(0x119)) << c.what;
    }
    // Nothing a refusal did is a proof later: the owner's sign-in still works.
    Bytes a1Key;
    EXPECT_TRUE(ticketsOf(ownerSignIn(a1Key), a1Key, kVictimUin));
}

TEST_F(LoginFakeRefusalTest, AWrongPasswordCarriesTheServersText) {
    Bytes ownKey;
    const auto answer =
        ask(attacker, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, passwordA1("guessed", kVictimUin, ownKey))});
    ASSERT_EQ(answer.code, 1);
    auto text = answer.value(0x146);
    ASSERT_TRUE(text);
    EXPECT_NE(std::string(text->begin(), text->end()).find("帐号或密码错误"), std::string::npos);
}

TEST_F(LoginFakeRefusalTest, AnotherAccountsSignInOpensNothingOfThisOne) {
    // Signed in as itself, the attacker asks for the victim under its own key.
    Bytes ownKey;
    const Bytes ownA1 = passwordA1(kAttackerPassword, kAttackerUin, ownKey);
    ASSERT_TRUE(ticketsOf(ask(attacker, kSubPassword, kAttackerUin, {LoginFakeTlv::item(0x106, ownA1)}), ownKey,
                          kAttackerUin));
    for (const auto& items : {std::vector<Bytes>{}, std::vector<Bytes>{LoginFakeTlv::item(0x106, ownA1)}}) {
        const auto answer = ask(attacker, kSubPassword, kVictimUin, items);
        EXPECT_EQ(answer.code, 1);
        EXPECT_FALSE(answer.value(0x119));
    }
    // Its own prompt's exchange stays its own account's, whatever the head names.
    server.setCase(LoginFakeServer::Case::PicturePrompt);
    const auto prompt = ask(attacker, kSubPassword, kAttackerUin, {LoginFakeTlv::item(0x106, ownA1)});
    ASSERT_EQ(prompt.code, 2);
    const auto answer = ask(attacker, kSubPicture, kVictimUin,
                            {LoginFakeTlv::item(0x104, prompt.value(0x104).value_or(Bytes{})),
                             LoginFakeTlv::item(0x2, text16("abcd"))});
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.uin, kAttackerUin);
    EXPECT_TRUE(ticketsOf(answer, ownKey, kAttackerUin));
    EXPECT_FALSE(ticketsOf(answer, ownKey, kVictimUin));
}

TEST_F(LoginFakeRefusalTest, AGuessedCodeAndAProofOfOnesOwnGetNoTicket) {
    // The attacker starts an SMS-verified sign-in of the victim's phone.
    const auto phone = ask(attacker, kSubSmsVerifyPhone, kVictimUin, {LoginFakeTlv::item(0x112, toBytes("13800001111"))});
    ASSERT_EQ(phone.code, 0);
    const auto context = phone.value(0x104);
    ASSERT_TRUE(context);
    const Bytes ownKey = md5Of(toBytes("attacker's own key"));
    const Bytes ownProof = smsVerifyProof(ownKey);
    Bytes a1Key;
    const Bytes provedA1 = a1(ownKey, LoginFakeServer::kSmsVerifySalt, 3, a1Key);
    // The code went to the victim's phone; the attacker guesses another.
    const std::string sent = server.smsCodeSentTo(kVictimUin).value_or("");
    ASSERT_EQ(sent.size(), LoginFakeVerifications::kCodeLength);
    std::string wrong = sent;
    wrong[0] = wrong[0] == '0' ? '1' : '0';

    // A guessed code is refused; the sign-in under its proof gets nothing.
    EXPECT_EQ(ask(attacker, kSubSmsVerifyCode, kVictimUin, smsVerifyCheck(*context, wrong, ownProof)).code, 216);
    const std::vector<Bytes> signIn{LoginFakeTlv::item(0x104, *context), LoginFakeTlv::item(0x106, provedA1)};
    auto answer = ask(attacker, kSubPassword, 0, signIn);
    EXPECT_EQ(answer.code, 1);
    EXPECT_FALSE(answer.value(0x119));

    // Guessing on: after the last try the exchange is over, and even the
    // code sent to the phone no longer counts in it.
    for (int i = 1; i < LoginFakeVerifications::kMaxWrongCodes; ++i)
        EXPECT_EQ(ask(attacker, kSubSmsVerifyCode, kVictimUin, smsVerifyCheck(*context, wrong, ownProof)).code, 216);
    EXPECT_EQ(ask(attacker, kSubSmsVerifyCode, kVictimUin, smsVerifyCheck(*context, sent, ownProof)).code, 9);
    answer = ask(attacker, kSubPassword, 0, signIn);
    EXPECT_EQ(answer.code, 1);
    EXPECT_FALSE(answer.value(0x119));
}

TEST_F(LoginFakeRefusalTest, TheSmsVerifiedSignInCountsOnceInItsOwnExchange) {
    const auto phone = ask(owner, kSubSmsVerifyPhone, 0, {LoginFakeTlv::item(0x112, toBytes("13800001111"))});
    ASSERT_EQ(phone.code, 0);
    const Bytes context = phone.value(0x104).value_or(Bytes{});
    const Bytes key = md5Of(toBytes("owner's key"));
    const Bytes proof = smsVerifyProof(key);
    Bytes a1Key;
    const std::vector<Bytes> signIn{LoginFakeTlv::item(0x104, context),
                                    LoginFakeTlv::item(0x106, a1(key, LoginFakeServer::kSmsVerifySalt, 3, a1Key))};
    // Before the code is proved the proof opens nothing.
    EXPECT_EQ(ask(owner, kSubPassword, 0, signIn).code, 1);

    const std::string code = server.smsCodeSentTo(kVictimUin).value_or("");
    const std::vector<Bytes> check = smsVerifyCheck(context, code, proof);
    // Another client with a context of its own proves nothing here.
    EXPECT_EQ(ask(attacker, kSubSmsVerifyCode, 0, smsVerifyCheck(Bytes(16, 0x42), code, proof)).code, 9);
    ASSERT_EQ(ask(owner, kSubSmsVerifyCode, 0, check).code, 0);
    // The code is spent.
    EXPECT_EQ(ask(owner, kSubSmsVerifyCode, 0, check).code, 216);
    const auto answer = ask(owner, kSubPassword, 0, signIn);
    EXPECT_EQ(answer.code, 0);
    EXPECT_TRUE(ticketsOf(answer, a1Key, kVictimUin));
    // Used once: the same sign-in again gets nothing.
    const auto again = ask(owner, kSubPassword, 0, signIn);
    EXPECT_EQ(again.code, 1);
    EXPECT_FALSE(again.value(0x119));
}

// Each prompt, its owner's step, and a step that is not that.
struct PromptCase {
    const char* what;
    LoginFakeServer::Case scripted;
    int promptCode;
    std::uint16_t stepSubCmd;
};

TEST_F(LoginFakeRefusalTest, PromptStepsCountOnlyInTheirOwnExchangeAndOnce) {
    const std::vector<PromptCase> cases{
        {"picture", LoginFakeServer::Case::PicturePrompt, 2, kSubPicture},
        {"web page", LoginFakeServer::Case::WebVerifyPrompt, 2, kSubPicture},
        {"challenge", LoginFakeServer::Case::Challenge, 3, kSubChallenge},
        {"SMS code", LoginFakeServer::Case::SmsPrompt, 160, kSubSmsCode},
        {"secure GUID", LoginFakeServer::Case::SecureGuid, 204, kSubSecureGuid},
    };
    for (const auto& c : cases) {
        server.setCase(c.scripted);
        Bytes a1Key;
        const auto prompt = ownerSignIn(a1Key);
        ASSERT_EQ(prompt.code, c.promptCode) << c.what;
        EXPECT_FALSE(prompt.value(0x119)) << c.what;
        const Bytes context = prompt.value(0x104).value_or(Bytes{});
        ASSERT_EQ(context.size(), 16u) << c.what;
        const auto stepItems = [&](const Bytes& named) {
            std::vector<Bytes> items{LoginFakeTlv::item(0x104, named)};
            if (c.scripted == LoginFakeServer::Case::PicturePrompt) items.push_back(LoginFakeTlv::item(0x2, text16("abcd")));
            if (c.scripted == LoginFakeServer::Case::WebVerifyPrompt)
                items.push_back(LoginFakeTlv::item(0x193, LoginFakeServer::webVerifyTicket()));
            if (c.scripted == LoginFakeServer::Case::Challenge) items.push_back(challengeAnswer());
            if (c.scripted == LoginFakeServer::Case::SmsPrompt)
                items.push_back(LoginFakeTlv::item(0x17c, text16(server.smsCodeSentTo(kVictimUin).value_or(""))));
            if (c.scripted == LoginFakeServer::Case::SecureGuid) items.push_back(LoginFakeTlv::item(0x401, Bytes(16, 0x02)));
            return items;
        };
        // Another client's step, without the exchange's context.
        Bytes otherContext = context;
        otherContext.back() ^= 0x01;
        auto answer = ask(attacker, c.stepSubCmd, kVictimUin, stepItems(otherContext));
        EXPECT_EQ(answer.code, 9) << c.what;
        EXPECT_FALSE(answer.value(0x119)) << c.what;
        // The owner's step: the tickets under its own sign-in's A1 key.
        answer = ask(owner, c.stepSubCmd, kVictimUin, stepItems(context));
        EXPECT_EQ(answer.code, 0) << c.what;
        EXPECT_TRUE(ticketsOf(answer, a1Key, kVictimUin)) << c.what;
        // Once.
        answer = ask(owner, c.stepSubCmd, kVictimUin, stepItems(context));
        EXPECT_EQ(answer.code, 9) << c.what;
        EXPECT_FALSE(answer.value(0x119)) << c.what;
    }
}

TEST_F(LoginFakeRefusalTest, AWrongAnswerEndsItsExchange) {
    struct Case {
        const char* what;
        LoginFakeServer::Case scripted;
        std::uint16_t subCmd;
        Bytes wrong, right;
    };
    Bytes wrongChallenge = challengeAnswer();
    // The exponent's last byte, before the time (u32) and the reserved u16.
    wrongChallenge[wrongChallenge.size() - 7] ^= 0x01;
    const std::vector<Case> cases{
        {"page ticket", LoginFakeServer::Case::WebVerifyPrompt, kSubPicture, LoginFakeTlv::item(0x193, toBytes("made-up")),
         LoginFakeTlv::item(0x193, LoginFakeServer::webVerifyTicket())},
        {"challenge", LoginFakeServer::Case::Challenge, kSubChallenge, wrongChallenge, challengeAnswer()},
        {"secure GUID", LoginFakeServer::Case::SecureGuid, kSubSecureGuid, LoginFakeTlv::item(0x401, Bytes(15, 0x02)),
         LoginFakeTlv::item(0x401, Bytes(16, 0x02))},
    };
    for (const auto& c : cases) {
        server.setCase(c.scripted);
        Bytes a1Key;
        const Bytes context = ownerSignIn(a1Key).value(0x104).value_or(Bytes{});
        auto answer = ask(owner, c.subCmd, kVictimUin, {LoginFakeTlv::item(0x104, context), c.wrong});
        EXPECT_EQ(answer.code, 1) << c.what;
        EXPECT_FALSE(answer.value(0x119)) << c.what;
        answer = ask(owner, c.subCmd, kVictimUin, {LoginFakeTlv::item(0x104, context), c.right});
        EXPECT_EQ(answer.code, 9) << c.what;
        EXPECT_FALSE(answer.value(0x119)) << c.what;
    }
}

TEST_F(LoginFakeRefusalTest, AnExchangeEndsInTimeOnTheServersClock) {
    server.setCase(LoginFakeServer::Case::PicturePrompt);
    for (const double wait : {LoginFakeVerifications::kLifetime - 1, LoginFakeVerifications::kLifetime}) {
        Bytes a1Key;
        const auto prompt = ownerSignIn(a1Key);
        ASSERT_EQ(prompt.code, 2);
        now += wait;
        const auto answer = ask(owner, kSubPicture, kVictimUin,
                                {LoginFakeTlv::item(0x104, prompt.value(0x104).value_or(Bytes{})),
                                 LoginFakeTlv::item(0x2, text16("abcd"))});
        const bool inTime = wait < LoginFakeVerifications::kLifetime;
        EXPECT_EQ(answer.code, inTime ? 0 : 9) << wait;
        EXPECT_EQ(ticketsOf(answer, a1Key, kVictimUin), inTime) << wait;
    }
}

TEST_F(LoginFakeRefusalTest, WrongSmsCodesAndNewCodes) {
    server.setCase(LoginFakeServer::Case::SmsPrompt);
    Bytes a1Key;
    const auto prompt = ownerSignIn(a1Key);
    ASSERT_EQ(prompt.code, 160);
    const Bytes context = prompt.value(0x104).value_or(Bytes{});
    const auto check = [&](const std::string& code) {
        return ask(owner, kSubSmsCode, kVictimUin,
                   {LoginFakeTlv::item(0x104, context), LoginFakeTlv::item(0x17c, text16(code))});
    };
    // A new code replaces the first: the first no longer counts.
    const std::string first = server.smsCodeSentTo(kVictimUin).value_or("");
    ASSERT_EQ(ask(owner, kSubRefreshSms, kVictimUin, {LoginFakeTlv::item(0x104, context)}).code, 160);
    std::string second = server.smsCodeSentTo(kVictimUin).value_or("");
    if (second == first) {  // one chance in a million: ask again
        ASSERT_EQ(ask(owner, kSubRefreshSms, kVictimUin, {LoginFakeTlv::item(0x104, context)}).code, 160);
        second = server.smsCodeSentTo(kVictimUin).value_or("");
    }
    ASSERT_NE(second, first);
    EXPECT_EQ(check(first).code, 163);
    // The other tries, all wrong: the exchange ends, the right code comes too late.
    for (int i = 1; i < LoginFakeVerifications::kMaxWrongCodes; ++i) EXPECT_EQ(check("").code, 163) << i;
    const auto late = check(second);
    EXPECT_EQ(late.code, 9);
    EXPECT_FALSE(late.value(0x119));
}

TEST_F(LoginFakeRefusalTest, ATransferProvesOnlyTheAccountItsServiceTicketWasIssuedTo) {
    Bytes victimKey, attackerKey, againKey;
    const MemSig victimSt = serviceTicketOf(ownerSignIn(victimKey), victimKey);
    const MemSig attackerSt = serviceTicketOf(
        ask(attacker, kSubPassword, kAttackerUin,
            {LoginFakeTlv::item(0x106, passwordA1(kAttackerPassword, kAttackerUin, attackerKey))}),
        attackerKey);
    const MemSig againSt = serviceTicketOf(ownerSignIn(againKey), againKey);
    // Every sign-in gets a ticket and key of its own.
    for (const MemSig* other : {&attackerSt, &againSt}) {
        EXPECT_NE(other->sig, victimSt.sig);
        EXPECT_NE(other->sigKey, victimSt.sigKey);
    }
    EXPECT_EQ(victimSt.sigKey.size(), 16u);

    // The account that a transfer proved, as a role's handler hears it.
    constexpr std::uint32_t kProbeRole = 4242;
    std::vector<std::uint32_t> heard;
    server.setTransferRoleHandler(kProbeRole, [&](const Bytes& payload, std::uint32_t uin) -> std::optional<Bytes> {
        heard.push_back(uin);
        return payload;
    });

    const MemSig madeUp("ST", 16, Bytes(64, 0x33), Bytes(16, 0x5E));
    const MemSig guessedKey("ST", 16, victimSt.sig, Bytes(16, 0x5E));
    const Bytes tgt = server.issueTgt(kVictimUin);
    const MemSig tgtAsSt("ST", 16, tgt, server.tgtKeyOf(tgt));
    struct Case {
        const char* what;
        std::uint32_t uin;
        const MemSig* st;
        int code;
        std::uint32_t proved;  // what the handler hears; 0 with code 1: nothing
    };
    const std::vector<Case> cases{
        {"the victim's own ticket", kVictimUin, &victimSt, 0, kVictimUin},
        {"the ticket of an earlier sign-in", kVictimUin, &againSt, 0, kVictimUin},
        {"the attacker's ticket naming the victim", kVictimUin, &attackerSt, 1, 0},
        {"the attacker's ticket naming itself", kAttackerUin, &attackerSt, 0, kAttackerUin},
        {"the victim's ticket naming the attacker", kAttackerUin, &victimSt, 1, 0},
        {"a made-up ticket", kVictimUin, &madeUp, 1, 0},
        {"the victim's ticket under a guessed key", kVictimUin, &guessedKey, 1, 0},
        {"a TGT as the ticket", kVictimUin, &tgtAsSt, 1, 0},
        {"no ticket", kVictimUin, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        heard.clear();
        const auto answer = transfer(c.uin, kProbeRole, c.st, toBytes("probe"));
        EXPECT_EQ(answer.code, c.code) << c.what;
        EXPECT_EQ(answer.data, c.code == 0 ? toBytes("probe") : Bytes{}) << c.what;
        EXPECT_EQ(heard, c.code == 0 ? std::vector<std::uint32_t>{c.proved} : std::vector<std::uint32_t>{}) << c.what;
    }

    // The key-agreement form proves the account by the same ticket.
    heard.clear();
    server.handle(owner.transferRequest(
        kVictimUin, LoginFakeRawClient::ticketedTransferBody(kProbeRole, victimSt.sig, victimSt.sigKey, toBytes("probe"))));
    server.handle(attacker.transferRequest(
        kVictimUin, LoginFakeRawClient::ticketedTransferBody(kProbeRole, attackerSt.sig, attackerSt.sigKey, toBytes("probe"))));
    EXPECT_EQ(heard, std::vector<std::uint32_t>{kVictimUin});

    // The device lock serves a proved account only; registration and the
    // sign-in report also serve a device without one.
    EXPECT_EQ(transfer(kVictimUin, 505, &victimSt, devLockStatusQuery()).code, 0);
    for (const MemSig* st : {static_cast<const MemSig*>(nullptr), &attackerSt, &madeUp})
        EXPECT_EQ(transfer(kVictimUin, 505, st, devLockStatusQuery()).code, 1);
    EXPECT_EQ(transfer(0, 95, nullptr, registrationNumberCheck()).code, 0);
    EXPECT_EQ(server.registerCommands(), std::vector<std::uint16_t>{0x7});
    EXPECT_EQ(transfer(0, 85, nullptr, signInReport(R"({"lst":[]})")).code, 0);
    EXPECT_EQ(server.loginReports().size(), 1u);
    EXPECT_EQ(transfer(kVictimUin, 85, &madeUp, signInReport(R"({"lst":[]})")).code, 1);
    EXPECT_EQ(server.loginReports().size(), 1u);

    // A ticket ends with its lifetime.
    now += LoginFakeTickets::kLifetime;
    EXPECT_EQ(transfer(kVictimUin, kProbeRole, &victimSt, toBytes("probe")).code, 1);
}

// ---- what a client may repeat, and what the server keeps ----

TEST_F(LoginFakeRefusalTest, SmsCodesGoOnlyToTheAccountsPhoneAndOnlySoManyAnHour) {
    const auto open = [&](LoginFakeRawClient& client, std::uint32_t uin, const std::string& phone) {
        return ask(client, kSubSmsVerifyPhone, uin, {LoginFakeTlv::item(0x112, toBytes(phone))});
    };
    // Another phone gets no code.
    const auto otherPhone = open(attacker, kVictimUin, "13900002222");
    EXPECT_EQ(otherPhone.code, 216);
    EXPECT_FALSE(otherPhone.value(0x104));
    EXPECT_FALSE(server.smsCodeSentTo(kVictimUin));

    // Exchanges opened until refused: a few an hour, whoever asks.
    int opened = 0;
    std::vector<Bytes> contexts;
    for (LoginFakeRawClient::Answer answer = open(attacker, kVictimUin, LoginFakeServer::kDefaultPhone);
         answer.code == 0 && opened < 1000; answer = open(opened % 2 ? owner : attacker, kVictimUin,
                                                         LoginFakeServer::kDefaultPhone)) {
        ++opened;
        contexts.push_back(answer.value(0x104).value_or(Bytes{}));
    }
    EXPECT_EQ(opened, LoginFakeSignInGuard::kSmsSendsPerAccount);
    EXPECT_EQ(open(owner, kVictimUin, LoginFakeServer::kDefaultPhone).code, 161);
    EXPECT_EQ(ask(attacker, kSubSmsVerifyRefresh, kVictimUin, {LoginFakeTlv::item(0x104, contexts.back())}).code, 161);
    // Another account's phone is counted on its own.
    EXPECT_EQ(open(attacker, kAttackerUin, LoginFakeServer::kDefaultPhone).code, 0);

    // Wrong codes are counted per account across its exchanges: past the
    // bound even the code sent is refused.
    const Bytes proof = smsVerifyProof(md5Of(toBytes("a key of one's own")));
    const std::string sent = server.smsCodeSentTo(kVictimUin).value_or("");
    std::string wrong = sent;
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    int wrongCodes = 0;
    for (const Bytes& context : contexts)
        for (int i = 0; i + 1 < LoginFakeVerifications::kMaxWrongCodes &&
                        wrongCodes < LoginFakeSignInGuard::kWrongSmsCodesPerAccount;
             ++i, ++wrongCodes)
            EXPECT_EQ(ask(attacker, kSubSmsVerifyCode, kVictimUin, smsVerifyCheck(context, wrong, proof)).code, 216);
    ASSERT_EQ(wrongCodes, LoginFakeSignInGuard::kWrongSmsCodesPerAccount);
    EXPECT_EQ(ask(attacker, kSubSmsVerifyCode, kVictimUin, smsVerifyCheck(contexts.back(), sent, proof)).code, 161);

    // An hour later the owner gets a code again, and it counts.
    now += LoginFakeSignInGuard::kWindow;
    const auto later = open(owner, kVictimUin, LoginFakeServer::kDefaultPhone);
    ASSERT_EQ(later.code, 0);
    const std::string fresh = server.smsCodeSentTo(kVictimUin).value_or("");
    EXPECT_EQ(ask(owner, kSubSmsVerifyCode, kVictimUin,
                  smsVerifyCheck(later.value(0x104).value_or(Bytes{}), fresh, proof))
                  .code,
              0);
}

TEST_F(LoginFakeRefusalTest, GuessedPasswordsGetNowhereAndTheOwnersPhoneStillSignsIn) {
    Bytes key;
    ASSERT_EQ(signInFrom(owner, kVictimPassword, "owner-phone", key).code, 0);

    // One device guesses until it is told to wait; then even the right
    // password is not checked from it.
    int guesses = 0;
    while (guesses < 1000 && signInFrom(attacker, "guess-" + std::to_string(guesses), "device-0", key).code == 1)
        ++guesses;
    EXPECT_EQ(guesses, LoginFakeSignInGuard::kWrongPerDevice);
    EXPECT_EQ(signInFrom(attacker, kVictimPassword, "device-0", key).code, 10);

    // Made-up devices share the account's bound.
    int device = 1;
    for (; device < 1000; ++device) {
        const auto answer = signInFrom(attacker, "guess-" + std::to_string(guesses), "device-" + std::to_string(device), key);
        if (answer.code != 1) {
            EXPECT_EQ(answer.code, 10);
            break;
        }
        ++guesses;
    }
    EXPECT_EQ(guesses, LoginFakeSignInGuard::kWrongPerAccount);
    const auto stranger = signInFrom(attacker, kVictimPassword, "device-new", key);
    EXPECT_EQ(stranger.code, 10);
    EXPECT_FALSE(stranger.value(0x119));
    // The refusal says why, in the server's own words.
    const auto why = stranger.value(0x146).value_or(Bytes{});
    EXPECT_NE(std::string(why.begin(), why.end()).find("请在常用设备上登录"), std::string::npos);

    // The owner's phone, which signed in before, is not kept out.
    const auto own = signInFrom(owner, kVictimPassword, "owner-phone", key);
    EXPECT_EQ(own.code, 0);
    EXPECT_TRUE(ticketsOf(own, key, kVictimUin));
    // An hour later a new device with the right password signs in again.
    now += LoginFakeSignInGuard::kWindow;
    EXPECT_EQ(signInFrom(owner, kVictimPassword, "owner-tablet", key).code, 0);
    EXPECT_LE(server.signInGuardKeptCount(), 8u);
}

TEST_F(LoginFakeRefusalTest, AStolenTgtReadsNoTicketBagAndItsA1EndsWithIt) {
    Bytes a1Key;
    const Bytes bag = bagOf(ownerSignIn(a1Key), a1Key);
    const Bytes tgt = LoginFakeTlv::value(bag, 0x10a).value_or(Bytes{});
    const Bytes d2 = LoginFakeTlv::value(bag, 0x143).value_or(Bytes{});
    const Bytes d2Key = LoginFakeTlv::value(bag, 0x305).value_or(Bytes{});
    ASSERT_TRUE(server.isTgtOf(tgt, kVictimUin));
    ASSERT_EQ(d2Key.size(), 16u);
    const auto byD2 = [&](const Bytes& ticket) {
        return ask(attacker, 11, kVictimUin, {LoginFakeTlv::item(0x10a, tgt), LoginFakeTlv::item(0x143, ticket)});
    };

    // With the TGT alone: a D2 made up, or the attacker's own, is refused;
    // the victim's D2 without its key reads nothing.
    Bytes ownKey;
    const Bytes attackersBag = bagOf(ask(attacker, kSubPassword, kAttackerUin,
                                         {LoginFakeTlv::item(0x106, passwordA1(kAttackerPassword, kAttackerUin, ownKey))}),
                                     ownKey);
    for (const Bytes& madeUp : {toBytes("fake-d2-ticket"), LoginFakeTlv::value(attackersBag, 0x143).value_or(Bytes{})}) {
        const auto answer = byD2(madeUp);
        EXPECT_EQ(answer.code, 1);
        EXPECT_FALSE(answer.value(0x119));
    }
    const auto withD2 = byD2(d2);
    ASSERT_EQ(withD2.code, 0);
    for (const Bytes& guessed : {md5Of(Bytes(16, 0x44)), tgt, md5Of(d2), ownKey})
        EXPECT_TRUE(bagOf(withD2, guessed).empty());

    // The owner, who holds the D2's key, reads the new tickets; their A1
    // signs in until the TGT it came from ends, and not after.
    const Bytes renewed = bagOf(withD2, md5Of(d2Key));
    ASSERT_FALSE(renewed.empty());
    const Bytes a1 = LoginFakeTlv::value(renewed, 0x106).value_or(Bytes{});
    const Bytes renewedKey = LoginFakeTlv::value(renewed, 0x10c).value_or(Bytes{});
    const double ends = server.tgtExpiry(tgt);
    now = ends - 1;
    const auto inTime = ask(owner, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, a1)});
    EXPECT_EQ(inTime.code, 0);
    EXPECT_TRUE(ticketsOf(inTime, renewedKey, kVictimUin));
    now = ends + 2 * 24 * 3600;
    const auto late = ask(owner, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, a1)});
    EXPECT_EQ(late.code, 1);
    EXPECT_FALSE(late.value(0x119));
}

// An A1 sealed with the server's key (a deployment setting) can name any
// end; the A1 its sign-in hands out ends no later than one a password
// would have got.
TEST_F(LoginFakeRefusalTest, AnA1NamingAFarEndSignsInNoLongerThanTheServersOwn) {
    Bytes key;
    const double year2100 = 4102444800;
    const Bytes farA1 = server.issueTgtgt(kVictimUin, year2100, key);
    const auto first = ask(owner, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, farA1)});
    ASSERT_EQ(first.code, 0);
    const Bytes bag = bagOf(first, key);
    const Bytes handedOut = LoginFakeTlv::value(bag, 0x106).value_or(Bytes{});
    ASSERT_FALSE(handedOut.empty());
    now += LoginFakeServer::kA1Lifetime - 1;
    EXPECT_EQ(ask(owner, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, handedOut)}).code, 0);
    now += 2;
    const auto late = ask(owner, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, handedOut)});
    EXPECT_EQ(late.code, 1);
    EXPECT_FALSE(late.value(0x119));
}

// A request to the QR-code service (role 114): its head names the command
// and the account, the body follows.
Bytes qrRequest(std::uint16_t command, std::uint64_t uin, const Bytes& body) {
    Bytes out{0x02, 0, 0};
    appendU16(out, command);
    out.resize(35, 0);
    appendU64(out, uin);
    appendBytes(out, body);
    appendU8(out, 0x03);
    out[1] = static_cast<std::uint8_t>(out.size() >> 8);
    out[2] = static_cast<std::uint8_t>(out.size() & 0xFF);
    return out;
}

Bytes qrCodeBody(const Bytes& code) {
    Bytes body = text16("");
    appendU32(body, 16);
    appendBytes(body, text16(std::string(code.begin(), code.end())));
    return body;
}

// The QR-code service's requests as the showing and the scanning devices
// send them, and what its replies say.
class QrCodeRequests {
public:
    QrCodeRequests(LoginFakeQRCode& qr, LoginFakeServer& server) : qr_(qr), server_(server) {}

    // A new code (empty: none in the reply).
    Bytes show() {
        Bytes body = text16("");
        appendU32(body, 16);
        const Bytes reply = qr_.answer(qrRequest(0x31, 0, body)).value_or(Bytes{});
        std::size_t at = kReplyHead + 5;
        Bytes code;
        if (reply.size() < at + 2) return code;
        code.assign(reply.begin() + static_cast<std::ptrdiff_t>(at + 2),
                    reply.begin() + static_cast<std::ptrdiff_t>(at + 2 + readU16At(reply.data() + at)));
        return code;
    }
    // The confirm's result, by `uin` with a TGT of its own (-1: no reply).
    int confirm(const Bytes& code, std::uint32_t uin) {
        Bytes body = text16("");
        appendU32(body, 16);
        appendU64(body, uin);
        appendBytes(body, text16(std::string(code.begin(), code.end())));
        const Bytes tgt = server_.issueTgt(uin);
        appendBytes(body, text16(std::string(tgt.begin(), tgt.end())));
        appendU8(body, 0);
        appendU16(body, 0);
        const Bytes reply = qr_.answer(qrRequest(0x14, uin, body)).value_or(Bytes{});
        return reply.size() > kReplyHead + 8 ? reply[kReplyHead + 8] : -1;
    }
    // The query's result, and the TGTGT it hands out with its key.
    struct Query {
        int result = -1;
        std::uint64_t uin = 0;
        Bytes tgtgt, key;
    };
    Query query(const Bytes& code) {
        const Bytes reply = qr_.answer(qrRequest(0x12, 0, qrCodeBody(code))).value_or(Bytes{});
        Query out;
        if (reply.size() < kReplyHead + 5) return out;
        out.result = reply[kReplyHead + 4];
        if (out.result != 0) return out;
        out.uin = readU64At(reply.data() + kReplyHead + 5);
        std::size_t at = kReplyHead + 5 + 8 + 4 + 2;
        for (Bytes* field : {&out.tgtgt, &out.key}) {
            const std::size_t length = readU16At(reply.data() + at + 2);
            field->assign(reply.begin() + static_cast<std::ptrdiff_t>(at + 4),
                          reply.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
            at += 4 + length;
        }
        return out;
    }

private:
    static constexpr std::size_t kReplyHead = 45;
    LoginFakeQRCode& qr_;
    LoginFakeServer& server_;
};

TEST_F(LoginFakeRefusalTest, QrCodesCannotBeGuessedEndAndSignInAsTheAccountThatConfirmed) {
    LoginFakeQRCode qr{server};
    QrCodeRequests requests{qr, server};

    // The victim's TV shows a code and the victim confirms it: a stranger
    // guessing codes learns nothing.
    const Bytes shown = requests.show();
    ASSERT_GE(shown.size(), 16u);
    EXPECT_NE(requests.show(), shown);
    ASSERT_EQ(requests.confirm(shown, kVictimUin), 0);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(requests.query(toBytes("fake-qr-code-" + std::to_string(n))).result, LoginFakeQRCode::kResultUnknownCode);

    // The attacker confirms a code of his own: the TV signs in as the
    // attacker, not as the first account, and only until his TGT ends.
    const Bytes own = requests.show();
    ASSERT_EQ(requests.confirm(own, kAttackerUin), 0);
    const QrCodeRequests::Query answer = requests.query(own);
    ASSERT_EQ(answer.result, 0);
    EXPECT_EQ(answer.uin, kAttackerUin);
    EXPECT_EQ(ask(attacker, kSubPassword, kVictimUin, {LoginFakeTlv::item(0x106, answer.tgtgt)}).code, 1);
    const auto signedIn = ask(attacker, kSubPassword, kAttackerUin, {LoginFakeTlv::item(0x106, answer.tgtgt)});
    EXPECT_EQ(signedIn.code, 0);
    EXPECT_TRUE(ticketsOf(signedIn, answer.key, kAttackerUin));

    // A code ends in its time.
    const Bytes late = requests.show();
    now += LoginFakeQRCode::kExpireTime;
    EXPECT_EQ(requests.confirm(late, kVictimUin), LoginFakeQRCode::kResultUnknownCode);
    EXPECT_EQ(requests.query(late).result, LoginFakeQRCode::kResultUnknownCode);
    now += LoginFakeTickets::kLifetime;
    EXPECT_EQ(ask(attacker, kSubPassword, kAttackerUin, {LoginFakeTlv::item(0x106, answer.tgtgt)}).code, 1);
    EXPECT_LE(qr.codeCount(), 2u);
}

TEST_F(LoginFakeRefusalTest, AtTheBoundOfQrCodesOnlyANewCodeTakesTheOldestsPlace) {
    {
        // Asking about codes at the bound drops none of them.
        LoginFakeQRCode qr{server};
        QrCodeRequests requests{qr, server};
        const Bytes oldest = requests.show();
        std::vector<Bytes> others;
        while (others.size() + 1 < LoginFakeQRCode::kMaxCodes) others.push_back(requests.show());
        for (const Bytes& code : others) ASSERT_EQ(requests.query(code).result, LoginFakeQRCode::kResultNotConfirmed);
        EXPECT_EQ(requests.query(oldest).result, LoginFakeQRCode::kResultNotConfirmed);
        EXPECT_EQ(qr.codeCount(), LoginFakeQRCode::kMaxCodes);
        // A new code does.
        ASSERT_FALSE(requests.show().empty());
        EXPECT_EQ(requests.query(oldest).result, LoginFakeQRCode::kResultUnknownCode);
        EXPECT_EQ(requests.query(others.front()).result, LoginFakeQRCode::kResultNotConfirmed);
        EXPECT_EQ(qr.codeCount(), LoginFakeQRCode::kMaxCodes);
    }
    {
        // Codes signed in with leave: however many were, a code still
        // waiting for its confirmation is kept.
        LoginFakeQRCode qr{server};
        QrCodeRequests requests{qr, server};
        const Bytes waiting = requests.show();
        for (std::size_t n = 0; n < LoginFakeQRCode::kMaxCodes; ++n) {
            const Bytes used = requests.show();
            ASSERT_EQ(requests.confirm(used, kAttackerUin), 0) << n;
            ASSERT_EQ(requests.query(used).uin, kAttackerUin) << n;
        }
        EXPECT_EQ(qr.codeCount(), 1u);
        EXPECT_EQ(requests.query(waiting).result, LoginFakeQRCode::kResultNotConfirmed);
        ASSERT_EQ(requests.confirm(waiting, kVictimUin), 0);
        EXPECT_EQ(requests.query(waiting).uin, kVictimUin);
    }
}

TEST_F(LoginFakeRefusalTest, AStreamOfAnonymousReportsKeepsABoundedState) {
    const std::string text = R"({"lst":[{"type":"login"}]})";
    for (int i = 0; i < 300; ++i) ASSERT_EQ(transfer(0, 85, nullptr, signInReport(text)).code, 0) << i;
    EXPECT_EQ(server.loginReports().size(), LoginFakeLogReport::kKeptReports);
    EXPECT_EQ(server.loginReports().back(), text);
    EXPECT_LE(server.loginReportBytes(), LoginFakeLogReport::kKeptReports * 64);
}

// Only a device name the kept state can hold back becomes proven: a longer
// one would be written with the open ids and make the file unreadable.
TEST(LoginFakeSignInGuardTest, OnlyDeviceNamesOfAtMostTheKeptLengthAreProven) {
    LoginFakeSignInGuard guard;
    EXPECT_FALSE(guard.rightPassword(7, Bytes(LoginFakeSignInGuard::kProvenDeviceBytes + 1, 0x41)));
    EXPECT_TRUE(guard.provenDevices(7).empty());
    EXPECT_TRUE(guard.rightPassword(7, Bytes(LoginFakeSignInGuard::kProvenDeviceBytes, 0x41)));
    EXPECT_EQ(guard.provenDevices(7).size(), 1u);
}

}  // namespace
