// Any reply read as a page of honours: a list, or an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    Ref<NSError> error;
    const auto honours = OVEsportTeamHonorModel::honorsFromReply(*reply, &error);
    if (honours.has_value() == bool(error)) __builtin_trap();
    return 0;
}
