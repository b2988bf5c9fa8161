/*
 * Validates a reply, converts its bytes to UTF-8 from the charset it names, parses them and wraps
 * the result in a ValueObject. Validation and parsing are separate steps, so a reply with a
 * refused status can still yield its parsed body beside the error. The parsing step is static and
 * uses no serialiser state.
 */
#include "network/http/JSONResponseSerializer.h"

#include "core/JsonReader.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "network/http/NSURLError.h"
#include "network/http/TextEncoding.h"
#include "storage/StorageErrors.h"

namespace {
Ref<NSError> corrupt(const std::string& detail) {
    return NSError::make(NSCocoaErrorDomain, NSJSONReadingCorruptError,
                         "The data couldn't be read because it isn't in the correct format. (" + detail + ")");
}
}  // namespace

JSONResponseSerializer::JSONResponseSerializer() {
    setAcceptableContentTypes(std::set<std::string>{"application/json", "text/json", "text/javascript"});
}

Ref<JSONResponseSerializer> JSONResponseSerializer::serializer() { return New<JSONResponseSerializer>(); }

Ref<NSObject> JSONResponseSerializer::responseObjectForResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                                               Ref<NSError>* error) const {
    // Kept locally because the error code is needed below even when the caller passes no error
    // pointer.
    Ref<NSError> validation;
    if (!validateResponse(response, data, &validation)) {
        NSError::report(error, validation);
        // A rejected status still parses, so that a failure callback can read
        // the server's error body; a rejected content type does not.
        if (validation->code() == NSURLErrorCannotDecodeContentData) return nullptr;
        // The null error pointer keeps a parse failure from replacing the status error. A 404 with
        // the body {"m": 1} gives both the status error and the object; one with unreadable text
        // gives the error alone.
        return JSONObjectWithData(data, response.textEncodingName(), nullptr);
    }
    return JSONObjectWithData(data, response.textEncodingName(), error);
}

Ref<NSObject> JSONResponseSerializer::JSONObjectWithData(const Bytes& data, const std::string& charset,
                                                         Ref<NSError>* error) {
    // Nothing to parse counts as success without an object, so callers must expect null with no
    // error set.
    if (data.empty() || (data.size() == 1 && data[0] == ' ')) return nullptr;
    const auto text = textencoding::toUtf8(asStringView(data), charset);
    if (!text) {
        NSError::report(error, corrupt("not valid " + charset + " text"));
        return nullptr;
    }
    std::string problem;
    auto parsed = JsonReader::parse(*text, &problem);
    if (!parsed) {
        NSError::report(error, corrupt(problem));
        return nullptr;
    }
    // A bare value such as 3 can be valid JSON but is still refused, so an object returned from
    // here always holds a dictionary or an array.
    if (!parsed->is_object() && !parsed->is_array()) {
        NSError::report(error, corrupt("JSON text did not start with array or object"));
        return nullptr;
    }
    return New<ValueObject>(std::move(*parsed));
}
