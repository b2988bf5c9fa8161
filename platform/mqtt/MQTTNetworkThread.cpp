/*
 * Runs an MQTT client on a thread of its own. The public methods turn calls into commands, queue
 * them under mutex_ and wake the thread through an eventfd; run() takes the queue in batches,
 * executes it and then services the socket. libmosquitto's callbacks fire inside those servicing
 * calls, on the same thread, and become events for the sink, so the client state needs no lock.
 * Connects and publishes above QoS 0 raise the BackgroundWork count when called, and each way they
 * can end must lower it exactly once. Received messages above QoS 0 hold back socket writes until
 * a verdict command comes in.
 */
#include "mqtt/MQTTNetworkThread.h"

#include <mosquitto.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <variant>

#include "core/BackgroundWork.h"

// One queued request of whichever kind; fields that its kind does not use keep their defaults. The
// default kind is Disconnect, which is why disconnect() can post an empty Command.
struct MQTTNetworkThread::Command {
    enum class Kind { Connect, Disconnect, Publish, Subscribe, Unsubscribe, Verdict } kind = Kind::Disconnect;
    MQTTConnectParams params;
    std::uint64_t generation = 0;
    std::uint16_t flowId = 0;
    std::string topic;
    Bytes payload;
    int qos = 0;
    bool retain = false;
    bool kept = false;  // Verdict
};

namespace {
std::once_flag mqttLibraryInitOnce;
}  // namespace

// The library is initialised once per process, however many of these objects exist. The eventfd
// has to exist before the thread starts, since run() polls it at once.
MQTTNetworkThread::MQTTNetworkThread(Sink sink) : sink_(std::move(sink)) {
    std::call_once(mqttLibraryInitOnce, [] { mosquitto_lib_init(); });
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { run(); });
}

// The descriptor is closed after the join because the thread polls it until it leaves run(). The
// sink can still be called during the join, for example with Closed for an open connection, so
// whatever it uses must still be alive here.
MQTTNetworkThread::~MQTTNetworkThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    ::close(wakeFd_);
}

void MQTTNetworkThread::post(Command command) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        commands_.push_back(std::move(command));
    }
    // Written after the command is queued, so a thread that wakes finds it. Several posts may add
    // up to one wake-up, which is enough because run() takes the whole queue.
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
}

void MQTTNetworkThread::connect(const MQTTConnectParams& params, std::uint64_t generation) {
    // Counted as work in progress until its outcome reached the main queue.
    BackgroundWork::busy();
    Command command;
    command.kind = Command::Kind::Connect;
    command.params = params;
    command.generation = generation;
    // busy() comes before the post; in the other order the network thread could finish the connect
    // and call idle() before it was counted.
    post(std::move(command));
}

void MQTTNetworkThread::disconnect() { post(Command{}); }

void MQTTNetworkThread::publish(std::uint16_t flowId, const std::string& topic, const Bytes& payload, int qos,
                                bool retain) {
    // An acknowledged publish counts as work in progress until its outcome
    // (delivered or failed) reached the main queue, as an HTTP transfer does.
    if (qos > 0) BackgroundWork::busy();
    Command command;
    command.kind = Command::Kind::Publish;
    command.flowId = flowId;
    command.topic = topic;
    command.payload = payload;
    command.qos = qos;
    command.retain = retain;
    post(std::move(command));
}

void MQTTNetworkThread::verdict(std::uint64_t generation, bool kept) {
    Command command;
    command.kind = Command::Kind::Verdict;
    command.generation = generation;
    command.kept = kept;
    post(std::move(command));
}

void MQTTNetworkThread::subscribe(const std::string& topic, int qos) {
    Command command;
    command.kind = Command::Kind::Subscribe;
    command.topic = topic;
    command.qos = qos;
    post(std::move(command));
}

void MQTTNetworkThread::unsubscribe(const std::string& topic) {
    Command command;
    command.kind = Command::Kind::Unsubscribe;
    command.topic = topic;
    post(std::move(command));
}

void MQTTNetworkThread::emit(Event event) { sink_(std::move(event)); }

// Each turn executes the waiting commands, waits for the socket or a wake-up, services the client
// and checks the connect timeout. Commands run first so that the poll below sees a socket they
// have just opened or closed.
void MQTTNetworkThread::run() {
    for (;;) {
        std::deque<Command> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                // Connects never started still count as work in progress.
                for (const auto& command : commands_) {
                    if (command.kind == Command::Kind::Connect) BackgroundWork::idle();
                    if (command.kind == Command::Kind::Publish && command.qos > 0) BackgroundWork::idle();
                }
                commands_.clear();
                break;
            }
            // Swapping keeps the lock short: commands run without it, so a connect that blocks
            // does not hold up callers of post(). A command posted after the swap leaves the
            // eventfd readable, and the poll returns immediately.
            batch.swap(commands_);
        }
        for (auto& command : batch) execute(command);

        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, 0, 0}};
        nfds_t count = 1;
        // Without a client the poll has no timeout and sleeps until a command is posted. With one
        // it wakes at least every 250 ms, so the 5 second connect limit is noticed about a quarter
        // of a second late at most while the loop is polling.
        const int sock = mosq_ ? mosquitto_socket(mosq_) : -1;
        if (sock >= 0) {
            fds[1].fd = sock;
            // While a verdict is due nothing is written, so POLLOUT must not be asked for either:
            // a writable socket would end every poll at once and the loop would spin.
            const bool write = verdictsDue_ == 0 && mosquitto_want_write(mosq_);
            fds[1].events = static_cast<short>(POLLIN | (write ? POLLOUT : 0));
            count = 2;
        }
        // The keep-alive needs a turn now and then even when nothing moves.
        ::poll(fds, count, sock >= 0 ? 250 : -1);
        if (fds[0].revents & POLLIN) {
            std::uint64_t drained = 0;
            [[maybe_unused]] auto read = ::read(wakeFd_, &drained, sizeof drained);
        }
        if (sock >= 0 && mosq_) {
            if (fds[1].revents & (POLLIN | POLLERR | POLLHUP)) {
                mosquitto_loop_read(mosq_, 1);
                // Acknowledge at once: a broker that holds its next small packet
                // until our ACK (Nagle) would otherwise wait for the delayed ACK.
                if (mosq_ && mosquitto_socket(mosq_) >= 0) {
                    const int on = 1;
                    ::setsockopt(mosquitto_socket(mosq_), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
                }
            }
            // A received message's acknowledgement waits until it was kept.
            if (mosq_ && verdictsDue_ == 0 && mosquitto_socket(mosq_) >= 0 && mosquitto_want_write(mosq_)) {
                mosquitto_loop_write(mosq_, 1);
            }
            // Runs on timeouts too, as this is where libmosquitto does its keep-alive work. The
            // calls before it may have closed the socket, which serviceSocket() then picks up.
            if (mosq_) mosquitto_loop_misc(mosq_);
            serviceSocket();
        }
        if (connectPending_ && std::chrono::steady_clock::now() - connectStarted_ >
                                   std::chrono::duration<double>(kConnectTimeout)) {
            // Still pending, so this ends as ConnectFailed with refused false.
            closeClient(true);
        }
    }
    // Settles what is still open at shutdown: a pending connect or unacknowledged publishes would
    // otherwise stay counted as work in progress.
    closeClient(true);
}

// After the socket was serviced: a client whose socket closed is done.
void MQTTNetworkThread::serviceSocket() {
    // A socket lost on its own is reported with byClient false, because execute() cleared
    // closingByClient_ when the connect began.
    if (mosq_ && mosquitto_socket(mosq_) < 0) {
        // The disconnect callback has reported it; drop the object.
        closeClient(closingByClient_);
    }
}

// The common end of a client, whether replaced, disconnected, timed out, lost or failed during
// setup. It resets the state first and emits last. With no client and nothing pending it emits
// nothing, so a repeated disconnect is silent.
void MQTTNetworkThread::closeClient(bool byClient, bool unkept) {
    const bool wasUp = connackOk_;
    const bool pending = connectPending_;
    // What is queued holds acknowledgements of messages not known to be
    // kept: the socket goes without writing it.
    const bool discard = unkept || verdictsDue_ > 0;
    verdictsDue_ = 0;
    if (mosq_) {
        if (mosquitto_socket(mosq_) >= 0 && !discard) {
            closingByClient_ = byClient;
            mosquitto_disconnect(mosq_);
            // Let the DISCONNECT packet leave before the socket goes.
            if (mosquitto_want_write(mosq_)) mosquitto_loop_write(mosq_, 1);
        }
        // On the discard path no DISCONNECT was sent, so to the broker the connection simply
        // broke, and it may publish the will.
        mosquitto_destroy(mosq_);
        mosq_ = nullptr;
    }
    // Publishes still waiting for their acknowledgement end with the client:
    // the session manager retries them on the next connection.
    for (std::size_t i = 0; i < flowByMid_.size(); ++i) BackgroundWork::idle();
    // Message ids belong to one client object; an entry left behind could be matched to a publish
    // of the next one.
    flowByMid_.clear();
    topicBySubscribeMid_.clear();
    connackOk_ = false;
    connectPending_ = false;
    const bool refused = connectRefused_;
    connectRefused_ = false;
    // onConnect() clears connectPending_ as it sets connackOk_, so an attempt ends in
    // ConnectFailed if it never came up, and in Closed if it did.
    if (pending) {
        Event event;
        event.kind = EventKind::ConnectFailed;
        event.generation = generation_;
        event.refused = refused;
        emit(std::move(event));
        BackgroundWork::idle();
    } else if (wasUp) {
        Event event;
        event.kind = EventKind::Closed;
        event.generation = generation_;
        event.byClient = byClient;
        event.unkept = unkept;
        emit(std::move(event));
    }
}

void MQTTNetworkThread::execute(Command& command) {
    switch (command.kind) {
        case Command::Kind::Connect: {
            // Comes before generation_ changes, so the event for the replaced connection still
            // carries the old number.
            closeClient(true);
            generation_ = command.generation;
            // Set before the client is built, so that a failure in any step below reaches
            // closeClient() as a pending connect and yields ConnectFailed.
            connectPending_ = true;
            connectStarted_ = std::chrono::steady_clock::now();
            closingByClient_ = false;
            const auto& p = command.params;
            mosq_ = mosquitto_new(p.clientId.c_str(), p.clean, this);
            bool ok = mosq_ != nullptr;
            if (ok) {
                // Packets are queued, not written at once, and leave from the
                // loop: so a received message's acknowledgement can wait.
                mosquitto_threaded_set(mosq_, true);
                mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
                // Small packets both ways: waiting to coalesce them costs a delayed ACK each.
                mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
                // The variant with flags is needed for the session-present bit. The `this` given
                // to mosquitto_new() comes back to these static callbacks as `self`.
                mosquitto_connect_with_flags_callback_set(mosq_, &MQTTNetworkThread::onConnect);
                mosquitto_disconnect_callback_set(mosq_, &MQTTNetworkThread::onDisconnect);
                mosquitto_publish_callback_set(mosq_, &MQTTNetworkThread::onPublish);
                mosquitto_message_callback_set(mosq_, &MQTTNetworkThread::onMessage);
                mosquitto_subscribe_callback_set(mosq_, &MQTTNetworkThread::onSubscribe);
                // The session manager keeps its own window; libmosquitto must
                // not hold back what it was handed.
                mosquitto_max_inflight_messages_set(mosq_, 0);
                if (p.auth) ok = mosquitto_username_pw_set(mosq_, p.user.c_str(), p.pass.c_str()) == MOSQ_ERR_SUCCESS;
                if (ok && p.will) {
                    ok = !p.will->topic.empty() &&
                         mosquitto_will_set(mosq_, p.will->topic.c_str(), static_cast<int>(p.will->message.size()),
                                            p.will->message.data(), p.will->qos, p.will->retain) == MOSQ_ERR_SUCCESS;
                }
                if (ok && p.tls) {
                    // An empty caFile fails the connect before a socket is opened, instead of
                    // going on without an authority to check against.
                    ok = !p.caFile.empty() &&
                         mosquitto_tls_set(mosq_, p.caFile.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                             MOSQ_ERR_SUCCESS &&
                         mosquitto_tls_opts_set(mosq_, 1, nullptr, nullptr) == MOSQ_ERR_SUCCESS &&
                         mosquitto_tls_insecure_set(mosq_, false) == MOSQ_ERR_SUCCESS;
                }
                // Success here means the connection was started, not accepted; Connected waits for
                // the broker's answer in onConnect().
                if (ok) ok = mosquitto_connect(mosq_, p.host.c_str(), p.port, p.keepalive) == MOSQ_ERR_SUCCESS;
            }
            if (!ok) closeClient(true);
            break;
        }
        case Command::Kind::Disconnect:
            closeClient(true);
            break;
        case Command::Kind::Publish: {
            int mid = 0;
            // connackOk_ implies that mosq_ exists, so this test also guards the pointer. A QoS 0
            // publish without a connection is dropped with no event.
            const int rc = connackOk_ ? mosquitto_publish(mosq_, &mid, command.topic.c_str(),
                                                          static_cast<int>(command.payload.size()),
                                                          command.payload.data(), command.qos, command.retain)
                                      : MOSQ_ERR_NO_CONN;
            if (rc == MOSQ_ERR_SUCCESS && command.qos > 0) {
                // Recorded in time, because the acknowledgement is read by a later turn of this
                // same thread.
                flowByMid_[mid] = command.flowId;
            } else if (rc != MOSQ_ERR_SUCCESS && command.qos > 0) {
                Event event;
                event.kind = EventKind::PublishFailed;
                event.generation = generation_;
                event.flowId = command.flowId;
                emit(std::move(event));
            }
            if (rc != MOSQ_ERR_SUCCESS && command.qos > 0) BackgroundWork::idle();
            break;
        }
        case Command::Kind::Subscribe:
            // Without an accepted connection the request is dropped, not queued, and no Subscribed
            // event follows.
            if (connackOk_) {
                int mid = 0;
                if (mosquitto_subscribe(mosq_, &mid, command.topic.c_str(), command.qos) == MOSQ_ERR_SUCCESS) {
                    topicBySubscribeMid_[mid] = command.topic;
                }
            }
            break;
        case Command::Kind::Unsubscribe:
            if (connackOk_) mosquitto_unsubscribe(mosq_, nullptr, command.topic.c_str());
            break;
        case Command::Kind::Verdict:
            // A late verdict for generation 3 must not release a message of generation 4. The zero
            // test keeps the unsigned count from wrapping.
            if (command.generation != generation_ || !mosq_ || verdictsDue_ == 0) break;
            if (command.kept) {
                // With two messages due, the first verdict leaves the count at 1 and writing stays
                // blocked; the second lets both acknowledgements go.
                --verdictsDue_;
            } else {
                closeClient(false, true);
            }
            break;
    }
}

void MQTTNetworkThread::onConnect(struct mosquitto*, void* self, int rc, int flags) {
    auto* thread = static_cast<MQTTNetworkThread*>(self);
    if (!thread->connectPending_) return;
    if (rc != 0) {
        // Refused: the disconnect that follows reports it. 4 and 5 refuse
        // the credentials.
        thread->connectRefused_ = rc == 4 || rc == 5;
        return;
    }
    thread->connectPending_ = false;
    thread->connackOk_ = true;
    Event event;
    event.kind = EventKind::Connected;
    event.generation = thread->generation_;
    event.sessionPresent = (flags & 1) != 0;
    thread->emit(std::move(event));
    // Follows the emit, so the work count does not drop before the sink has the event.
    BackgroundWork::idle();
}

void MQTTNetworkThread::onDisconnect(struct mosquitto*, void* self, int) {
    // The socket is closed by now; serviceSocket() reports and drops the client.
    static_cast<void>(self);
}

void MQTTNetworkThread::onPublish(struct mosquitto*, void* self, int mid) {
    auto* thread = static_cast<MQTTNetworkThread*>(self);
    auto found = thread->flowByMid_.find(mid);
    // QoS 0 publishes are not in the map, so their callback ends here, matching publish(), which
    // did not count them.
    if (found == thread->flowByMid_.end()) return;
    Event event;
    event.kind = EventKind::Delivered;
    event.generation = thread->generation_;
    event.flowId = found->second;
    thread->flowByMid_.erase(found);
    thread->emit(std::move(event));
    BackgroundWork::idle();
}

void MQTTNetworkThread::onMessage(struct mosquitto*, void* self, const struct mosquitto_message* message) {
    auto* thread = static_cast<MQTTNetworkThread*>(self);
    Event event;
    event.kind = EventKind::Message;
    event.generation = thread->generation_;
    // Topic and payload are copied because libmosquitto owns the message and frees it after the
    // callback. An empty message may come with a null payload.
    event.topic = message->topic ? message->topic : "";
    const auto* bytes = static_cast<const std::uint8_t*>(message->payload);
    if (bytes && message->payloadlen > 0) event.payload.assign(bytes, bytes + message->payloadlen);
    event.retained = message->retain;
    // libmosquitto has queued its acknowledgement; it leaves only once kept.
    if (message->qos > 0) {
        event.needsVerdict = true;
        // The verdict comes back as a command, executed on a later turn of this thread, so the
        // count is already raised by then.
        ++thread->verdictsDue_;
    }
    thread->emit(std::move(event));
}

void MQTTNetworkThread::onSubscribe(struct mosquitto*, void* self, int mid, int count, const int* grantedQos) {
    auto* thread = static_cast<MQTTNetworkThread*>(self);
    auto found = thread->topicBySubscribeMid_.find(mid);
    if (found == thread->topicBySubscribeMid_.end()) return;
    // Each request names one topic, so the first entry is the whole answer. A broker refuses with
    // 128, which falls outside 0 to 2; the entry is then erased without an event.
    const bool granted = count > 0 && grantedQos && grantedQos[0] >= 0 && grantedQos[0] <= 2;
    Event event;
    event.kind = EventKind::Subscribed;
    event.generation = thread->generation_;
    event.topic = found->second;
    thread->topicBySubscribeMid_.erase(found);
    if (granted) thread->emit(std::move(event));
}
