#pragma once
// Reads a JSON reply and maps it onto the model class of the request: an
// array becomes a ModelList, a dictionary holding "items" becomes the
// ModelList of that array (the rest is dropped), any other dictionary one
// model. Without a model class the parsed JSON (a ValueObject) is handed on.
// A reply that does not map fails the request with the mapper's error.
#include <mutex>

#include "network/http/JSONResponseSerializer.h"
#include "network/mapping/ModelClass.h"

class OVRestResponseSerializer : public JSONResponseSerializer {
public:
    // JSON defaults: "application/json", "text/json", "text/javascript".
    static Ref<OVRestResponseSerializer> serializerWithModelClass(ModelClass modelClass);
    // What the wide serializer of GET requests accepts.
    static std::set<std::string> wideContentTypes();

    ModelClass modelClass() const;
    void setModelClass(ModelClass modelClass);

    Ref<NSObject> responseObjectForResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                           Ref<NSError>* error) const override;

    // The mapping step alone, for a parsed value.
    static Ref<NSObject> mapParsedValue(const Value& parsed, const ModelClass& modelClass, Ref<NSError>* error);

private:
    mutable std::mutex mutex_;
    ModelClass modelClass_;
};
