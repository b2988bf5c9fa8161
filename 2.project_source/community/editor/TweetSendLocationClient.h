#pragma once
// The client of the map provider's place web API: place search, and search
// and creation in the table of user-made places. Completions run on the main
// thread with exactly one of (reply dictionary, error) set.
#include <functional>
#include <string>

#include "core/Value.h"
#include "network/http/HTTPRequestOperationManager.h"

class TweetSendLocationRequest;
class TweetSendCreateLocation;

class TweetSendLocationClient : public HTTPRequestOperationManager {
public:
    using Completion = std::function<void(const Value& reply, const Ref<NSError>& error)>;

    static constexpr const char* kErrorDomain = "tweet location error";
    static constexpr long kErrorCode = 1234;

    explicit TweetSendLocationClient(const std::string& baseURL);
    // The process's client, on the deployment's "mapWebApiHost" (https unless
    // the setting names its scheme).
    static Ref<TweetSendLocationClient> sharedJsonClient();
    static std::string baseURLFromSettings();

    void requestPlaceAPIWithParams(const TweetSendLocationRequest& request, Completion completion) const;
    void requestGeodataSearchCustomerWithParams(TweetSendCreateLocation& request, Completion completion) const;
    void requestGeodataCreateWithParams(const TweetSendCreateLocation& request, Completion completion) const;

    // An error when the reply's "code" is a non-zero integer, else null; a
    // reply that is not a dictionary is refused too.
    static Ref<NSError> handleResponse(const Value& reply);

private:
    void send(const std::string& method, const std::string& path, const Value& params, Completion completion) const;
};
