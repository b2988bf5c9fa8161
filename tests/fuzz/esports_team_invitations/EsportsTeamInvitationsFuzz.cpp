// Any reply read as a page of invitations (and of applications, which come
// in the same form): a list or an error, and a count no smaller than the
// list that maps from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportTeamApplyJoinModel.h"
#include "esports/model/OVEsportTeamInviteMeModel.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    Ref<NSError> error;
    const auto invitations = OVEsportTeamInviteMeModel::recordsFromReply(*reply, &error);
    if (invitations.has_value() == bool(error)) __builtin_trap();
    const auto count = OVEsportTeamInviteMeModel::countOfReply(*reply);
    if (count < 0 || (invitations && static_cast<std::size_t>(count) < invitations->size())) __builtin_trap();
    OVEsportTeamApplyJoinModel::recordsFromReply(*reply);
    return 0;
}
