/*
 * Carries one request from start through its transfer to the success or failure block. The
 * transfer's worker thread calls transferFinished, which moves to a global dispatch queue to store
 * and serialise the reply; finish then moves to the delivery queue, settles the outcome and calls
 * the block. mutex_ guards the fields these threads share, while state_ and cancelled_ are atomics
 * read without it. The lambdas passed along hold a reference to the operation, which keeps it
 * alive until they are done.
 */
#include "network/http/HTTPRequestOperation.h"

#include "core/DispatchQueue.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/NSURLError.h"

HTTPRequestOperation::HTTPRequestOperation(NSURLRequest request)
    : request_(std::move(request)), serializer_(HTTPResponseSerializer::serializer()) {}

HTTPRequestOperation::~HTTPRequestOperation() = default;

std::optional<NSHTTPURLResponse> HTTPRequestOperation::response() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return response_;
}

Bytes HTTPRequestOperation::responseData() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return data_;
}

std::string HTTPRequestOperation::responseString() const { return toString(responseData()); }

Ref<NSObject> HTTPRequestOperation::responseObject() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return responseObject_;
}

Ref<NSError> HTTPRequestOperation::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

Ref<HTTPResponseSerializer> HTTPRequestOperation::responseSerializer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return serializer_;
}

// Null puts the default serialiser back, so serializer_ is never null and transferFinished can
// call it unchecked.
void HTTPRequestOperation::setResponseSerializer(Ref<HTTPResponseSerializer> serializer) {
    std::lock_guard<std::mutex> lock(mutex_);
    serializer_ = serializer ? std::move(serializer) : HTTPResponseSerializer::serializer();
}

std::shared_ptr<DispatchQueue> HTTPRequestOperation::completionQueue() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completionQueue_;
}

void HTTPRequestOperation::setCompletionQueue(std::shared_ptr<DispatchQueue> queue) {
    std::lock_guard<std::mutex> lock(mutex_);
    completionQueue_ = std::move(queue);
}

// Looked up at each delivery, so a queue set during the transfer gets the callbacks still to come.
// It locks mutex_ through completionQueue(), and std::mutex is not recursive, so callers must not
// hold the lock.
std::shared_ptr<DispatchQueue> HTTPRequestOperation::deliveryQueue() const {
    auto queue = completionQueue();
    return queue ? queue : DispatchQueue::main();
}

// Has to happen before finish takes the blocks; there is no second delivery for blocks set later.
void HTTPRequestOperation::setCompletionBlockWithSuccess(Success success, Failure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    success_ = std::move(success);
    failure_ = std::move(failure);
}

void HTTPRequestOperation::setUploadProgressBlock(Progress progress) {
    std::lock_guard<std::mutex> lock(mutex_);
    uploadProgress_ = std::move(progress);
}

void HTTPRequestOperation::setDownloadProgressBlock(Progress progress) {
    std::lock_guard<std::mutex> lock(mutex_);
    downloadProgress_ = std::move(progress);
}

void HTTPRequestOperation::start(const std::shared_ptr<HTTPOperationQueue>& queue) {
    State expected = State::Ready;
    // Only the call that moves Ready to Executing goes on, so an operation added twice is sent
    // once.
    if (!state_.compare_exchange_strong(expected, State::Executing)) return;
    auto self = selfRef<HTTPRequestOperation>();
    // Cancelled before it was sent: no transfer starts, but the failure block still gets its call
    // through finish.
    if (cancelled_.load()) {
        finish(nullptr, makeURLError(NSURLErrorCancelled, "cancelled", request_.URLString()));
        return;
    }
    HTTPOperationQueue::TransferHandlers handlers;
    // The pointer to member lets one lambda serve both progress blocks. The block is read at each
    // report, so one set after the start is used too, and it is copied out so that the lock is
    // free again when deliveryQueue() takes it.
    auto progressOn = [self](Progress HTTPRequestOperation::*which) {
        return [self, which](std::int64_t done, std::int64_t total) {
            Progress block;
            {
                std::lock_guard<std::mutex> lock(self->mutex_);
                block = (*self).*which;
            }
            if (block) self->deliveryQueue()->async([block, done, total] { block(done, total); });
        };
    };
    handlers.uploadProgress = progressOn(&HTTPRequestOperation::uploadProgress_);
    handlers.downloadProgress = progressOn(&HTTPRequestOperation::downloadProgress_);
    handlers.completion = [self](HTTPOperationQueue::TransferResult result) {
        self->transferFinished(std::move(result));
    };
    // Held across startTransfer so that cancel() sees queue_ and task_ either both unset or both
    // set.
    std::lock_guard<std::mutex> lock(mutex_);
    queue_ = queue;
    task_ = queue->startTransfer(request_, std::move(handlers));
}

// Setting the flag is enough for the operation to end as cancelled, because finish checks it
// again; stopping the transfer only ends it sooner. So a cancel that finds no task yet still takes
// effect.
void HTTPRequestOperation::cancel() {
    if (cancelled_.exchange(true)) return;
    std::shared_ptr<HTTPOperationQueue> queue;
    std::optional<HTTPOperationQueue::TaskId> task;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Null once the queue is gone; the operation does not keep its queue alive.
        queue = queue_.lock();
        task = task_;
    }
    if (queue && task) queue->cancelTransfer(*task);
}

void HTTPRequestOperation::transferFinished(HTTPOperationQueue::TransferResult result) {
    auto self = selfRef<HTTPRequestOperation>();
    // Reading and mapping a reply can take a while: never on the main thread,
    // never on the transfer thread.
    DispatchQueue::global()->async([self, result = std::move(result)]() mutable {
        Ref<NSObject> object;
        Ref<NSError> error = result.error;
        Ref<HTTPResponseSerializer> serializer;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->data_ = std::move(result.data);
            // After a transport error response_ stays empty. The dereference below relies on this:
            // it is reached only without an error, when the response has been set.
            if (!error) self->response_ = std::move(result.response);
            serializer = self->serializer_;
        }
        // The reply fields are written once, above; from here on they are
        // only read, so the serialiser runs without holding the lock.
        if (!error && !self->cancelled_.load()) {
            object = serializer->responseObjectForResponse(*self->response_, self->data_, &error);
        }
        self->finish(std::move(object), std::move(error));
    });
}

void HTTPRequestOperation::finish(Ref<NSObject> object, Ref<NSError> error) {
    auto self = selfRef<HTTPRequestOperation>();
    deliveryQueue()->async([self, object = std::move(object), error = std::move(error)]() mutable {
        // A cancel wins until this point: if a reply was parsed without error and cancel() comes
        // before this block runs, the failure block gets NSURLErrorCancelled and not the success
        // block.
        if (self->cancelled_.load() && (!error || error->code() != NSURLErrorCancelled)) {
            error = makeURLError(NSURLErrorCancelled, "cancelled", self->request_.URLString());
        }
        Success success;
        Failure failure;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->responseObject_ = object;
            self->error_ = error;
            // The blocks are taken out under the lock and called without it, since they may call
            // response() or error(), which lock mutex_. Clearing all four drops whatever they
            // captured, which can be a reference to this operation and would otherwise keep it
            // alive.
            success = std::move(self->success_);
            failure = std::move(self->failure_);
            self->success_ = nullptr;
            self->failure_ = nullptr;
            self->uploadProgress_ = nullptr;
            self->downloadProgress_ = nullptr;
        }
        // Stored before the block is called, so isFinished() is already true inside it.
        self->state_.store(State::Finished);
        if (error) {
            if (failure) failure(self, error);
        } else if (success) {
            success(self, object);
        }
    });
}
