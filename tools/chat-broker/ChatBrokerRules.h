#pragma once
// The chat broker's rules, apart from the broker so that tests can check
// them directly: which logins it accepts and what a signed-in client may
// read and publish.
//
// A login is accepted when its password is an esports token the servers
// issued (ServerToken, under the configured token key) whose uid equals both
// the user name and the client id and that has not expired by the broker's
// clock. A client reads only its own uid's topic and publishes to a
// uid topic only a JSON object of at most kChatBrokerMaxPayload bytes whose
// "fromUid" is its own uid and whose "toUid" is the topic, its fields read
// as the app reads them (OVChatWireRule). Red-packet messages (types 5 and 6)
// are the server's: a client's are refused. Every publish goes at QoS 1 and
// is not retained, as the chat sends them.
//
// The server has one account of its own (name and password from the broker's
// settings): it reads nothing and writes only red-packet messages to players'
// topics.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SharedClock;

inline constexpr std::size_t kChatBrokerMaxPayload = 64 * 1024;

struct ChatBrokerConfig {
    // The servers' token key (ServerToken).
    std::string tokenKey;
    // The clock the broker shares with the device and the other servers of a
    // run (core/SharedClock.h; tests move it); none, or not yet set: the
    // system clock.
    std::shared_ptr<const SharedClock> clock;
    // The server's account; empty: none.
    std::string serverUser;
    std::string serverPassword;
};

enum class ChatBrokerAccess { Subscribe, Read, Write, Unsubscribe };

class ChatBrokerRules {
public:
    // The broker's clock in whole seconds: the shared clock's once it is set,
    // else the system clock.
    static std::int64_t now(const ChatBrokerConfig& config);

    static bool acceptsLogin(const ChatBrokerConfig& config, std::string_view username, std::string_view clientId,
                             std::string_view password, std::int64_t now);
    static bool allows(ChatBrokerAccess access, std::string_view username, std::string_view topic,
                       std::string_view payload);
    // The same, with the server's account known.
    static bool allows(const ChatBrokerConfig& config, ChatBrokerAccess access, std::string_view username,
                       std::string_view topic, std::string_view payload);
    // The publish's QoS and retain flag.
    static bool allowsDelivery(int qos, bool retain);
    static bool isServerUser(const ChatBrokerConfig& config, std::string_view username);
    // A uid as decimal text: digits only, no sign, no leading zero.
    static bool isUidText(std::string_view text);
};
