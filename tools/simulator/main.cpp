// The simulator executable: runs the host app on this machine and follows a
// script of a person's steps (see docs/simulator.md).
#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"

int main(int argc, char** argv) {
    return simulator::Simulator::main(argc, argv, simulator::runHostApp);
}
