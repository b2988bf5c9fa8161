#pragma once
// The comic's chapter list as the news web host publishes it: a JSON array
// of {"name": text, "pictures": [address, ...]}, first chapter first. The
// file comes from outside, so it is read within bounds: an entry that is not
// such an object, has no name or no web address among its pictures is left
// out, and only http and https addresses are kept.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ValueFwd.h"

struct OVCartoonChapter {
    std::string name;
    std::vector<std::string> pictures;
};

class OVCartoonList {
public:
    static constexpr std::size_t kMaxChapters = 2000;
    static constexpr std::size_t kMaxPicturesPerChapter = 1000;
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr std::size_t kMaxDepth = 8;

    // The chapters; nullopt when the body is not an array.
    static std::optional<std::vector<OVCartoonChapter>> chaptersFromJSON(const Value& body);
    // The same from the file's text; nullopt when it is not JSON.
    static std::optional<std::vector<OVCartoonChapter>> chaptersFromText(std::string_view text);
    static bool isWebAddress(const std::string& address);
};
