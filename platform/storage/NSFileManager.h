#pragma once
// File operations on real paths (normally below the Sandbox folders). Paths
// are UTF-8 texts. Failures give false / empty results and, when asked for, an
// NSError of NSCocoaErrorDomain; nothing throws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "storage/NSError.h"

enum class NSFileType { Regular, Directory, SymbolicLink, Other };

// What attributesOfItem() reports.
struct NSFileAttributes {
    std::uint64_t size = 0;
    double modificationDate = 0;  // seconds since 1970-01-01 UTC
    NSFileType type = NSFileType::Regular;
    unsigned posixPermissions = 0;  // e.g. 0644
};

// What setAttributes() / createFile() change; unset fields stay as they are.
struct NSFileAttributeChanges {
    std::optional<double> modificationDate;
    std::optional<unsigned> posixPermissions;
};

class NSFileManager {
public:
    static NSFileManager& defaultManager();

    bool fileExists(const std::string& path) const;
    bool fileExists(const std::string& path, bool& isDirectory) const;
    bool isReadable(const std::string& path) const;
    bool isWritable(const std::string& path) const;

    // Without intermediates the parent must exist and the folder must not;
    // with intermediates an existing folder is success.
    bool createDirectory(const std::string& path, bool withIntermediates, Ref<NSError>* error = nullptr) const;
    // Writes the file as writeAtomically() does, with the given permissions
    // from the start (else those of the replaced file, or 0644), then sets the
    // modification date when one is given.
    bool createFile(const std::string& path, const Bytes& contents, const NSFileAttributeChanges& attributes = {},
                    Ref<NSError>* error = nullptr) const;
    // The whole file, or nullopt when it is missing, unreadable or a folder.
    std::optional<Bytes> contentsAtPath(const std::string& path, Ref<NSError>* error = nullptr) const;
    // Writes a temporary file in the same folder, flushes it to disk and
    // renames it over `path`, so a crash leaves either the old or the new file.
    bool writeAtomically(const std::string& path, const Bytes& contents, Ref<NSError>* error = nullptr) const;

    // Copies a file or a whole folder; fails when `to` exists, also when
    // another move or copy takes the name meanwhile (its item is kept whole).
    bool copyItem(const std::string& from, const std::string& to, Ref<NSError>* error = nullptr) const;
    // Moves a file or folder (across file systems too); fails when `to` exists
    // and never replaces what a racing move puts there.
    bool moveItem(const std::string& from, const std::string& to, Ref<NSError>* error = nullptr) const;
    // Removes a file or a folder with everything in it. A missing item is an
    // error (NSFileNoSuchFileError).
    bool removeItem(const std::string& path, Ref<NSError>* error = nullptr) const;

    // Names (not paths) of the folder's entries, sorted; nullopt when the
    // folder is missing or unreadable.
    std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path,
                                                                Ref<NSError>* error = nullptr) const;
    std::optional<NSFileAttributes> attributesOfItem(const std::string& path, Ref<NSError>* error = nullptr) const;
    bool setAttributes(const NSFileAttributeChanges& attributes, const std::string& path,
                       Ref<NSError>* error = nullptr) const;

private:
    NSFileManager() = default;
};
