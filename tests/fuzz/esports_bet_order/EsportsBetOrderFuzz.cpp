// The raw reply of a stake as the bet page reads it: any JSON gives one of
// the four outcomes, moved odds are always a usable positive number, and
// nothing crashes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/bet/OVEsportBetOrderReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    const auto outcome = OVEsportBetOrderReply::read(*reply);
    if (outcome.kind == OVEsportBetOrderReply::Kind::OddsChanged &&
        (!std::isfinite(outcome.odds) || outcome.odds <= 0 || outcome.odds > OVEsportBetOrderReply::kMaxOdds)) {
        __builtin_trap();
    }
    if (outcome.kind != OVEsportBetOrderReply::Kind::Refused && !outcome.message.empty()) __builtin_trap();
    return 0;
}
