// The simulator executable: runs the host app on this machine and follows a
// script of a person's steps (see docs/simulator.md).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/BackgroundWork.h"
#include "core/DispatchQueue.h"
#include "core/ProcessHeap.h"
#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"
#include "storage/BackgroundFileWriter.h"

int main(int argc, char** argv) {
    // Before any thread starts and while the heap is still small.
    ProcessHeap::prepare();
    // Line by line into a pipe or a file too: what a run printed before it
    // was killed (a time-out) is not lost with its buffer.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const int code = simulator::Simulator::main(argc, argv, simulator::runHostApp);
#if !defined(__SANITIZE_ADDRESS__)
    // Blocks still queued or running (replies being mapped, stores writing)
    // end first; requests still in flight do not hold the exit up: they end
    // as a killed app's do, and what a reply would have led to was never
    // going to run (the main run loop has stopped).
    const bool idle = BackgroundWork::waitUntilIdleButTransfers(std::chrono::seconds(2));
    const bool globalIdle = DispatchQueue::waitForGlobalQueueIdle(2);
    if (idle && globalIdle) {
        // Like a relaunch's child process, leave without tearing the app's
        // singletons down: every write of the app has reached the kernel
        // (stores commit as they go, the preferences' background writes end
        // here), so what is left is waking and joining idle threads, closing
        // databases and freeing memory, which the kernel does at once.
        // Buffered output is flushed first.
        BackgroundFileWriter::waitForAll();
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
#endif
    // Static destruction follows: everything off the main thread, transfers
    // included, ends before it tears down what they use.
    BackgroundWork::waitUntilIdle(std::chrono::seconds(2));
    DispatchQueue::waitForGlobalQueueIdle(2);
    return code;
}
