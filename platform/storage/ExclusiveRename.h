#pragma once
// Renames that never replace what is at the new name, even when two processes
// or threads race for it: the name is taken by one of them, and the other is
// refused with EEXIST. (A check that the name is free followed by a rename
// would let the second rename replace the first one's file.)
#include <string>

namespace storage {

// 0 when `from` now is `to`, else the errno: EEXIST when `to` was taken.
// Uses the kernel's no-replace rename; where the file system refuses that
// flag, renameByLinking.
int renameWithoutReplacing(const std::string& from, const std::string& to);

// The same for a file system without the no-replace rename: a file is linked
// under the new name (which fails on a taken one) and then unlinked from the
// old; a folder reserves the new name with an empty folder of its own and
// then renames over it.
int renameByLinking(const std::string& from, const std::string& to);

}  // namespace storage
