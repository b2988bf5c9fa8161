#pragma once
// One search for people to invite: its suggestion text, realm, keyword and
// kind (0 users, 1 game accounts of one realm, 2 both over all realms).
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVSearchMembersObject : public NSObject {
public:
    static constexpr std::uint64_t kTypeUsers = 0;
    static constexpr std::uint64_t kTypeGameAccounts = 1;
    static constexpr std::uint64_t kTypeBoth = 2;

    std::string info;
    std::int64_t sectionId = 0;
    std::string keyWord;
    std::uint64_t type = kTypeUsers;

    // The all-users entry, then one entry per realm of the game database.
    static std::vector<Ref<OVSearchMembersObject>> getSectionArray();
    std::string getPlaceHolder() const;
};
