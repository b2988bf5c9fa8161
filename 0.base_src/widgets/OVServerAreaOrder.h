#pragma once
// The game database's server areas in a stable order for the area widgets:
// ids ascending by their numeric value, whatever order the table hands them
// out in. Area ids are decimal integers; a key that is not one is bad data
// and left out.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OVServerAreaOrder {
std::vector<std::string> sortedIds(const std::map<std::string, std::string>& areas);
// The integer an id text spells; none for anything else.
std::optional<long long> areaNumber(const std::string& id);
}  // namespace OVServerAreaOrder
