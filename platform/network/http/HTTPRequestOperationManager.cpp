/*
 * Turns a method, a URL string and parameters into an operation placed on the manager's queue. The
 * URL is resolved against the base URL, the request serialiser builds the request, and enqueue
 * either sets up and adds an operation or reports the build error. Both routes call the failure
 * block asynchronously on the completion queue, so a caller handles a request that could not be
 * built much like a failed transfer, except that there is no operation. mutex_ guards the
 * serialisers and the completion queue, which are read anew for each request, so changing them
 * leaves existing operations as they are.
 */
#include "network/http/HTTPRequestOperationManager.h"

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/http/NSURLError.h"

// The queue created here belongs to this manager, and operations refer to it only weakly. When its
// last owner goes away, the transfers still running on it are cancelled; work that must outlive
// the manager needs a queue held elsewhere, passed to the other constructor.
HTTPRequestOperationManager::HTTPRequestOperationManager(const std::string& baseURL)
    : HTTPRequestOperationManager(baseURL, HTTPOperationQueue::create("http.client")) {}

HTTPRequestOperationManager::HTTPRequestOperationManager(const std::string& baseURL,
                                                         std::shared_ptr<HTTPOperationQueue> queue)
    : queue_(std::move(queue)),
      requestSerializer_(HTTPRequestSerializer::serializer()),
      responseSerializer_(JSONResponseSerializer::serializer()) {
    // An empty base leaves baseURL_ unset, and URL strings are then parsed on their own.
    if (!baseURL.empty()) {
        std::string text = baseURL;
        // Relative URLs replace everything after the last slash of the base path: "items" against
        // a base ending in "/v1" would give "/items", while against "/v1/" it gives "/v1/items".
        if (text.back() != '/') text += '/';
        baseURL_ = NSURL::URLWithString(text);
    }
}

Ref<HTTPRequestOperationManager> HTTPRequestOperationManager::manager() { return New<HTTPRequestOperationManager>(); }

// The reference is copied out under the lock and used without it, so a serialiser replaced in the
// meantime stays alive until the call using it is done.
Ref<HTTPRequestSerializer> HTTPRequestOperationManager::requestSerializer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requestSerializer_;
}

void HTTPRequestOperationManager::setRequestSerializer(Ref<HTTPRequestSerializer> serializer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Null is ignored, which lets dataOperation and multipartOperation call the serialiser
    // unchecked.
    if (serializer) requestSerializer_ = std::move(serializer);
}

Ref<HTTPResponseSerializer> HTTPRequestOperationManager::responseSerializer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return responseSerializer_;
}

void HTTPRequestOperationManager::setResponseSerializer(Ref<HTTPResponseSerializer> serializer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Null keeps the current serialiser here, unlike in HTTPRequestOperation, where null brings
    // back the default one.
    if (serializer) responseSerializer_ = std::move(serializer);
}

// Null when none was set; failEarly and the operations then fall back to the main queue.
std::shared_ptr<DispatchQueue> HTTPRequestOperationManager::completionQueue() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completionQueue_;
}

void HTTPRequestOperationManager::setCompletionQueue(std::shared_ptr<DispatchQueue> queue) {
    std::lock_guard<std::mutex> lock(mutex_);
    completionQueue_ = std::move(queue);
}

// An empty result means that no URL could be formed; the callers test for it.
std::string HTTPRequestOperationManager::absoluteURLString(const std::string& URLString) const {
    const auto url = baseURL_ ? NSURL::URLWithString(URLString, *baseURL_) : NSURL::URLWithString(URLString);
    return url ? url->absoluteString() : "";
}

// Only sets the operation up, without starting it, so the caller can still change it before adding
// it to a queue. The manager's response serialiser and completion queue are taken as they are now.
Ref<HTTPRequestOperation> HTTPRequestOperationManager::HTTPRequestOperationWithRequest(const NSURLRequest& request,
                                                                                       Success success,
                                                                                       Failure failure) const {
    auto operation = New<HTTPRequestOperation>(request);
    operation->setResponseSerializer(responseSerializer());
    operation->setCompletionQueue(completionQueue());
    operation->setCompletionBlockWithSuccess(std::move(success), std::move(failure));
    return operation;
}

// There is no operation to pass on, so the failure block gets null as its first argument and has
// to allow for that. Posting the call keeps the block from running inside the GET or POST that
// caused it. Without a failure block, the null return value is the caller's only sign of the
// error.
void HTTPRequestOperationManager::failEarly(const Failure& failure, const Ref<NSError>& error) const {
    if (!failure) return;
    auto queue = completionQueue();
    (queue ? queue : DispatchQueue::main())->async([failure, error] { failure(nullptr, error); });
}

// Returns null when the request could not be built; `error` is used only in that case. A null
// `serializer` keeps the manager's response serialiser, any other replaces it for this one
// operation.
Ref<HTTPRequestOperation> HTTPRequestOperationManager::enqueue(std::optional<NSURLRequest> request,
                                                               const Ref<NSError>& error,
                                                               Ref<HTTPResponseSerializer> serializer, Success success,
                                                               Failure failure) const {
    if (!request) {
        failEarly(failure, error);
        return nullptr;
    }
    auto operation = HTTPRequestOperationWithRequest(*request, std::move(success), std::move(failure));
    if (serializer) operation->setResponseSerializer(std::move(serializer));
    // Comes last because the operation may be in progress on other threads as soon as it is added;
    // a serialiser set afterwards could miss the reply.
    queue_->addOperation(operation);
    return operation;
}

Ref<HTTPRequestOperation> HTTPRequestOperationManager::dataOperation(const std::string& method,
                                                                     const std::string& URLString,
                                                                     const Value& parameters,
                                                                     Ref<HTTPResponseSerializer> serializer,
                                                                     Success success, Failure failure) const {
    Ref<NSError> error;
    const std::string url = absoluteURLString(URLString);
    // When no URL could be formed, the string is passed on as the caller wrote it, so the request
    // serialiser sees the original input and not an empty string.
    auto request = requestSerializer()->requestWithMethod(method, url.empty() ? URLString : url, parameters, &error);
    return enqueue(std::move(request), error, std::move(serializer), std::move(success), std::move(failure));
}

// Differs from dataOperation only in the serialiser call, which also gets the block for the
// multipart body; resolving, error reporting and queueing are the same.
Ref<HTTPRequestOperation> HTTPRequestOperationManager::multipartOperation(const std::string& method,
                                                                          const std::string& URLString,
                                                                          const Value& parameters,
                                                                          const MultipartBodyBlock& body,
                                                                          Ref<HTTPResponseSerializer> serializer,
                                                                          Success success, Failure failure) const {
    Ref<NSError> error;
    const std::string url = absoluteURLString(URLString);
    auto request = requestSerializer()->multipartFormRequestWithMethod(method, url.empty() ? URLString : url,
                                                                       parameters, body, &error);
    return enqueue(std::move(request), error, std::move(serializer), std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> HTTPRequestOperationManager::GET(const std::string& URLString, const Value& parameters,
                                                           Success success, Failure failure) const {
    // The null serialiser, here and in the methods below, selects the manager's own.
    return dataOperation("GET", URLString, parameters, nullptr, std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> HTTPRequestOperationManager::HEAD(const std::string& URLString, const Value& parameters,
                                                            HeadSuccess success, Failure failure) const {
    Success wrapped;
    // A reply to HEAD has no body, so the adapter drops the response object. An empty block must
    // stay empty: wrapped, it would look set to HTTPRequestOperation::finish, and calling the
    // empty function inside would throw std::bad_function_call.
    if (success) wrapped = [success](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>&) { success(operation); };
    return dataOperation("HEAD", URLString, parameters, nullptr, std::move(wrapped), std::move(failure));
}

Ref<HTTPRequestOperation> HTTPRequestOperationManager::POST(const std::string& URLString, const Value& parameters,
                                                            Success success, Failure failure) const {
    return dataOperation("POST", URLString, parameters, nullptr, std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> HTTPRequestOperationManager::POST(const std::string& URLString, const Value& parameters,
                                                            const MultipartBodyBlock& body, Success success,
                                                            Failure failure) const {
    return multipartOperation("POST", URLString, parameters, body, nullptr, std::move(success), std::move(failure));
}

// A 301 or 302 does not turn PUT or PATCH into GET as it does POST, so a redirect within the same
// origin sends the body again, and one to another origin fails the operation.
Ref<HTTPRequestOperation> HTTPRequestOperationManager::PUT(const std::string& URLString, const Value& parameters,
                                                           Success success, Failure failure) const {
    return dataOperation("PUT", URLString, parameters, nullptr, std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> HTTPRequestOperationManager::PATCH(const std::string& URLString, const Value& parameters,
                                                             Success success, Failure failure) const {
    return dataOperation("PATCH", URLString, parameters, nullptr, std::move(success), std::move(failure));
}

// A redirect to another origin fails this operation even without a body, because
// HTTPRedirectPolicy lets only GET and HEAD cross origins.
Ref<HTTPRequestOperation> HTTPRequestOperationManager::DELETE(const std::string& URLString, const Value& parameters,
                                                              Success success, Failure failure) const {
    return dataOperation("DELETE", URLString, parameters, nullptr, std::move(success), std::move(failure));
}
