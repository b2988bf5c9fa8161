#pragma once
// What an order reply means to the stake flow, read from the raw reply of
// betOrder ({"data": {"user": {status, msg, odds}}}): accepted, the odds
// moved (with the new odds), refused (with the server's message, if any), or
// failed (no data or user, a status that is no number, moved odds that are
// no usable number).
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"

class OVEsportBetOrderReply {
public:
    enum class Kind { Accepted, OddsChanged, Refused, Failed };
    static constexpr std::int64_t kOddsChangedStatus = -1009;
    // The highest odds taken as real; anything above is a broken reply.
    static constexpr double kMaxOdds = 10000;

    Kind kind = Kind::Failed;
    float odds = 0;       // OddsChanged: the new odds
    std::string message;  // Refused: the server's text, "" without one

    static OVEsportBetOrderReply read(const Value& reply);
};
