#pragma once
// A screen that writes a post into one board (the poll editor, the thread
// editor): the board screen creates it by class name and hands it the board.
#include <cstdint>

class OVBoardPostComposer {
public:
    virtual ~OVBoardPostComposer() = default;
    virtual void setFid(std::int64_t fid) = 0;
};
