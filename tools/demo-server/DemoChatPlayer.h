#pragma once
// A player of the demo content who chats with the demo account through the
// chat broker, as the app does: its own session (a token the servers' key signs), a
// greeting (a text and a picture) left in the demo account's persistent
// session before the app first connects, and an answer to each message the
// account sends it: a Chinese line to a text, a voice clip to a picture, a
// text to a voice. Each answer is dated one second after the message it
// answers. The broker connection runs on a thread of its own, in a session
// the broker keeps: it signs in again with a fresh token before its token
// ends, and takes a lost connection up again (the broker restarted), while
// the broker queues what arrives for it in between.
//
//     demo::DemoChatPlayer player(config);
//     player.start(&whyNot);   // greeting left, answering
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ValueFwd.h"

struct mosquitto;

namespace demo {

class DemoChatPlayer {
public:
    // The uid the demo's chat links name, beside the content's players, with
    // a name and a face of its own (its profile, "0-3").
    static constexpr std::int64_t kPlayerUid = 12345;
    static constexpr const char* kPlayerName = "林间风";
    static constexpr const char* kPlayerAvatarPath = "/avatar/12345.png";
    static constexpr const char* kGreetingText = "你好！我是你的开黑队友，有空一起排位吗？";
    static constexpr const char* kTextAnswer = "收到！今晚八点老地方集合，不见不散。";
    static constexpr const char* kVoiceAnswer = "听到你的语音了，声音很清楚！";
    // On the image host.
    static constexpr const char* kGreetingPicturePath = "/chat/greeting.png";
    static constexpr const char* kVoiceClipPath = "/chat/voice-reply.amr";
    static constexpr int kVoiceClipSeconds = 3;
    // How long a broker token lives, as long as a sign-in's, and how long
    // before its end the player signs in again with a fresh one.
    static constexpr double kTokenSeconds = 24 * 3600;
    static constexpr double kRenewBeforeSeconds = 600;
    // The voice clip: a short rising tone, AMR-NB storage format.
    static std::string voiceClipAmr();

    struct Config {
        std::string host = "127.0.0.1";
        int port = 0;
        // The broker's certificate authority; empty for plain TCP.
        std::string caFile;
        // The servers' token key: the player's broker logins carry tokens
        // signed with it, as the esports server issues them at sign-in.
        std::string tokenKey;
        std::int64_t accountUid = 0;  // the demo account
        std::int64_t playerUid = 0;
        std::string playerName;
        std::string playerAvatarURL;
        std::string greetingPictureURL;
        std::string voiceClipURL;  // an AMR clip on the image host
        std::int64_t voiceClipSeconds = 0;
        // Unix seconds; the system clock when empty.
        std::function<double()> clock;
    };

    explicit DemoChatPlayer(Config config);
    ~DemoChatPlayer();
    DemoChatPlayer(const DemoChatPlayer&) = delete;
    DemoChatPlayer& operator=(const DemoChatPlayer&) = delete;

    // Leaves the greeting and starts answering; false with the reason when
    // the broker refused or did not answer within `timeout` seconds.
    bool start(std::string* whyNot, double timeout = 5.0);
    void stop();

    // The wire objects of the greeting, oldest first.
    std::vector<Value> greeting(double nowSeconds) const;
    // The answer to a received payload; none when it is not the account
    // writing to the player, or nothing this player answers.
    std::optional<Value> answerTo(const std::string& payload) const;
    // How many messages were answered so far.
    int answered() const;
    // Whether the player's connection has been subscribed `count` times
    // (its start and each connection taken up again) within `timeout` seconds.
    bool waitForSubscriptions(int count, double timeout) const;

private:
    Value message(std::uint64_t type, const std::string& content, std::uint64_t sendTimeMillis) const;
    double now() const;
    // A broker token for the uid, live for kTokenSeconds from now.
    std::optional<std::string> signToken(std::int64_t uid) const;
    bool prepareAccountSession(std::string* whyNot, double timeout);
    mosquitto* connect(std::int64_t uid, bool cleanSession, std::string* whyNot, double timeout);
    std::optional<Value> answerToMessage(const Value& received) const;
    void onMessage(const std::string& topic, const std::string& payload);

    Config config_;
    mosquitto* client_ = nullptr;
    mutable std::mutex mutex_;
    int answered_ = 0;
    // The ids of the messages answered last, oldest first (at most
    // kRememberedAnswers), so that one that comes again is not answered twice.
    static constexpr std::size_t kRememberedAnswers = 1024;
    std::set<std::string> answeredIds_;
    std::deque<std::string> answeredOrder_;
    mutable std::uint64_t nextId_ = 0;
};

}  // namespace demo
