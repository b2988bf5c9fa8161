#pragma once
// Builds requests from a verb, an absolute URL text and a parameter
// dictionary, with the client's default header fields and time-out.
//
// For the verbs that carry parameters in the URL (GET, HEAD and DELETE unless
// changed) the parameters are percent-encoded into the query: keys sorted,
// nested dictionaries as "a[b]=v", lists as "a[]=v", numbers as their decimal
// text, true/false as 1/0, null as the bare key. For other verbs this class
// writes the same text as a form body (application/x-www-form-urlencoded);
// JSONRequestSerializer writes JSON instead.
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/http/HTTPHeaders.h"
#include "network/http/MultipartFormData.h"
#include "network/http/NSURLRequest.h"

class NSError;

class HTTPRequestSerializer : public NSObject {
public:
    using MultipartBodyBlock = std::function<void(MultipartFormData&)>;

    HTTPRequestSerializer();
    static Ref<HTTPRequestSerializer> serializer();

    // The default header fields of every request built here; nullopt removes one.
    void setValue(std::optional<std::string> value, std::string_view field);
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
    HTTPHeaders HTTPRequestHeaders() const;

    double timeoutInterval() const;
    void setTimeoutInterval(double seconds);

    std::set<std::string> HTTPMethodsEncodingParametersInURI() const;
    void setHTTPMethodsEncodingParametersInURI(std::set<std::string> methods);

    // The request, or nullopt with *error when the URL is not an absolute http
    // or https URL (NSURLErrorBadURL) or the parameters cannot be written.
    // `parameters` may be null (none).
    std::optional<NSURLRequest> requestWithMethod(const std::string& method, const std::string& URLString,
                                                  const Value& parameters, Ref<NSError>* error) const;
    // A multipart form request: the parameters as text fields (flattened as in
    // the query), then whatever `body` appends.
    std::optional<NSURLRequest> multipartFormRequestWithMethod(const std::string& method, const std::string& URLString,
                                                               const Value& parameters, const MultipartBodyBlock& body,
                                                               Ref<NSError>* error) const;

    // The percent-encoded query text of a parameter dictionary ("" for null or empty).
    static std::string queryString(const Value& parameters);

protected:
    // Puts the parameters of a body-carrying verb into the request.
    virtual bool encodeParametersInBody(NSURLRequest& request, const Value& parameters, Ref<NSError>* error) const;

private:
    std::optional<NSURLRequest> baseRequest(const std::string& method, const std::string& URLString,
                                            Ref<NSError>* error) const;

    mutable std::mutex mutex_;
    HTTPHeaders headers_;
    double timeout_ = NSURLRequest::kDefaultTimeoutInterval;
    std::set<std::string> uriMethods_{"GET", "HEAD", "DELETE"};
};
