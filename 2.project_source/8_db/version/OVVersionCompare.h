#pragma once
// Comparison of version texts. Versions made of numbers ("10", "2.0",
// "1.10.3") compare as numbers, part by part ("10" is newer than "9"; missing
// parts count as 0); any other text compares as plain text.
#include <string>

class OVVersionCompare {
public:
    // <0, 0 or >0 as a is older than, equal to or newer than b.
    static int compare(const std::string& a, const std::string& b);
    static bool isNewer(const std::string& candidate, const std::string& than) { return compare(candidate, than) > 0; }
};
