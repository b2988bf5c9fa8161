#include "storage/StoredFile.h"

#include "core/Log.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "storage/StorageErrors.h"

std::optional<Bytes> StoredFile::read(const std::string& path, bool& unreadable, Ref<NSError>* error) {
    Ref<NSError> failure;
    auto contents = NSFileManager::defaultManager().contentsAtPath(path, &failure);
    // Only a missing file is no file; any other failure leaves one there.
    unreadable = !contents && !(failure && failure->code() == NSFileNoSuchFileError);
    if (error) *error = failure;
    return contents;
}

bool StoredFile::setAside(const std::string& path, const std::string& suffix, const std::string& logTag,
                          const std::string& reason, Ref<NSError>* error) {
    auto& files = NSFileManager::defaultManager();
    // An earlier damage's copy stays: the next free name takes this one
    // ("x.corrupt", then "x.corrupt-2", "x.corrupt-3", ..., as the chat
    // database names its copies). The move itself
    // refuses a name that is taken, so no copy is replaced even in a race.
    Ref<NSError> failure;
    for (int copy = 1; copy <= kMostAsideCopies; ++copy) {
        const std::string aside = path + suffix + (copy == 1 ? std::string() : "-" + std::to_string(copy));
        failure.reset();
        if (files.moveItem(path, aside, &failure)) {
            Log::warning(logTag, path + " cannot be used (" + reason + "), moved to " + aside);
            return true;
        }
        // Gone, or never there (an unreadable folder with nothing in it):
        // there is nothing to keep, and the name is free.
        if (failure && failure->code() == NSFileNoSuchFileError) {
            Log::warning(logTag, path + " could not be read (" + reason + ") and is not there: nothing to move aside");
            return true;
        }
        if (!failure || failure->code() != NSFileWriteFileExistsError) break;
    }
    Log::error(logTag, path + " cannot be used (" + reason + ") nor moved aside: " +
                           (failure ? failure->localizedDescription() : std::string()));
    if (error) *error = failure;
    return false;
}

bool StoredFile::claimFolder(const std::string& folder, Ref<NSError>* error) {
    constexpr unsigned kOwnerOnly = 0700;
    auto& files = NSFileManager::defaultManager();
    if (!files.createDirectory(folder, true, error)) return false;
    // Set only when it differs: the stores call this at every write.
    const auto attributes = files.attributesOfItem(folder, error);
    if (!attributes) return false;
    return attributes->posixPermissions == kOwnerOnly ||
           files.setAttributes({.posixPermissions = kOwnerOnly}, folder, error);
}
