#pragma once
// Error domain and codes of the storage layer (file manager, property lists,
// user defaults, archives).
#include <string>
#include <system_error>

#include "storage/NSError.h"

inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";

enum NSStorageErrorCode : long {
    NSFileNoSuchFileError = 4,
    NSFileReadUnknownError = 256,
    NSFileReadNoPermissionError = 257,
    NSFileReadCorruptFileError = 259,
    NSFileReadTooLargeError = 263,
    NSFileWriteUnknownError = 512,
    NSFileWriteNoPermissionError = 513,
    NSFileWriteFileExistsError = 516,
    NSFileWriteOutOfSpaceError = 640,
    NSPropertyListReadCorruptError = 3840,
    NSPropertyListWriteInvalidError = 3852,
    NSCoderReadCorruptError = 4864,
    NSCoderInvalidValueError = 4866,
};

namespace storage {
// An error of NSCocoaErrorDomain.
Ref<NSError> makeError(long code, std::string message);
// Maps a system error of a file operation on `path` to a file error code
// (missing file, no permission, exists, out of space, other), keeping the
// system's text in the message.
Ref<NSError> fileError(const std::error_code& ec, const std::string& path, bool writing);
}  // namespace storage
