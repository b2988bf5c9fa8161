#pragma once
// The grouping of a follow list under the first letter of each nickname's
// pinyin initials, shared by the invite screens: letter groups in order,
// then one group of names that start with no letter; and the side index's
// titles, the search symbol first, then a letter or "#" per group.
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVTweetUserAttentionModel;

class OVCorpsFollowGrouping {
public:
    using Users = std::vector<Ref<OVTweetUserAttentionModel>>;

    static std::vector<Users> getAttenDataBy(const Users& users);
    static std::vector<std::string> getAttenSectionBy(const std::vector<Users>& groups);
    // The initials a nickname sorts and groups by (lower case; "" for none).
    static std::string keyOf(const std::string& nickname);
};
