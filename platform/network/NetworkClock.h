#pragma once
// The network clock: the device's clock corrected by the offset that SNTP
// (RFC 4330, over UDP) measured against the first server of the list that
// answered. Until an answer arrives, and whenever no server answers, it is
// the device's clock. It synchronises at start and then every 30 minutes,
// timed by the main run loop's clock; a request waits at most
// kNetworkClockReplyTimeout seconds (run-loop time) before the next server is
// tried. Only a reply to the request sent counts: its origin timestamp must
// echo ours, its stratum be 1..15, its leap indicator not "unsynchronised"
// and its mode "server".
//
// A changed offset posts kNetworkClockOffsetDidChangeNotification (userInfo
// {"offset": seconds}) on the main thread, so that countdowns can follow it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/NSObject.h"

inline constexpr const char* kNetworkClockOffsetDidChangeNotification = "NetworkClockOffsetDidChangeNotification";
inline constexpr double kNetworkClockSyncInterval = 30 * 60;
inline constexpr double kNetworkClockReplyTimeout = 5;

class NetworkClock : public NSObject {
public:
    static Ref<NetworkClock> shared();
    // Stops the shared clock and starts a fresh one (tests).
    static void resetForTesting();

    NetworkClock();
    ~NetworkClock() override;

    // "host" or "host:port" (port 123 by default), "[v6]" or "[v6]:port";
    // lines of a server-list file, blank lines and "#" comments skipped.
    static std::vector<std::string> parseHostList(const std::string& text);
    // The servers to ask in environment `envType`: the deployment setting
    // "chatNtpHosts" (hosts separated by commas or lines) when the settings
    // name it, even empty; otherwise the server-list file's text.
    static std::vector<std::string> configuredHosts(int envType, const std::string& listFileText);

    // Starts synchronising with these hosts (a later call replaces the list
    // and synchronises again). An empty list keeps the device's clock.
    void start(std::vector<std::string> hosts);
    void stop();
    bool isStarted() const;
    // Synchronises now instead of at the next period.
    void synchronize();

    // The network time: seconds since 1970.
    double now() const;
    // Network time minus device time, in seconds; 0 until an answer.
    double offset() const { return offset_.load(); }
    bool isSynchronized() const { return synchronized_.load(); }
    std::vector<std::string> hosts() const;
    // Replies refused so far (forged, garbled, unsynchronised), for diagnosis.
    int refusedReplyCount() const { return refusedReplies_->load(); }

private:
    struct Io;
    struct Attempt;
    // Main thread: the exchanges of one synchronisation, host after host.
    void tryHost(std::uint64_t round, std::size_t index);
    void hostFailed(std::uint64_t round, std::size_t index);
    void answered(std::uint64_t round, std::size_t index, double t1, double t2, double t3);
    void schedulePeriodicSync();

    mutable std::mutex mutex_;
    std::vector<std::string> hosts_;
    std::unique_ptr<Io> io_;
    std::shared_ptr<Attempt> attempt_;
    std::uint64_t round_ = 0;
    std::size_t hostIndex_ = 0;
    std::uint64_t timeoutTask_ = 0;
    std::uint64_t periodicTask_ = 0;
    std::atomic<double> offset_{0};
    std::atomic<bool> synchronized_{false};
    std::shared_ptr<std::atomic<int>> refusedReplies_ = std::make_shared<std::atomic<int>>(0);
    bool started_ = false;
};
