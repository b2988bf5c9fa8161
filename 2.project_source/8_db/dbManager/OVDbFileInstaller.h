#pragma once
// Installs a shipped database file into the documents folder. The copy is
// written under a temporary name and renamed into place once complete, so a
// failed copy never leaves a partial or empty file at the installed path; an
// empty (zero-byte) installed file, which no shipped database is, counts as
// missing so that it cannot block later installs.
#include <optional>
#include <string>

#include "core/NSObject.h"

class FZDataBase;

class OVDbFileInstaller {
public:
    // True when no usable file is at `installed`.
    static bool isMissing(const std::string& installed);
    // Copies `shipped` to `installed` when the installed file is missing and
    // the shipped one exists; true when a copy was made.
    static bool installIfMissing(const std::optional<std::string>& shipped, const std::string& installed);
    // Copies `shipped` to `installed`, which must not exist (a zero-byte file
    // there is replaced); false and nothing left behind on failure.
    static bool copyShipped(const std::string& shipped, const std::string& installed);
    // A handle on the installed file. A missing file is not created (an empty
    // database would block the next install): the handle then has no queue and
    // every statement on it fails.
    static Ref<FZDataBase> openInstalled(const std::string& installed);
};
