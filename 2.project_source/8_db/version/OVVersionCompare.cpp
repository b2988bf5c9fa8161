#include "8_db/version/OVVersionCompare.h"

#include <optional>
#include <vector>

#include "foundation/StringUtil.h"

namespace {
// The dot-separated parts of a numeric version with leading zeros dropped;
// none when the text is not one.
std::optional<std::vector<std::string>> numericParts(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> parts;
    for (auto& part : str::components(text, ".")) {
        if (part.empty()) return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        auto first = part.find_first_not_of('0');
        parts.push_back(first == std::string::npos ? "0" : part.substr(first));
    }
    return parts;
}

// Two digit texts without leading zeros, compared by value (any length).
int compareDigits(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
}  // namespace

int OVVersionCompare::compare(const std::string& a, const std::string& b) {
    auto na = numericParts(a);
    auto nb = numericParts(b);
    if (na && !nb) return -1;
    if (!na && nb) return 1;
    if (!na) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    std::size_t n = std::max(na->size(), nb->size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& pa = i < na->size() ? (*na)[i] : "0";
        const std::string& pb = i < nb->size() ? (*nb)[i] : "0";
        if (int c = compareDigits(pa, pb)) return c;
    }
    return 0;
}

bool OVVersionCompare::runsBefore(const std::string& a, const std::string& b) {
    if (int c = compare(a, b)) return c < 0;
    return a < b;
}
