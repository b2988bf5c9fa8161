#pragma once
// Turns a reply into the object handed to a success callback. The base class
// checks the status (200-299 unless changed) and the content type (any unless
// a set is given) and gives no object: the bytes stay on the operation.
// Serialisers run on a background queue; configure them before use.
#include <optional>
#include <set>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "network/http/NSHTTPURLResponse.h"

class NSError;

class HTTPResponseSerializer : public NSObject {
public:
    HTTPResponseSerializer();
    static Ref<HTTPResponseSerializer> serializer();

    const std::set<int>& acceptableStatusCodes() const;
    void setAcceptableStatusCodes(std::set<int> codes) { statusCodes_ = std::move(codes); }
    // MIME types ("application/json"); nullopt accepts any.
    const std::optional<std::set<std::string>>& acceptableContentTypes() const { return contentTypes_; }
    void setAcceptableContentTypes(std::optional<std::set<std::string>> types) { contentTypes_ = std::move(types); }

    // False with an error of HTTPResponseSerializationErrorDomain: code
    // NSURLErrorBadServerResponse for a status outside the set (the status is
    // in userInfo "statusCode"), NSURLErrorCannotDecodeContentData for a
    // content type outside the set. A reply without a content type and without
    // a body passes the content-type check. The status error wins when both fail.
    bool validateResponse(const NSHTTPURLResponse& response, const Bytes& data, Ref<NSError>* error) const;

    // The object for the success callback. When *error is set the request
    // fails; the object, if any, is still kept on the operation for callers
    // that read a failed reply.
    virtual Ref<NSObject> responseObjectForResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                                   Ref<NSError>* error) const;

private:
    // None: the default, 200-299 (many serialisers are made at launch, few
    // are given a set of their own).
    std::optional<std::set<int>> statusCodes_;
    std::optional<std::set<std::string>> contentTypes_;
};
