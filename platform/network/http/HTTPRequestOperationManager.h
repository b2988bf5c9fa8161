#pragma once
// An HTTP client: a base URL for relative URL texts, a request serialiser
// (default header set and time-out), a response serialiser, an operation
// queue and a completion queue. Each verb method builds a request, queues an
// operation for it and returns it; when no request can be built (bad URL,
// parameters that cannot be written) the failure block runs asynchronously on
// the completion queue with no operation, nothing is sent and null is
// returned.
//
//     auto client = New<HTTPRequestOperationManager>("http://127.0.0.1:8080/");
//     client->setRequestSerializer(JSONRequestSerializer::serializer());
//     client->POST("/api", params, [](auto& op, auto& object) {...}, [](auto& op, auto& error) {...});
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "foundation/NSURL.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPRequestSerializer.h"
#include "network/http/HTTPResponseSerializer.h"

class DispatchQueue;
class HTTPOperationQueue;

class HTTPRequestOperationManager : public NSObject {
public:
    using Success = HTTPRequestOperation::Success;
    using Failure = HTTPRequestOperation::Failure;
    using HeadSuccess = std::function<void(const Ref<HTTPRequestOperation>& operation)>;
    using MultipartBodyBlock = HTTPRequestSerializer::MultipartBodyBlock;

    // Without a base URL only absolute URL texts work. A base URL without a
    // trailing slash gets one, so that relative paths resolve below it.
    explicit HTTPRequestOperationManager(const std::string& baseURL = "");
    // A client on a queue of its own (default: a new queue for this client).
    HTTPRequestOperationManager(const std::string& baseURL, std::shared_ptr<HTTPOperationQueue> queue);
    static Ref<HTTPRequestOperationManager> manager();

    const std::optional<NSURL>& baseURL() const { return baseURL_; }

    Ref<HTTPRequestSerializer> requestSerializer() const;
    void setRequestSerializer(Ref<HTTPRequestSerializer> serializer);
    Ref<HTTPResponseSerializer> responseSerializer() const;
    void setResponseSerializer(Ref<HTTPResponseSerializer> serializer);
    const std::shared_ptr<HTTPOperationQueue>& operationQueue() const { return queue_; }
    // Null means the main queue.
    std::shared_ptr<DispatchQueue> completionQueue() const;
    void setCompletionQueue(std::shared_ptr<DispatchQueue> queue);

    // `URLString` resolved against the base URL (an absolute one is used
    // unchanged); "" when it cannot be resolved.
    std::string absoluteURLString(const std::string& URLString) const;

    // An operation for a ready request, with this client's response serialiser
    // and completion queue; not queued yet.
    Ref<HTTPRequestOperation> HTTPRequestOperationWithRequest(const NSURLRequest& request, Success success,
                                                              Failure failure) const;

    // Builds, configures and queues one request: the building block of the
    // verb methods below, for clients that pick a response serialiser per
    // request (null: the client's).
    Ref<HTTPRequestOperation> dataOperation(const std::string& method, const std::string& URLString,
                                            const Value& parameters, Ref<HTTPResponseSerializer> serializer,
                                            Success success, Failure failure) const;
    Ref<HTTPRequestOperation> multipartOperation(const std::string& method, const std::string& URLString,
                                                 const Value& parameters, const MultipartBodyBlock& body,
                                                 Ref<HTTPResponseSerializer> serializer, Success success,
                                                 Failure failure) const;

    Ref<HTTPRequestOperation> GET(const std::string& URLString, const Value& parameters, Success success,
                                  Failure failure) const;
    Ref<HTTPRequestOperation> HEAD(const std::string& URLString, const Value& parameters, HeadSuccess success,
                                   Failure failure) const;
    Ref<HTTPRequestOperation> POST(const std::string& URLString, const Value& parameters, Success success,
                                   Failure failure) const;
    Ref<HTTPRequestOperation> POST(const std::string& URLString, const Value& parameters,
                                   const MultipartBodyBlock& body, Success success, Failure failure) const;
    Ref<HTTPRequestOperation> PUT(const std::string& URLString, const Value& parameters, Success success,
                                  Failure failure) const;
    Ref<HTTPRequestOperation> PATCH(const std::string& URLString, const Value& parameters, Success success,
                                    Failure failure) const;
    Ref<HTTPRequestOperation> DELETE(const std::string& URLString, const Value& parameters, Success success,
                                     Failure failure) const;

    // Runs `failure` with no operation on the completion queue, later: what
    // a request that could not be built reports.
    void failEarly(const Failure& failure, const Ref<NSError>& error) const;

private:
    Ref<HTTPRequestOperation> enqueue(std::optional<NSURLRequest> request, const Ref<NSError>& error,
                                      Ref<HTTPResponseSerializer> serializer, Success success, Failure failure) const;

    std::optional<NSURL> baseURL_;
    std::shared_ptr<HTTPOperationQueue> queue_;
    mutable std::mutex mutex_;
    Ref<HTTPRequestSerializer> requestSerializer_;
    Ref<HTTPResponseSerializer> responseSerializer_;
    std::shared_ptr<DispatchQueue> completionQueue_;
};
