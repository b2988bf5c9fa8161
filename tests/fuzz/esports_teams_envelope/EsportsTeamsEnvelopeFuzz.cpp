// Any reply mapped onto each reply class of teams, places and enrolments:
// it maps or is refused with an error, and what maps survives the way back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportCityModelRsp.h"
#include "esports/model/OVEsportClanDetailRsp.h"
#include "esports/model/OVEsportClanModelRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportMatchMyJoinClanModelRsp.h"
#include "esports/model/OVEsportNetBarRsp.h"
#include "esports/model/OVEsportSingleUniversityRsp.h"
#include "esports/model/OVEsportUniversityModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "storage/NSError.h"

namespace {

// The same parsed reply goes through one round trip for each class: map, write to a dictionary,
// map again. Each class is judged alone, so a refusal by one does not stop the others. Both
// outcomes are checked: a refusal must bring an error, and a model must give a dictionary its own
// class accepts.
template <class Rsp>
void esportsTeamsEnvelopeMaps(const Value& reply) {
    Ref<NSError> error;
    const auto model = ModelMapper::modelOfClass<Rsp>(reply, &error);
    if (!model) {
        // A missing model without an error would leave the caller with nothing to report, so it
        // counts as a failure.
        if (!error) __builtin_trap();
        return;
    }
    const Value written = ModelMapper::JSONDictionaryFromModel(*model);
    // Only the fact that the second mapping succeeds is tested; the two models are not compared
    // field by field.
    if (!ModelMapper::modelOfClass<Rsp>(written)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    esportsTeamsEnvelopeMaps<OVEsportClanDetailRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportClanModelRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportCityModelRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportUniversityModelRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportSingleUniversityRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportNetBarRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportMatchDayJoinClanModelRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportMatchMyJoinClanModelRsp>(*reply);
    esportsTeamsEnvelopeMaps<OVEsportMatchJoinUserModelRsp>(*reply);
    return 0;
}
