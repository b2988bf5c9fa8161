#pragma once
// The simulator: sets up the simulated phone (sandbox, screen, clock), starts
// the app through its entry point and follows a script of a person's steps on
// the main run loop until the script ends or a step fails.
#include <filesystem>
#include <optional>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "simulator/ScriptRunner.h"
#include "simulator/SimulatorOptions.h"

namespace simulator {

class Simulator {
public:
    // The app's entry point: launches the application and runs the main run
    // loop until it stops.
    using AppEntry = std::function<int(int argc, char** argv)>;

    struct Streams {
        std::istream* in = nullptr;   // the script when it is "-"; null: std::cin
        std::ostream* out = nullptr;  // echoes and the summary; null: std::cout
        std::ostream* err = nullptr;  // errors; null: std::cerr
    };

    struct Result {
        int exitCode = kExitSuccess;
        std::vector<StepOutcome> outcomes;
        std::vector<std::string> shots;
        // Where the device's virtual clock stood when the launch ended: the
        // next launch goes on from there, as a phone's clock does.
        std::optional<double> clockAtEnd;
    };

    // The process's main: options from the command line, `entry` as the app.
    static int main(int argc, char** argv, const AppEntry& entry);
    // A script with `relaunch` steps runs each launch in a child process of
    // its own (fork): call it from a process that has not started the app
    // or its queues yet.
    static Result run(const SimulatorOptions& options, const AppEntry& entry, Streams streams);

    // tools/simulator/tours/default.tour of the source tree.
    static std::filesystem::path defaultTourPath();
    // Removes an earlier install's sandbox. Refuses (false, with `error`) a
    // folder that holds anything besides Documents, Library and tmp, so that a
    // mistyped --sandbox never wipes other files.
    static bool wipeSandbox(const std::filesystem::path& root, std::string* error);

private:
    // One launch of the app in this process, following `steps`.
    static Result runLaunch(const SimulatorOptions& options, std::vector<ScriptStep> steps, const AppEntry& entry,
                            std::ostream& out, std::ostream& err);
    static Result runInChildProcess(const SimulatorOptions& options, std::vector<ScriptStep> steps,
                                    const AppEntry& entry, const Streams& streams, std::ostream& out,
                                    std::ostream& err);
};

}  // namespace simulator
