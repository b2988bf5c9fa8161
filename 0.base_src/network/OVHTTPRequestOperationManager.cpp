/*
 * Turns a verb, a URL text and a model class into a queued operation. Each method picks a response
 * serializer, then hands everything to dataOperation, or to multipartOperation when a body block
 * is given. A serializer is made for every call, so requests running at the same time can carry
 * different model classes without sharing that setting. The choice of serializer decides which
 * content types pass and whether the reply is mapped.
 */
#include "network/OVHTTPRequestOperationManager.h"

#include "core/Value.h"
#include "network/OVRestResponseSerializer.h"

namespace {
// Sets the wide list on a serializer made for this one request, so the other verbs keep their
// defaults. The list is given whole, not added to: "text/html" comes in, while "text/json" is not
// in it.
Ref<OVRestResponseSerializer> wide(ModelClass cls) {
    auto serializer = OVRestResponseSerializer::serializerWithModelClass(cls);
    serializer->setAcceptableContentTypes(OVRestResponseSerializer::wideContentTypes());
    return serializer;
}
}  // namespace

Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::GET(const std::string& URLString, const Value& parameters,
                                                             ModelClass cls, Success success, Failure failure) const {
    return dataOperation("GET", URLString, parameters, wide(cls), std::move(success), std::move(failure));
}

// The model class is left unnamed because nothing here uses it: the plain JSON serializer has no
// mapping step, so passing a class has no effect on the reply.
Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::JSGET(const std::string& URLString, const Value& parameters,
                                                               ModelClass, Success success, Failure failure) const {
    auto serializer = JSONResponseSerializer::serializer();
    serializer->setAcceptableContentTypes(std::set<std::string>{"application/x-javascript"});
    return dataOperation("GET", URLString, parameters, serializer, std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::HEAD(const std::string& URLString, const Value& parameters,
                                                              ModelClass cls, HeadSuccess success,
                                                              Failure failure) const {
    // dataOperation wants a block with two arguments, while a HEAD block takes the operation
    // alone, so the adapter drops the reply. An empty block must leave the wrapper empty too;
    // otherwise the wrapper would look callable and throw when run.
    Success wrapped;
    if (success) wrapped = [success](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) { success(op); };
    return dataOperation("HEAD", URLString, parameters, OVRestResponseSerializer::serializerWithModelClass(cls),
                         std::move(wrapped), std::move(failure));
}

Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::POST(const std::string& URLString, const Value& parameters,
                                                              ModelClass cls, Success success,
                                                              Failure failure) const {
    // Keeps the default content types: a reply labelled "text/html" passes for GET but is not on
    // the list here.
    return dataOperation("POST", URLString, parameters, OVRestResponseSerializer::serializerWithModelClass(cls),
                         std::move(success), std::move(failure));
}

// Chosen over the other POST by the extra body block. Only the request is built differently; the
// reply takes the same mapping path.
Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::POST(const std::string& URLString, const Value& parameters,
                                                              ModelClass cls, const MultipartBodyBlock& body,
                                                              Success success, Failure failure) const {
    return multipartOperation("POST", URLString, parameters, body,
                              OVRestResponseSerializer::serializerWithModelClass(cls), std::move(success),
                              std::move(failure));
}

Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::PUT(const std::string& URLString, const Value& parameters,
                                                             ModelClass cls, Success success, Failure failure) const {
    // Differs from the plain POST only in the verb text, so a change to reply handling there is
    // likely wanted here as well.
    return dataOperation("PUT", URLString, parameters, OVRestResponseSerializer::serializerWithModelClass(cls),
                         std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::PATCH(const std::string& URLString, const Value& parameters,
                                                               ModelClass cls, Success success,
                                                               Failure failure) const {
    return dataOperation("PATCH", URLString, parameters, OVRestResponseSerializer::serializerWithModelClass(cls),
                         std::move(success), std::move(failure));
}

Ref<HTTPRequestOperation> OVHTTPRequestOperationManager::DELETE(const std::string& URLString, const Value& parameters,
                                                                ModelClass cls, Success success,
                                                                Failure failure) const {
    // The reply is mapped as for the other verbs; a caller that expects no model passes an empty
    // class and gets the parsed JSON.
    return dataOperation("DELETE", URLString, parameters, OVRestResponseSerializer::serializerWithModelClass(cls),
                         std::move(success), std::move(failure));
}
