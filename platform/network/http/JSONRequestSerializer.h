#pragma once
// Writes the parameters of body-carrying verbs (POST, PUT, PATCH) as a JSON
// body with Content-Type "application/json" (unless a header sets one); GET,
// HEAD and DELETE keep them in the query. Parameters that cannot be written
// as JSON (not a dictionary or list, invalid UTF-8) fail the request with
// NSCocoaErrorDomain / NSJSONWritingInvalidError.
#include "network/http/HTTPRequestSerializer.h"

class JSONRequestSerializer : public HTTPRequestSerializer {
public:
    static Ref<JSONRequestSerializer> serializer();

protected:
    bool encodeParametersInBody(NSURLRequest& request, const Value& parameters, Ref<NSError>* error) const override;
};
