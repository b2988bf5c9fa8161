/*
 * Checks the chat broker's login and topic rules as plain function calls, with no broker running.
 * Tokens are signed under a fixed key and judged against a fixed time, so every expiry case is
 * exact to the second. Most tests walk a table in which a refused row departs from an accepted
 * one, and the row's name is printed on failure. The rules are asked twice over: first for players
 * alone, then with a server account configured, whose write rights are nearly the reverse of a
 * player's.
 */
#include <gtest/gtest.h>

#include "ChatBrokerRules.h"
#include "ServerToken.h"

namespace {
const std::string kRulesKey = "5f0e1d2c3b4a59687766554433221100ffeeddcc";
constexpr std::int64_t kRulesNow = 1767225600;

// Sets the token key and leaves the server account fields at their defaults; the server account
// test fills those in on its own copy.
ChatBrokerConfig rulesConfig() {
    ChatBrokerConfig config;
    config.tokenKey = kRulesKey;
    return config;
}

// Gives an empty string when signing is refused. A row that expects a refusal would then pass
// without testing its token, so give it a uid, expiry and key that sign accepts.
std::string tokenFor(std::int64_t uid, std::int64_t expiry, const std::string& key = kRulesKey) {
    return ServerToken::sign(uid, expiry, key).value_or("");
}
// Changes only the part after the last dot, leaving uid and expiry as signed. Without a dot, rfind
// gives npos, the loop never runs and the text comes back unchanged.
std::string rulesUpperMac(std::string token) {
    for (auto i = token.rfind('.'); i < token.size(); ++i) {
        if (token[i] >= 'a' && token[i] <= 'f') token[i] = static_cast<char>(token[i] - 'a' + 'A');
    }
    return token;
}
}  // namespace

TEST(ChatBrokerRulesTest, TokensRoundTrip) {
    const std::string token = tokenFor(4021, kRulesNow + 60);
    // rfind with position 0 can match only at the start, so this is a prefix check: the token must
    // begin "4021.1767225660.", with the MAC after it.
    EXPECT_EQ(token.rfind("4021." + std::to_string(kRulesNow + 60) + ".", 0), 0u) << token;
    // verify gets no current time: it proves the MAC and returns the expiry. Comparing that expiry
    // with the clock is left to acceptsLogin, which is passed kRulesNow.
    const auto content = ServerToken::verify(token, kRulesKey);
    // ASSERT rather than EXPECT, because the next lines dereference content.
    ASSERT_TRUE(content);
    EXPECT_EQ(content->uid, 4021);
    EXPECT_EQ(content->expiry, kRulesNow + 60);
    EXPECT_FALSE(ServerToken::sign(1234567890123456, kRulesNow, kRulesKey));  // 16 digits
    EXPECT_FALSE(ServerToken::sign(-1, kRulesNow, kRulesKey));
    EXPECT_FALSE(ServerToken::sign(4021, kRulesNow, "short key"));
}

TEST(ChatBrokerRulesTest, LoginsNeedAnUnexpiredServerTokenOfTheSameUid) {
    struct Case {
        const char* name;
        std::string user;
        std::string client;
        std::string password;
        bool accepted;
    };
    const std::string good = tokenFor(4021, kRulesNow + 3600);
    std::string flipped = good;
    // Picks a digit that surely differs from the last one, so the token keeps its length and stays
    // lower-case hex while its MAC no longer matches.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    // The expiry second itself is already too late: a token ending at kRulesNow is refused, one
    // ending at kRulesNow + 1 accepted. In "another uid's token" user and client agree on 4022, so
    // only the uid inside the token can cause the refusal. "longer life written in" joins a later
    // expiry to the old MAC, which covers the expiry too.
    const Case cases[] = {
        {"token in its life", "4021", "4021", good, true},
        {"token expiring now", "4021", "4021", tokenFor(4021, kRulesNow), false},
        {"token one second left", "4021", "4021", tokenFor(4021, kRulesNow + 1), true},
        {"another uid's token", "4022", "4022", good, false},
        {"client id of another uid", "4021", "4022", good, false},
        {"user name not a uid", "alice", "alice", good, false},
        {"no password", "4021", "4021", "", false},
        {"upper-case hex", "4021", "4021", rulesUpperMac(good), false},
        {"cut token", "4021", "4021", good.substr(0, good.size() - 2), false},
        {"tampered MAC", "4021", "4021", flipped, false},
        {"longer life written in", "4021", "4021", "4021." + std::to_string(kRulesNow + 999999) + good.substr(good.rfind('.')), false},
        {"other key", "4021", "4021", tokenFor(4021, kRulesNow + 3600, "ffffffffffffffffffffffffffffffffffffffff"), false},
        {"old device token (DES hex)", "4021", "4021", "3f1c0a6b9d2e4f5a8b7c6d5e4f3a2b1c0d9e8f7a6b5c4d3e", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatBrokerRules::acceptsLogin(rulesConfig(), c.user, c.client, c.password, kRulesNow), c.accepted)
            << c.name;
    }
}

TEST(ChatBrokerRulesTest, ClientsReadOwnTopicAndPublishOnlyAsThemselves) {
    using Access = ChatBrokerAccess;
    struct Case {
        const char* name;
        Access access;
        std::string topic;
        std::string payload;
        bool allowed;
    };
    // Sender and receiver are the ones an accepted publish carries, so size is the only thing left
    // to refuse it for.
    const std::string big = R"({"fromUid":"7","toUid":"8","content":")" + std::string(70000, 'x') + "\"}";
    // A write passes when fromUid is the client's uid and toUid is the topic, each as text or
    // number. Types 5 and 6 are refused to players however they are spelt ("5", "6x", 5.5), while
    // 7 passes. Unsubscribing from another's topic is allowed. The 5000 nested brackets sit in a
    // member the rules don't need, and must neither break the parsing nor block the message.
    const Case cases[] = {
        {"subscribe own", Access::Subscribe, "7", "", true},
        {"subscribe other", Access::Subscribe, "8", "", false},
        {"subscribe all", Access::Subscribe, "#", "", false},
        {"subscribe wildcard", Access::Subscribe, "+", "", false},
        {"read own", Access::Read, "7", "", true},
        {"read other", Access::Read, "8", "", false},
        {"unsubscribe", Access::Unsubscribe, "8", "", true},
        {"publish text ids", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":0})", true},
        {"publish number ids", Access::Write, "8", R"({"fromUid":7,"toUid":8})", true},
        {"publish to self", Access::Write, "7", R"({"fromUid":"7","toUid":"7"})", true},
        {"forged sender", Access::Write, "8", R"({"fromUid":"9","toUid":"8"})", false},
        {"no sender", Access::Write, "8", R"({"toUid":"8"})", false},
        {"receiver not the topic", Access::Write, "8", R"({"fromUid":"7","toUid":"9"})", false},
        {"topic not a uid", Access::Write, "news", R"({"fromUid":"7","toUid":"news"})", false},
        {"negative sender", Access::Write, "8", R"({"fromUid":-7,"toUid":"8"})", false},
        {"not json", Access::Write, "8", "offline", false},
        {"json array", Access::Write, "8", R"([{"fromUid":"7","toUid":"8"}])", false},
        {"too big", Access::Write, "8", big, false},
        {"red packet", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":5})", false},
        {"red packet taken", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":6})", false},
        {"red packet as text", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":"5"})", false},
        {"red packet as text with tail", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":"6x"})", false},
        {"red packet as fraction", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":5.5})", false},
        {"match card", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":7})", true},
        {"nested deep", Access::Write, "8", R"({"fromUid":"7","toUid":"8","x":)" + std::string(5000, '[') +
                                                std::string(5000, ']') + "}", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatBrokerRules::allows(c.access, "7", c.topic, c.payload), c.allowed) << c.name;
    }
    // Client uid and topic are equal here, so a bare comparison would allow the read; an empty uid
    // has to be refused by itself.
    EXPECT_FALSE(ChatBrokerRules::allows(Access::Read, "", "", ""));
}

TEST(ChatBrokerRulesTest, TheServerAccountOnlyWritesRedPacketsToPlayers) {
    using Access = ChatBrokerAccess;
    ChatBrokerConfig config = rulesConfig();
    config.serverUser = "esports-server";
    config.serverPassword = "0fabf4db4fc9e28984e52b5d08b5f9df";
    struct LoginCase {
        const char* name;
        std::string user;
        std::string client;
        std::string password;
        bool accepted;
    };
    // The client id must equal the account name as well, and the password must match in full: the
    // prefix row drops just the last of 32 characters.
    const LoginCase logins[] = {
        {"its password", "esports-server", "esports-server", config.serverPassword, true},
        {"another client id", "esports-server", "4021", config.serverPassword, false},
        {"a wrong password", "esports-server", "esports-server", "0fa76355118fcd70b70495cbd6f97227", false},
        {"a prefix of it", "esports-server", "esports-server", config.serverPassword.substr(0, 31), false},
        {"no password", "esports-server", "esports-server", "", false},
        {"a player's token", "esports-server", "esports-server", tokenFor(4021, kRulesNow), false},
    };
    for (const auto& c : logins) {
        EXPECT_EQ(ChatBrokerRules::acceptsLogin(config, c.user, c.client, c.password, kRulesNow), c.accepted) << c.name;
    }
    // Without a configured password there is no server account at all.
    ChatBrokerConfig without = rulesConfig();
    without.serverUser = "esports-server";
    EXPECT_FALSE(ChatBrokerRules::acceptsLogin(without, "esports-server", "esports-server", "", kRulesNow));

    struct AccessCase {
        const char* name;
        Access access;
        std::string topic;
        std::string payload;
        bool allowed;
    };
    // The account writes only types 5 and 6, the two that players may not send. fromUid need not
    // be the account itself, as it names the player the packet comes from, but it must be a uid,
    // and toUid must still equal the topic. Subscribing and reading are refused outright.
    const AccessCase accesses[] = {
        {"packet to its receiver", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":5})", true},
        {"taken notice to the sender", Access::Write, "7", R"({"fromUid":8,"toUid":7,"type":6})", true},
        {"a text", Access::Write, "8", R"({"fromUid":"7","toUid":"8","type":0})", false},
        {"no type", Access::Write, "8", R"({"fromUid":"7","toUid":"8"})", false},
        {"receiver not the topic", Access::Write, "8", R"({"fromUid":"7","toUid":"9","type":5})", false},
        {"sender not a uid", Access::Write, "8", R"({"fromUid":"server","toUid":"8","type":5})", false},
        {"topic not a uid", Access::Write, "#", R"({"fromUid":"7","toUid":"#","type":5})", false},
        {"subscribe", Access::Subscribe, "8", "", false},
        {"read", Access::Read, "8", "", false},
        {"subscribe all", Access::Subscribe, "#", "", false},
    };
    for (const auto& c : accesses) {
        // This overload takes the configuration and the login name, which decides whether the
        // server account's rules or a player's apply.
        EXPECT_EQ(ChatBrokerRules::allows(config, c.access, "esports-server", c.topic, c.payload), c.allowed) << c.name;
    }
    // Players keep their own rules under the same configuration.
    EXPECT_TRUE(ChatBrokerRules::allows(config, Access::Write, "7", "8", R"({"fromUid":"7","toUid":"8","type":0})"));
    // The same payload the server account may publish in the first row above is refused when the
    // login is player 7.
    EXPECT_FALSE(ChatBrokerRules::allows(config, Access::Write, "7", "8", R"({"fromUid":"7","toUid":"8","type":5})"));
}

TEST(ChatBrokerRulesTest, UidTexts) {
    // The largest signed 64-bit value still counts as a uid here, although ServerToken::sign
    // refuses one of 16 digits.
    for (const char* text : {"1", "42", "9223372036854775807"}) EXPECT_TRUE(ChatBrokerRules::isUidText(text)) << text;
    // A uid has a single spelling, without sign, space, exponent or leading zero, so that ids and
    // topics can be compared as text. The last entry has 20 digits and exceeds the 64-bit range.
    for (const char* text : {"", "0042", "-1", "4 2", "1e3", "+1", "12345678901234567890"}) {
        EXPECT_FALSE(ChatBrokerRules::isUidText(text)) << text;
    }
}
