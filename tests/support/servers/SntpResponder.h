#pragma once
// A small SNTP server for tests: UDP on 127.0.0.1 at a free port, answering
// by RFC 4330 (origin timestamp echoed, stratum, leap bits) from a clock the
// test sets. It can answer late (held until release()), garbled, forged or
// not at all.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class SntpResponder {
public:
    enum class Behaviour {
        Answer,          // a proper reply at once
        Hold,            // replies wait for release()
        Silent,          // no reply
        Garbled,         // 20 bytes of noise
        ForgedOrigin,    // a reply that echoes another origin timestamp
        Unsynchronised,  // leap indicator 3, stratum 0
    };

    SntpResponder() = default;
    ~SntpResponder();
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    // Binds a free loopback port and starts answering; false when the port
    // cannot be had.
    bool start();
    void stop();

    int port() const { return port_; }
    // "127.0.0.1:PORT", as a server list names it.
    std::string address() const;

    // The server's clock in Unix seconds; the system clock until set. It is
    // read on the responder's thread, so it must be safe to call there.
    void setClock(std::function<double()> clock);
    void setBehaviour(Behaviour behaviour);
    void setStratum(std::uint8_t stratum);
    // Sends the replies held so far, stamped with the clock at this moment.
    void release();

    int requestCount() const { return requests_.load(); }

private:
    struct Held {
        std::vector<std::uint8_t> request;
        double received = 0;
        std::vector<std::uint8_t> peer;
    };
    void serve();
    void answer(const std::uint8_t* request, std::size_t size, double received, const void* peer,
                unsigned peerSize);
    double clockNow();

    int socket_ = -1;
    int port_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::thread thread_;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::function<double()> clock_;
    Behaviour behaviour_ = Behaviour::Answer;
    std::uint8_t stratum_ = 2;
    std::vector<Held> held_;
};

}  // namespace testsupport
