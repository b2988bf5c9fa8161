/*
 * Looks up the configured probe host and asks Reachability about it on each call, counting just
 * Wi-Fi and WWAN as connected.
 */
#include "util/CommonMethod.h"

#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"

bool CommonMethod::hasNetwork() {
    const std::string host = DeploymentSettings::shared().string("reachabilityProbeHost");
    const NetworkStatus status = Reachability::shared()->reachabilityOfHost(host);
    return status == NetworkStatus::ReachableViaWiFi || status == NetworkStatus::ReachableViaWWAN;
}
