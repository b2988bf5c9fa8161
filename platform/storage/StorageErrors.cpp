/*
 * Builds the storage layer's NSError objects and sorts system errors into Cocoa file codes by
 * comparing them with portable std::errc conditions.
 */
#include "storage/StorageErrors.h"

namespace storage {

Ref<NSError> makeError(long code, std::string message) {
    return NSError::make(NSCocoaErrorDomain, code, std::move(message));
}

Ref<NSError> fileError(const std::error_code& ec, const std::string& path, bool writing) {
    // The fallback when no branch below matches. A missing file gives NSFileNoSuchFileError
    // whichever way `writing` is set, which StoredFile relies on.
    long code = writing ? NSFileWriteUnknownError : NSFileReadUnknownError;
    if (ec == std::errc::no_such_file_or_directory) {
        code = NSFileNoSuchFileError;
    } else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
               ec == std::errc::read_only_file_system) {
        code = writing ? NSFileWriteNoPermissionError : NSFileReadNoPermissionError;
    } else if (ec == std::errc::file_exists) {
        code = NSFileWriteFileExistsError;
    } else if (ec == std::errc::no_space_on_device) {
        code = NSFileWriteOutOfSpaceError;
    }
    return makeError(code, "\"" + path + "\": " + ec.message());
}

}  // namespace storage
