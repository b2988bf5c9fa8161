// Cold start of the app in the simulator, headless: from starting the
// simulator process to the first frame of the root tab controller (the
// script enters as a guest, waits for the tabs and draws the screen), then
// the process ends. Wall time per start.
//
//   bench_simulator_start/fresh:1  a first launch after installation (--fresh)
//   bench_simulator_start/fresh:0  a later launch of the same install
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the simulator once; its exit status, or -1 when it could not start.
int runSimulator(const fs::path& workDir, bool fresh) {
    std::vector<std::string> args = {OV_SIMULATOR_EXE,
                                     "--virtual-time",
                                     "--script",
                                     OV_SIMULATOR_START_TOUR,
                                     "--out",
                                     (workDir / "out").string(),
                                     "--sandbox",
                                     (workDir / "sandbox").string()};
    if (fresh) args.push_back("--fresh");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The echo of each step is not part of the figure.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ColdStartToRootTabs(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    const fs::path workDir = fs::temp_directory_path() / ("ov-bench-sim-" + std::to_string(::getpid()));
    fs::remove_all(workDir);
    if (runSimulator(workDir, true) != 0) {  // builds the install and checks the script passes
        state.SkipWithError("the simulator did not reach the root tab controller");
        return;
    }
    for (auto _ : state) {
        const int status = runSimulator(workDir, fresh);
        if (status != 0) {
            state.SkipWithError("the simulator run failed");
            break;
        }
    }
    fs::remove_all(workDir);
}

}  // namespace

BENCHMARK(BM_ColdStartToRootTabs)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
