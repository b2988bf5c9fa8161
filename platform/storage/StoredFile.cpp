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
    const std::string aside = path + suffix;
    files.removeItem(aside);
    Ref<NSError> failure;
    if (!files.moveItem(path, aside, &failure)) {
        Log::error(logTag, path + " cannot be used (" + reason + ") nor moved aside: " +
                               (failure ? failure->localizedDescription() : std::string()));
        if (error) *error = failure;
        return false;
    }
    Log::warning(logTag, path + " cannot be used (" + reason + "), moved to " + aside);
    return true;
}
