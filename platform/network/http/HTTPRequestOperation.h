#pragma once
// One HTTP request and its reply. Added to an HTTPOperationQueue it is sent;
// when the reply is in, its response serialiser runs on a background queue
// and then the success or the failure block runs on the completion queue
// (the main queue unless set). Transport errors, rejected replies and
// serialiser errors go to the failure block; a cancelled operation fails with
// NSURLErrorCancelled. Each block runs at most once and is released after.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/http/NSURLRequest.h"

class DispatchQueue;
class HTTPResponseSerializer;
class NSError;

class HTTPRequestOperation : public NSObject {
public:
    using Success = std::function<void(const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& responseObject)>;
    using Failure = std::function<void(const Ref<HTTPRequestOperation>& operation, const Ref<NSError>& error)>;
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    explicit HTTPRequestOperation(NSURLRequest request);
    ~HTTPRequestOperation() override;

    const NSURLRequest& request() const { return request_; }

    // Available once the operation finished (in the completion blocks).
    std::optional<NSHTTPURLResponse> response() const;
    Bytes responseData() const;
    std::string responseString() const;
    Ref<NSObject> responseObject() const;
    Ref<NSError> error() const;

    Ref<HTTPResponseSerializer> responseSerializer() const;
    void setResponseSerializer(Ref<HTTPResponseSerializer> serializer);
    std::shared_ptr<DispatchQueue> completionQueue() const;
    // Null means the main queue.
    void setCompletionQueue(std::shared_ptr<DispatchQueue> queue);

    void setCompletionBlockWithSuccess(Success success, Failure failure);
    // Called on the completion queue as bytes go out / come in.
    void setUploadProgressBlock(Progress progress);
    void setDownloadProgressBlock(Progress progress);

    void cancel();
    bool isCancelled() const { return cancelled_.load(); }
    bool isExecuting() const { return state_.load() == State::Executing; }
    bool isFinished() const { return state_.load() == State::Finished; }

private:
    friend class HTTPOperationQueue;
    enum class State { Ready, Executing, Finished };

    void start(const std::shared_ptr<HTTPOperationQueue>& queue);
    void transferFinished(HTTPOperationQueue::TransferResult result);
    void finish(Ref<NSObject> object, Ref<NSError> error);
    std::shared_ptr<DispatchQueue> deliveryQueue() const;

    NSURLRequest request_;
    mutable std::mutex mutex_;
    std::optional<NSHTTPURLResponse> response_;
    Bytes data_;
    Ref<NSObject> responseObject_;
    Ref<NSError> error_;
    Ref<HTTPResponseSerializer> serializer_;
    std::shared_ptr<DispatchQueue> completionQueue_;
    Success success_;
    Failure failure_;
    Progress uploadProgress_;
    Progress downloadProgress_;
    std::weak_ptr<HTTPOperationQueue> queue_;
    std::optional<HTTPOperationQueue::TaskId> task_;
    std::atomic<State> state_{State::Ready};
    std::atomic<bool> cancelled_{false};
};
