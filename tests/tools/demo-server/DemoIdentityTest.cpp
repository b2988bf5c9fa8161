// Who a player is, as the demo backend decides it, tried by players who may
// not: the open-id service answers only for a ticket the login server issued
// for that account, the community sign-in takes only an open id the service
// issued, sessions end when idle or old, renewal retires the old id, and a
// name is taken only under the nickname rules.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoServerTestSupport.h"
#include "LoginFakeRawClient.h"
#include "LoginFakeServer.h"
#include "LoginFakeSignInGuard.h"
#include "LoginFakeTlv.h"
#include "MemSig.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "crypto/XloginTea.h"
#include "demo-server/DemoOpenIds.h"
#include "demo-server/DemoServer.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/JSONRequestSerializer.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "protocol/XloginProtocol.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"
#include "support/fakes/FakeCommunityServer.h"

namespace {

using demotest::demoRawCall;
using demotest::demoServer;

// The open-id service's reply to a request posted as the login wrapper posts it.
Value askOpenId(const Value& request) {
    auto client = New<HTTPRequestOperationManager>();
    client->setRequestSerializer(JSONRequestSerializer::serializer());
    client->setResponseSerializer(JSONResponseSerializer::serializer());
    const std::string url = "http://" + DeploymentSettings::shared().string("gameAppsWebHost") +
                            "/wan/box/TrusteeshipWeiDuan/GetOpenId.php";
    bool done = false;
    Value reply;
    client->POST(url, request,
                 [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
                     if (auto v = std::dynamic_pointer_cast<ValueObject>(object)) reply = v->value;
                     done = true;
                 },
                 [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    return reply;
}

std::string openIdOf(const Value& reply) {
    const Value body = Value::parse(reply.value("body", std::string()), nullptr, false);
    return body.is_object() ? body.value("openId", std::string()) : std::string();
}

// What the esports server hears from the session check: {status, answer}.
std::pair<int, Value> sessionCheck(const std::string& sid) {
    httplib::Client client("127.0.0.1", demoServer().ports().at(demo::DemoServer::kCommunity));
    const auto result =
        client.Post(testsupport::FakeCommunityServer::kSessionCheckPath, Value{{"sid", sid}}.dump(), "application/json");
    if (!result) return {0, Value()};
    return {result->status, JsonReader::parse(result->body).value_or(Value())};
}

class DemoIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demotest::resetAppOntoDemo(&error)) << error;
    }
    void TearDown() override {
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        DeploymentSettings::shared().reload();
    }

    // The community sign-in of the account the host app signed in with this
    // open id: whether it succeeded, and its message.
    static std::pair<bool, std::optional<std::string>> signInWith(const std::string& openId) {
        OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", openId}, {"nickname", "夜行者"}, {"url", ""}});
        std::optional<std::pair<bool, std::optional<std::string>>> outcome;
        OVPostApiData::sharedInstance()->postLoginWithBlock(
            [&](bool success, const std::optional<std::string>& message) { outcome.emplace(success, message); });
        testenv::waitFor([&] { return outcome.has_value(); });
        // A sign-in sends requests of its own under the new id (the roles,
        // the esports sign-in); one still on its way when the next sign-in
        // retires that id is refused and renews the session once more.
        testenv::settle();
        return outcome.value_or(std::make_pair(false, std::optional<std::string>()));
    }
    static Value ticketRequest(const std::string& uin, const Bytes& ticket) {
        return Value{{"uin", uin},
                     {"appId", DeploymentSettings::shared().string("openAppId")},
                     {"sig", hexEncode(asStringView(ticket))}};
    }
    static std::uint64_t accountUin() { return demotest::demoTestConfig().loginUin; }
};

struct OpenIdCase {
    const char* name;
    Value request;  // the appId "APP" stands for the deployment's open app id, the sig "TGT" for a ticket
    std::uint64_t ticketAccount;  // whose ticket the login server issued
    double ticketAge;             // seconds the server's clock moved since
    bool answersOpenId;
};

class DemoOpenIdTest : public DemoIdentityTest, public ::testing::WithParamInterface<OpenIdCase> {};

// Posted and read as the login wrapper does: JSON both ways, the open id in
// the reply's "body" text. Only a ticket the login server issued for that
// account, and not yet expired, gets one.
TEST_P(DemoOpenIdTest, AnswersOnlyForTheAccountsOwnValidTicket) {
    Value request = GetParam().request;
    if (request.contains("appId") && request["appId"] == "APP") request["appId"] = DeploymentSettings::shared().string("openAppId");
    if (request.contains("sig") && request["sig"] == "TGT") {
        request["sig"] = hexEncode(asStringView(demoServer().loginServer().issueTgt(GetParam().ticketAccount)));
    }
    RunLoop::main().advance(GetParam().ticketAge);
    const Value reply = askOpenId(request);
    ASSERT_TRUE(reply.is_object());
    const std::string openId = openIdOf(reply);
    if (GetParam().answersOpenId) {
        EXPECT_EQ(reply.value("code", -1), 0);
        EXPECT_EQ(openId.size(), 32u) << openId;
        EXPECT_EQ(openIdOf(askOpenId(request)), openId) << "stable per account";
    } else {
        EXPECT_EQ(openId, "");
        EXPECT_EQ(reply.value("code", 0), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoOpenIdTest,
    ::testing::Values(
        OpenIdCase{"Valid", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", "TGT"}}, 10001, 0, true},
        OpenIdCase{"AlmostExpired", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", "TGT"}}, 10001, 86399, true},
        OpenIdCase{"Expired", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", "TGT"}}, 10001, 86400, false},
        OpenIdCase{"AnotherAccountsTicket", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", "TGT"}}, 10002, 0, false},
        OpenIdCase{"MadeUpTicket", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", "ab12"}}, 0, 0, false},
        OpenIdCase{"NotHex", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", "zz"}}, 0, 0, false},
        OpenIdCase{"OtherApp", Value{{"uin", "10001"}, {"appId", "999"}, {"sig", "TGT"}}, 10001, 0, false},
        OpenIdCase{"NoTicket", Value{{"uin", "10001"}, {"appId", "APP"}, {"sig", ""}}, 0, 0, false},
        OpenIdCase{"NoAccount", Value{{"appId", "APP"}, {"sig", "TGT"}}, 10001, 0, false},
        OpenIdCase{"AccountWithText", Value{{"uin", "10001 "}, {"appId", "APP"}, {"sig", "TGT"}}, 10001, 0, false},
        OpenIdCase{"NumberAccount", Value{{"uin", 10001}, {"appId", "APP"}, {"sig", "TGT"}}, 10001, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// From an account number alone nobody becomes its player: a ticket of another
// account or a made-up one gets no open id, and no open id the service did not
// issue (made up, derived from the number as the service once did) signs in.
// The account's own ticket leads to its player.
TEST_F(DemoIdentityTest, OnlyTheAccountsTicketLeadsToItsPlayer) {
    const std::string uin = std::to_string(accountUin());
    const std::string derived = "demo-" + Crypto::md5Hex("demo-open-id:" + uin).substr(0, 24);
    EXPECT_EQ(openIdOf(askOpenId(ticketRequest(uin, demoServer().loginServer().issueTgt(accountUin() + 1)))), "");
    EXPECT_EQ(openIdOf(askOpenId(ticketRequest(uin, toBytes("fake-tgt-ticket")))), "");
    for (const std::string& openId : {derived, std::string("open-1"), std::string("demo-open-7"), uin}) {
        const auto [success, message] = signInWith(openId);
        EXPECT_FALSE(success) << openId;
        EXPECT_EQ(message, std::optional<std::string>("登入失败，用户不存在")) << openId;
        EXPECT_FALSE(OVPostApiData::sharedInstance()->userInfo()) << openId;
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
    }

    const std::string openId = openIdOf(askOpenId(ticketRequest(uin, demoServer().loginServer().issueTgt(accountUin()))));
    ASSERT_EQ(openId.size(), 32u);
    EXPECT_NE(openId, derived);
    ASSERT_TRUE(signInWith(openId).first);
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->uid, demoServer().accountPlayer().uid);
}

// The login server behind the demo backend's login port, tried by a client
// that does not know the demo account's password, the three ways that once
// gave its ticket: the account named with no proof; signed in as the second
// account, the first asked for under its own key; a guessed SMS code with a
// key of its own, then a sign-in under that key. None gets a ticket.
TEST_F(DemoIdentityTest, TheLoginPortGivesNoTicketWithoutThePassword) {
    // The login server bounds guesses and codes per account and hour, and
    // the backend outlives each test's clock, which starts at the same
    // moment: an hour more for each run puts it in a window of its own.
    static int runs = 0;
    RunLoop::main().advance(LoginFakeSignInGuard::kWindow * ++runs);
    const auto& config = demotest::demoTestConfig();
    const auto victim = static_cast<std::uint32_t>(config.loginUin);
    const auto own = static_cast<std::uint32_t>(config.secondLoginUin);
    LoginFakeRawClient attacker(demoServer().loginServer().publicKeyHex());
    ASSERT_TRUE(attacker.usable());
    httplib::Client client("127.0.0.1", demoServer().ports().at(demo::DemoServer::kLoginHttp));
    const auto ask = [&](std::uint16_t subCmd, std::uint32_t uin, const std::vector<Bytes>& items) {
        const Bytes packet = attacker.request(subCmd, uin, items);
        const auto result = client.Post("/cgi-bin/xlogin_proxy_login", std::string(packet.begin(), packet.end()),
                                        "application/octet-stream");
        if (!result || result->status != 200) return LoginFakeRawClient::Answer{};
        return attacker.read(toBytes(result->body));
    };
    XloginProtocol engine(8001, 1, 1, nullptr);
    engine.setSrcAppid(16, 1, 16, 1);
    const auto a1 = [&](const Bytes& key, std::uint64_t sealNumber, std::uint32_t sigSrc, Bytes& a1Key) {
        MemSig made;
        EXPECT_TRUE(engine.genTGTGTbyPasswd(key, sealNumber, 1, made, sigSrc, sealNumber, std::nullopt));
        a1Key = made.sigKey;
        return LoginFakeTlv::item(0x106, made.sig);
    };
    const auto opensUnder = [](const LoginFakeRawClient::Answer& answer, const Bytes& key) {
        Bytes plain;
        auto bag = answer.value(0x119);
        return bag && teaDecryptBytes(*bag, key, plain);
    };

    // The account named, no proof: a wrong password, nothing under a zero key.
    auto answer = ask(9, victim, {});
    EXPECT_EQ(answer.code, 1);
    EXPECT_FALSE(answer.value(0x119));

    // Signed in as the second account, the first asked for under its own key.
    Bytes ownKey;
    const Bytes ownA1 = a1(Crypto::md5(config.secondLoginPassword), own, 1, ownKey);
    ASSERT_TRUE(opensUnder(ask(9, own, {ownA1}), ownKey));
    for (const auto& items : {std::vector<Bytes>{}, std::vector<Bytes>{ownA1}}) {
        answer = ask(9, victim, items);
        EXPECT_EQ(answer.code, 1);
        EXPECT_FALSE(answer.value(0x119));
    }

    // A guessed SMS code with a proof of its own, then a sign-in under it.
    Bytes phone = toBytes("13800001111");
    const auto started = ask(17, victim, {LoginFakeTlv::item(0x112, phone)});
    ASSERT_EQ(started.code, 0);
    const Bytes context = started.value(0x104).value_or(Bytes{});
    const std::string sent = demoServer().loginServer().smsCodeSentTo(victim).value_or("");
    ASSERT_FALSE(sent.empty());
    std::string guess = "246810";
    if (guess == sent) guess[0] = '3';
    Bytes typed;
    appendU16(typed, 1);
    for (const std::string& field : {guess, std::string("fake-sms-rand")}) {
        appendU16(typed, static_cast<std::uint16_t>(field.size()));
        appendBytes(typed, field);
    }
    const Bytes chosenKey = Crypto::md5("a key of one's own");
    Bytes salted = chosenKey;
    appendU64(salted, LoginFakeServer::kSmsVerifySalt);
    const Bytes proof = Crypto::md5(std::string(salted.begin(), salted.end()));
    answer = ask(18, victim, {LoginFakeTlv::item(0x104, context), LoginFakeTlv::item(0x127, typed),
                              LoginFakeTlv::item(0x184, proof)});
    EXPECT_EQ(answer.code, 216);
    Bytes chosenA1Key;
    answer = ask(9, 0, {LoginFakeTlv::item(0x104, context), a1(chosenKey, LoginFakeServer::kSmsVerifySalt, 3, chosenA1Key)});
    EXPECT_EQ(answer.code, 1);
    EXPECT_FALSE(answer.value(0x119));
}

// A real open-id service keeps an account's open id: the backend started
// again on its state folder still knows the open id a kept sandbox signs in
// with, and still knows no other; and the account signed in before, so the
// sandbox does not open on the first-login page again.
TEST_F(DemoIdentityTest, AStoredOpenIdStillSignsInAfterTheBackendRestarts) {
    demo::DemoServer::Config config = demotest::demoTestConfig();
    config.stateFolder = testenv::sandboxRoot() / "demo-state";
    const std::string uin = std::to_string(accountUin());
    auto issuedBy = [&](demo::DemoServer& server) {
        const auto reply = server.openIdReply(ticketRequest(uin, server.loginServer().issueTgt(accountUin())).dump());
        return openIdOf(JsonReader::parse(reply.body).value_or(Value()));
    };
    std::string openId;
    {
        demo::DemoServer before(config);
        openId = issuedBy(before);
        std::string error;
        ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", demotest::portVariables(before), &error)) << error;
        ASSERT_TRUE(signInWith(openId).first);
        EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->isfirstLogin, 1) << "the account's first sign-in";
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        ASSERT_TRUE(signInWith(openId).first);
        EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->isfirstLogin, 0);
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
    }
    ASSERT_EQ(openId.size(), 32u);
    const auto kept = config.stateFolder / demo::DemoOpenIds::kFileName;
    EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    demo::DemoServer after(config);
    std::string error;
    ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", demotest::portVariables(after), &error)) << error;
    const auto [success, message] = signInWith(openId);
    ASSERT_TRUE(success) << message.value_or("");
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->uid, after.accountPlayer().uid);
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->isfirstLogin, 0) << "signed in before the restart";
    EXPECT_EQ(issuedBy(after), openId) << "the account keeps its open id";
    OVSession::sharedInstance()->resetForTesting();
    OVPostApiData::resetSharedInstanceForTesting();
    EXPECT_EQ(signInWith("demo-open-7").second, std::optional<std::string>("登入失败，用户不存在"));
}

// The devices that proved the account are kept with the open ids: after a
// restart, strangers guessing from made-up devices close the account to new
// devices but not to the owner's phone, and the file names it.
TEST_F(DemoIdentityTest, TheOwnersPhoneStaysProvenAfterTheBackendRestarts) {
    demo::DemoServer::Config config = demotest::demoTestConfig();
    config.stateFolder = testenv::sandboxRoot() / "demo-state";
    const auto uin = static_cast<std::uint32_t>(config.loginUin);
    XloginProtocol engine(8001, 1, 1, nullptr);
    engine.setSrcAppid(16, 1, 16, 1);
    const auto signIn = [&](demo::DemoServer& server, const std::string& password, const std::string& device) {
        LoginFakeRawClient client(server.loginServer().publicKeyHex());
        MemSig a1;
        EXPECT_TRUE(engine.genTGTGTbyPasswd(Crypto::md5(password), uin, 1, a1, 1, uin, std::nullopt));
        const Bytes request = client.request(9, uin, {LoginFakeTlv::item(0x106, a1.sig),
                                                      LoginFakeTlv::item(0x145, toBytes(device))});
        return client.read(server.loginServer().handle(request)).code;
    };
    {
        demo::DemoServer before(config);
        ASSERT_EQ(signIn(before, config.loginPassword, "owner-phone"), 0);
    }
    demo::DemoServer after(config);
    EXPECT_EQ(after.loginServer().provenDevices(uin), std::vector<Bytes>{toBytes("owner-phone")});
    int guesses = 0;
    while (guesses < 100 && signIn(after, "guess-" + std::to_string(guesses), "device-" + std::to_string(guesses)) == 1)
        ++guesses;
    EXPECT_EQ(guesses, LoginFakeSignInGuard::kWrongPerAccount);
    EXPECT_EQ(signIn(after, config.loginPassword, "device-new"), 10);
    EXPECT_EQ(signIn(after, config.loginPassword, "owner-phone"), 0);
    std::ifstream in(config.stateFolder / demo::DemoOpenIds::kFileName, std::ios::binary);
    const Value kept = JsonReader::parse(std::string(std::istreambuf_iterator<char>(in), {})).value_or(Value());
    EXPECT_EQ(kept["provenDevices"], (Value{{std::to_string(uin), Value::array({hexEncode("owner-phone")})}}));
}

// A kept file that is not what the service writes is named, left as it is,
// and the backend does not start on it (it would forget every account).
TEST(DemoOpenIdsFileTest, ABrokenFileIsNamedAndLeftAsItIs) {
    const std::string id = std::string(32, 'a');
    const std::string other = std::string(31, 'b') + "c";
    struct Case {
        const char* what;
        std::string text;
        const char* errorPart;
    };
    std::string tooManyDevices = R"("ab")";
    for (std::size_t i = 0; i < LoginFakeSignInGuard::kProvenPerAccount; ++i) tooManyDevices += R"(,"ab")";
    const std::vector<Case> cases = {
        {"cut short", R"({"openIds": {"10001": ")" + id, "not JSON"},
        {"empty", "", "not JSON"},
        {"a list", "[]", "no \"openIds\""},
        {"open ids of no object", R"({"openIds": []})", "no \"openIds\""},
        {"an account with a leading zero", R"({"openIds": {"010001": ")" + id + R"("}})", "no account number"},
        {"an account of text", R"({"openIds": {"abc": ")" + id + R"("}})", "no account number"},
        {"an account beyond 32 bits", R"({"openIds": {"4294967296": ")" + id + R"("}})", "no account number"},
        {"an account of 0", R"({"openIds": {"0": ")" + id + R"("}})", "no account number"},
        {"a short open id", R"({"openIds": {"10001": "abc"}})", "32 hexadecimal"},
        {"an upper-case open id", R"({"openIds": {"10001": ")" + std::string(32, 'A') + R"("}})", "32 hexadecimal"},
        {"an open id of a number", R"({"openIds": {"10001": 5}})", "32 hexadecimal"},
        {"one open id for two accounts", R"({"openIds": {"10001": ")" + id + R"(", "10002": ")" + id + R"("}})",
         "another account's"},
        {"sign-ins of no list", R"({"openIds": {"10001": ")" + id + R"("}, "signedIn": "10001"})", "no list"},
        {"a sign-in of an account without an open id", R"({"openIds": {"10001": ")" + id + R"("}, "signedIn": ["10002"]})",
         "without an open id"},
        {"a sign-in of a number", R"({"openIds": {"10001": ")" + id + R"("}, "signedIn": [10001]})", "without an open id"},
        {"proven devices of no object", R"({"openIds": {}, "provenDevices": []})", "no object"},
        {"proven devices of no account", R"({"openIds": {}, "provenDevices": {"x": []}})", "no account number"},
        {"proven devices of no list", R"({"openIds": {}, "provenDevices": {"10001": "ab"}})", "no list"},
        {"more proven devices than kept", R"({"openIds": {}, "provenDevices": {"10001": [)" + tooManyDevices + "]}}",
         "no list"},
        {"a proven device not hex", R"({"openIds": {}, "provenDevices": {"10001": ["xyz"]}})", "as hex"},
        {"an empty proven device", R"({"openIds": {}, "provenDevices": {"10001": [""]}})", "as hex"},
    };
    const auto file = testenv::sandboxRoot() / "open-ids.json";
    auto seat = [](const std::string& account) { return "seat-" + account; };
    for (const auto& c : cases) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        demo::DemoOpenIds openIds;
        std::string error;
        EXPECT_FALSE(openIds.keepIn(file, seat, &error)) << c.what;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << c.what << ": left as it was";
    }

    // The backend names it and does not start.
    demo::DemoServer::Config config = demotest::demoTestConfig();
    config.stateFolder = testenv::sandboxRoot();
    try {
        demo::DemoServer server(config);
        ADD_FAILURE() << "started on a broken file";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find(file.string()), std::string::npos) << failure.what();
    }

    // A good one (as the version before kept sign-ins wrote it): its ids
    // sign in as their accounts' seats, and are kept.
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << R"({"openIds": {"10001": ")" + id + R"(", "10002": ")" + other + R"("}})";
    }
    demo::DemoOpenIds openIds;
    std::string error;
    ASSERT_TRUE(openIds.keepIn(file, seat, &error)) << error;
    EXPECT_EQ(openIds.seatOf(id), std::optional<std::string>("seat-10001"));
    EXPECT_EQ(openIds.seatOf(other), std::optional<std::string>("seat-10002"));
    EXPECT_EQ(openIds.issue("10002", "seat-10002"), other);
    const std::string fresh = openIds.issue("10003", "seat-10003");
    EXPECT_TRUE(openIds.firstSignIn(other));
    EXPECT_FALSE(openIds.firstSignIn(other));
    auto written = [&file] {
        std::ifstream in(file, std::ios::binary);
        return JsonReader::parse(std::string(std::istreambuf_iterator<char>(in), {})).value_or(Value());
    };
    EXPECT_EQ(written()["openIds"], (Value{{"10001", id}, {"10002", other}, {"10003", fresh}}));
    EXPECT_EQ(written()["signedIn"], Value::array({"10002"}));
    // Read back: who signed in is kept.
    demo::DemoOpenIds reread;
    ASSERT_TRUE(reread.keepIn(file, seat, &error)) << error;
    EXPECT_FALSE(reread.firstSignIn(other));
    EXPECT_TRUE(reread.firstSignIn(id));
}

// The state folder and the platforms' folder hold the open ids, the IM app's
// ticket and the platforms' TLS key: they are the owner's alone, also when
// they were there before with looser modes.
TEST(DemoStateFolderTest, TheStateAndItsSecretsAreTheOwnersAlone) {
    namespace fs = std::filesystem;
    demo::DemoServer::Config config = demotest::demoTestConfig();
    config.stateFolder = testenv::sandboxRoot() / "loose-state";
    config.platformCertificateFolder = testenv::sandboxRoot() / "loose-platforms";
    for (const auto& folder : {config.stateFolder, config.platformCertificateFolder}) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    for (const char* name : {"server-key.pem", "ca.pem"}) {
        std::ofstream(config.platformCertificateFolder / name) << "old";
        fs::permissions(config.platformCertificateFolder / name, fs::perms::owner_read | fs::perms::owner_write |
                                                                     fs::perms::group_read | fs::perms::others_read);
    }
    demo::DemoServer server(config);
    auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    const auto ownerFile = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(mode(config.stateFolder), fs::perms::owner_all);
    EXPECT_EQ(mode(config.stateFolder / demo::DemoOpenIds::kFileName), ownerFile);
    EXPECT_EQ(mode(config.platformCertificateFolder), fs::perms::owner_all);
    EXPECT_EQ(mode(config.platformCertificateFolder / "server-key.pem"), ownerFile);
    EXPECT_EQ(mode(config.platformCertificateFolder / demo::DemoServer::kImAccountTicketFile), ownerFile);
}

// A renewal gives a new id and ends the old one; a session kept after the app
// let it go (there is no sign-out request) ends by itself, two hours unused
// or a day after its sign-in, at every route and at the session check, and
// the app signs in afresh.
TEST_F(DemoIdentityTest, SessionsEndWhenIdleOrOldAndRenewalRetiresTheOldId) {
    demoServer().admitOpenId("identity-open-1");
    ASSERT_TRUE(signInWith("identity-open-1").first);
    const std::string first = OVPostApiData::sharedInstance()->userInfo()->sid;
    const std::int64_t uid = OVPostApiData::sharedInstance()->userInfo()->uid;
    EXPECT_EQ(sessionCheck(first).first, 200);

    // With the session id cached, the next sign-in is a renewal ("17-2").
    ASSERT_TRUE(signInWith("identity-open-1").first);
    std::string renewed = OVPostApiData::sharedInstance()->userInfo()->sid;
    EXPECT_NE(renewed, first);
    EXPECT_EQ(sessionCheck(first).first, 404) << "the renewed id ended";
    EXPECT_EQ(sessionCheck(renewed).first, 200);
    // A kept copy of the old id is refused at the routes too (and the app renews).
    OVPostApiData::sharedInstance()->userInfo()->sid = first;
    EXPECT_EQ(demoRawCall([](auto ok, auto failed) { OVPostApiClient::getPersonalInfoWithBlockSuccess(ok, failed); })["code"],
              10029);
    testenv::settle();
    ASSERT_TRUE(OVPostApiData::sharedInstance()->userInfo());
    renewed = OVPostApiData::sharedInstance()->userInfo()->sid;
    EXPECT_EQ(sessionCheck(renewed).first, 200);

    // Idle: used within two hours it lives on, unused for two hours it ends.
    RunLoop::main().advance(testsupport::CommunitySessions::kIdleLimit - 1);
    EXPECT_EQ(sessionCheck(renewed).first, 200);
    RunLoop::main().advance(testsupport::CommunitySessions::kIdleLimit);
    EXPECT_EQ(sessionCheck(renewed).first, 404);
    const Value refused = demoRawCall([](auto ok, auto failed) { OVPostApiClient::getPersonalInfoWithBlockSuccess(ok, failed); });
    EXPECT_EQ(refused["code"], 10029);
    // The app carries on: the refusal renewed its session ("17-2" refused, then "17-1").
    testenv::settle();
    ASSERT_TRUE(OVPostApiData::sharedInstance()->userInfo());
    const std::string fresh = OVPostApiData::sharedInstance()->userInfo()->sid;
    EXPECT_NE(fresh, renewed);
    EXPECT_EQ(demoRawCall([](auto ok, auto failed) { OVPostApiClient::getPersonalInfoWithBlockSuccess(ok, failed); })["code"], 0);

    // Absolute: used every hour, it still ends a day after its sign-in.
    for (int hour = 1; hour < 24; ++hour) {
        RunLoop::main().advance(3600);
        ASSERT_EQ(sessionCheck(fresh).first, 200) << hour;
    }
    RunLoop::main().advance(3600);
    EXPECT_EQ(sessionCheck(fresh).first, 404);
    EXPECT_EQ(demoServer().sessions().uidOf(fresh), std::nullopt);
    EXPECT_NE(uid, 0);
}

// The name the community keeps, and tells the esports server, follows the
// personal centre's rules; a refused rename keeps the old name.
TEST_F(DemoIdentityTest, ARenameFollowsTheNicknameRules) {
    demoServer().admitOpenId("identity-open-2");
    ASSERT_TRUE(signInWith("identity-open-2").first);
    const std::string sid = OVPostApiData::sharedInstance()->userInfo()->sid;
    struct Case {
        const char* what;
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"two characters", "青锋", true},
        {"seven units", "😀😀😀a", true},
        {"eight units", "abcdefgh", false},
        {"100,000 characters", std::string(100000, 'x'), false},
        {"empty", "", false},
        {"a space inside", "青 锋", false},
        {"spaces around", " 青锋", false},
        {"right-to-left override", "\u202e锋青", false},
        {"NUL inside", std::string("青") + '\0' + "锋", false},
        {"a line break", "青\n锋", false},
        // Invisible and bidi-mark characters: a name that looks like another's.
        {"arabic letter mark", "\u061c青锋", false},
        {"soft hyphen", "青\u00ad锋", false},
        {"combining grapheme joiner", "青\u034f锋", false},
        {"hangul choseong filler", "青\u115f锋", false},
        {"hangul jungseong filler", "青\u1160锋", false},
        {"khmer inherent vowel aq", "青\u17b4锋", false},
        {"khmer inherent vowel aa", "青\u17b5锋", false},
        {"mongolian vowel separator", "青\u180e锋", false},
        {"hangul filler", "\u3164", false},
        {"halfwidth hangul filler", "青\uffa0锋", false},
        {"first strong isolate", "青\u2068锋", false},
        {"a tag character", "青\U000E0041锋", false},
        {"an emoji with its variation selector", "❤️青锋", true},
        // Characters that hide or look blank in the name.
        {"a presentation selector after a letter", "青\uFE0F锋", false},
        {"a presentation selector first", "\uFE0F青锋", false},
        {"an ideographic space inside", "青\u3000锋", false},
        {"a blank braille pattern", "\u2800", false},
        {"an object replacement character", "青\uFFFC锋", false},
        {"a keycap emoji", "1\uFE0F\u20E3青锋", true},
    };
    std::string kept = sessionCheck(sid).second.value("userName", std::string());
    for (const auto& c : cases) {
        const Value reply = demoRawCall([&](auto ok, auto failed) { OVPostApiClient::editPersonalName(c.name, ok, failed); });
        EXPECT_EQ(reply["code"], c.accepted ? 0 : 10000) << c.what;
        if (c.accepted) kept = c.name;
        EXPECT_EQ(sessionCheck(sid).second.value("userName", std::string()), kept) << c.what;
    }
}

}  // namespace
