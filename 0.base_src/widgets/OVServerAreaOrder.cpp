/*
 * Parses each area key once and carries the number beside its text, so that the sort compares
 * numbers while the result keeps the original id texts.
 */
#include "widgets/OVServerAreaOrder.h"

#include <algorithm>

#include "foundation/WholeNumber.h"

namespace OVServerAreaOrder {

std::optional<long long> areaNumber(const std::string& id) {
    return str::wholeNumber<long long>(id);
}

std::vector<std::string> sortedIds(const std::map<std::string, std::string>& areas) {
    std::vector<std::pair<long long, std::string>> numbered;
    for (const auto& [id, name] : areas) {
        if (const auto number = areaNumber(id)) numbered.emplace_back(*number, id);
    }
    // The map yields its keys in text order, with "10" before "2"; comparing the numbers puts "2"
    // first.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ids;
    ids.reserve(numbered.size());
    for (auto& entry : numbered) ids.push_back(std::move(entry.second));
    return ids;
}

}  // namespace OVServerAreaOrder
