#pragma once
// One download of a URLDownloadManager: its original request, the reply once
// it arrived, and cancel(). Created suspended; resume() starts it.
#include <functional>
#include <optional>

#include "core/NSObject.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/http/NSURLRequest.h"

class HTTPRequestOperation;
class URLDownloadManager;

class URLDownloadTask : public NSObject {
public:
    enum class State { Suspended, Running, Completed };

    explicit URLDownloadTask(NSURLRequest request) : originalRequest_(std::move(request)) {}

    const NSURLRequest& originalRequest() const { return originalRequest_; }
    State state() const { return state_; }
    // The reply (its URL is the final one after redirects); none before it arrived.
    const std::optional<NSHTTPURLResponse>& response() const { return response_; }

    void resume();
    // Ends a running download with NSURLErrorCancelled; nothing is written.
    void cancel();

private:
    friend class URLDownloadManager;

    NSURLRequest originalRequest_;
    State state_ = State::Suspended;
    std::optional<NSHTTPURLResponse> response_;
    Ref<HTTPRequestOperation> operation_;
    std::function<void()> start_;
};
