/*
 * Turns a server reply into a success flag or a message to show, and tests the connection before a
 * request.
 */
#include "personal/name/OVPersonalReply.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiEnvelope.h"
#include "core/ValueObject.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"

Value OVPersonalReply::rawOf(const Ref<NSObject>& reply) {
    // A reply of another type, or a null one, becomes a null Value, for which messageOr returns
    // the fallback.
    auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
    return raw ? raw->value : Value();
}

bool OVPersonalReply::succeeded(const Value& reply) {
    // An answer without a readable code counts as failed.
    auto code = OVPostApiEnvelope::integerCode(reply);
    return code && *code == 0;
}

std::string OVPersonalReply::messageOr(const Value& reply, const std::string& fallback) {
    if (!reply.is_object() || !reply.contains("msg")) return fallback;
    const Value& msg = reply["msg"];
    if (!msg.is_string() || msg.get<std::string>().empty()) return fallback;
    return msg.get<std::string>();
}

bool OVPersonalReply::checkConnection() {
    if (Reachability::shared()->isReachable()) return true;
    OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    return false;
}
