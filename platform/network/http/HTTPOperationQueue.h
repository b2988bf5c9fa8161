#pragma once
// Runs HTTP transfers concurrently on one worker thread of its own (libcurl's
// multi interface). Each transfer reports progress and its one completion on
// that worker thread; HTTPRequestOperation turns them into callbacks on a
// dispatch queue. A queue cancels whatever is still running when it goes away.
//
// Transfers follow redirects as HTTPRedirectPolicy allows, decode gzip and
// deflate, verify TLS peers and host names, speak only http and https, send
// and store cookies through NSHTTPCookieStorage when the request asks for it
// (on every hop), refuse reply bodies over maximumResponseBodySize(), and fail
// with NSURLErrorTimedOut when nothing moves for the request's time-out.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/http/NSURLRequest.h"

class NSError;
class HTTPRequestOperation;

class HTTPOperationQueue : public std::enable_shared_from_this<HTTPOperationQueue> {
public:
    using TaskId = std::uint64_t;
    using ProgressHandler = std::function<void(std::int64_t done, std::int64_t total)>;

    struct TransferResult {
        NSHTTPURLResponse response;
        Bytes data;
        // Transport failure (no reply, time-out, cancelled); null when a reply arrived.
        Ref<NSError> error;
    };
    struct TransferHandlers {
        ProgressHandler uploadProgress;    // worker thread; bytes sent so far and body size
        ProgressHandler downloadProgress;  // worker thread; total is 0 while unknown
        std::function<void(TransferResult)> completion;  // worker thread, exactly once
    };

    static std::shared_ptr<HTTPOperationQueue> create(std::string label = "http");
    // The queue that clients without one of their own share (never released).
    static std::shared_ptr<HTTPOperationQueue> sharedQueue();
    ~HTTPOperationQueue();

    TaskId startTransfer(NSURLRequest request, TransferHandlers handlers);
    // The transfer ends with NSURLErrorCancelled; unknown or finished ids are ignored.
    void cancelTransfer(TaskId id);

    void addOperation(const Ref<HTTPRequestOperation>& operation);
    void cancelAllOperations();
    // Transfers started and not yet completed.
    std::size_t operationCount() const;
    // Transfers of every queue of the process started and not yet completed;
    // a transfer counts until its completion handler has returned, so what
    // that handler posted is already queued when this reads 0.
    static std::size_t transfersInFlightInProcess();

    const std::string& label() const { return label_; }

    // The largest reply body (after content decoding) a transfer accepts; a
    // longer one fails with NSURLErrorDataLengthExceedsMaximum. Applies to
    // transfers started afterwards.
    static constexpr std::size_t kDefaultMaximumResponseBodySize = 32 * 1024 * 1024;
    void setMaximumResponseBodySize(std::size_t bytes);

    // A PEM file of the certificate authorities whose servers transfers trust
    // in place of the system's (tests trust a CA made at test time); "" gives
    // the system's back. Applies to transfers started afterwards, in every
    // queue. Verification itself is never switched off.
    static void setTrustedCAFile(std::string path);
    static std::string trustedCAFile();

    // Whether host names are looked up (the default). Tests run as on a
    // machine without a name service: a name other than "localhost" then
    // fails at once with NSURLErrorCannotFindHost instead of waiting on the
    // system's resolver, whose answer for a made-up name can take seconds on
    // a loaded machine. Address literals are unaffected. Applies to transfers
    // started afterwards, in every queue.
    static void setResolvesHostNames(bool resolves);
    std::size_t maximumResponseBodySize() const;

private:
    struct Engine;
    explicit HTTPOperationQueue(std::string label);

    std::string label_;
    std::atomic<std::size_t> maximumResponseBodySize_{kDefaultMaximumResponseBodySize};
    std::shared_ptr<Engine> engine_;
};
