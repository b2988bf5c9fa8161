// The simulator executable: runs the host app on this machine and follows a
// script of a person's steps (see docs/simulator.md).
#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"
#include "storage/GeneratedResources.h"

int main(int argc, char** argv) {
    // The app's pictures and databases made by this build, unless the
    // environment names another folder.
    if (GeneratedResources::path().empty()) GeneratedResources::setPath(OV_SIMULATOR_GENERATED_RESOURCES_DIR);
    return simulator::Simulator::main(argc, argv, simulator::runHostApp);
}
