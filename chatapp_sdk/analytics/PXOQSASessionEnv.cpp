/*
 * Adds the device environment, with the WiFi name if one is known, the user type, a jailbreak mark
 * and the bundle identifier to the event's object, then lets an existing configuration holder add
 * its part.
 */
#include "analytics/PXOQSASessionEnv.h"

#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "core/Value.h"

void PXOQSASessionEnv::encode(Value& object) const {
    Value ev = environmentObject();
    const std::string wifi = PXOQSAHelper::getInstance().fetchSSIDInfo();
    if (!wifi.empty()) ev["wf"] = wifi;
    object["ev"] = std::move(ev);
    object["ut"] = currentUserType();
    if (PXOQSAHelper::getInstance().getEnv().jailbroken) object["jb"] = 1;
    addBundleIdentifier(object);
    if (auto* holder = PXOQSADataConfigHolder::getInstance()) holder->encode(object);
}
