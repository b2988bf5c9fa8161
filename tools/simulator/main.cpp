// The simulator executable: runs the host app on this machine and follows a
// script of a person's steps (see docs/simulator.md).
#include <cstdlib>
#include <iostream>

#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"

int main(int argc, char** argv) {
    const int code = simulator::Simulator::main(argc, argv, simulator::runHostApp);
    // The app may still have requests in flight on worker threads (a script
    // can end right after launch); the process ends as a phone ends an app,
    // without tearing down process-wide objects those threads still use.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
}
