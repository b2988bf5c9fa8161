#pragma once
// What the launch learned about database files and may trust in a later
// process while a file stays in the same state (OVDbFileState): that an
// installed file was found intact, and the two version strings of a shipped
// file. Kept in the app's preferences (written in the background), keyed by
// the file's path, each entry with the state it holds for. An entry that is
// missing, unreadable or for another state means "read the file again", never
// "intact".
#include <optional>
#include <string>

#include "8_db/dbManager/OVDbFileState.h"

class OVDbLaunchRecord {
public:
    struct Versions {
        std::string globalDataVer;
        std::string globalVer;
    };

    static bool isKnownIntact(const std::string& path, const OVDbFileState& state);
    // Records the file as intact in `state`; no state forgets an earlier
    // verdict (a file found damaged, or changed while it was checked).
    static void keepIntact(const std::string& path, const std::optional<OVDbFileState>& state);

    static std::optional<Versions> shippedVersions(const std::string& path, const OVDbFileState& state);
    static void keepShippedVersions(const std::string& path, const OVDbFileState& state, const Versions& versions);
};
