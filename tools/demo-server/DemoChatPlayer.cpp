#include "demo-server/DemoChatPlayer.h"

#include <mosquitto.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <optional>
#include <thread>

#include "ServerToken.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/WavFile.h"

namespace demo {

namespace {

constexpr std::uint64_t kChatPlayerText = 0;
constexpr std::uint64_t kChatPlayerImage = 1;
constexpr std::uint64_t kChatPlayerVoice = 4;

// What one broker connection has heard back, for the thread that waits, and
// what it needs to sign in again with a token of its own time.
struct ChatPlayerLink {
    std::mutex mutex;
    std::condition_variable changed;
    int connack = -1;
    // Subscriptions the broker confirmed, one per (re)connection.
    int subscriptions = 0;
    std::string uid;
    std::string topic;
    // A fresh token for the next connection (none: the key signs nothing),
    // and when the one signed last ends; both on the player's clock.
    std::function<std::optional<std::string>()> signAgain;
    std::function<double()> clock;
    double tokenEnd = 0;
    std::function<void(const std::string&, const std::string&)> onMessage;
    // The connection's own thread (chatPlayerRun), until closed.
    std::thread loop;
    bool closing = false;  // under mutex
};

// Each connection subscribes anew: a session the broker lost (a restart
// before it saved it) has no subscription.
void chatPlayerOnConnect(mosquitto* client, void* data, int rc) {
    auto* link = static_cast<ChatPlayerLink*>(data);
    if (rc == 0) mosquitto_subscribe(client, nullptr, link->topic.c_str(), 1);
    std::lock_guard<std::mutex> lock(link->mutex);
    link->connack = rc;
    link->changed.notify_all();
}

bool chatPlayerClosing(ChatPlayerLink& link) {
    std::lock_guard<std::mutex> lock(link.mutex);
    return link.closing;
}

// The credentials of the next connection: a token of its own time, as the
// one it had may be what ended it.
bool chatPlayerSignAgain(mosquitto* client, ChatPlayerLink& link) {
    const auto token = link.signAgain ? link.signAgain() : std::nullopt;
    if (!token) return false;
    mosquitto_username_pw_set(client, link.uid.c_str(), token->c_str());
    link.tokenEnd = link.clock() + DemoChatPlayer::kTokenSeconds;
    return true;
}

// Runs the connection until it is closed. The token is renewed before it
// ends, by a new connection to the same session: the broker keeps the
// session's subscription and queues what arrives in between, so the player
// misses nothing, as it misses nothing while a restarted broker waits for it.
// A lost connection is taken up again a moment later.
void chatPlayerRun(mosquitto* client, ChatPlayerLink* link) {
    bool connected = true;
    while (!chatPlayerClosing(*link)) {
        if (connected) {
            if (link->clock() >= link->tokenEnd - DemoChatPlayer::kRenewBeforeSeconds && chatPlayerSignAgain(client, *link)) {
                connected = mosquitto_reconnect(client) == MOSQ_ERR_SUCCESS;
                continue;
            }
            connected = mosquitto_loop(client, 100, 1) == MOSQ_ERR_SUCCESS;
            continue;
        }
        std::unique_lock<std::mutex> lock(link->mutex);
        if (link->changed.wait_for(lock, std::chrono::milliseconds(200), [link] { return link->closing; })) return;
        lock.unlock();
        chatPlayerSignAgain(client, *link);
        connected = mosquitto_reconnect(client) == MOSQ_ERR_SUCCESS;
    }
}

void chatPlayerOnSubscribe(mosquitto*, void* data, int, int, const int*) {
    auto* link = static_cast<ChatPlayerLink*>(data);
    std::lock_guard<std::mutex> lock(link->mutex);
    ++link->subscriptions;
    link->changed.notify_all();
}

void chatPlayerOnMessage(mosquitto*, void* data, const mosquitto_message* message) {
    auto* link = static_cast<ChatPlayerLink*>(data);
    if (!message || !message->topic || !link->onMessage) return;
    const std::string payload(static_cast<const char*>(message->payload),
                              message->payload ? static_cast<std::size_t>(message->payloadlen) : 0);
    link->onMessage(message->topic, payload);
}

ChatPlayerLink* chatPlayerLinkOf(mosquitto* client) { return static_cast<ChatPlayerLink*>(mosquitto_userdata(client)); }

void chatPlayerClose(mosquitto* client) {
    if (!client) return;
    ChatPlayerLink* link = chatPlayerLinkOf(client);
    {
        std::lock_guard<std::mutex> lock(link->mutex);
        link->closing = true;
        link->changed.notify_all();
    }
    mosquitto_disconnect(client);
    if (link->loop.joinable()) link->loop.join();
    delete link;
    mosquitto_destroy(client);
}

template <class Condition>
bool chatPlayerWait(ChatPlayerLink& link, double timeout, Condition condition) {
    std::unique_lock<std::mutex> lock(link.mutex);
    return link.changed.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return condition(link); });
}

// An id field (a uid, a message id) written as text or as a number.
std::string chatPlayerIdField(const Value& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return {};
}

std::uint64_t chatPlayerUnsignedField(const Value& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    if (it->is_number_integer()) return it->get<std::int64_t>() < 0 ? 0 : static_cast<std::uint64_t>(it->get<std::int64_t>());
    if (it->is_number_float()) {
        // Out of range (or not a number) reads as nothing, as the app's codec does.
        const double value = it->get<double>();
        return value >= 0 && value < 1.8e19 ? static_cast<std::uint64_t>(value) : 0;
    }
    return 0;
}

}  // namespace

std::string DemoChatPlayer::voiceClipAmr() {
    PcmAudio audio;
    audio.sampleRate = AmrCodec::kSampleRate;
    const int count = kVoiceClipSeconds * AmrCodec::kSampleRate;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double frequency = 300 + 200.0 * i / count;
        phase += 2 * M_PI * frequency / AmrCodec::kSampleRate;
        audio.samples.push_back(static_cast<std::int16_t>(6000 * std::sin(phase)));
    }
    const auto bytes = AmrCodec::encode(audio);
    return std::string(bytes.begin(), bytes.end());
}

DemoChatPlayer::DemoChatPlayer(Config config) : config_(std::move(config)) {
    static const int libraryReady = mosquitto_lib_init();
    (void)libraryReady;
}

DemoChatPlayer::~DemoChatPlayer() { stop(); }

double DemoChatPlayer::now() const {
    if (config_.clock) return config_.clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Value DemoChatPlayer::message(std::uint64_t type, const std::string& content, std::uint64_t sendTimeMillis) const {
    std::uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextId_++;
    }
    const std::string player = std::to_string(config_.playerUid);
    return Value{{"userName", config_.playerName},
                 {"userAvatar", config_.playerAvatarURL},
                 {"chatId", player},
                 {"fromUid", player},
                 {"toUid", std::to_string(config_.accountUid)},
                 {"sendTime", sendTimeMillis},
                 {"type", type},
                 {"content", content},
                 {"messageId", "demo-" + player + "-" + std::to_string(sendTimeMillis) + "-" + std::to_string(id)}};
}

std::vector<Value> DemoChatPlayer::greeting(double nowSeconds) const {
    const auto millis = static_cast<std::uint64_t>(nowSeconds * 1000);
    return {message(kChatPlayerText, kGreetingText, millis),
            message(kChatPlayerImage, config_.greetingPictureURL, millis + 1000)};
}

std::optional<Value> DemoChatPlayer::answerTo(const std::string& payload) const {
    return answerToMessage(JsonReader::parse(payload).value_or(Value()));
}

std::optional<Value> DemoChatPlayer::answerToMessage(const Value& received) const {
    if (!received.is_object()) return std::nullopt;
    if (chatPlayerIdField(received, "fromUid") != std::to_string(config_.accountUid) ||
        chatPlayerIdField(received, "toUid") != std::to_string(config_.playerUid)) {
        return std::nullopt;
    }
    const std::uint64_t at = chatPlayerUnsignedField(received, "sendTime") + 1000;
    switch (chatPlayerUnsignedField(received, "type")) {
        case kChatPlayerText:
            return message(kChatPlayerText, kTextAnswer, at);
        case kChatPlayerImage: {
            const Value voice{{"netUrl", config_.voiceClipURL}, {"time", config_.voiceClipSeconds}};
            return message(kChatPlayerVoice, voice.dump(), at);
        }
        case kChatPlayerVoice:
            return message(kChatPlayerText, kVoiceAnswer, at);
        default:
            return std::nullopt;
    }
}

int DemoChatPlayer::answered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return answered_;
}

std::optional<std::string> DemoChatPlayer::signToken(std::int64_t uid) const {
    return ServerToken::sign(uid, static_cast<std::int64_t>(now() + kTokenSeconds), config_.tokenKey);
}

mosquitto* DemoChatPlayer::connect(std::int64_t uid, bool cleanSession, std::string* whyNot, double timeout) {
    const std::string uidText = std::to_string(uid);
    const auto token = signToken(uid);
    if (!token) {
        if (whyNot) *whyNot = "no token could be signed with the configured key";
        return nullptr;
    }
    auto* link = new ChatPlayerLink();
    link->uid = uidText;
    link->topic = uidText;
    link->signAgain = [this, uid] { return signToken(uid); };
    link->clock = [this] { return now(); };
    link->tokenEnd = now() + kTokenSeconds;
    mosquitto* client = mosquitto_new(uidText.c_str(), cleanSession, link);
    if (!client) {
        delete link;
        if (whyNot) *whyNot = "mosquitto_new failed";
        return nullptr;
    }
    mosquitto_connect_callback_set(client, chatPlayerOnConnect);
    mosquitto_subscribe_callback_set(client, chatPlayerOnSubscribe);
    mosquitto_message_callback_set(client, chatPlayerOnMessage);
    mosquitto_username_pw_set(client, uidText.c_str(), token->c_str());
    if (!config_.caFile.empty() &&
        mosquitto_tls_set(client, config_.caFile.c_str(), nullptr, nullptr, nullptr, nullptr) != MOSQ_ERR_SUCCESS) {
        if (whyNot) *whyNot = "the broker's certificate authority could not be read";
        chatPlayerClose(client);
        return nullptr;
    }
    mosquitto_threaded_set(client, true);
    if (mosquitto_connect(client, config_.host.c_str(), config_.port, 30) != MOSQ_ERR_SUCCESS) {
        if (whyNot) *whyNot = "the broker at port " + std::to_string(config_.port) + " did not take the connection";
        chatPlayerClose(client);
        return nullptr;
    }
    link->loop = std::thread(chatPlayerRun, client, link);
    const bool answered = chatPlayerWait(*link, timeout, [](ChatPlayerLink& l) { return l.connack >= 0; });
    if (!answered || link->connack != 0) {
        if (whyNot) *whyNot = answered ? "the broker refused uid " + uidText : "the broker did not answer";
        chatPlayerClose(client);
        return nullptr;
    }
    if (!chatPlayerWait(*link, timeout, [](ChatPlayerLink& l) { return l.subscriptions > 0; })) {
        if (whyNot) *whyNot = "the subscription of uid " + uidText + " was not confirmed";
        chatPlayerClose(client);
        return nullptr;
    }
    return client;
}

bool DemoChatPlayer::prepareAccountSession(std::string* whyNot, double timeout) {
    // The account's own persistent session with its subscription, so that
    // the broker keeps what arrives before the app first connects.
    mosquitto* account = connect(config_.accountUid, false, whyNot, timeout);
    chatPlayerClose(account);
    return account != nullptr;
}

bool DemoChatPlayer::start(std::string* whyNot, double timeout) {
    stop();
    if (!prepareAccountSession(whyNot, timeout)) return false;
    // A kept session, as the account's: what is sent to the player while it
    // renews its token or a restarted broker waits for it is queued for it.
    mosquitto* client = connect(config_.playerUid, false, whyNot, timeout);
    if (!client) return false;
    chatPlayerLinkOf(client)->onMessage = [this](const std::string& topic, const std::string& payload) {
        onMessage(topic, payload);
    };
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client_ = client;
    }
    const std::string account = std::to_string(config_.accountUid);
    for (const Value& greetingMessage : greeting(now())) {
        const std::string payload = greetingMessage.dump();
        mosquitto_publish(client, nullptr, account.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false);
    }
    return true;
}

bool DemoChatPlayer::waitForSubscriptions(int count, double timeout) const {
    ChatPlayerLink* link = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (client_) link = chatPlayerLinkOf(client_);
    }
    return link && chatPlayerWait(*link, timeout, [count](ChatPlayerLink& l) { return l.subscriptions >= count; });
}

void DemoChatPlayer::onMessage(const std::string& topic, const std::string& payload) {
    if (topic != std::to_string(config_.playerUid)) return;
    const Value received = JsonReader::parse(payload).value_or(Value());
    auto answer = answerToMessage(received);
    if (!answer) return;
    // A message comes again after a reconnection or a broker restart (at
    // least once); as the app does, the player drops what it has by id.
    const std::string id = received.is_object() ? chatPlayerIdField(received, "messageId") : std::string();
    const std::string text = answer->dump();
    const std::string account = std::to_string(config_.accountUid);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!client_) return;
    if (!id.empty()) {
        if (!answeredIds_.insert(id).second) return;
        answeredOrder_.push_back(id);
        if (answeredOrder_.size() > kRememberedAnswers) {
            answeredIds_.erase(answeredOrder_.front());
            answeredOrder_.pop_front();
        }
    }
    mosquitto_publish(client_, nullptr, account.c_str(), static_cast<int>(text.size()), text.data(), 1, false);
    ++answered_;
}

void DemoChatPlayer::stop() {
    mosquitto* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client = client_;
        client_ = nullptr;
    }
    chatPlayerClose(client);
}

}  // namespace demo
