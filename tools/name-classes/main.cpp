// Writes the table of the names rule's character classes that the esports
// fake's nickname.js reads (tools/esports-fake/name-classes.json), from the
// rule of the app (str::nameCharacterClass, on the project's ICU), so that
// the fake judges every name as the app and the community do.
//
//   ov-name-classes FILE           writes the table
//   ov-name-classes --check FILE   exit 1 when FILE is not the table this
//                                  build writes (the test name_classes_table)
//
// The table: {"unicode": version, "classes": {NAME: [first, last, first,
// last, ...]}} with each class's code points as sorted inclusive ranges.
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/CharacterClasses.h"

namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The classes the rule reads beside Plain, by the name nickname.js uses.
constexpr std::array<std::pair<str::NameCharacterClass, std::string_view>, 5> kNamedClasses = {{
    {str::NameCharacterClass::Hidden, "hidden"},
    {str::NameCharacterClass::Space, "space"},
    {str::NameCharacterClass::VariationSelector, "selector"},
    {str::NameCharacterClass::Emoji, "emoji"},
    {str::NameCharacterClass::Ideograph, "ideograph"},
}};

std::string unicodeVersion() {
    UVersionInfo version;
    u_getUnicodeVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return text;
}

std::string tableText() {
    std::array<Ranges, kNamedClasses.size()> ranges;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        const auto kind = str::nameCharacterClass(c);
        for (std::size_t k = 0; k < kNamedClasses.size(); ++k) {
            if (kNamedClasses[k].first != kind) continue;
            if (!ranges[k].empty() && ranges[k].back().second + 1 == c) {
                ranges[k].back().second = c;
            } else {
                ranges[k].emplace_back(c, c);
            }
        }
    }
    std::ostringstream out;
    out << "{\n  \"unicode\": \"" << unicodeVersion() << "\",\n  \"classes\": {";
    for (std::size_t k = 0; k < kNamedClasses.size(); ++k) {
        out << (k ? "," : "") << "\n    \"" << kNamedClasses[k].second << "\": [";
        for (std::size_t r = 0; r < ranges[k].size(); ++r) {
            out << (r ? (r % 8 ? ", " : ",\n      ") : "") << static_cast<std::uint32_t>(ranges[k][r].first) << ", "
                << static_cast<std::uint32_t>(ranges[k][r].second);
        }
        out << "]";
    }
    out << "\n  }\n}\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: ov-name-classes [--check] FILE\n";
        return 2;
    }
    const std::string path = argv[argc - 1];
    const std::string table = tableText();
    if (check) {
        std::ifstream in(path, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (kept == table) return 0;
        std::cerr << path << " is not the names rule's table of this build (Unicode " << unicodeVersion()
                  << "): write it again with ov-name-classes " << path << "\n";
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << table;
    out.close();
    if (!out) {
        std::cerr << "ov-name-classes: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
