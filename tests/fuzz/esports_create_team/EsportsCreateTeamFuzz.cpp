// Any reply read as the answer to createTeam: a created team always has an
// id, a refusal always a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/api/OVMatchCorpsApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    const auto decoded = OVMatchCorpsApi::decodeCreateTeamReply(*reply);
    if (!decoded) return 0;
    if (decoded->ok && !decoded->teamId) __builtin_trap();
    if (!decoded->ok && (!decoded->message || decoded->teamId)) __builtin_trap();
    return 0;
}
