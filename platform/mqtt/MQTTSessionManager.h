#pragma once
// An MQTT 3.1.1 session manager over libmosquitto (TLS with host check). It
// keeps one connection with the last parameters, follows its state, retries
// failed connects on the main run loop's clock, re-subscribes its set on a new
// session, and holds outgoing QoS 1 messages as flows until the broker
// acknowledges them: at most 16 on the wire, up to 1024 waiting (64 MiB at
// most); flows survive a reconnect and a new password, and are dropped for
// another client id. libmosquitto runs on a network thread; every state
// change, callback and observer call happens on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/RunLoop.h"
#include "mqtt/MQTTConnectParams.h"
#include "mqtt/MQTTNetworkThread.h"
#include "mqtt/MQTTSessionManagerDelegate.h"

inline constexpr const char* kMQTTFlowDeadlineNotification = "messageTypeOfMQTTFlowDeadline";

class MQTTSessionManager : public NSObject {
public:
    enum class State { Starting = 0, Connecting = 1, Error = 2, Connected = 3, Closing = 4, Closed = 5 };

    struct Limits {
        std::size_t maxWindowSize = 16;  // messages on the wire at once
        std::size_t maxMessages = 1024;  // messages waiting for the window
        std::size_t maxSize = 64u * 1024u * 1024u;  // bytes waiting
    };

    MQTTSessionManager();
    explicit MQTTSessionManager(Limits limits);
    ~MQTTSessionManager() override;

    // Closes a session that exists and connects with these parameters.
    void connectTo(const MQTTConnectParams& params);
    // Resets the reconnect delay to 1 s; connects with the last parameters
    // only in the starting state.
    void connectToLast();
    // Asked instead of connect-to-last when something needs the connection
    // (a publish while not connected, the return to the foreground), for an
    // owner whose rule decides whether and with what to connect. None given:
    // connect-to-last.
    void setConnectionNeededHandler(std::function<void()> handler) { connectionNeeded_ = std::move(handler); }
    void disconnect();

    State state() const { return state_; }
    // Observers of the state; `initial` calls the observer at once with the
    // current state. Returns an id for removal.
    std::uint64_t addStateObserver(std::function<void(State)> observer, bool initial);
    void removeStateObserver(std::uint64_t id);

    // The wanted subscriptions (topic -> QoS). Set while connected, the
    // difference is subscribed and unsubscribed at once.
    void setSubscriptions(const std::map<std::string, int>& subscriptions);
    const std::map<std::string, int>& subscriptions() const { return subscriptions_; }
    // Topics the broker confirmed on the current connection.
    bool isSubscribed(const std::string& topic) const { return confirmed_.count(topic) > 0; }

    // Publishes; for QoS 1 the message id (1..65535) of its flow, or 0 when
    // the limits refuse it. Not connected: the connection is needed (see
    // setConnectionNeededHandler), and the message waits. QoS 0 goes out
    // only while connected and always returns 0.
    std::uint16_t sendData(const Bytes& data, const std::string& topic, int qos, bool retain);
    // The ids of the outgoing flows not yet acknowledged, oldest first; empty
    // when no session was ever opened.
    std::vector<std::uint16_t> getAllFlowsMessageId() const;
    // A QoS 1 flow not acknowledged `seconds` (run-loop time) after sendData()
    // is given up: it is dropped and kMQTTFlowDeadlineNotification is posted
    // with {"messageId": its id, "clientId": the client id}. 0: never (the default).
    void setFlowDeadline(double seconds) { flowDeadline_ = seconds; }
    double flowDeadline() const { return flowDeadline_; }

    void setDelegate(Weak<MQTTSessionManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    const Weak<MQTTSessionManagerDelegate>& delegate() const { return delegate_; }

    // Asked for the password at every connect made with the last parameters
    // (retries, connect-to-last), for brokers whose passwords age. An empty
    // answer means none now: nothing connects with the last parameters, and
    // the state stays starting, until a connect-to-last finds one or the
    // owner connects (connectTo).
    void setPasswordProvider(std::function<std::string()> provider) { passwordProvider_ = std::move(provider); }

    double reconnectDelay() const { return reconnectDelay_; }
    const std::optional<MQTTConnectParams>& lastParams() const { return params_; }
    // Connects begun (tests and diagnostics).
    std::uint64_t connectAttempts() const { return connectAttempts_; }
    // The last connect failed because the broker refused the credentials
    // (user name or password); observers of the error state read it.
    bool lastConnectRefused() const { return lastConnectRefused_; }

    // The application events act only while this answers true (a user is
    // signed in); none given: never.
    void setActiveUserCheck(std::function<bool()> check) { activeUserCheck_ = std::move(check); }
    void appWillResignActive();
    void appDidEnterBackground();
    void appDidBecomeActive();
    bool hasBackgroundTask() const { return backgroundTask_; }

    // A connection that the broker closes sooner than this after it came up
    // is retried only after kQuickCloseDelay (another client with the same id
    // takes it over).
    static constexpr double kQuickCloseWindow = 10.0;
    static constexpr double kQuickCloseDelay = 64.0;
    static constexpr double kMaxReconnectDelay = 64.0;

protected:
    void didInit() override;

private:
    struct Flow {
        std::uint16_t id = 0;
        std::string topic;
        Bytes payload;
        bool onWire = false;
        std::optional<RunLoop::TaskId> deadline;
    };

    void setState(State state);
    void startConnect(bool freshPassword = true);
    void connectionNeeded();
    void scheduleReconnect(double delay);
    void cancelReconnect();
    void pumpFlows();
    void flowDeadlinePassed(std::uint16_t id);
    void cancelFlowDeadlines();
    // The answer a listener gives for a received message of that connection.
    std::function<void(bool)> verdictFor(std::uint64_t generation);
    void onEvent(MQTTNetworkThread::Event event);
    bool activeUser() const { return activeUserCheck_ && activeUserCheck_(); }
    std::size_t waitingCount() const;
    std::size_t waitingBytes() const;

    Limits limits_;
    State state_ = State::Starting;
    std::map<std::uint64_t, std::function<void(State)>> observers_;
    std::uint64_t nextObserverId_ = 1;
    std::map<std::string, int> subscriptions_;
    std::map<std::string, int> subscribed_;
    std::set<std::string> confirmed_;
    std::vector<Flow> flows_;  // oldest first
    std::uint16_t lastFlowId_ = 0;
    Weak<MQTTSessionManagerDelegate> delegate_;
    std::optional<MQTTConnectParams> params_;
    double reconnectDelay_ = 1.0;
    std::optional<RunLoop::TaskId> reconnectTimer_;
    std::uint64_t generation_ = 0;
    std::uint64_t connectAttempts_ = 0;
    bool lastConnectRefused_ = false;
    double connectedAt_ = 0;
    bool wantConnected_ = false;  // not closed on purpose
    bool backgroundTask_ = false;
    std::function<bool()> activeUserCheck_;
    std::function<std::string()> passwordProvider_;
    std::function<void()> connectionNeeded_;
    double flowDeadline_ = 0;
    std::unique_ptr<MQTTNetworkThread> network_;
};
