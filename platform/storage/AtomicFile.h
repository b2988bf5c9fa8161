#pragma once
// Replacing a file through a temporary file in the same folder and a rename,
// so readers and crashes see either the old or the whole new contents. With
// `flushToDisk` the data and the rename are also forced to the disk (fsync),
// which makes the write survive a power loss, at the price of a disk flush.
// The file gets `mode` before it appears under its name (default: the mode of
// the file it replaces, or 0644), so a private file is never briefly readable.
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "storage/NSError.h"

namespace storage {
bool replaceFile(const std::string& path, const Bytes& contents, bool flushToDisk, Ref<NSError>* error,
                 std::optional<unsigned> mode = std::nullopt);
}  // namespace storage
