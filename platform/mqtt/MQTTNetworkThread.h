#pragma once
// The libmosquitto side of a session manager: one thread that owns the
// client object, opens and closes connections, publishes, subscribes and runs
// the socket. It reports through a sink called on that thread; the session
// manager forwards every event to the main queue. Each connect carries a
// generation number so that late events of an earlier connection are known.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "core/Bytes.h"
#include "mqtt/MQTTConnectParams.h"

class MQTTNetworkThread {
public:
    enum class EventKind { Connected, ConnectFailed, Closed, Delivered, PublishFailed, Message, Subscribed };
    struct Event {
        EventKind kind = EventKind::Closed;
        std::uint64_t generation = 0;
        bool sessionPresent = false;  // Connected
        bool byClient = false;  // Closed: the client asked for it
        bool refused = false;  // ConnectFailed: the broker refused the credentials
        std::uint16_t flowId = 0;  // Delivered, PublishFailed
        std::string topic;  // Message, Subscribed
        Bytes payload;  // Message
        bool retained = false;  // Message
        bool needsVerdict = false;  // Message: acknowledged only after verdict(true)
        bool unkept = false;  // Closed: a received message was not kept
    };
    using Sink = std::function<void(Event)>;

    // A connect without the broker's answer by then fails (real time: it
    // bounds a network wait, it schedules nothing).
    static constexpr double kConnectTimeout = 5.0;

    explicit MQTTNetworkThread(Sink sink);
    ~MQTTNetworkThread();
    MQTTNetworkThread(const MQTTNetworkThread&) = delete;
    MQTTNetworkThread& operator=(const MQTTNetworkThread&) = delete;

    // Closes any connection and opens a new one. Exactly one Connected or
    // ConnectFailed follows for this generation (a connect that is replaced
    // first ends in ConnectFailed).
    void connect(const MQTTConnectParams& params, std::uint64_t generation);
    // Closes the connection; Closed (by client) follows when one was open.
    void disconnect();
    // Whether a received message (needsVerdict) was kept. Nothing is written
    // to the broker while a verdict is due, so its acknowledgement waits; one
    // not kept closes the connection without writing what was queued.
    void verdict(std::uint64_t generation, bool kept);
    void publish(std::uint16_t flowId, const std::string& topic, const Bytes& payload, int qos, bool retain);
    void subscribe(const std::string& topic, int qos);
    void unsubscribe(const std::string& topic);

private:
    struct Command;
    struct Client;
    void post(Command command);
    void run();
    void execute(Command& command);
    void closeClient(bool byClient, bool unkept = false);
    void serviceSocket();
    void emit(Event event);

    static void onConnect(struct mosquitto* mosq, void* self, int rc, int flags);
    static void onDisconnect(struct mosquitto* mosq, void* self, int rc);
    static void onPublish(struct mosquitto* mosq, void* self, int mid);
    static void onMessage(struct mosquitto* mosq, void* self, const struct mosquitto_message* message);
    static void onSubscribe(struct mosquitto* mosq, void* self, int mid, int count, const int* grantedQos);

    Sink sink_;
    std::mutex mutex_;
    std::deque<Command> commands_;
    bool stopping_ = false;
    int wakeFd_ = -1;
    std::thread thread_;

    // Network thread only.
    struct mosquitto* mosq_ = nullptr;
    std::uint64_t generation_ = 0;
    bool connectPending_ = false;  // no Connected/ConnectFailed sent yet
    std::chrono::steady_clock::time_point connectStarted_;
    bool connackOk_ = false;
    bool connectRefused_ = false;  // the broker refused the credentials
    bool closingByClient_ = false;
    std::size_t verdictsDue_ = 0;
    std::map<int, std::uint16_t> flowByMid_;
    std::map<int, std::string> topicBySubscribeMid_;
};
