// Any reply read as the team screens read team and user replies: a team
// detail whose members are put leader first and whose roles are told for
// every member, and a user search: each maps or is refused with an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserGameAccountModelRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "social/corps/OVCropsDetailVC.h"
#include "social/corps/OVCropsMembersVC.h"
#include "storage/NSError.h"

namespace {

template <class Rsp>
void corpsTeamUserRepliesMap(const Value& reply) {
    Ref<NSError> error;
    const auto model = ModelMapper::modelOfClass<Rsp>(reply, &error);
    if (!model && !error) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    Ref<NSError> error;
    if (const auto team = OVEsportTeamModel::teamFromDetailReply(*reply, &error)) {
        const auto ordered = OVCropsMembersVC::leaderFirst(*team);
        if (ordered.size() != team->members.size()) __builtin_trap();
        for (const auto& member : ordered) {
            if (!member) continue;
            const auto role = OVCropsDetailVC::memberTypeOf(*team, static_cast<std::int64_t>(member->uid));
            if (member->uid != 0 && role == OVCropsDetailVC::MemberType::Outsider) __builtin_trap();
        }
    } else if (!error) {
        __builtin_trap();
    }
    corpsTeamUserRepliesMap<OVEsportUsersModelRsp>(*reply);
    corpsTeamUserRepliesMap<OVEsportUserGameAccountModelRsp>(*reply);
    return 0;
}
