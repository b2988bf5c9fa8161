/*
 * Turns the raw reply to a stake order into one result value. The result starts as Failed, so each
 * early return made before a kind is set reports a failure.
 */
#include "esports/bet/OVEsportBetOrderReply.h"

#include <cmath>

#include "core/Value.h"
#include "foundation/ValueAccess.h"

OVEsportBetOrderReply OVEsportBetOrderReply::read(const Value& reply) {
    OVEsportBetOrderReply result;
    const Value* user = objectAtKeyPath(reply, "data.user");
    if (!user || !user->is_object()) return result;
    const Value* status = objectForKey(*user, "status");
    if (!status || !status->is_number()) return result;
    const double code = doubleValue(status);
    if (code == 0) {
        result.kind = Kind::Accepted;
        return result;
    }
    if (code == static_cast<double>(kOddsChangedStatus)) {
        const Value* odds = objectForKey(*user, "odds");
        const double value = odds && odds->is_number() ? doubleValue(odds) : 0;
        // Missing or non-numeric odds were turned into 0 above and fail here. The test runs on the
        // double, before the cast: 10000 passes, 10000.5 does not.
        if (!std::isfinite(value) || value <= 0 || value > kMaxOdds) return result;
        result.kind = Kind::OddsChanged;
        result.odds = static_cast<float>(value);
        return result;
    }
    result.kind = Kind::Refused;
    const Value* msg = objectForKey(*user, "msg");
    if (msg && msg->is_string()) result.message = msg->get<std::string>();
    return result;
}
