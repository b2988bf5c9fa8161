#pragma once
// Installs a shipped database file into the documents folder. The copy is
// written under a temporary name and renamed into place once complete, so a
// failed copy never leaves a partial or empty file at the installed path; an
// empty (zero-byte) installed file, which no shipped database is, counts as
// missing so that it cannot block later installs. A damaged installed file (not
// a database, a broken header, truncated pages) is moved aside first, so the
// shipped copy takes its place instead of leaving the app without data on
// every launch.
#include <optional>
#include <string>

#include "core/NSObject.h"

class FZDataBase;

class OVDbFileInstaller {
public:
    // True when no usable file is at `installed`.
    static bool isMissing(const std::string& installed);
    // True when SQLite finds the file at `installed` damaged: it cannot be read
    // as a database, or its own integrity check (quick_check) fails. A missing
    // or empty file, or one that cannot be opened for another reason (a lock,
    // rights), is not called damaged. A file found intact is not checked
    // again, by this process or a later one, while it stays in the state it
    // was checked in (OVDbFileState, kept by OVDbLaunchRecord).
    static bool isDamaged(const std::string& installed);
    // True for SQLite's result codes of a damaged file (corrupt, not a database).
    static bool codeMeansDamaged(int code);
    // Moves a damaged file at `installed` aside to "<installed>.damaged"
    // (replacing an earlier one there) and logs that what it held is gone;
    // true when it did.
    static bool setAsideIfDamaged(const std::string& installed);
    // Sets a damaged installed file aside, then copies `shipped` to
    // `installed` when the installed file is missing and the shipped one
    // exists; true when a copy was made.
    static bool installIfMissing(const std::optional<std::string>& shipped, const std::string& installed);
    // Copies `shipped` to `installed`, which must not exist (a zero-byte file
    // there is replaced); false and nothing left behind on failure.
    static bool copyShipped(const std::string& shipped, const std::string& installed);
    // A handle on the installed file. A missing file is not created (an empty
    // database would block the next install): the handle then has no queue and
    // every statement on it fails.
    static Ref<FZDataBase> openInstalled(const std::string& installed);
};
