/*
 * Measures how far the local clock is from network time and adds that offset in now(). A round
 * asks the hosts one at a time: tryHost() sends a UDP request, a failure or timeout goes through
 * hostFailed() to the next host, and an accepted reply reaches answered(), which ends the round.
 * Sockets are worked on the I/O thread and results return through the main queue. Each callback
 * carries its round and host index, which are compared under mutex_ so that late ones are dropped.
 */
#include "network/NetworkClock.h"

#include <asio.hpp>
#include <cmath>
#include <random>
#include <sstream>
#include <thread>

#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/HostAndPort.h"
#include "network/SntpPacket.h"
#include "network/settings/DeploymentSettings.h"

namespace {
constexpr const char* kNetworkClockLogTag = "NetworkClock";

Ref<NetworkClock>& networkClockSlot() {
    static Ref<NetworkClock> clock = New<NetworkClock>();
    return clock;
}

constexpr std::uint16_t kNetworkClockDefaultPort = 123;
}  // namespace

// The UDP side: one I/O thread for the clock's sockets.
struct NetworkClock::Io {
    asio::io_context context;
    // Keeps run() from returning while no socket has work. The thread is declared last because it
    // uses the context as soon as it is built.
    asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
    std::thread thread{[this] { context.run(); }};
    ~Io() {
        guard.reset();
        context.stop();
        // The thread must have left run() before the context is destroyed.
        if (thread.joinable()) thread.join();
    }
};

// One request to one host; its socket lives on the I/O thread.
struct NetworkClock::Attempt {
    explicit Attempt(asio::io_context& context) : socket(context), resolver(context) {}
    asio::ip::udp::socket socket;
    asio::ip::udp::resolver resolver;
    asio::ip::udp::endpoint server;
    asio::ip::udp::endpoint sender;
    std::array<std::uint8_t, 512> buffer{};
    std::array<std::uint8_t, SntpPacket::kSize> request{};
    std::uint64_t transmit = 0;

    // Posted to the I/O thread, as an asio socket must not be used from two threads at once. A
    // pending look-up or receive then ends with an error, and its handler returns without going
    // on.
    void close() {
        std::error_code ignored;
        resolver.cancel();
        socket.close(ignored);
    }
};

Ref<NetworkClock> NetworkClock::shared() { return networkClockSlot(); }

void NetworkClock::resetForTesting() {
    // Stopped first, since others may still hold a reference to the old clock.
    networkClockSlot()->stop();
    networkClockSlot() = New<NetworkClock>();
}

NetworkClock::NetworkClock() = default;

NetworkClock::~NetworkClock() {
    RunLoop::main().cancel(timeoutTask_);
    RunLoop::main().cancel(periodicTask_);
    if (attempt_ && io_) asio::post(io_->context, [attempt = attempt_] { attempt->close(); });
    // The sockets go before their I/O context.
    attempt_.reset();
    io_.reset();
}

std::vector<std::string> NetworkClock::parseHostList(const std::string& text) {
    std::vector<std::string> hosts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        // Only a '#' at the start of a line makes it a comment; later in the line it stays part of
        // the host text. Trimming '\r' lets files with CRLF line ends work.
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t\r");
        hosts.push_back(line.substr(first, last - first + 1));
    }
    return hosts;
}

std::vector<std::string> NetworkClock::configuredHosts(int envType, const std::string& listFileText) {
    const auto& settings = DeploymentSettings::shared();
    // Once the setting exists, the list file is not read, whatever hosts the setting yields.
    if (!settings.has(envType, "chatNtpHosts")) return parseHostList(listFileText);
    std::string listed = settings.string(envType, "chatNtpHosts");
    for (char& c : listed) {
        // Turns "a, b" into two lines, so the list parser also trims and filters the setting.
        if (c == ',') c = '\n';
    }
    return parseHostList(listed);
}

void NetworkClock::start(std::vector<std::string> hosts) {
    {
        std::lock_guard lock(mutex_);
        hosts_ = std::move(hosts);
        started_ = true;
    }
    // Called after the block has released mutex_, which synchronize() takes itself.
    synchronize();
    schedulePeriodicSync();
}

void NetworkClock::stop() {
    std::lock_guard lock(mutex_);
    started_ = false;
    // Makes callbacks that are already queued stale. The offset is left alone, so now() goes on
    // with the last correction.
    ++round_;
    RunLoop::main().cancel(timeoutTask_);
    RunLoop::main().cancel(periodicTask_);
    if (attempt_ && io_) asio::post(io_->context, [attempt = attempt_] { attempt->close(); });
    attempt_.reset();
}

bool NetworkClock::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<std::string> NetworkClock::hosts() const {
    std::lock_guard lock(mutex_);
    return hosts_;
}

double NetworkClock::now() const { return RunLoop::main().now() + offset_.load(); }

void NetworkClock::schedulePeriodicSync() {
    Weak<NetworkClock> weak = weakSelf<NetworkClock>();
    std::lock_guard lock(mutex_);
    // A second start() replaces the waiting task instead of running two chains side by side.
    RunLoop::main().cancel(periodicTask_);
    periodicTask_ = RunLoop::main().postAfter(kNetworkClockSyncInterval, [weak] {
        auto self = weak.lock();
        // The task is not a repeating one: each run sets up the next, so returning here ends the
        // chain.
        if (!self || !self->isStarted()) return;
        self->synchronize();
        self->schedulePeriodicSync();
    });
}

void NetworkClock::synchronize() {
    std::uint64_t round = 0;
    {
        std::lock_guard lock(mutex_);
        if (!started_ || hosts_.empty()) return;
        // A new round makes a running one stale, so two rounds cannot both go on through the
        // hosts.
        round = ++round_;
    }
    tryHost(round, 0);
}

void NetworkClock::tryHost(std::uint64_t round, std::size_t index) {
    std::string host;
    std::string port;
    std::shared_ptr<Attempt> attempt;
    std::uint64_t transmit = 0;
    {
        std::lock_guard lock(mutex_);
        if (round != round_) return;
        hostIndex_ = index;
        RunLoop::main().cancel(timeoutTask_);
        // An attempt exists only once io_ does, so io_ needs no check here.
        if (attempt_) asio::post(io_->context, [old = attempt_] { old->close(); });
        attempt_.reset();
        if (index >= hosts_.size()) return;  // nobody answered: the offset stays
        if (const auto address = HostAndPort::parse(hosts_[index], kNetworkClockDefaultPort); !address) {
            Log::warning(kNetworkClockLogTag, "not a server address: " + hosts_[index]);
        } else {
            host = address->host();
            port = address->portText();
            if (!io_) io_ = std::make_unique<Io>();
            attempt = std::make_shared<Attempt>(io_->context);
            // The low bits of the fraction are random, so that a reply can
            // only echo a request it has seen.
            static thread_local std::mt19937_64 networkClockRandom{std::random_device{}()};
            // Only the low 16 bits of the 32-bit fraction are replaced, which shifts the time sent
            // by less than 1/65536 s, about 15 microseconds.
            transmit = (SntpPacket::timestampFromUnix(RunLoop::main().now()) & ~std::uint64_t{0xffff}) |
                       (networkClockRandom() & 0xffff);
            attempt->transmit = transmit;
            attempt->request = SntpPacket::request(transmit).encode();
            attempt_ = attempt;
        }
    }
    Weak<NetworkClock> weak = weakSelf<NetworkClock>();
    // Goes through the main queue even when called on the main thread, so a list of unusable
    // addresses is walked step by step and not by nested calls.
    auto fail = [weak, round, index] {
        DispatchQueue::main()->async([weak, round, index] {
            if (auto self = weak.lock()) self->hostFailed(round, index);
        });
    };
    if (!attempt) {
        fail();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Covers the whole turn of this host, look-up included. hostFailed() moves to the next
        // index, and tryHost() then closes this attempt.
        timeoutTask_ = RunLoop::main().postAfter(kNetworkClockReplyTimeout, [weak, round, index] {
            if (auto self = weak.lock()) self->hostFailed(round, index);
        });
    }
    // The function refers to itself only weakly; a strong capture would be a cycle that keeps the
    // attempt and its socket alive.
    auto receive = std::make_shared<std::function<void()>>();
    // Waits for the reply to this request; anything else is dropped and the
    // wait goes on until the timeout on the main thread closes the socket.
    *receive = [attempt, weak, round, index, refused = refusedReplies_,
                receiveWeak = std::weak_ptr<std::function<void()>>(receive)] {
        // The pending wait holds the next wait's starter, so a refused reply
        // can re-arm it; nothing holds it once a wait ends for good.
        auto again = receiveWeak.lock();
        attempt->socket.async_receive_from(
            asio::buffer(attempt->buffer), attempt->sender,
            [attempt, weak, round, index, refused, again](const std::error_code& error, std::size_t size) {
                if (error) return;  // closed: the main thread has moved on
                std::string problem;
                // A datagram from another address than the server's is not decoded and leaves no
                // problem text, so it is dropped without being logged or counted.
                auto reply = attempt->sender == attempt->server
                                 ? SntpPacket::decode(std::span(attempt->buffer.data(), size), &problem)
                                 : std::nullopt;
                if (reply) {
                    if (auto refusal = reply->refusalAsReplyTo(attempt->transmit)) problem = *refusal;
                }
                if (!reply || !problem.empty()) {
                    if (!problem.empty()) {
                        Log::warning(kNetworkClockLogTag, "reply dropped: " + problem);
                        ++*refused;
                    }
                    // Waits again without restarting the timeout, so a stream of bad replies
                    // cannot lengthen this host's turn.
                    if (again) (*again)();
                    return;
                }
                // t1 is when the request left by the local clock; t2 and t3 are when the server
                // received it and replied by its own. The fourth time is taken in answered().
                const double t1 = SntpPacket::unixFromTimestamp(attempt->transmit);
                const double t2 = SntpPacket::unixFromTimestamp(reply->receive);
                const double t3 = SntpPacket::unixFromTimestamp(reply->transmit);
                DispatchQueue::main()->async([weak, round, index, t1, t2, t3] {
                    if (auto self = weak.lock()) self->answered(round, index, t1, t2, t3);
                });
            });
    };
    asio::post(io_->context, [attempt, host, port, fail, receive] {
        attempt->resolver.async_resolve(
            host, port, [attempt, fail, receive](const std::error_code& error, asio::ip::udp::resolver::results_type results) {
                // Closed from the main thread, which has already moved on, so no failure is
                // reported.
                if (error == asio::error::operation_aborted) return;
                if (error || results.empty()) {
                    fail();
                    return;
                }
                // Only the first address found is tried; if sending to it fails, the turn passes
                // to the next host in the list.
                attempt->server = results.begin()->endpoint();
                std::error_code failed;
                attempt->socket.open(attempt->server.protocol(), failed);
                if (!failed) attempt->socket.send_to(asio::buffer(attempt->request), attempt->server, 0, failed);
                if (failed) {
                    fail();
                    return;
                }
                (*receive)();
            });
    });
}

void NetworkClock::hostFailed(std::uint64_t round, std::size_t index) {
    {
        std::lock_guard lock(mutex_);
        // The timeout and fail() can both report one host. The first report for index 0 moves
        // hostIndex_ to 1, so the second no longer matches and no host is skipped.
        if (round != round_ || index != hostIndex_) return;
    }
    tryHost(round, index + 1);
}

void NetworkClock::answered(std::uint64_t round, std::size_t index, double t1, double t2, double t3) {
    {
        std::lock_guard lock(mutex_);
        // After an answer the round and index stay as they were; the empty attempt_ is what turns
        // away a second answer.
        if (round != round_ || index != hostIndex_ || !attempt_) return;
        RunLoop::main().cancel(timeoutTask_);
        asio::post(io_->context, [old = attempt_] { old->close(); });
        attempt_.reset();
    }
    const double t4 = RunLoop::main().now();
    // By the usual SNTP formula, ((t2 - t1) + (t3 - t4)) / 2: with t1 = 100, t2 = t3 = 105.1 and
    // t4 = 100.2, the offset is (5.1 + 4.9) / 2 = 5 s.
    const double measured = SntpPacket::offset(t1, t2, t3, t4);
    // An infinite or NaN offset would spoil every later now(), so the previous one stays.
    if (!std::isfinite(measured)) return;
    const double previous = offset_.exchange(measured);
    synchronized_ = true;
    // The new offset is in use either way; only a change of 1 ms or more is announced. From 0.0100
    // to 0.0104 passes silently, from 0.010 to 0.012 is posted.
    if (std::fabs(previous - measured) >= 0.001) {
        Value info = Value::object();
        info["offset"] = measured;
        NSNotificationCenter::defaultCenter().post(kNetworkClockOffsetDidChangeNotification, selfRef<NetworkClock>(),
                                                   info);
    }
}
