#include "8_db/version/OVVersionApiClient.h"

#include "8_db/dbManager/OVGameDataHosts.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"

std::string OVVersionApiClient::updateInfoUrl(const std::string& version, const std::string& dataVersion) {
    std::string base = OVGameDataHosts::updateBaseUrl();
    if (str::hasSuffix(base, "/")) base.pop_back();
    return base + format("/ddd/upgradeGameInfo.php?version=%@&data_version=%@", str::urlQueryEncode(version),
                         str::urlQueryEncode(dataVersion));
}

void OVVersionApiClient::getGameDbUpdateInfoWithVers(const std::string& version, const std::string& dataVersion,
                                                     UpdateSuccess success, Failure failure) {
    get(updateInfoUrl(version, dataVersion), Value(), ModelClass(),
        [success = std::move(success)](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& reply) {
            if (!success) return;
            auto parsed = as<ValueObject>(reply);
            success(operation, parsed ? parsed->value : Value());
        },
        std::move(failure));
}
