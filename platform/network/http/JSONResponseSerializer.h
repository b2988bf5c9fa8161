#pragma once
// Reads a reply as JSON. Accepts "application/json", "text/json" and
// "text/javascript" unless changed; reads UTF-8 or the charset the reply
// names. The result is a ValueObject holding a dictionary or an array (JSON
// null stays in it); any other top-level value, or malformed JSON, is an
// error of NSCocoaErrorDomain (NSJSONReadingCorruptError). An empty body or a
// body of one space gives no object and no error.
#include "network/http/HTTPResponseSerializer.h"

class JSONResponseSerializer : public HTTPResponseSerializer {
public:
    JSONResponseSerializer();
    static Ref<JSONResponseSerializer> serializer();

    Ref<NSObject> responseObjectForResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                           Ref<NSError>* error) const override;

    // The JSON reading step alone (no validation), for subclasses and callers
    // holding bytes: nullptr with no error for an empty body.
    static Ref<NSObject> JSONObjectWithData(const Bytes& data, const std::string& charset, Ref<NSError>* error);
};
