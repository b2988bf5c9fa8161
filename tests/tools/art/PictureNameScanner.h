#pragma once
// Finds the bundle pictures that source code asks for: string literals
// passed to the image look-ups, literals of the name tables the picture table
// lists as name sources, and any other literal that looks like a picture file
// name (which must be one of the two, unless its line or the one above carries the
// comment kRemoteFilesMarker: file names on a server, not in a bundle).
#include <string>
#include <vector>

#include "art/ArtTable.h"

class PictureNameScanner {
public:
    static constexpr const char* kRemoteFilesMarker = "server file names, not bundle pictures";

    struct Use {
        std::string bundle;  // "" for the main bundle
        std::string name;
        std::string file;
        int line = 0;
    };
    struct Result {
        std::vector<Use> uses;
        // Literals that look like picture files but reach no known look-up.
        std::vector<Use> unaccounted;
        // Name sources of this file that matched no literal.
        std::vector<std::string> unmatchedPatterns;
    };

    explicit PictureNameScanner(std::vector<art::ArtNameSource> nameSources);

    // Scans one file; `file` is its path relative to the source root.
    Result scan(const std::string& file, const std::string& text) const;

private:
    std::vector<art::ArtNameSource> nameSources_;
};
