#pragma once
// A structural pre-check of binary property lists, run before libplist sees
// them: libplist parses and frees trees recursively and expands shared
// objects, so a hostile file could exhaust the stack or memory. Used by
// PropertyList only.
#include "core/Bytes.h"

namespace storage {
// False when the document's object graph is malformed, cyclic, nested deeper
// than `maxDepth`, would expand into more nodes than such a file can honestly
// hold, or has a dictionary key that is not a text free of NUL characters.
bool binaryPlistDepthWithin(const Bytes& data, int maxDepth);
}  // namespace storage
