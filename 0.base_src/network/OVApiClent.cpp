/*
 * Keeps one client for the life of the process, so a header set here applies to whatever later
 * goes through sharedClient.
 */
#include "network/OVApiClent.h"

#include "network/http/JSONRequestSerializer.h"
#include "network/settings/DeploymentSettings.h"

OVApiClent::OVApiClent(const std::string& baseURL) : OVHTTPRequestOperationManager(baseURL) {
    auto serializer = JSONRequestSerializer::serializer();
    serializer->setTimeoutInterval(kTimeoutInterval);
    setRequestSerializer(serializer);
}

Ref<OVApiClent> OVApiClent::sharedClient() {
    // The setting is read once, on the first call; changing it afterwards does not move the
    // client.
    static const Ref<OVApiClent> client = New<OVApiClent>(DeploymentSettings::shared().string("newsSearchBaseUrl"));
    return client;
}

void OVApiClent::setValue(std::optional<std::string> value, std::string_view field) {
    sharedClient()->requestSerializer()->setValue(std::move(value), field);
}
