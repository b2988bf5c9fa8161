/*
 * Drives one broker connection as a state machine on the main queue. Each connect or disconnect
 * raises generation_ and hands the work to the network thread; its events come back through the
 * main queue into onEvent(), which drops those of an older generation. Outgoing QoS 1 messages sit
 * in flows_, and pumpFlows() puts them on the wire after a connect, a delivery, a given-up flow or
 * a new send. Observers run inside setState() and may connect or disconnect from there, so code
 * that goes on after it must look at the state and generation again.
 */
#include "mqtt/MQTTSessionManager.h"

#include <algorithm>

#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "uikit/UIApplication.h"

MQTTSessionManager::MQTTSessionManager() = default;
MQTTSessionManager::MQTTSessionManager(Limits limits) : limits_(limits) {}

MQTTSessionManager::~MQTTSessionManager() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    // The main run loop holds the timers by id, so they do not go away with the members and are
    // cancelled by hand.
    cancelReconnect();
    cancelFlowDeadlines();
    network_.reset();
}

void MQTTSessionManager::didInit() {
    NSObject::didInit();
    Weak<MQTTSessionManager> weak = selfRef<MQTTSessionManager>();
    // The event is moved to the main queue before anything of the manager is touched. The weak
    // reference is locked only there, so events still queued when the manager goes are dropped.
    network_ = std::make_unique<MQTTNetworkThread>([weak](MQTTNetworkThread::Event event) {
        DispatchQueue::main()->async([weak, event = std::move(event)]() mutable {
            if (auto self = weak.lock()) self->onEvent(std::move(event));
        });
    });
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, UIApplicationWillResignActiveNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->appWillResignActive();
    });
    center.addObserver(this, UIApplicationDidEnterBackgroundNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->appDidEnterBackground();
    });
    center.addObserver(this, UIApplicationDidBecomeActiveNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->appDidBecomeActive();
    });
}

void MQTTSessionManager::setState(State state) {
    state_ = state;
    // Iterates a copy, so an observer may add or remove observers while it runs. The look-up in
    // observers_ skips one that an earlier observer has just removed; one added now first hears of
    // the next change.
    auto observers = observers_;
    for (auto& [id, observer] : observers) {
        if (observers_.count(id)) observer(state);
    }
}

std::uint64_t MQTTSessionManager::addStateObserver(std::function<void(State)> observer, bool initial) {
    const std::uint64_t id = nextObserverId_++;
    observers_[id] = observer;
    // This call comes before the id is returned, so the observer cannot remove itself by id from
    // here.
    if (initial) observer(state_);
    return id;
}

void MQTTSessionManager::removeStateObserver(std::uint64_t id) { observers_.erase(id); }

void MQTTSessionManager::connectTo(const MQTTConnectParams& params) {
    // Flows belong to a client id: another user's are not sent in this one's name.
    if (params_ && params_->clientId != params.clientId) {
        // The timer ids live in the flows, so they are cancelled before the flows are cleared.
        cancelFlowDeadlines();
        flows_.clear();
    }
    params_ = params;
    cancelReconnect();
    // The password in the given parameters is used as it is; the provider is asked only for
    // connects with the last ones.
    startConnect(false);
}

void MQTTSessionManager::startConnect(bool freshPassword) {
    if (!params_) return;
    if (freshPassword && passwordProvider_) {
        params_->pass = passwordProvider_();
        // A broker that asks for one refuses a connect without it: not tried.
        if (params_->auth && params_->pass.empty()) return;
    }
    wantConnected_ = true;
    // Events of the attempt before this one stop matching from here on.
    ++generation_;
    ++connectAttempts_;
    subscribed_.clear();
    confirmed_.clear();
    // Nothing sent on the old connection counts as sent on the new one: every unacknowledged flow
    // waits again, under its old id, until pumpFlows() publishes it after the connect.
    for (auto& flow : flows_) flow.onWire = false;
    setState(State::Connecting);
    network_->connect(*params_, generation_);
}

void MQTTSessionManager::connectToLast() {
    reconnectDelay_ = 1.0;
    // After a failed connect the state is Error while the retry waits, so then only the delay is
    // reset and the timer runs on. After a lost connection the state is Starting, so a waiting
    // retry is replaced by a connect at once.
    if (state_ == State::Starting && params_) {
        cancelReconnect();
        startConnect();
    }
}

void MQTTSessionManager::connectionNeeded() {
    if (connectionNeeded_) {
        connectionNeeded_();
    } else {
        connectToLast();
    }
}

void MQTTSessionManager::disconnect() {
    wantConnected_ = false;
    cancelReconnect();
    ++generation_;  // what the old connection still reports is stale now
    for (auto& flow : flows_) flow.onWire = false;
    subscribed_.clear();
    confirmed_.clear();
    // The states are reported here without waiting for the network thread, whose own close event
    // no longer matches generation_. The last one is Starting, from which connectToLast() can
    // connect again; the parameters and the flows are kept.
    setState(State::Closing);
    network_->disconnect();
    setState(State::Closed);
    setState(State::Starting);
}

void MQTTSessionManager::scheduleReconnect(double delay) {
    cancelReconnect();
    Weak<MQTTSessionManager> weak = selfRef<MQTTSessionManager>();
    reconnectTimer_ = RunLoop::main().postAfter(delay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The task has run, so its id is forgotten before anything below could try to cancel it.
        self->reconnectTimer_.reset();
        // Set before startConnect(), which returns early when the provider has no password; the
        // manager then rests in Starting.
        self->setState(State::Starting);
        // Doubled when the timer fires, not when it is set: failed connects in a row wait 1, 2, 4,
        // 8, 16, 32 and then 64 s, where the value stays.
        if (self->reconnectDelay_ < kMaxReconnectDelay) self->reconnectDelay_ *= 2;
        self->startConnect();
    });
}

void MQTTSessionManager::cancelReconnect() {
    if (reconnectTimer_) RunLoop::main().cancel(*reconnectTimer_);
    reconnectTimer_.reset();
}

void MQTTSessionManager::onEvent(MQTTNetworkThread::Event event) {
    using Kind = MQTTNetworkThread::EventKind;
    if (event.generation != generation_) return;
    switch (event.kind) {
        case Kind::Connected:
            lastConnectRefused_ = false;
            connectedAt_ = RunLoop::main().now();
            reconnectDelay_ = 1.0;
            setState(State::Connected);
            // An observer of Connected may have disconnected or connected anew; the subscriptions
            // and flows below must not be sent on behalf of that other attempt.
            if (state_ != State::Connected || event.generation != generation_) return;
            // The set is sent again on every connection, also when the broker
            // resumed the session: the own topic is never left unsubscribed.
            setSubscriptions(subscriptions_);
            pumpFlows();
            break;
        case Kind::ConnectFailed:
            // Set before the Error state is announced, because observers read it there.
            lastConnectRefused_ = event.refused;
            for (auto& flow : flows_) flow.onWire = false;
            // Scheduled before observers hear of the error: one that resets
            // the delay shortens only the next retry.
            scheduleReconnect(reconnectDelay_);
            setState(State::Error);
            break;
        case Kind::Closed: {
            for (auto& flow : flows_) flow.onWire = false;
            subscribed_.clear();
            confirmed_.clear();
            // Taken before the observers run, so their time does not count. A connection closed by
            // the broker after 3 s is retried in 64 s; one closed after 30 s is retried in
            // reconnectDelay_, which the connect had set back to 1 s.
            const bool quick = RunLoop::main().now() - connectedAt_ < kQuickCloseWindow;
            setState(State::Closed);
            setState(State::Starting);
            // Checked after both announcements: an observer that connected or disconnected has
            // changed the generation, and a retry would then disturb what it began.
            if (!event.byClient && wantConnected_ && activeUser() && event.generation == generation_ &&
                state_ == State::Starting) {
                // Closed by us for a message not kept: no other client took the id.
                scheduleReconnect(quick && !event.unkept ? kQuickCloseDelay : reconnectDelay_);
            }
            break;
        }
        case Kind::Delivered: {
            auto found = std::find_if(flows_.begin(), flows_.end(),
                                      [&](const Flow& flow) { return flow.id == event.flowId; });
            if (found == flows_.end()) return;
            // The deadline goes with the flow. Left running, it could later give up a newer flow
            // that got the same id.
            if (found->deadline) RunLoop::main().cancel(*found->deadline);
            flows_.erase(found);
            // The flow is already gone here, so a delegate that asks for the open ids does not see
            // this one. Its place in the window is filled by the pumpFlows() that follows.
            if (auto delegate = delegate_.lock()) delegate->messageDelivered(event.flowId);
            pumpFlows();
            break;
        }
        case Kind::PublishFailed:
            for (auto& flow : flows_) {
                // The flow goes back to waiting in its old place, ahead of younger ones. Nothing
                // is sent from here; the next pumpFlows() takes it.
                if (flow.id == event.flowId) flow.onWire = false;
            }
            break;
        case Kind::Subscribed:
            // A confirmation for a topic unsubscribed in the meantime is ignored.
            if (subscribed_.count(event.topic)) confirmed_.insert(event.topic);
            break;
        case Kind::Message: {
            std::function<void(bool)> kept = [](bool) {};
            if (event.needsVerdict) kept = verdictFor(event.generation);
            if (auto delegate = delegate_.lock()) {
                delegate->receiveMessage(event.payload, event.topic, event.retained, std::move(kept));
            } else {
                // With no listener the message counts as kept. Merely dropping the function would
                // answer false when a verdict is due.
                kept(true);
            }
            break;
        }
    }
}

// Copies of the returned function share one Answer. The first call decides, and when the last copy
// is destroyed unanswered, the destructor answers false.
std::function<void(bool)> MQTTSessionManager::verdictFor(std::uint64_t generation) {
    // Answered once; a listener that lets it go unanswered did not keep the message.
    struct Answer {
        Weak<MQTTSessionManager> manager;
        std::uint64_t generation = 0;
        bool answered = false;
        void give(bool kept) {
            if (answered) return;
            answered = true;
            // Captures copies, not the Answer itself: called from the destructor on another
            // thread, the Answer is gone before the main queue runs this.
            auto send = [manager = manager, generation = generation, kept] {
                if (auto self = manager.lock(); self && self->network_) self->network_->verdict(generation, kept);
            };
            // Given on the main queue, it reaches the network thread at once: a
            // publish the listener queued meanwhile (an answer) waits for it,
            // since nothing is written while a verdict is due.
            if (DispatchQueue::main()->isCurrent()) {
                send();
            } else {
                DispatchQueue::main()->async(std::move(send));
            }
        }
        ~Answer() { give(false); }
    };
    auto answer = std::make_shared<Answer>();
    answer->manager = weakSelf<MQTTSessionManager>();
    answer->generation = generation;
    return [answer](bool kept) { answer->give(kept); };
}

void MQTTSessionManager::setSubscriptions(const std::map<std::string, int>& subscriptions) {
    // On a new connection the argument is subscriptions_ itself and this changes nothing;
    // subscribed_ is empty then, so the whole set is sent.
    subscriptions_ = subscriptions;
    if (state_ != State::Connected) return;
    for (auto it = subscribed_.begin(); it != subscribed_.end();) {
        if (!subscriptions_.count(it->first)) {
            network_->unsubscribe(it->first);
            confirmed_.erase(it->first);
            it = subscribed_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [topic, qos] : subscriptions_) {
        auto found = subscribed_.find(topic);
        // A changed QoS is subscribed again without an unsubscribe. With {a:1, b:1} subscribed and
        // {a:0, c:1} wanted, b is unsubscribed, then a is sent with 0 and c with 1.
        if (found != subscribed_.end() && found->second == qos) continue;
        network_->subscribe(topic, qos);
        subscribed_[topic] = qos;
    }
}

std::size_t MQTTSessionManager::waitingCount() const {
    return static_cast<std::size_t>(std::count_if(flows_.begin(), flows_.end(), [](const Flow& f) { return !f.onWire; }));
}

std::size_t MQTTSessionManager::waitingBytes() const {
    std::size_t total = 0;
    for (const auto& flow : flows_) {
        if (!flow.onWire) total += flow.payload.size();
    }
    return total;
}

std::uint16_t MQTTSessionManager::sendData(const Bytes& data, const std::string& topic, int qos, bool retain) {
    // A publish topic names one topic: no wildcards, never empty.
    if (topic.empty() || topic.find_first_of("+#") != std::string::npos) return 0;
    if (qos <= 0) {
        if (state_ == State::Connected) {
            network_->publish(0, topic, data, 0, retain);
        } else {
            // The message itself is not queued: QoS 0 sent while not connected is lost, and only
            // the connection is asked for.
            connectionNeeded();
        }
        return 0;
    }
    // Only flows off the wire count towards both limits. With the defaults, 16 flows can be on the
    // wire beside 1024 waiting, and a payload that brings the waiting bytes to exactly 64 MiB
    // still fits.
    if (waitingCount() >= limits_.maxMessages || waitingBytes() + data.size() > limits_.maxSize) return 0;
    // With 65535 flows every id is taken, and the search below would not end.
    if (flows_.size() >= 65535) return 0;
    // Only a publish that is kept asks for the connection (which may cost
    // its owner a sign-in).
    if (state_ != State::Connected) connectionNeeded();
    std::uint16_t id = lastFlowId_;
    do {
        // Wraps from 65535 to 1, because 0 means refused. If 1 still belongs to an open flow, the
        // loop goes on to 2.
        id = static_cast<std::uint16_t>(id == 65535 ? 1 : id + 1);
    } while (std::any_of(flows_.begin(), flows_.end(), [id](const Flow& f) { return f.id == id; }));
    lastFlowId_ = id;
    Flow flow;
    flow.id = id;
    flow.topic = topic;
    flow.payload = data;
    if (flowDeadline_ > 0) {
        Weak<MQTTSessionManager> weak = selfRef<MQTTSessionManager>();
        // Captures the id rather than a pointer, since the vector moves its flows as it grows and
        // shrinks.
        flow.deadline = RunLoop::main().postAfter(flowDeadline_, [weak, id] {
            if (auto self = weak.lock()) self->flowDeadlinePassed(id);
        });
    }
    flows_.push_back(std::move(flow));
    pumpFlows();
    return id;
}

void MQTTSessionManager::flowDeadlinePassed(std::uint16_t id) {
    auto found = std::find_if(flows_.begin(), flows_.end(), [id](const Flow& flow) { return flow.id == id; });
    if (found == flows_.end()) return;
    // Given up: a late acknowledgement of it finds nothing, and it is not
    // sent again on the next connection.
    flows_.erase(found);
    Value info = Value::object();
    info["messageId"] = id;
    info["clientId"] = params_ ? params_->clientId : std::string();
    NSNotificationCenter::defaultCenter().post(kMQTTFlowDeadlineNotification, nullptr, info);
    // A flow given up on the wire has freed a place in the window. Whoever heard the notification
    // may have disconnected; pumpFlows() checks the state itself.
    pumpFlows();
}

void MQTTSessionManager::cancelFlowDeadlines() {
    for (auto& flow : flows_) {
        if (flow.deadline) RunLoop::main().cancel(*flow.deadline);
        flow.deadline.reset();
    }
}

void MQTTSessionManager::pumpFlows() {
    if (state_ != State::Connected) return;
    std::size_t onWire = flows_.size() - waitingCount();
    for (auto& flow : flows_) {
        // The window is filled oldest first: with 16 allowed, 14 on the wire and 5 waiting, the
        // two oldest waiting flows go out and three stay.
        if (onWire >= limits_.maxWindowSize) break;
        if (flow.onWire) continue;
        flow.onWire = true;
        ++onWire;
        network_->publish(flow.id, flow.topic, flow.payload, 1, false);
    }
}

std::vector<std::uint16_t> MQTTSessionManager::getAllFlowsMessageId() const {
    std::vector<std::uint16_t> ids;
    // Messages queued before the first connectTo() have flows, but are not listed until then.
    if (!params_) return ids;
    for (const auto& flow : flows_) ids.push_back(flow.id);
    return ids;
}

void MQTTSessionManager::appWillResignActive() {
    // The flows outlive this disconnect and are sent after the return to the foreground.
    if (activeUser()) disconnect();
}

void MQTTSessionManager::appDidEnterBackground() {
    // The stand-in platform never expires a background task; it only records it.
    if (activeUser()) backgroundTask_ = true;
}

void MQTTSessionManager::appDidBecomeActive() {
    if (!activeUser()) return;
    backgroundTask_ = false;
    connectionNeeded();
}
