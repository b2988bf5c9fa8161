// Any reply read as a school's circle reads its university (with its
// administrators) and its teams: each maps or is refused with an error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportClanModelDataRsp.h"
#include "esports/model/OVEsportClanModelRsp.h"
#include "esports/model/OVEsportSingleUniversityData.h"
#include "esports/model/OVEsportSingleUniversityRsp.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "network/mapping/ModelMapper.h"
#include "storage/NSError.h"

// Maps one parsed reply twice, first as the university answer and then as the team answer, and
// walks each mapped model down to its list. A mapping that gives no model must have set the error,
// otherwise the run traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    Ref<NSError> error;
    if (const auto school = ModelMapper::modelOfClass<OVEsportSingleUniversityRsp>(*reply, &error)) {
        if (school->data && school->data->university) {
            for (const auto& admin : school->data->university->administrator) (void)admin;
        }
    } else if (!error) {
        __builtin_trap();
    }
    // Cleared because both mappings share this variable: an error left by the first would hide a
    // second refusal that set none.
    error = nullptr;
    if (const auto teams = ModelMapper::modelOfClass<OVEsportClanModelRsp>(*reply, &error)) {
        if (teams->data) {
            for (const auto& team : teams->data->teams) {
                // Null entries are tolerated here and skipped.
                if (team) (void)team->clanId.size();
            }
        }
    } else if (!error) {
        __builtin_trap();
    }
    return 0;
}
