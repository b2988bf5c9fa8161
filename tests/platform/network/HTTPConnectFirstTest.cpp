// Transfers connect before libcurl is loaded: refused, unreachable and
// timed-out connections end exactly as libcurl ends them and load nothing; a
// connection that succeeds is handed to libcurl and made only once.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "core/Value.h"
#include "network/http/HTTPDirectConnection.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/NSURLError.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "support/servers/TcpTestServer.h"

namespace {

using Result = HTTPOperationQueue::TransferResult;

// RTLD_NOLOAD makes dlopen give a handle only when the library is already in the process, so
// asking does not load it. A handle given this way still counts as a reference, which dlclose
// returns; afterwards the pointer is only compared with null.
bool connectFirstCurlLoaded() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Starts a transfer and gives its future result.
std::future<Result> connectFirstStart(HTTPOperationQueue& queue, const std::string& url, double timeout,
                                      HTTPOperationQueue::TaskId* id = nullptr) {
    NSURLRequest request(url);
    request.setTimeoutInterval(timeout);
    // The promise is shared because the completion handler outlives this function, and a lambda
    // holding a std::promise by value could not be copied. set_value throws on a second call, so a
    // transfer has to complete exactly once.
    auto promise = std::make_shared<std::promise<Result>>();
    auto future = promise->get_future();
    HTTPOperationQueue::TransferHandlers handlers;
    handlers.completion = [promise](Result result) { promise->set_value(std::move(result)); };
    const auto started = queue.startTransfer(std::move(request), std::move(handlers));
    if (id) *id = started;
    return future;
}

// Blocks until the transfer completes. The 20 seconds are longer than the time-outs passed here,
// so running out means the completion never came; the process then ends with 3, a code distinct
// from the scenario's own 1 and 2.
Result connectFirstRun(HTTPOperationQueue& queue, const std::string& url, double timeout = 10) {
    auto future = connectFirstStart(queue, url, timeout);
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "no completion for %s\n", url.c_str());
        std::_Exit(3);
    }
    return future.get();
}

// A loopback port whose listener's queue is full: a connect to it neither
// succeeds nor fails until its time-out.
class ConnectFirstFullListener {
public:
    ConnectFirstFullListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed sin_port lets the kernel pick a free port, and getsockname writes that port
        // back into address. Both port_ and the connects below depend on it, so getsockname has to
        // come after bind.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        // With a backlog of 0 the first connection fills the queue and the
        // second one's handshake is dropped; a few more make that certain.
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, because a connect that the full queue leaves hanging would otherwise
            // stop the constructor. The result of connect is ignored: a handshake still in
            // progress is expected here.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            // Nothing accepts these connections, so the queue stays full for the object's life;
            // the descriptors are kept for the destructor to close.
            fillers_.push_back(fd);
        }
    }
    ~ConnectFirstFullListener() {
        for (int fd : fillers_) ::close(fd);
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/held"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// Tells whether ::1 is usable by binding to it. Opening an IPv6 socket is not proof enough, since
// the address family can exist on a machine without the loopback address.
bool connectFirstLoopbackV6() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    // The port is still 0, so a port already in use cannot turn the answer to false.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The error's fields, the milliseconds libcurl counts left out; "" when the
// text does not have libcurl's form at all.
std::string connectFirstFields(const Result& result) {
    // A result without an error also gives "", so a transfer that wrongly succeeded fails the
    // checks for libcurl's form.
    if (!result.error) return "";
    static const std::regex elapsed(" after [0-9]+ ms: ");
    const std::string& text = result.error->localizedDescription();
    if (!std::regex_search(text, elapsed)) return "";
    // The elapsed time differs from run to run, so " after 12 ms: " becomes " after N ms: " before
    // two results are compared. Domain, code and the whole userInfo have to match exactly.
    return result.error->domain() + " | " + std::to_string(result.error->code()) + " | " +
           std::regex_replace(text, elapsed, " after N ms: ") + " | " + result.error->userInfo().dump();
}

// Runs in a copy of this program of its own (a death test's child), so that
// no earlier test has loaded libcurl. Reports every difference on stderr.
void connectFirstScenario() {
    std::string problems;
    // Failures are collected and do not stop the run, so one pass reports every difference.
    auto check = [&problems](bool ok, const std::string& what) {
        if (!ok) problems += "FAILED: " + what + "\n";
    };
    // With libcurl already present the later check that nothing loaded it would prove nothing, so
    // the scenario gives up at once.
    if (connectFirstCurlLoaded()) {
        std::fprintf(stderr, "libcurl was loaded before any transfer\n");
        std::_Exit(2);
    }
    auto queue = HTTPOperationQueue::create("test.connect-first");
    const testsupport::ClosedLoopbackPort closed;
    const std::string port = std::to_string(closed.port());
    const std::string refused = "http://127.0.0.1:" + port + "/refused?x=1";
    const std::string refused6 = "https://[::1]:" + port + "/refused";
    // The kernel refuses a TCP connect to the broadcast address at once, as
    // it does for a network without a route.
    const std::string unreachable = "http://255.255.255.255:" + port + "/unreachable";
    const bool v6 = connectFirstLoopbackV6();
    ConnectFirstFullListener full;

    // The failing transfers have to run before the first successful one, because that one loads
    // libcurl for the rest of the process. Their results are kept and compared further down with
    // the same URLs fetched again.
    const Result refusedBefore = connectFirstRun(*queue, refused);
    // Without a usable ::1 an empty result stands in, and the IPv6 comparison below is skipped by
    // the same flag.
    const Result refused6Before = v6 ? connectFirstRun(*queue, refused6) : Result{};
    const Result unreachableBefore = connectFirstRun(*queue, unreachable);
    const Result timeoutBefore = connectFirstRun(*queue, full.url(), 0.2);
    HTTPOperationQueue::TaskId id = 0;
    // The time-out of 30 seconds is longer than the 10 seconds waited below, so a completion
    // within that wait comes from the cancel and not from the time-out.
    auto cancelled = connectFirstStart(*queue, full.url(), 30, &id);
    queue->cancelTransfer(id);
    check(cancelled.wait_for(std::chrono::seconds(10)) == std::future_status::ready, "cancel ends a pending connect");
    const Result cancelledResult = cancelled.get();
    check(cancelledResult.error && cancelledResult.error->code() == NSURLErrorCancelled, "cancelled error");
    check(!connectFirstCurlLoaded(),
          "libcurl not loaded after refused, unreachable, timed-out and cancelled connections");

    testsupport::TcpTestServer server([](testsupport::TcpConnection& connection) {
        std::string head;
        // The whole head is searched after each read, because the blank line that ends it may be
        // split between two reads. An empty read ends the handler without a reply.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const std::string more = connection.readSome();
            if (more.empty()) return;
            head += more;
        }
        connection.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    });
    const Result success = connectFirstRun(*queue, "http://127.0.0.1:" + std::to_string(server.port()) + "/ok");
    check(!success.error, "the request over the handed connection succeeds");
    check(success.response.statusCode() == 200, "status 200");
    check(std::string(success.data.begin(), success.data.end()) == "ok", "body");
    // Had the first connect been only a probe, with libcurl then opening a connection of its own,
    // the server would have counted two.
    check(server.connectionCount() == 1, "the server saw one connection, not " +
                                             std::to_string(server.connectionCount()));
    check(connectFirstCurlLoaded(), "libcurl loaded once a connection succeeded");

    // The same failures, now from libcurl itself.
    const Result refusedAfter = connectFirstRun(*queue, refused);
    // The form is checked separately, since two empty strings would be equal and the comparison
    // after it would pass without comparing anything.
    check(connectFirstFields(refusedBefore) != "", "refused error in libcurl's form: " + connectFirstFields(refusedBefore));
    check(connectFirstFields(refusedBefore) == connectFirstFields(refusedAfter),
          "refused: [" + connectFirstFields(refusedBefore) + "] vs libcurl's [" + connectFirstFields(refusedAfter) + "]");
    const Result unreachableAfter = connectFirstRun(*queue, unreachable);
    check(connectFirstFields(unreachableBefore) != "", "unreachable error in libcurl's form");
    check(connectFirstFields(unreachableBefore) == connectFirstFields(unreachableAfter),
          "unreachable: [" + connectFirstFields(unreachableBefore) + "] vs libcurl's [" +
              connectFirstFields(unreachableAfter) + "]");
    if (v6) {
        const Result refused6After = connectFirstRun(*queue, refused6);
        check(connectFirstFields(refused6Before) != "", "IPv6 refused error in libcurl's form");
        check(connectFirstFields(refused6Before) == connectFirstFields(refused6After),
              "IPv6 refused: [" + connectFirstFields(refused6Before) + "] vs libcurl's [" +
                  connectFirstFields(refused6After) + "]");
    }
    // libcurl's connect time-out and the queue's own idle time-out fall due
    // together; now and then the queue's comes first, with its own text.
    // The comparison is with libcurl's.
    Result timeoutAfter;
    // The default Result has no error and gives "", which starts the loop. It stops at the first
    // error in libcurl's form, or after five attempts, when the comparison below reports the empty
    // text.
    for (int attempt = 0; attempt < 5 && connectFirstFields(timeoutAfter).empty(); ++attempt) {
        timeoutAfter = connectFirstRun(*queue, full.url(), 0.2);
    }
    check(connectFirstFields(timeoutBefore) != "", "time-out error in libcurl's form");
    check(connectFirstFields(timeoutBefore) == connectFirstFields(timeoutAfter),
          "time-out: [" + connectFirstFields(timeoutBefore) + "] vs libcurl's [" + connectFirstFields(timeoutAfter) + "]");

    // These constants are used while libcurl is absent, so they are held against the texts of the
    // library itself; a libcurl with other wording shows up here.
    check(std::string(HTTPDirectConnection::kCouldNotConnectText) == curl_easy_strerror(CURLE_COULDNT_CONNECT),
          "libcurl's text for a failed connect");
    check(std::string(HTTPDirectConnection::kTimedOutText) == curl_easy_strerror(CURLE_OPERATION_TIMEDOUT),
          "libcurl's text for a time-out");

    // _Exit runs no destructors, so the queue is released by hand first.
    queue.reset();
    // The test below matches this line's "passed" text as well as exit code 0, so the wording has
    // to change in both places together.
    std::fprintf(stderr, "%sconnect-first scenario: %s\n", problems.c_str(), problems.empty() ? "passed" : "failed");
    std::_Exit(problems.empty() ? 0 : 1);
}

}  // namespace

TEST(HTTPConnectFirstTest, FailedConnectionsEndAsLibcurlEndsThemAndLoadNothingUntilOneSucceeds) {
    // The threadsafe style starts the program anew for the child, where a plain fork would inherit
    // a libcurl that an earlier test had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(connectFirstScenario(), ::testing::ExitedWithCode(0), "connect-first scenario: passed");
}

// A URL gets a direct target only if its host is an IP address in its usual shortest form, its
// scheme is lower-case http or https, and its port is absent or between 1 and 65535 without sign
// or leading zero. An absent port becomes 80 or 443 by scheme. Anything else is left to libcurl.
// The accepted rows need an environment without proxy variables.
TEST(HTTPConnectFirstTest, OnlyAddressLiteralsWithoutAProxyAreConnectedDirectly) {
    struct Case {
        const char* url;
        const char* host;  // nullptr: left to libcurl
        int port;
    };
    const Case cases[] = {
        {"http://127.0.0.1:18081/api?x=1", "127.0.0.1", 18081},
        {"http://127.0.0.1/", "127.0.0.1", 80},
        {"https://10.0.0.2", "10.0.0.2", 443},
        {"https://[::1]:8443/a#b", "::1", 8443},
        {"http://[2001:db8::1]/", "2001:db8::1", 80},
        {"http://localhost:80/", nullptr, 0},       // a name: the resolver and libcurl's rules
        {"http://example.test/", nullptr, 0},
        {"http://127.1/", nullptr, 0},              // libcurl rewrites short forms
        {"http://127.000.0.1/", nullptr, 0},
        {"http://[0:0::1]/", nullptr, 0},           // not the shortest IPv6 form
        {"http://[fe80::1%25eth0]/", nullptr, 0},   // a zone
        {"http://user@127.0.0.1/", nullptr, 0},
        {"HTTP://127.0.0.1/", nullptr, 0},
        {"ftp://127.0.0.1/", nullptr, 0},
        {"http://127.0.0.1:/", nullptr, 0},
        {"http://127.0.0.1:0/", nullptr, 0},
        {"http://127.0.0.1:080/", nullptr, 0},
        {"http://127.0.0.1:65536/", nullptr, 0},
        {"http://127.0.0.1:80x/", nullptr, 0},
        {"http://127.0.0.1:65535/", "127.0.0.1", 65535},
        {"http://127.0.0.1:+80/", nullptr, 0},
        {"http://127.0.0.1:-80/", nullptr, 0},
        {"http://127.0.0.1:1e3/", nullptr, 0},
        {"http://127.0.0.1:99999999999999999999/", nullptr, 0},
        {"http://127.0.0.1/a b", nullptr, 0},       // libcurl refuses the URL itself
        {"http://[::1/", nullptr, 0},
        {"http:///x", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto target = HTTPDirectConnection::targetFor(c.url);
        if (!c.host) {
            EXPECT_FALSE(target) << c.url;
            continue;
        }
        // ASSERT and not EXPECT, because the lines below dereference the target.
        ASSERT_TRUE(target) << c.url;
        EXPECT_EQ(target->host, c.host) << c.url;
        EXPECT_EQ(target->port, c.port) << c.url;
    }

    for (const char* proxy : {"http_proxy", "HTTPS_PROXY", "all_proxy"}) {
        ::setenv(proxy, "http://127.0.0.1:3128", 1);
        // Each variable alone rules out the direct connection, even HTTPS_PROXY for a plain http
        // URL: the scheme is not matched with the variable.
        EXPECT_FALSE(HTTPDirectConnection::targetFor("http://127.0.0.1/")) << proxy;
        ::unsetenv(proxy);
    }
    // The same URL is accepted again once the variables are gone, so the environment is read at
    // each call and not remembered.
    EXPECT_TRUE(HTTPDirectConnection::targetFor("http://127.0.0.1/"));
}
