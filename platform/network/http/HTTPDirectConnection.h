#pragma once
// The TCP connection of a transfer made by the transfer thread itself, before
// libcurl is loaded. Loading libcurl's tree costs dozens of libraries, and
// holds the loader's lock while it runs; a transfer whose connection is
// refused (the backend is down, the device offline) needs none of it. So the
// connection comes first: a refused, unreachable or timed-out one ends the
// transfer with the error libcurl would have given, word for word; one that
// succeeds is handed to libcurl, which goes on over it without connecting
// again.
//
// This is done only where it is exactly what libcurl would do: an http or
// https URL whose host is one address literal (libcurl then has one address
// to try), with no proxy variable set. Anything else (host names, which
// need the resolver, libcurl's own rules for "localhost" and its choice among
// several addresses; user names in the URL; unusual spellings libcurl would
// rewrite or reject) is left to libcurl.
#include <sys/socket.h>

#include <optional>
#include <string>

class HTTPDirectConnection {
public:
    struct Target {
        sockaddr_storage address{};
        socklen_t length = 0;
        std::string host;  // as libcurl names it in its messages ("::1", without brackets)
        int port = 0;
    };
    // The one address `url`'s connection goes to, or nothing when the URL is
    // not one this class may connect for.
    static std::optional<Target> targetFor(const std::string& url);

    // What libcurl's error texts say for the two codes ended here.
    static constexpr const char* kCouldNotConnectText = "Couldn't connect to server";
    static constexpr const char* kTimedOutText = "Timeout was reached";

    enum class State { Connecting, Connected, Failed };

    explicit HTTPDirectConnection(Target target);
    // Closes the descriptor unless it was handed over.
    ~HTTPDirectConnection();
    HTTPDirectConnection(const HTTPDirectConnection&) = delete;
    HTTPDirectConnection& operator=(const HTTPDirectConnection&) = delete;

    // Starts the non-blocking connect at `now` (seconds of the steady
    // clock). False when no socket could be made: the transfer is then left
    // to libcurl, whose own failure is the one to report.
    bool start(double now);
    State state() const { return state_; }
    // Polled for writing while connecting.
    int descriptor() const { return fd_; }
    // Reads the connect's outcome once the descriptor has polled ready.
    void update();
    double startedAt() const { return startedAt_; }

    // Whether libcurl's socket for `address` is this connection's.
    bool matches(const sockaddr* address, socklen_t length) const;
    // The connected descriptor, now owned by the caller.
    int release();

    // libcurl's error-buffer text for this connection failing (or timing
    // out) at `now`.
    std::string failureDetail(double now, bool timedOut) const;

private:
    Target target_;
    int fd_ = -1;
    State state_ = State::Connecting;
    double startedAt_ = 0;
};
