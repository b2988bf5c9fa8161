// The scripted chat player: its answers as a table, and the whole exchange
// on the real chat broker with the demo account's persistent session.
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <deque>
#include <optional>
#include <set>
#include <functional>
#include <string>
#include <thread>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "demo-server/DemoChatPlayer.h"
#include "support/servers/MosquittoBroker.h"
#include "support/servers/ServerTokenKey.h"

namespace {

constexpr double kChatPlayerTestNow = 1767225600;

demo::DemoChatPlayer::Config chatPlayerTestConfig() {
    demo::DemoChatPlayer::Config config;
    config.accountUid = 7001;
    config.playerUid = 7002;
    config.playerName = "晨风";
    config.playerAvatarURL = "http://127.0.0.1:1/avatar/7002.png";
    config.greetingPictureURL = "http://127.0.0.1:1/chat/greeting.png";
    config.voiceClipURL = "http://127.0.0.1:1/chat/voice-reply.amr";
    config.voiceClipSeconds = 3;
    config.tokenKey = testsupport::ServerTokenKey::key();
    config.clock = [] { return kChatPlayerTestNow; };
    return config;
}

std::string accountMessage(int type, const std::string& content, std::uint64_t sendTime, int from = 7001,
                           int to = 7002) {
    return Value{{"fromUid", std::to_string(from)}, {"toUid", to},        {"type", type},
                 {"content", content},              {"sendTime", sendTime}, {"messageId", "m" + std::to_string(sendTime)}}
        .dump();
}

TEST(DemoChatPlayer, AnswersTextPictureAndVoiceOneSecondLater) {
    demo::DemoChatPlayer player(chatPlayerTestConfig());
    struct Case {
        std::string payload;
        bool answered;
        std::uint64_t type;
        std::string content;
    };
    const Case cases[] = {
        {accountMessage(0, "在吗", 5000), true, 0, demo::DemoChatPlayer::kTextAnswer},
        {accountMessage(1, "http://x/p.png", 5000), true, 4,
         R"({"netUrl":"http://127.0.0.1:1/chat/voice-reply.amr","time":3})"},
        {accountMessage(4, R"({"netUrl":"http://x/v.amr","time":3})", 5000), true, 0,
         demo::DemoChatPlayer::kVoiceAnswer},
        {accountMessage(7, "{}", 5000), false, 0, ""},
        {accountMessage(0, "别人", 5000, 9999), false, 0, ""},
        {accountMessage(0, "给别人", 5000, 7001, 9999), false, 0, ""},
        {"{not json", false, 0, ""},
        {"[]", false, 0, ""},
        // what the checked parse refuses: a number beyond a double, nesting too deep
        {accountMessage(0, "在吗", 5000).insert(1, R"("x":1e999,)"), false, 0, ""},
        {accountMessage(0, "在吗", 5000).insert(1, "\"x\":" + std::string(JsonReader::kMaxDepth + 1, '[') +
                                                    std::string(JsonReader::kMaxDepth + 1, ']') + ","),
         false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        auto answer = player.answerTo(c.payload);
        ASSERT_EQ(answer.has_value(), c.answered);
        if (!answer) continue;
        EXPECT_EQ((*answer)["type"], c.type);
        EXPECT_EQ((*answer)["content"], c.content);
        EXPECT_EQ((*answer)["sendTime"], 6000u);
        EXPECT_EQ((*answer)["fromUid"], "7002");
        EXPECT_EQ((*answer)["toUid"], "7001");
        EXPECT_EQ((*answer)["userName"], "晨风");
    }
    // Every message has an id of its own.
    EXPECT_NE(player.answerTo(accountMessage(0, "a", 1))->at("messageId"),
              player.answerTo(accountMessage(0, "a", 1))->at("messageId"));
}

TEST(DemoChatPlayer, TheVoiceClipIsAThreeSecondAmrFile) {
    const std::string clip = demo::DemoChatPlayer::voiceClipAmr();
    ASSERT_GT(clip.size(), 6u);
    EXPECT_EQ(clip.substr(0, 6), "#!AMR\n");
    // 50 frames a second of 32 bytes (12.2 kbit/s), after the header.
    EXPECT_EQ(clip.size(), 6u + 3 * 50 * 32);
}

// The demo account as the app connects: its uid as client id, a kept
// session. libmosquitto's own thread runs the connection; the test waits on
// what arrives (real I/O, bounded).
class ChatPlayerAccount {
public:
    explicit ChatPlayerAccount(const testsupport::MosquittoBroker& broker, double now = kChatPlayerTestNow) {
        mosquitto_lib_init();
        const std::optional<std::string> token = testsupport::ServerTokenKey::sign(7001, static_cast<std::int64_t>(now) + 3600);
        client_ = mosquitto_new("7001", false, this);
        mosquitto_tls_set(client_, broker.caFile().c_str(), nullptr, nullptr, nullptr, nullptr);
        mosquitto_username_pw_set(client_, "7001", token.value_or("").c_str());
        mosquitto_connect_callback_set(client_, [](mosquitto*, void* self, int rc) {
            static_cast<ChatPlayerAccount*>(self)->arrived([&](ChatPlayerAccount& a) { a.connack_ = rc; });
        });
        mosquitto_message_callback_set(client_, [](mosquitto*, void* self, const mosquitto_message* message) {
            std::string payload(static_cast<const char*>(message->payload),
                                static_cast<std::size_t>(message->payloadlen));
            static_cast<ChatPlayerAccount*>(self)->arrived(
                [&](ChatPlayerAccount& a) { a.received_.push_back(std::move(payload)); });
        });
        mosquitto_connect(client_, broker.host().c_str(), broker.port(), 30);
        mosquitto_loop_start(client_);
        awaitArrival([this] { return connack_ >= 0; });
    }
    ~ChatPlayerAccount() {
        mosquitto_disconnect(client_);
        mosquitto_loop_stop(client_, false);
        mosquitto_destroy(client_);
    }
    int connack() {
        std::lock_guard<std::mutex> lock(mutex_);
        return connack_;
    }
    void publish(const std::string& payload) {
        mosquitto_publish(client_, nullptr, "7002", static_cast<int>(payload.size()), payload.data(), 1, false);
    }
    // The next message not had before: as the app does, the account drops
    // what comes again (at least once) by its id.
    std::optional<Value> next() {
        for (;;) {
            if (!awaitArrival([this] { return !received_.empty(); })) return std::nullopt;
            std::lock_guard<std::mutex> lock(mutex_);
            const Value message = Value::parse(received_.front(), nullptr, false);
            received_.pop_front();
            const std::string id = message.is_object() ? message.value("messageId", std::string()) : std::string();
            if (id.empty() || seen_.insert(id).second) return message;
        }
    }

private:
    template <typename Change>
    void arrived(Change change) {
        std::lock_guard<std::mutex> lock(mutex_);
        change(*this);
        changed_.notify_all();
    }
    template <typename Condition>
    bool awaitArrival(Condition done) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), done);
    }

    mosquitto* client_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    int connack_ = -1;
    std::deque<std::string> received_;
    std::set<std::string> seen_;
};

TEST(DemoChatPlayer, LeavesTheGreetingInTheAccountsSessionAndAnswersOnTheBroker) {
    if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
    testsupport::MosquittoBroker broker;
    std::string whyNot;
    ASSERT_TRUE(broker.startChat(&whyNot)) << whyNot;
    broker.setClock(static_cast<std::int64_t>(kChatPlayerTestNow));
    auto config = chatPlayerTestConfig();
    config.port = broker.port();
    config.caFile = broker.caFile();
    demo::DemoChatPlayer player(config);
    ASSERT_TRUE(player.start(&whyNot)) << whyNot << broker.log();

    // The account connects only now: the greeting waited in its session.
    ChatPlayerAccount account(broker);
    ASSERT_EQ(account.connack(), 0);
    auto text = account.next();
    auto picture = account.next();
    ASSERT_TRUE(text && picture) << broker.log();
    EXPECT_EQ((*text)["content"], demo::DemoChatPlayer::kGreetingText);
    EXPECT_EQ((*picture)["type"], 1);
    EXPECT_EQ((*picture)["content"], config.greetingPictureURL);

    account.publish(accountMessage(1, "http://127.0.0.1:1/upload/a.png", 1767225700000));
    auto voice = account.next();
    ASSERT_TRUE(voice) << broker.log();
    EXPECT_EQ((*voice)["type"], 4);
    EXPECT_EQ((*voice)["sendTime"], 1767225701000u);
    EXPECT_EQ(player.answered(), 1);
}

// The player's broker token lasts a day, and the broker closes a connection
// whose token ended; after a broker restart its clean session has forgotten
// the subscription. Either way it signs in and subscribes again, and answers.
TEST(DemoChatPlayer, AnswersAgainAfterItsTokenEndedAndAfterTheBrokerRestarted) {
    if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
    testsupport::MosquittoBroker broker;
    std::string whyNot;
    ASSERT_TRUE(broker.startChat(&whyNot)) << whyNot;
    auto now = std::make_shared<std::atomic<double>>(kChatPlayerTestNow);
    broker.setClock(static_cast<std::int64_t>(now->load()));
    auto config = chatPlayerTestConfig();
    config.port = broker.port();
    config.caFile = broker.caFile();
    config.clock = [now] { return now->load(); };
    demo::DemoChatPlayer player(config);
    ASSERT_TRUE(player.start(&whyNot)) << whyNot << broker.log();

    // A day and a minute on, on the broker's clock and the player's.
    now->store(kChatPlayerTestNow + demo::DemoChatPlayer::kTokenSeconds + 60);
    broker.setClock(static_cast<std::int64_t>(now->load()));
    ASSERT_TRUE(player.waitForSubscriptions(2, 20)) << "signed in again" << broker.log();
    {
        ChatPlayerAccount account(broker, now->load());
        ASSERT_EQ(account.connack(), 0);
        ASSERT_TRUE(account.next() && account.next()) << "the greeting";
        account.publish(accountMessage(0, "还在吗", 1767312100000));
        auto answer = account.next();
        ASSERT_TRUE(answer) << broker.log();
        EXPECT_EQ((*answer)["sendTime"], 1767312101000u);
        EXPECT_EQ((*answer)["content"], demo::DemoChatPlayer::kTextAnswer);
    }

    broker.kill();
    ASSERT_TRUE(broker.restart(&whyNot)) << whyNot;
    broker.setClock(static_cast<std::int64_t>(now->load()));
    ASSERT_TRUE(player.waitForSubscriptions(3, 20)) << "subscribed again" << broker.log();
    ChatPlayerAccount account(broker, now->load());
    ASSERT_EQ(account.connack(), 0);
    account.publish(accountMessage(0, "重启后还在吗", 1767312200000));
    // The broker may hand the account what it journaled before the restart first.
    std::optional<Value> answer;
    do {
        answer = account.next();
    } while (answer && (*answer)["sendTime"] != 1767312201000u);
    ASSERT_TRUE(answer) << broker.log();
    EXPECT_EQ((*answer)["content"], demo::DemoChatPlayer::kTextAnswer);
    EXPECT_EQ(player.answered(), 2);
}

// Texts sent one after another, `count` of them from `firstSendTime` a
// second apart; what remains unanswered of them once the answers stop coming.
std::set<std::uint64_t> sendTexts(ChatPlayerAccount& account, std::uint64_t firstSendTime, int count,
                                  const std::function<void(int)>& between = {}) {
    std::set<std::uint64_t> waiting;
    for (int i = 0; i < count; ++i) {
        if (between) between(i);
        const std::uint64_t sendTime = firstSendTime + 1000 * static_cast<std::uint64_t>(i);
        waiting.insert(sendTime);
        account.publish(accountMessage(0, "第" + std::to_string(i) + "句", sendTime));
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    while (!waiting.empty()) {
        const auto answer = account.next();
        if (!answer) break;
        const auto sendTime = (*answer)["sendTime"];
        if (sendTime.is_number_unsigned()) waiting.erase(sendTime.get<std::uint64_t>() - 1000);
    }
    return waiting;
}

// The player renews its token before the end, in the session the broker
// keeps for it: a stream of texts across the renewal, across a jump of the
// clock past the token's end, and right after a broker restart (sent before
// the player is back) is answered whole.
TEST(DemoChatPlayer, MissesNoTextAcrossItsTokensEndOrABrokerRestart) {
    if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
    testsupport::MosquittoBroker broker;
    std::string whyNot;
    ASSERT_TRUE(broker.startChat(&whyNot)) << whyNot;
    auto now = std::make_shared<std::atomic<double>>(kChatPlayerTestNow);
    broker.setClock(static_cast<std::int64_t>(now->load()));
    auto config = chatPlayerTestConfig();
    config.port = broker.port();
    config.caFile = broker.caFile();
    config.clock = [now] { return now->load(); };
    demo::DemoChatPlayer player(config);
    ASSERT_TRUE(player.start(&whyNot)) << whyNot << broker.log();
    const auto setClock = [&](double at) {
        now->store(at);
        broker.setClock(static_cast<std::int64_t>(at));
    };
    constexpr int kTexts = 40;
    const double tokenEnd = kChatPlayerTestNow + demo::DemoChatPlayer::kTokenSeconds;
    {
        // The account's token outlives every clock of this part.
        ChatPlayerAccount account(broker, tokenEnd + 2 * demo::DemoChatPlayer::kTokenSeconds);
        ASSERT_EQ(account.connack(), 0);
        ASSERT_TRUE(account.next() && account.next()) << "the greeting";
        // Minutes before the end: renewed while the texts come.
        EXPECT_EQ(sendTexts(account, 1767300000000, kTexts,
                            [&](int i) {
                                if (i == 10) setClock(tokenEnd - demo::DemoChatPlayer::kRenewBeforeSeconds + 60);
                            }),
                  std::set<std::uint64_t>{})
            << broker.log();
        EXPECT_TRUE(player.waitForSubscriptions(2, 10)) << "renewed before the end" << broker.log();
        // The clock jumps an hour past the renewed token's end: the broker
        // closes the connection, the player renews.
        EXPECT_EQ(sendTexts(account, 1767400000000, kTexts,
                            [&](int i) {
                                if (i == 10) setClock(now->load() + demo::DemoChatPlayer::kTokenSeconds + 3600);
                            }),
                  std::set<std::uint64_t>{})
            << broker.log();
    }

    broker.kill();
    ASSERT_TRUE(broker.restart(&whyNot)) << whyNot;
    broker.setClock(static_cast<std::int64_t>(now->load()));
    ChatPlayerAccount account(broker, now->load());
    ASSERT_EQ(account.connack(), 0);
    EXPECT_EQ(sendTexts(account, 1767500000000, kTexts), std::set<std::uint64_t>{}) << broker.log();
    // Each text once, though the broker may hand the player some again.
    EXPECT_EQ(player.answered(), 3 * kTexts);
}

}  // namespace
