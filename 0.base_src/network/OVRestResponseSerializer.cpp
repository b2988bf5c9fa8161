/*
 * Turns the bytes of a reply into models or parsed JSON. With a model class set, the reply is
 * first tried as a document that is mapped in place; if that does not apply, the base class parses
 * it and mapParsedValue does the mapping. Both routes must choose between list and single model in
 * the same way, or the result would depend on the route taken. The model class sits behind a
 * mutex, since it can be set and read from different threads.
 */
#include "network/OVRestResponseSerializer.h"

#include "core/JsonDocument.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "network/http/TextEncoding.h"
#include "storage/NSError.h"

namespace {

// The same choice as mapParsedValue, for a list or dictionary of a document.
Ref<NSObject> ovRestMapDocument(const JsonNode& root, const ModelClass& modelClass, Ref<NSError>* error) {
    // The array test comes first, as only a dictionary can have an "items" member. For
    // {"items":[a,b],"total":2} the list [a,b] is mapped; without "items" the whole dictionary
    // becomes one model.
    if (root.isArray()) return modelClass.modelsFromJSONArray(root, error);
    JsonNode items;
    if (root.member("items", items)) return modelClass.modelsFromJSONArray(items, error);
    return modelClass.modelFromJSONDictionary(root, error);
}

}  // namespace

Ref<OVRestResponseSerializer> OVRestResponseSerializer::serializerWithModelClass(ModelClass modelClass) {
    auto serializer = New<OVRestResponseSerializer>();
    serializer->setModelClass(modelClass);
    return serializer;
}

std::set<std::string> OVRestResponseSerializer::wideContentTypes() {
    return {"application/json", "text/plain", "text/html", "application/x-javascript"};
}

ModelClass OVRestResponseSerializer::modelClass() const {
    // A copy is returned, so the caller works on its own value after the lock is released.
    std::lock_guard<std::mutex> lock(mutex_);
    return modelClass_;
}

void OVRestResponseSerializer::setModelClass(ModelClass modelClass) {
    std::lock_guard<std::mutex> lock(mutex_);
    modelClass_ = modelClass;
}

Ref<NSObject> OVRestResponseSerializer::responseObjectForResponse(const NSHTTPURLResponse& response,
                                                                  const Bytes& data, Ref<NSError>* error) const {
    // A reply that becomes models is mapped from the parsed document in
    // place; anything else (a refused reply, no model class, text the
    // document does not read as JsonReader would) takes the general path.
    const ModelClass cls = modelClass();
    // No error is asked for here: a refused reply falls through to the base class, which gives the
    // error that is reported.
    if (cls && validateResponse(response, data, nullptr)) {
        if (const auto text = textencoding::toUtf8(asStringView(data), response.textEncodingName())) {
            const JsonDocument document(*text);
            // A bare number or text is no container and also falls through, to be handed on
            // unmapped.
            if (document.readsAsReader() && document.root().isContainer()) {
                return ovRestMapDocument(document.root(), cls, error);
            }
        }
    }
    // A local error is used because the caller's pointer may be null, and the test below must
    // still see a failure.
    Ref<NSError> parseError;
    Ref<NSObject> parsed = JSONResponseSerializer::responseObjectForResponse(response, data, &parseError);
    if (parseError) {
        NSError::report(error, parseError);
        return nullptr;
    }
    auto json = std::dynamic_pointer_cast<ValueObject>(parsed);
    // Anything that is not a ValueObject, null included, is passed on as it came.
    if (!json) return parsed;
    return mapParsedValue(json->value, modelClass(), error);
}

Ref<NSObject> OVRestResponseSerializer::mapParsedValue(const Value& parsed, const ModelClass& modelClass,
                                                       Ref<NSError>* error) {
    // Scalars skip the mapping even when a class is set: a reply of true comes back as a
    // ValueObject.
    if (!modelClass || !(parsed.is_array() || parsed.is_object())) return New<ValueObject>(parsed);
    if (parsed.is_array()) return modelClass.modelsFromJSONArray(parsed, error);
    const auto items = parsed.find("items");
    if (items != parsed.end()) return modelClass.modelsFromJSONArray(*items, error);
    return modelClass.modelFromJSONDictionary(parsed, error);
}
