/*
 * Finds the named board afresh on each use and clears both places where the content may lie.
 */
#include "ZKApi/Store/ZKPasteboard.h"

#include "uikit/UIPasteboard.h"

Ref<UIPasteboard> ZKPasteboard::board() const {
    auto board = UIPasteboard::pasteboardWithName(name_, true);
    if (board) board->setPersistent(true);
    return board;
}

void ZKPasteboard::clear() {
    // The named board keeps a zero-length item, while the general one loses the item altogether.
    if (auto named = board()) named->setData(Bytes{}, name_);
    UIPasteboard::generalPasteboard()->removeDataForPasteboardType(name_);
}
