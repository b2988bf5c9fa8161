/*
 * Produces the choices for a member search and the hint text for the search field. The choices
 * start with the all-users entry and go on with one per stored server whose id is a valid number.
 * Server names are looked up in the static data.
 */
#include "social/corps/OVSearchMembersObject.h"

#include "8_db/staticData/OVDbStaticParamService.h"
#include "widgets/OVServerAreaOrder.h"

std::vector<Ref<OVSearchMembersObject>> OVSearchMembersObject::getSectionArray() {
    // Key "0" stands for the all-users entry and takes its name from the fixed text below, not
    // from the database.
    std::vector<std::string> keys{"0"};
    for (const auto& [id, name] : OVDbStaticParamService::getServers()) keys.push_back(id);
    std::vector<Ref<OVSearchMembersObject>> entries;
    for (const auto& key : keys) {
        // A stored id that is not one whole number names no section to search.
        const auto sectionId = OVServerAreaOrder::areaNumber(key);
        if (!sectionId) continue;
        auto entry = New<OVSearchMembersObject>();
        entry->sectionId = *sectionId;
        const std::string name = entry->sectionId != 0
                                     ? OVDbStaticParamService::serverNameWithServerId(key).value_or(std::string())
                                     : std::string("随纪用户");
        // Only sectionId and info are filled; keyWord and type keep their defaults. An id without
        // a stored name gives "找: ".
        entry->info = "找" + name + ": ";
        entries.push_back(entry);
    }
    return entries;
}

std::string OVSearchMembersObject::getPlaceHolder() const {
    switch (type) {
        case kTypeUsers: return "找随纪用户:随纪全称/随纪UID/角色名称/游戏ID";
        case kTypeGameAccounts:
            return "找" + OVDbStaticParamService::serverNameWithServerId(std::to_string(sectionId)).value_or("") +
                   "用户:随纪全称/随纪UID/角色名称/游戏ID";
        // Covers kTypeBoth and values outside the three kinds.
        default: return "请搜索随纪全称/随纪UID/角色名称/游戏ID";
    }
}
