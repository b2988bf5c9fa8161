// The esports envelope into every reply class of leagues and amateur matches:
// any bytes map or fail cleanly, and a mapped list never holds an empty entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelRsp.h"
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelDataRsp.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportGroupModelDataRsp.h"
#include "esports/model/OVEsportGroupModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchMineModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/model/OVEsportSubMatchModelDataRsp.h"
#include "esports/model/OVEsportSubMatchModelRsp.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

namespace {

// One parsed reply is mapped onto each league and amateur-match class in turn, and each mapping
// comes with a small check that knows where that class keeps its lists. The mapping helper runs
// the check on the data part and then writes the model back to a dictionary. The checks trap on a
// null entry, outer lists before the lists nested in their entries. A reply that does not map is
// simply passed over, since refusing it is a valid result.
template <class T>
void leagueFuzzNoEmptyEntry(const std::vector<Ref<T>>& list) {
    for (const auto& item : list) {
        if (!item) __builtin_trap();
    }
}

// Check is a type parameter so that each call can pass its own lambda, which receives the data
// part by reference, already known to be present.
template <class Rsp, class Check>
void leagueFuzzMap(const Value& reply, Check check) {
    auto mapped = ModelMapper::modelOfClass<Rsp>(reply);
    // A reply can map while its data is missing; the check is then skipped, but the model is still
    // written back below.
    if (mapped && mapped->data) check(*mapped->data);
    // The written dictionary is not mapped again here; the call only has to get through any model
    // that mapped, including one without data.
    if (mapped) (void)ModelMapper::JSONDictionaryFromModel(*mapped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    const Value& reply = *parsed;
    // The lambda takes const auto& because the data type differs from one reply class to the next.
    leagueFuzzMap<OVEsportGameModelRsp>(reply, [](const auto& d) { leagueFuzzNoEmptyEntry(d.games); });
    leagueFuzzMap<OVEsportScheduModelRsp>(reply, [](const auto& d) {
        leagueFuzzNoEmptyEntry(d.schedules);
        // The schedules were checked just above, so stage can be dereferenced here. Swapping the
        // two steps would turn a null entry into a null dereference instead of a trap at the
        // check.
        for (const auto& stage : d.schedules) leagueFuzzNoEmptyEntry(stage->match);
    });
    leagueFuzzMap<OVEsportGroupModelRsp>(reply, [](const auto& d) {
        leagueFuzzNoEmptyEntry(d.groups);
        for (const auto& group : d.groups) leagueFuzzNoEmptyEntry(group->teams);
    });
    leagueFuzzMap<OVEsportMatchModelRsp>(reply, [](const auto& d) { leagueFuzzNoEmptyEntry(d.matches); });
    leagueFuzzMap<OVEsportFoundMatchModelRsp>(reply, [](const auto& d) { leagueFuzzNoEmptyEntry(d.foundMatchData); });
    leagueFuzzMap<OVEsportSubMatchModelRsp>(reply, [](const auto& d) { leagueFuzzNoEmptyEntry(d.foundMatchData); });
    leagueFuzzMap<OVEsportFoundMatchDetailModelRsp>(reply, [](const auto& d) {
        // The detail is a single object that may be absent, which is allowed; only the list inside
        // it must have no gaps.
        if (d.matchDetailModel) leagueFuzzNoEmptyEntry(d.matchDetailModel->unprofessionalMatch);
    });
    leagueFuzzMap<OVEsportFoundMatchMineModelRsp>(reply, [](const auto& d) { leagueFuzzNoEmptyEntry(d.mineMatchs); });
    leagueFuzzMap<OVEsportMatchUnpScheduleModelRsp>(reply, [](const auto& d) {
        leagueFuzzNoEmptyEntry(d.unprofessionalSchedules);
        // Each round carries two lists, and both are checked. As with the schedules, the outer
        // list has to be checked first.
        for (const auto& round : d.unprofessionalSchedules) {
            leagueFuzzNoEmptyEntry(round->unprofessionalMatch);
            leagueFuzzNoEmptyEntry(round->luckyTeams);
        }
    });
    return 0;
}
