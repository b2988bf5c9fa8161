#include "util/CommonMethod.h"

#include "network/Reachability.h"

bool CommonMethod::hasNetwork() {
    const NetworkStatus status = Reachability::shared()->currentReachabilityStatus();
    return status == NetworkStatus::ReachableViaWiFi || status == NetworkStatus::ReachableViaWWAN;
}
