#include "network/http/HTTPOperationQueue.h"

#include "core/BackgroundWork.h"
#include "core/ThreadName.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/StringUtil.h"
#include "network/http/HTTPDirectConnection.h"
#include "network/http/HTTPRedirectPolicy.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/http/NSURLError.h"

namespace {

double steadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// A named namespace: the queue's engine keeps transfers as members.
namespace http_queue_transfers {

struct Transfer {
    HTTPOperationQueue::TaskId id = 0;
    NSURLRequest request;
    HTTPOperationQueue::TransferHandlers handlers;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HTTPHeaders responseHeaders;
    Bytes body;
    std::size_t maximumBodySize = HTTPOperationQueue::kDefaultMaximumResponseBodySize;
    bool bodyTooLarge = false;
    int redirects = 0;
    double lastActivity = 0;
    curl_off_t sent = -1, received = -1;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    // The connection made before libcurl was loaded: connecting while
    // `easy` is null, then handed to libcurl with the first hop.
    std::unique_ptr<HTTPDirectConnection> direct;
    int handedSocket = -1;

    ~Transfer() { release(); }
    // Frees the curl handle and header list (before the next hop of a redirect).
    void release() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
        headerList = nullptr;
        easy = nullptr;
        direct.reset();
        handedSocket = -1;
    }
    bool connecting() const { return direct && !easy; }
    double timeout() const { return request.timeoutInterval() > 0 ? request.timeoutInterval() : 60.0; }
};

}  // namespace http_queue_transfers

using http_queue_transfers::Transfer;

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (size * count > t->maximumBodySize - t->body.size()) {
        // Returning less than given makes curl end the transfer.
        t->bodyTooLarge = true;
        return 0;
    }
    t->body.insert(t->body.end(), data, data + size * count);
    t->lastActivity = steadyNow();
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    t->lastActivity = steadyNow();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply head (after a redirect or an interim 100 reply).
        t->responseHeaders = HTTPHeaders();
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        t->responseHeaders.add(str::trim(line.substr(0, colon)), str::trim(line.substr(colon + 1)));
    }
    return size * count;
}

int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    if (ulNow != t->sent) {
        t->sent = ulNow;
        t->lastActivity = steadyNow();
        if (t->handlers.uploadProgress && ulTotal > 0) t->handlers.uploadProgress(ulNow, ulTotal);
    }
    if (dlNow != t->received) {
        t->received = dlNow;
        t->lastActivity = steadyNow();
        if (t->handlers.downloadProgress && dlNow > 0) t->handlers.downloadProgress(dlNow, dlTotal);
    }
    return 0;
}

Ref<NSError> transportError(CURLcode code, const Transfer& t) {
    if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return makeURLError(NSURLErrorDataLengthExceedsMaximum,
                            "The reply is larger than the limit of " + std::to_string(t.maximumBodySize) + " bytes.",
                            t.request.URLString());
    }
    long urlCode = NSURLErrorUnknown;
    const char* text = "An unknown network error occurred.";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: urlCode = NSURLErrorTimedOut; text = "The request timed out."; break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            urlCode = NSURLErrorCannotFindHost;
            text = "A server with the specified hostname could not be found.";
            break;
        case CURLE_COULDNT_CONNECT: urlCode = NSURLErrorCannotConnectToHost; text = "Could not connect to the server."; break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            urlCode = NSURLErrorServerCertificateUntrusted;
            text = "The certificate for this server is invalid.";
            break;
        case CURLE_SSL_CONNECT_ERROR:
            urlCode = NSURLErrorSecureConnectionFailed;
            text = "A TLS error occurred and a secure connection to the server cannot be made.";
            break;
        case CURLE_URL_MALFORMAT: urlCode = NSURLErrorBadURL; text = "bad URL"; break;
        case CURLE_UNSUPPORTED_PROTOCOL: urlCode = NSURLErrorUnsupportedURL; text = "unsupported URL"; break;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            urlCode = NSURLErrorNetworkConnectionLost;
            text = "The network connection was lost.";
            break;
        case CURLE_TOO_MANY_REDIRECTS: urlCode = NSURLErrorHTTPTooManyRedirects; text = "too many HTTP redirects"; break;
        case CURLE_BAD_CONTENT_ENCODING:
            urlCode = NSURLErrorCannotDecodeContentData;
            text = "The reply's content encoding could not be decoded.";
            break;
        default: break;
    }
    std::string message = text;
    const std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    if (!detail.empty()) message += " (" + detail + ")";
    return makeURLError(urlCode, message, t.request.URLString());
}

// libcurl asks for its socket: the connection already made, for its address.
curl_socket_t onOpenSocket(void* user, curlsocktype purpose, curl_sockaddr* address) {
    auto* t = static_cast<Transfer*>(user);
    if (purpose == CURLSOCKTYPE_IPCXN && t->direct && t->direct->matches(&address->addr, address->addrlen)) {
        t->handedSocket = t->direct->release();
        return t->handedSocket;
    }
    return ::socket(address->family, address->socktype, address->protocol);
}

std::atomic<bool>& resolvesHostNames() {
    static std::atomic<bool> resolves{true};
    return resolves;
}

// An address literal ("127.0.0.1", "[::1]") needs no name service.
bool hostNeedsNoLookup(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    char* host = nullptr;
    bool literal = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        const std::string name(host);
        unsigned char address[16];
        literal = name == "localhost" || inet_pton(AF_INET, name.c_str(), address) == 1 ||
                  (name.size() > 2 && name.front() == '[' && name.back() == ']' &&
                   inet_pton(AF_INET6, name.substr(1, name.size() - 2).c_str(), address) == 1);
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return literal;
}

// Non-zero fails the lookup (CURLE_COULDNT_RESOLVE_HOST) before it starts.
int onResolverStart(void*, void*, void* user) {
    if (resolvesHostNames().load()) return 0;
    return hostNeedsNoLookup(static_cast<Transfer*>(user)->request.URLString()) ? 0 : 1;
}

int onSocketOptions(void* user, curl_socket_t socket, curlsocktype) {
    auto* t = static_cast<Transfer*>(user);
    if (socket != t->handedSocket) return CURL_SOCKOPT_OK;
    t->handedSocket = -1;  // once: a later socket of that number is another one
    return CURL_SOCKOPT_ALREADY_CONNECTED;
}

bool setUp(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const NSURLRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_URL, r.URLString().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Redirects are followed hop by hop in Engine::finished, under HTTPRedirectPolicy.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maximumBodySize));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string caFile = HTTPOperationQueue::trustedCAFile(); !caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    }
    // A handed connection has spent part of the connect phase (TLS is the
    // rest of it) already.
    double connectLeft = t.timeout();
    if (t.direct) connectLeft -= steadyNow() - t.direct->startedAt();
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(connectLeft * 1000)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_FUNCTION, onResolverStart);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_DATA, &t);
    if (t.direct) {
        // A connection of libcurl's own kept from an earlier transfer would
        // leave this one unused.
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &t);
        curl_easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, onSocketOptions);
        curl_easy_setopt(e, CURLOPT_SOCKOPTDATA, &t);
    }

    const std::string& method = r.HTTPMethod();
    const Bytes& body = r.HTTPBody();
    static const char kEmpty[] = "";
    const char* bodyData = body.empty() ? kEmpty : reinterpret_cast<const char*>(body.data());
    if (method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST" || !body.empty() || method == "PUT" || method == "PATCH") {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, bodyData);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
    }

    // No "Expect: 100-continue" round trip; curl's own form content type is
    // never wanted (the serialisers set the real one).
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    if (!r.allHTTPHeaderFields().has("Content-Type")) t.headerList = curl_slist_append(t.headerList, "Content-Type:");
    for (const auto& [name, value] : r.allHTTPHeaderFields().fields()) {
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) continue;
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (r.HTTPShouldHandleCookies() && !r.allHTTPHeaderFields().has("Cookie")) {
        const auto cookies = NSHTTPCookieStorage::sharedHTTPCookieStorage().cookieHeaderForURL(r.URLString());
        if (!cookies.empty()) t.headerList = curl_slist_append(t.headerList, ("Cookie: " + cookies).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

}  // namespace

namespace {
std::atomic<std::size_t>& processTransfersInFlight() {
    static std::atomic<std::size_t> count{0};
    return count;
}
}  // namespace

namespace {

// A transfer thread may still be loading and setting up libcurl when the
// process exits (the shared queue lives for the whole process). That set-up
// initialises the TLS library, whose own clean-up runs at exit: the two must
// not overlap. So the exit waits for a set-up in progress, and a thread that
// gets there later sets up nothing.
struct HTTPCurlSetUpGate {
    std::mutex mutex;
    bool exiting = false;
    ~HTTPCurlSetUpGate() {
        std::lock_guard<std::mutex> lock(mutex);
        exiting = true;
    }
};

HTTPCurlSetUpGate& curlSetUpGate() {
    static HTTPCurlSetUpGate gate;
    return gate;
}

// Set once any queue of the process has loaded and set up libcurl: from then
// on transfers go straight to it.
std::atomic<bool>& curlLibraryReady() {
    static std::atomic<bool> ready{false};
    return ready;
}

}  // namespace

struct HTTPOperationQueue::Engine {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> pending;
    std::vector<TaskId> cancels;
    std::map<TaskId, std::unique_ptr<Transfer>> active;
    std::atomic<std::size_t> inFlight{0};
    TaskId nextId = 1;  // 0 is kAll
    bool stopping = false;
    // The transfer thread starts with the first transfer: a queue that never
    // sends anything costs no thread and no libcurl handle.
    bool started = false;
    // Set up by the transfer thread: libcurl is loaded on first use, and
    // loading it (dozens of libraries) need not hold up the thread that
    // creates the queue, usually the main one at launch. Until a connection
    // succeeds it is not loaded at all (HTTPDirectConnection).
    CURLM* multi = nullptr;
    // The process is exiting while libcurl would have to be set up: the
    // transfer thread ends.
    bool abandoned = false;
    // Wakes the transfer thread, before and after libcurl is set up.
    int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::thread worker;

    ~Engine() {
        active.clear();
        if (multi) curl_multi_cleanup(multi);
        if (wakeFd >= 0) ::close(wakeFd);
    }

    // False when the process is already exiting: then nothing is set up.
    bool setUpLibrary() {
        if (multi) return true;
        if (abandoned) return false;
        auto& gate = curlSetUpGate();
        std::lock_guard<std::mutex> lock(gate.mutex);
        if (gate.exiting) {
            abandoned = true;
            return false;
        }
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        if (!multi) {
            abandoned = true;
            return false;
        }
        curlLibraryReady().store(true);
        return true;
    }

    void wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof one);
    }

    void complete(std::unique_ptr<Transfer> t, TransferResult result) {
        if (t->easy) curl_multi_remove_handle(multi, t->easy);
        auto completion = std::move(t->handlers.completion);
        t.reset();
        inFlight.fetch_sub(1);
        if (completion) completion(std::move(result));
        processTransfersInFlight().fetch_sub(1);
        BackgroundWork::transferIdle();
    }

    void fail(std::unique_ptr<Transfer> t, Ref<NSError> error) {
        TransferResult result;
        result.error = std::move(error);
        complete(std::move(t), std::move(result));
    }

    static constexpr TaskId kAll = 0;

    void cancel(std::map<TaskId, std::unique_ptr<Transfer>>::iterator it) {
        auto t = std::move(it->second);
        active.erase(it);
        const std::string url = t->request.URLString();
        fail(std::move(t), makeURLError(NSURLErrorCancelled, "cancelled", url));
    }

    void cancelAllActive() {
        while (!active.empty()) cancel(active.begin());
    }

    void finished(CURL* easy, CURLcode code) {
        Transfer* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        auto it = active.find(raw->id);
        if (it == active.end()) return;
        auto t = std::move(it->second);
        active.erase(it);
        if (code != CURLE_OK) {
            auto error = transportError(code, *t);
            fail(std::move(t), std::move(error));
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        const std::string url = effective ? effective : t->request.URLString();
        if (t->request.HTTPShouldHandleCookies()) {
            NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookiesFromResponseHeaders(t->responseHeaders, url);
        }
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (HTTPRedirectPolicy::isRedirect(status) && location && *location) {
            follow(std::move(t), status, location);
            return;
        }
        TransferResult result;
        result.response = NSHTTPURLResponse(url, static_cast<int>(status), std::move(t->responseHeaders));
        result.data = std::move(t->body);
        complete(std::move(t), std::move(result));
    }

    // Starts the transfer's next hop, or fails it when the redirect is refused.
    void follow(std::unique_ptr<Transfer> t, long status, const std::string& location) {
        if (++t->redirects > HTTPRedirectPolicy::kMaxRedirects) {
            auto error = transportError(CURLE_TOO_MANY_REDIRECTS, *t);
            fail(std::move(t), std::move(error));
            return;
        }
        Ref<NSError> refusal;
        auto next = HTTPRedirectPolicy::nextRequest(t->request, status, location, &refusal);
        if (!next) {
            fail(std::move(t), refusal);
            return;
        }
        curl_multi_remove_handle(multi, t->easy);
        t->release();
        t->request = std::move(*next);
        t->responseHeaders = HTTPHeaders();
        t->body.clear();
        t->errorBuffer[0] = 0;
        t->sent = t->received = -1;
        start(std::move(t));
    }

    void start(std::unique_ptr<Transfer> t) {
        if (!curlLibraryReady().load() && startDirect(t)) return;
        startInLibrary(std::move(t));
    }

    // Connects before libcurl is loaded, where that is exact; false leaves
    // the transfer to libcurl.
    bool startDirect(std::unique_ptr<Transfer>& t) {
        auto target = HTTPDirectConnection::targetFor(t->request.URLString());
        if (!target) return false;
        auto direct = std::make_unique<HTTPDirectConnection>(std::move(*target));
        const double now = steadyNow();
        if (!direct->start(now)) return false;
        t->direct = std::move(direct);
        t->lastActivity = now;
        if (t->direct->state() != HTTPDirectConnection::State::Connecting) {
            directSettled(std::move(t), now);
            return true;
        }
        const TaskId id = t->id;
        active.emplace(id, std::move(t));
        return true;
    }

    // A direct connection that is no longer connecting: a failure ends the
    // transfer as libcurl would have, a connection goes on in libcurl.
    void directSettled(std::unique_ptr<Transfer> t, double now) {
        if (t->direct->state() == HTTPDirectConnection::State::Connected) {
            startInLibrary(std::move(t));
            return;
        }
        directFailed(std::move(t), now, false);
    }

    void directFailed(std::unique_ptr<Transfer> t, double now, bool timedOut) {
        const std::string detail = t->direct->failureDetail(now, timedOut);
        std::snprintf(t->errorBuffer, sizeof t->errorBuffer, "%s", detail.c_str());
        auto error = transportError(timedOut ? CURLE_OPERATION_TIMEDOUT : CURLE_COULDNT_CONNECT, *t);
        fail(std::move(t), std::move(error));
    }

    void startInLibrary(std::unique_ptr<Transfer> t) {
        if (!setUpLibrary()) return;  // exiting: the transfer is dropped with the thread
        if (!setUp(*t)) {
            fail(std::move(t), makeURLError(NSURLErrorUnknown, "The request could not be started.", ""));
            return;
        }
        t->lastActivity = steadyNow();
        curl_multi_add_handle(multi, t->easy);
        const TaskId id = t->id;
        active.emplace(id, std::move(t));
    }

    void run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> starting;
            std::vector<TaskId> cancelling;
            bool stop = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                starting.swap(pending);
                cancelling.swap(cancels);
                stop = stopping;
            }
            for (auto& t : starting) start(std::move(t));
            if (abandoned) return;
            for (TaskId id : cancelling) {
                if (id == kAll) {
                    cancelAllActive();
                } else if (auto it = active.find(id); it != active.end()) {
                    cancel(it);
                }
            }
            if (stop) {
                cancelAllActive();
                return;
            }

            if (multi) {
                int running = 0;
                curl_multi_perform(multi, &running);
                int queued = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                    if (msg->msg == CURLMSG_DONE) finished(msg->easy_handle, msg->data.result);
                }
            }

            // Idle time-outs: nothing sent or received for the request's
            // time-out. A direct connection times out as libcurl's connect
            // would, counted from its start.
            const double now = steadyNow();
            double wait = 1.0;
            std::vector<curl_waitfd> waits{{wakeFd, CURL_WAIT_POLLIN, 0}};
            std::vector<TaskId> connecting;
            for (auto it = active.begin(); it != active.end();) {
                const double left = it->second->lastActivity + it->second->timeout() - now;
                if (left <= 0) {
                    auto t = std::move(it->second);
                    it = active.erase(it);
                    if (t->connecting()) {
                        directFailed(std::move(t), now, true);
                        continue;
                    }
                    const auto error = transportError(CURLE_OPERATION_TIMEDOUT, *t);
                    fail(std::move(t), error);
                    continue;
                }
                wait = std::min(wait, left);
                if (it->second->connecting()) {
                    waits.push_back({it->second->direct->descriptor(), CURL_WAIT_POLLOUT, 0});
                    connecting.push_back(it->first);
                }
                ++it;
            }
            const int waitMs = std::max(1, static_cast<int>(wait * 1000));
            if (multi) {
                curl_multi_poll(multi, waits.data(), static_cast<unsigned>(waits.size()), waitMs, nullptr);
            } else {
                // Before libcurl: the same wait, on the thread's own descriptors.
                std::vector<pollfd> polls;
                for (const auto& w : waits) {
                    polls.push_back({w.fd, static_cast<short>(w.events == CURL_WAIT_POLLIN ? POLLIN : POLLOUT), 0});
                }
                ::poll(polls.data(), polls.size(), waitMs);
            }
            std::uint64_t wakes = 0;
            [[maybe_unused]] const auto drained = ::read(wakeFd, &wakes, sizeof wakes);
            // Every connect is looked at: libcurl's poll does not pass on a
            // failed connect's error-only events.
            for (TaskId id : connecting) {
                auto it = active.find(id);
                if (it == active.end() || !it->second->connecting()) continue;
                it->second->direct->update();
                if (it->second->direct->state() == HTTPDirectConnection::State::Connecting) continue;
                auto t = std::move(it->second);
                active.erase(it);
                directSettled(std::move(t), steadyNow());
                if (abandoned) return;
            }
        }
    }
};

HTTPOperationQueue::HTTPOperationQueue(std::string label)
    : label_(std::move(label)), engine_(std::make_shared<Engine>()) {
    curlSetUpGate();  // made before any thread can use it, so it outlives them
}

std::shared_ptr<HTTPOperationQueue> HTTPOperationQueue::create(std::string label) {
    return std::shared_ptr<HTTPOperationQueue>(new HTTPOperationQueue(std::move(label)));
}

std::shared_ptr<HTTPOperationQueue> HTTPOperationQueue::sharedQueue() {
    static auto* queue = new std::shared_ptr<HTTPOperationQueue>(create("http.shared"));
    return *queue;
}

HTTPOperationQueue::~HTTPOperationQueue() {
    {
        std::lock_guard<std::mutex> lock(engine_->mutex);
        engine_->stopping = true;
    }
    engine_->wake();
    if (!engine_->worker.joinable()) return;
    if (engine_->worker.get_id() == std::this_thread::get_id()) {
        engine_->worker.detach();
    } else {
        engine_->worker.join();
    }
}

HTTPOperationQueue::TaskId HTTPOperationQueue::startTransfer(NSURLRequest request, TransferHandlers handlers) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->maximumBodySize = maximumResponseBodySize_.load();
    t->handlers = std::move(handlers);
    TaskId id;
    {
        std::lock_guard<std::mutex> lock(engine_->mutex);
        id = engine_->nextId++;
        t->id = id;
        engine_->inFlight.fetch_add(1);
        processTransfersInFlight().fetch_add(1);
        BackgroundWork::transferBusy();
        engine_->pending.push_back(std::move(t));
        if (!engine_->started) {
            engine_->started = true;
            // The thread looks at its queue before it first waits, so it needs no wake.
            engine_->worker = std::thread([engine = engine_, label = label_] {
                threadname::setCurrent(label);
                engine->run();
            });
            return id;
        }
    }
    engine_->wake();
    return id;
}

void HTTPOperationQueue::cancelTransfer(TaskId id) {
    {
        std::lock_guard<std::mutex> lock(engine_->mutex);
        if (!engine_->started) return;  // nothing was ever sent
        engine_->cancels.push_back(id);
    }
    engine_->wake();
}

void HTTPOperationQueue::addOperation(const Ref<HTTPRequestOperation>& operation) {
    if (operation) operation->start(shared_from_this());
}

void HTTPOperationQueue::cancelAllOperations() {
    {
        std::lock_guard<std::mutex> lock(engine_->mutex);
        // Before the first transfer there is nothing to cancel, and a kept
        // cancellation would reach transfers started later.
        if (!engine_->started) return;
        // Pending transfers become active before cancellations are read, so
        // this reaches them too.
        engine_->cancels.push_back(Engine::kAll);
    }
    engine_->wake();
}

std::size_t HTTPOperationQueue::operationCount() const { return engine_->inFlight.load(); }

void HTTPOperationQueue::setMaximumResponseBodySize(std::size_t bytes) { maximumResponseBodySize_.store(bytes); }

std::size_t HTTPOperationQueue::maximumResponseBodySize() const { return maximumResponseBodySize_.load(); }

std::size_t HTTPOperationQueue::transfersInFlightInProcess() { return processTransfersInFlight().load(); }

namespace {
std::mutex& trustedCAMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& trustedCAPath() {
    static std::string path;
    return path;
}
}  // namespace

void HTTPOperationQueue::setTrustedCAFile(std::string path) {
    std::lock_guard lock(trustedCAMutex());
    trustedCAPath() = std::move(path);
}

void HTTPOperationQueue::setResolvesHostNames(bool resolves) { resolvesHostNames() = resolves; }

std::string HTTPOperationQueue::trustedCAFile() {
    std::lock_guard lock(trustedCAMutex());
    return trustedCAPath();
}
