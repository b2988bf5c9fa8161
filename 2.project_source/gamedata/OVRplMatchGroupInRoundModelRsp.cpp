/*
 * Keeps the group-stage reply as raw JSON and reads it on request. groups() walks group_list and
 * maps each team anew on every call, so hold on to the result rather than calling it in a loop.
 */
#include "gamedata/OVRplMatchGroupInRoundModelRsp.h"

#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

std::vector<OVRplMatchGroupInRoundModelRsp::Group> OVRplMatchGroupInRoundModelRsp::groups() const {
    std::vector<Group> out;
    if (!data.is_object()) return out;
    const auto list = data.find("group_list");
    if (list == data.end() || !list->is_object()) return out;
    for (const auto& [key, teams] : list->items()) {
        if (!teams.is_array()) continue;
        Group group{key, {}};
        for (const auto& team : teams) {
            if (auto model = ModelMapper::modelOfClass<OVRplMatchGroupInRoundModel>(team)) {
                group.second.push_back(std::move(model));
            }
        }
        // A group whose teams all failed to map is still listed, with an empty team list.
        out.push_back(std::move(group));
    }
    return out;
}

std::string OVRplMatchGroupInRoundModelRsp::duration() const {
    if (!data.is_object()) return {};
    const auto it = data.find("duration");
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const ModelMapping<OVRplMatchGroupInRoundModelRsp>& OVRplMatchGroupInRoundModelRsp::mapping() {
    using M = OVRplMatchGroupInRoundModelRsp;
    // data is given no null policy and is not checked here, which is why both readers test
    // is_object() first.
    static const auto table = ModelMapping<M>()
        .field("code", &M::code, NullMapping::AsZero)
        .field("data", &M::data);
    return table;
}
