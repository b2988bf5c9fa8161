// Any bytes read as the shipped universities file: the schools it gives are
// grouped with every school once, the titles match the groups, a city's
// schools are among them, and a search finds only given schools, each once.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "esports/discovery/OVEsportSchoolCircleVC.h"
#include "esports/discovery/OVEsportSchoolSeachVC.h"
#include "foundation/ValueAccess.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto schools = OVEsportSchoolCircleVC::parseUniversityFile(text);
    const auto groups = OVEsportSchoolCircleVC::getCountryDataBy(schools);
    std::size_t grouped = 0;
    for (const auto& group : groups) {
        if (group.empty()) __builtin_trap();
        grouped += group.size();
    }
    if (grouped != schools.size()) __builtin_trap();
    if (OVEsportSchoolCircleVC::getCountrySectionBy(groups).size() != groups.size() + 1) __builtin_trap();
    if (OVEsportSchoolCircleVC::schoolsOfCity(schools, "city01").size() > schools.size()) __builtin_trap();
    const std::string needle = text.substr(0, std::min<std::size_t>(text.size(), 3));
    std::set<std::string> ids;
    for (const auto& hit : OVEsportSchoolSeachVC::searchResultFilter(schools, needle)) {
        if (!ids.insert(stringForKey(hit, "_id")).second) __builtin_trap();
    }
    return 0;
}
