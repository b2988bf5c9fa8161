/*
 * Sends the place requests over HTTP and turns each outcome into one completion call carrying
 * either a reply or an error. The three public requests pick path, verb and parameters and meet in
 * send(), which unwraps the JSON and lets handleResponse() judge it. Callers share one client made
 * on first use. The "status" value of a reply is not looked at here, so callers check it
 * themselves.
 */
#include "community/editor/TweetSendLocationClient.h"

#include <mutex>

#include "community/editor/TweetSendCreateLocation.h"
#include "community/editor/TweetSendLocationRequest.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/http/NSURLRequest.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"

TweetSendLocationClient::TweetSendLocationClient(const std::string& baseURL) : HTTPRequestOperationManager(baseURL) {
    auto json = JSONResponseSerializer::serializer();
    // The reply is parsed as JSON even when it is labelled as plain text or JavaScript; a content
    // type outside this set is refused by the serializer.
    json->setAcceptableContentTypes(
        std::set<std::string>{"application/json", "text/plain", "text/javascript", "text/json"});
    setResponseSerializer(json);
    auto request = HTTPRequestSerializer::serializer();
    request->setValue("application/json", "Accept");
    setRequestSerializer(request);
}

std::string TweetSendLocationClient::baseURLFromSettings() {
    const auto host = DeploymentSettings::shared().string("mapWebApiHost");
    return host.find("://") == std::string::npos ? "https://" + host : host;
}

Ref<TweetSendLocationClient> TweetSendLocationClient::sharedJsonClient() {
    static std::once_flag once;
    static Ref<TweetSendLocationClient> shared;
    // call_once makes simultaneous first callers wait for the same client, so the settings are
    // read for it a single time.
    std::call_once(once, [] { shared = New<TweetSendLocationClient>(baseURLFromSettings()); });
    return shared;
}

Ref<NSError> TweetSendLocationClient::handleResponse(const Value& reply) {
    // This test comes first because the "code" lookup below needs a dictionary.
    if (!reply.is_object()) return New<NSError>(kErrorDomain, kErrorCode, "the place reply is not a dictionary");
    if (integerForKey(reply, "code") != 0) return New<NSError>(kErrorDomain, kErrorCode, "");
    return nullptr;
}

void TweetSendLocationClient::send(const std::string& method, const std::string& path, const Value& params,
                                   Completion completion) const {
    // Callers may pass an empty completion, and calling an empty std::function would throw, so
    // both outcomes go through this check.
    auto done = [completion](const Value& reply, const Ref<NSError>& error) {
        if (completion) completion(reply, error);
    };
    dataOperation(
        method, path, params, nullptr,
        [done](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            const auto holder = as<ValueObject>(object);
            // An object that is no ValueObject becomes an empty Value, which handleResponse() then
            // refuses as not being a dictionary.
            const Value reply = holder ? holder->value : Value();
            if (auto error = handleResponse(reply)) return done(Value(), error);
            done(reply, nullptr);
        },
        [done](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) { done(Value(), error); });
}

void TweetSendLocationClient::requestPlaceAPIWithParams(const TweetSendLocationRequest& request,
                                                        Completion completion) const {
    send("GET", TweetSendLocationRequest::kPath, request.toParams(), std::move(completion));
}

void TweetSendLocationClient::requestGeodataSearchCustomerWithParams(TweetSendCreateLocation& request,
                                                                     Completion completion) const {
    // The search parameters are built before the call is sent, so the caller may move page_index
    // on in the completion without touching this request.
    send("GET", TweetSendCreateLocation::kSearchPath, request.toSearchParams(), std::move(completion));
}

void TweetSendLocationClient::requestGeodataCreateWithParams(const TweetSendCreateLocation& request,
                                                             Completion completion) const {
    auto params = request.toCreateParams();
    if (!params) {
        // An incomplete place never reaches the network; the completion still gets its error, in
        // the same form as for a failed request.
        failEarly([completion](const Ref<HTTPRequestOperation>&,
                               const Ref<NSError>& error) { if (completion) completion(Value(), error); },
                  New<NSError>(kErrorDomain, kErrorCode, "a new place needs its title, address and position"));
        return;
    }
    send("POST", TweetSendCreateLocation::kCreatePath, *params, std::move(completion));
}
