/*
 * Forwards each request to the shared client, with both blocks wrapped so that the layers below
 * hold a callable one even if the caller gave none.
 */
#include "network/OVBaseApiClient.h"

#include "core/Value.h"
#include "network/OVApiClent.h"

namespace {
// The wrapper owns the moved block and tests it when the reply arrives. Without the test an empty
// std::function would throw std::bad_function_call.
OVBaseApiClient::Success skipEmpty(OVBaseApiClient::Success success) {
    return [success = std::move(success)](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>& reply) {
        if (success) success(op, reply);
    };
}
// Same guard for the failure side; the overload is chosen by the block type, so the calls below
// read alike.
OVBaseApiClient::Failure skipEmpty(OVBaseApiClient::Failure failure) {
    return [failure = std::move(failure)](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& error) {
        if (failure) failure(op, error);
    };
}
}  // namespace

void OVBaseApiClient::post(const std::string& URLString, const Value& parameters, ModelClass cls, Success success,
                           Failure failure) {
    OVApiClent::sharedClient()->POST(URLString, parameters, cls, skipEmpty(std::move(success)),
                                     skipEmpty(std::move(failure)));
}

void OVBaseApiClient::get(const std::string& URLString, const Value& parameters, ModelClass cls, Success success,
                          Failure failure) {
    OVApiClent::sharedClient()->GET(URLString, parameters, cls, skipEmpty(std::move(success)),
                                    skipEmpty(std::move(failure)));
}

// The underscore is needed because delete is a C++ keyword.
void OVBaseApiClient::delete_(const std::string& URLString, const Value& parameters, ModelClass cls,
                              Success success, Failure failure) {
    OVApiClent::sharedClient()->DELETE(URLString, parameters, cls, skipEmpty(std::move(success)),
                                       skipEmpty(std::move(failure)));
}
