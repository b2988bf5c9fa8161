#pragma once
// Comparison of version texts. Versions made of numbers ("10", "2.0",
// "1.10.3") compare as numbers, part by part ("10" is newer than "9"; missing
// parts count as 0) and come before every other text; other texts compare as
// plain text among themselves. So 2 < 10 < "1x" whatever order a reply lists
// them in.
#include <string>

class OVVersionCompare {
public:
    // <0, 0 or >0 as a is older than, equal to or newer than b.
    static int compare(const std::string& a, const std::string& b);
    static bool isNewer(const std::string& candidate, const std::string& than) { return compare(candidate, than) > 0; }
    // A strict total order for running scripts: compare(), and plain text
    // between numeric versions of equal value ("2" before "2.0").
    static bool runsBefore(const std::string& a, const std::string& b);
};
