/*
 * Keeps one list of boards for both kinds, searched by name and filled on first request. The kind
 * asked for first settles what a name stands for.
 */
#include "ZKApi/Store/ZKPasteboardMgr.h"

#include "ZKApi/Store/ZKArrayPasteboard.h"
#include "ZKApi/Store/ZKObjectPasteboard.h"

namespace {
ZKPasteboardMgr*& zkPasteboardMgrSlot() {
    static ZKPasteboardMgr* slot = nullptr;
    return slot;
}

template <class Board>
Ref<Board> zkBoardByName(std::vector<Ref<ZKPasteboard>>& boards, const std::string& name) {
    // An empty name gets no board and adds nothing to the list.
    if (name.empty()) return nullptr;
    for (const auto& board : boards) {
        // The cast gives null when the name belongs to the other kind; the search ends there, so
        // no second board with that name is made.
        if (board->name() == name) return std::dynamic_pointer_cast<Board>(board);
    }
    auto board = New<Board>(name);
    boards.push_back(board);
    return board;
}
}  // namespace

ZKPasteboardMgr& ZKPasteboardMgr::instance() {
    auto& slot = zkPasteboardMgrSlot();
    if (!slot) slot = new ZKPasteboardMgr;
    return *slot;
}

void ZKPasteboardMgr::resetForTesting() {
    // Boards that callers still hold survive this, but a reference taken from instance() does not.
    delete zkPasteboardMgrSlot();
    zkPasteboardMgrSlot() = nullptr;
}

Ref<ZKObjectPasteboard> ZKPasteboardMgr::getObjectPasteboardByName(const std::string& name) {
    return zkBoardByName<ZKObjectPasteboard>(boards_, name);
}

Ref<ZKArrayPasteboard> ZKPasteboardMgr::getArrayPasteboardByName(const std::string& name) {
    return zkBoardByName<ZKArrayPasteboard>(boards_, name);
}
