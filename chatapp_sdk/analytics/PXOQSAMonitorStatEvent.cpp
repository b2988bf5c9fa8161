/*
 * Adds one call's sizes, duration and result to the event, together with the carrier code and
 * connection kind at the time of encoding.
 */
#include "analytics/PXOQSAMonitorStatEvent.h"

#include "analytics/PXOQSAHelper.h"
#include "core/Value.h"
#include "network/Reachability.h"

void PXOQSAMonitorStatEvent::encode(Value& object) const {
    // Without a statistic or an interface name the event keeps only its shared keys.
    if (!stat || !stat->interface) return;
    // A sampling of 0 means every call.
    if (stat->sampling == 0) stat->sampling = 1;
    object["na"] = *stat->interface;
    object["rq"] = stat->requestPackageSize;
    object["rp"] = stat->responsePackageSize;
    object["tm"] = stat->consumedMilliseconds;
    object["rc"] = stat->returnCode;
    object["sp"] = stat->sampling;
    object["rt"] = stat->resultType;
    const std::string& mccmnc = PXOQSAHelper::getInstance().getEnv().mccmnc;
    if (!mccmnc.empty()) object["op"] = mccmnc;
    // With no connection "cn" is omitted.
    switch (Reachability::shared()->currentReachabilityStatus()) {
        case NetworkStatus::ReachableViaWiFi: object["cn"] = "WIFI"; break;
        case NetworkStatus::ReachableViaWWAN: object["cn"] = "CellNetwork"; break;
        default: break;
    }
}
