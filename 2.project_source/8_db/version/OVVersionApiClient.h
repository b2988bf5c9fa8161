#pragma once
// The client of the game-data update server: one GET that answers which SQL
// scripts bring the game database from its versions up to date.
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/OVBaseApiClient.h"

class OVVersionApiClient : public OVBaseApiClient {
public:
    using UpdateSuccess = std::function<void(const Ref<HTTPRequestOperation>& operation, const Value& reply)>;

    // GET <update base URL>ddd/upgradeGameInfo.php?version=..&data_version=..
    // (the versions percent-encoded) through the shared client, without
    // parameters or model class. Success gets the parsed JSON (object or
    // array); both callbacks run on the main thread.
    static void getGameDbUpdateInfoWithVers(const std::string& version, const std::string& dataVersion,
                                            UpdateSuccess success, Failure failure);
    // The URL of that request.
    static std::string updateInfoUrl(const std::string& version, const std::string& dataVersion);
};
