#pragma once
// The file a store keeps its state in, read back when the store starts. A
// missing file is no damage: the store starts empty. A file that is there but
// cannot be read (no permission on it or on its folder, a folder in its
// place) is damage, like contents the store cannot use: the store starts
// empty, and the file is moved aside, kept for inspection, before anything is
// written in its place; it is never overwritten, nor is an earlier aside copy.
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class NSError;

class StoredFile {
public:
    // The whole file; nullopt when it is missing (`unreadable` false) or is
    // there but cannot be read (`unreadable` true, the reason in `error`).
    static std::optional<Bytes> read(const std::string& path, bool& unreadable, Ref<NSError>* error = nullptr);

    // Makes the store's folder (and the folders above it) and gives it to its
    // owner alone (0700): a folder left at 000 could neither take a new file
    // nor let an unreadable one be moved aside, so nothing would ever be
    // written. Call it before setAside and each write. False (with the
    // failure in `error`) when it cannot be made or its mode set.
    static bool claimFolder(const std::string& folder, Ref<NSError>* error = nullptr);

    // Moves the damaged file (or folder) at `path` to `path + suffix`, or,
    // while earlier copies are kept there, to the first free name of
    // `path + suffix + "-2"`, "-3", ... up to kMostAsideCopies; logs that under
    // `logTag` with the `reason`. True too when nothing is at `path` any more
    // (it was unreadable only because its folder was): there is nothing to
    // keep. False (with the failure in `error`) when it cannot be moved: then
    // nothing may be written at `path`.
    static constexpr int kMostAsideCopies = 1000;
    static bool setAside(const std::string& path, const std::string& suffix, const std::string& logTag,
                         const std::string& reason, Ref<NSError>* error = nullptr);
};
