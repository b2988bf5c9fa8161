/*
 * Runs one thread that polls a UDP socket and a wake pipe, stamps each datagram with the clock and
 * then queues or answers it as the behaviour says. Queued requests are answered by release(), on
 * its caller's thread. The mutex guards what both sides touch: the clock, the behaviour, the
 * stratum and the queue. stop() ends the thread through the pipe before it closes the descriptors.
 */
#include "support/servers/SntpResponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "network/SntpPacket.h"

namespace testsupport {

SntpResponder::~SntpResponder() { stop(); }

bool SntpResponder::start() {
    if (socket_ >= 0) return true;
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        // No thread runs yet, so this only closes what was opened and sets it back to -1, which
        // lets start() be tried again.
        stop();
        return false;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SntpResponder::stop() {
    if (thread_.joinable()) {
        const char wake = 1;
        (void)::write(wakePipe_[1], &wake, 1);
        // The descriptors are closed only after the join, since serve() polls and reads them until
        // it returns.
        thread_.join();
    }
    for (int* fd : {&socket_, &wakePipe_[0], &wakePipe_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

std::string SntpResponder::address() const { return "127.0.0.1:" + std::to_string(port_); }

void SntpResponder::setClock(std::function<double()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void SntpResponder::setBehaviour(Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

void SntpResponder::setStratum(std::uint8_t stratum) {
    std::lock_guard lock(mutex_);
    stratum_ = stratum;
}

double SntpResponder::clockNow() {
    std::function<double()> clock;
    {
        // The function is copied under the lock but called outside it, so a clock that calls one
        // of the setters does not deadlock on the mutex.
        std::lock_guard lock(mutex_);
        clock = clock_;
    }
    if (clock) return clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SntpResponder::serve() {
    pollfd waits[2] = {{socket_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    while (true) {
        if (::poll(waits, 2, -1) < 0) continue;
        // The pipe is looked at before the socket, so a stop wins over requests still waiting.
        if (waits[1].revents) return;
        if (!(waits[0].revents & POLLIN)) continue;
        std::uint8_t request[512];
        sockaddr_in peer{};
        socklen_t peerSize = sizeof(peer);
        const ssize_t size =
            ::recvfrom(socket_, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&peer), &peerSize);
        if (size < 0) continue;
        ++requests_;
        // Taken before the behaviour is looked at, so a held request keeps its arrival time
        // however late its reply goes out.
        const double received = clockNow();
        Behaviour behaviour;
        {
            std::lock_guard lock(mutex_);
            behaviour = behaviour_;
            // Reading the behaviour and queueing happen under one lock. Otherwise release() could
            // empty the queue in between and leave this request behind.
            if (behaviour == Behaviour::Hold) {
                Held held;
                held.request.assign(request, request + size);
                held.received = received;
                const auto* bytes = reinterpret_cast<const std::uint8_t*>(&peer);
                held.peer.assign(bytes, bytes + peerSize);
                held_.push_back(std::move(held));
                continue;
            }
        }
        answer(request, static_cast<std::size_t>(size), received, &peer, peerSize);
    }
}

void SntpResponder::release() {
    std::vector<Held> held;
    {
        std::lock_guard lock(mutex_);
        // The queue is swapped out so that the replies go out unlocked: answer() takes the same
        // mutex itself. It also reads the behaviour again, so a held request is answered by the
        // behaviour set by then.
        held.swap(held_);
        if (behaviour_ == Behaviour::Hold) behaviour_ = Behaviour::Answer;
    }
    for (const auto& one : held) {
        answer(one.request.data(), one.request.size(), one.received, one.peer.data(),
               static_cast<unsigned>(one.peer.size()));
    }
}

void SntpResponder::answer(const std::uint8_t* request, std::size_t size, double received, const void* peer,
                           unsigned peerSize) {
    Behaviour behaviour;
    std::uint8_t stratum;
    {
        std::lock_guard lock(mutex_);
        behaviour = behaviour_;
        stratum = stratum_;
    }
    if (behaviour == Behaviour::Silent) return;
    const auto* to = static_cast<const sockaddr*>(peer);
    if (behaviour == Behaviour::Garbled) {
        std::uint8_t noise[20];
        // The bytes are the same every time (0x5a, then 0x5a ^ 37 = 0x7f), and 20 of them fall
        // short of the 48-byte SNTP header.
        for (std::size_t i = 0; i < sizeof(noise); ++i) noise[i] = static_cast<std::uint8_t>(0x5a ^ (i * 37));
        ::sendto(socket_, noise, sizeof(noise), 0, to, peerSize);
        return;
    }
    const auto asked = SntpPacket::decode(std::span(request, size));
    if (!asked) return;
    SntpPacket reply;
    reply.leap = 0;
    // The client's version is echoed, 3 for 3; a request that gives 0 gets 4.
    reply.version = asked->version ? asked->version : 4;
    reply.mode = SntpPacket::kModeServer;
    reply.stratum = stratum;
    reply.precision = -20;
    reply.referenceId = 0x4c4f434c;  // "LOCL"
    reply.originate = asked->transmit;
    reply.receive = SntpPacket::timestampFromUnix(received);
    const double sent = clockNow();
    // With the clock at 1000 the reply names 984 as the last time the server's clock was set and
    // 1000 as the moment of sending.
    reply.reference = SntpPacket::timestampFromUnix(sent - 16);
    reply.transmit = SntpPacket::timestampFromUnix(sent);
    // Flips bits in the upper half only, the whole seconds. The mask is not zero, so the result
    // differs from what the client sent.
    if (behaviour == Behaviour::ForgedOrigin) reply.originate ^= 0x1234567800000000ull;
    // Comes after the normal fields are filled in, so its stratum 0 overrides the one from
    // setStratum().
    if (behaviour == Behaviour::Unsynchronised) {
        reply.leap = SntpPacket::kLeapUnsynchronised;
        reply.stratum = 0;
    }
    const auto bytes = reply.encode();
    ::sendto(socket_, bytes.data(), bytes.size(), 0, to, peerSize);
}

}  // namespace testsupport
