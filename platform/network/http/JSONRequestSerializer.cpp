/*
 * Replaces the body step of the request builder, so that parameters of verbs outside the URI set
 * are sent as JSON text; a false return with an error makes the builder give up the request.
 */
#include "network/http/JSONRequestSerializer.h"

#include "core/Value.h"
#include "network/http/NSURLError.h"
#include "storage/StorageErrors.h"

Ref<JSONRequestSerializer> JSONRequestSerializer::serializer() { return New<JSONRequestSerializer>(); }

bool JSONRequestSerializer::encodeParametersInBody(NSURLRequest& request, const Value& parameters,
                                                   Ref<NSError>* error) const {
    if (parameters.is_null()) return true;
    // A list is allowed at the top level here, unlike in the form encoding.
    if (!parameters.is_object() && !parameters.is_array()) {
        NSError::report(error, NSError::make(NSCocoaErrorDomain, NSJSONWritingInvalidError,
                                             "Invalid top-level type in JSON write"));
        return false;
    }
    std::string text;
    // dump throws on strings that are not valid UTF-8. Header and body are written only
    // afterwards, so a failure leaves the request unchanged.
    try {
        text = parameters.dump();
    } catch (const Value::exception& e) {
        NSError::report(error, NSError::make(NSCocoaErrorDomain, NSJSONWritingInvalidError,
                                             std::string("The parameters cannot be written as JSON: ") + e.what()));
        return false;
    }
    if (!request.valueForHTTPHeaderField("Content-Type")) request.setValue("application/json", "Content-Type");
    request.setHTTPBody(toBytes(text));
    return true;
}
