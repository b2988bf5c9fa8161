// Any reply read as a team detail: a team with its leader's uid, or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportTeamModel.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    Ref<NSError> error;
    const auto team = OVEsportTeamModel::teamFromDetailReply(*reply, &error);
    if (bool(team) == bool(error)) __builtin_trap();
    if (team) team->sectionName();
    return 0;
}
