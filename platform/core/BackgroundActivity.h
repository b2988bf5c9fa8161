#pragma once
// Counts the blocks queued or running on the global and serial dispatch
// queues of the process. A block that queues another counts until it
// returns, so when the count reads 0 whatever the blocks posted to the main
// queue is already there (tests wait on it to know background work is done).
#include <cstddef>

class BackgroundActivity {
public:
    static void blockQueued();
    static void blockFinished();
    static std::size_t blocksInProcess();
};
