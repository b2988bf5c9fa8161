#pragma once
// The host app's entry point, as the simulator starts it.
namespace simulator {

// Launches the application with the host's application delegate ("AppDelegate")
// and runs the main run loop until it stops; returns the entry's exit code.
int runHostApp(int argc, char** argv);

}  // namespace simulator
