// The simulator executable: runs the host app on this machine and follows a
// script of a person's steps (see docs/simulator.md).
#include <chrono>

#include "core/BackgroundWork.h"
#include "core/DispatchQueue.h"
#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"

int main(int argc, char** argv) {
    const int code = simulator::Simulator::main(argc, argv, simulator::runHostApp);
    // Replies still being mapped and pictures still loading off the main
    // thread end before static destruction tears down what they use.
    BackgroundWork::waitUntilIdle(std::chrono::seconds(2));
    DispatchQueue::waitForGlobalQueueIdle(2);
    return code;
}
