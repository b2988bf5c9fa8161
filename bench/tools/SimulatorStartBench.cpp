// Cold start of the app in the simulator, headless: from starting the
// simulator process to the first frame of the root tab controller (the
// script enters as a guest, waits for the tabs and draws the screen), then
// the process ends. Wall time per start.
//
//   bench_simulator_start/fresh:1  a first launch after installation (--fresh)
//   bench_simulator_start/fresh:0  a later launch of the same install
//
// BM_StartupBreakdown runs, in each iteration and in this order, a trivial
// C++ program, the simulator up to the root tabs without drawing them, and
// the same start with the screenshot, so that the three are paired under the
// same machine load. Its counters (milliseconds, wall and CPU of the child
// process) give the start-up's overhead over the trivial program and the
// screenshot's own cost. With OV_BENCH_BASELINE_SIMULATOR naming another
// build's ov-simulator (main's, for a before and after), each iteration also
// starts that one without the shot, on a sandbox of its own, and the
// baseline_* counters give its figures from the same run.
//
// BM_Shots runs a tour that draws the root tabs' screen six times and reads
// the simulator's own timing of each shot (OV_SHOT_TIMES): the first shot of
// the process against the later ones, medians over the iterations.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct ChildRun {
    int status = -1;    // exit status, or -1 when it could not start
    double wallMs = 0;  // from spawn to exit
    double cpuMs = 0;   // user + system time of the child
};

double toMs(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

ChildRun runProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The echo of each step is not part of the figure.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = toMs(usage.ru_utime) + toMs(usage.ru_stime);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the simulator once with `tour`.
ChildRun runSimulator(const fs::path& workDir, bool fresh, const char* tour = OV_SIMULATOR_START_TOUR,
                      const char* executable = OV_SIMULATOR_EXE) {
    std::vector<std::string> args = {executable,
                                     "--virtual-time",
                                     "--script",
                                     tour,
                                     "--out",
                                     (workDir / "out").string(),
                                     "--sandbox",
                                     (workDir / "sandbox").string()};
    if (fresh) args.push_back("--fresh");
    return runProgram(std::move(args));
}

void BM_ColdStartToRootTabs(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    const fs::path workDir = fs::temp_directory_path() / ("ov-bench-sim-" + std::to_string(::getpid()));
    fs::remove_all(workDir);
    if (runSimulator(workDir, true).status != 0) {  // builds the install and checks the script passes
        state.SkipWithError("the simulator did not reach the root tab controller");
        return;
    }
    for (auto _ : state) {
        if (runSimulator(workDir, fresh).status != 0) {
            state.SkipWithError("the simulator run failed");
            break;
        }
    }
    fs::remove_all(workDir);
}

void BM_StartupBreakdown(benchmark::State& state) {
    const fs::path workDir = fs::temp_directory_path() / ("ov-bench-sim-b-" + std::to_string(::getpid()));
    fs::remove_all(workDir);
    if (runSimulator(workDir, true).status != 0) {
        state.SkipWithError("the simulator did not reach the root tab controller");
        return;
    }
    const char* baselineExe = std::getenv("OV_BENCH_BASELINE_SIMULATOR");
    const fs::path baselineDir = workDir / "baseline";
    if (baselineExe && runSimulator(baselineDir, true, OV_SIMULATOR_START_TOUR, baselineExe).status != 0) {
        state.SkipWithError("the baseline simulator did not reach the root tab controller");
        return;
    }
    ChildRun trivial, start, shot, baseline;
    for (auto _ : state) {
        const ChildRun t = runProgram({OV_TRIVIAL_PROGRAM_EXE});
        const ChildRun s = runSimulator(workDir, false, OV_SIMULATOR_NO_SHOT_TOUR);
        const ChildRun p = runSimulator(workDir, false);
        ChildRun b;
        b.status = 0;
        if (baselineExe) b = runSimulator(baselineDir, false, OV_SIMULATOR_NO_SHOT_TOUR, baselineExe);
        if (t.status != 0 || s.status != 0 || p.status != 0 || b.status != 0) {
            state.SkipWithError("a run failed");
            break;
        }
        for (auto [sum, one] : {std::pair{&trivial, &t}, {&start, &s}, {&shot, &p}, {&baseline, &b}}) {
            sum->wallMs += one->wallMs;
            sum->cpuMs += one->cpuMs;
        }
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["trivial_wall_ms"] = trivial.wallMs / n;
        state.counters["start_wall_ms"] = start.wallMs / n;
        state.counters["start_over_trivial_wall_ms"] = (start.wallMs - trivial.wallMs) / n;
        state.counters["shot_wall_ms"] = (shot.wallMs - start.wallMs) / n;
        state.counters["trivial_cpu_ms"] = trivial.cpuMs / n;
        state.counters["start_cpu_ms"] = start.cpuMs / n;
        state.counters["start_over_trivial_cpu_ms"] = (start.cpuMs - trivial.cpuMs) / n;
        state.counters["shot_cpu_ms"] = (shot.cpuMs - start.cpuMs) / n;
        state.counters["start_to_trivial_ratio"] = trivial.wallMs > 0 ? start.wallMs / trivial.wallMs : 0;
        if (baselineExe) {
            state.counters["baseline_start_wall_ms"] = baseline.wallMs / n;
            state.counters["baseline_start_cpu_ms"] = baseline.cpuMs / n;
            state.counters["baseline_over_trivial_wall_ms"] = (baseline.wallMs - trivial.wallMs) / n;
            state.counters["baseline_over_trivial_cpu_ms"] = (baseline.cpuMs - trivial.cpuMs) / n;
            state.counters["baseline_to_trivial_ratio"] = trivial.wallMs > 0 ? baseline.wallMs / trivial.wallMs : 0;
        }
    }
    fs::remove_all(workDir);
}

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_Shots(benchmark::State& state) {
    const fs::path workDir = fs::temp_directory_path() / ("ov-bench-sim-shots-" + std::to_string(::getpid()));
    fs::remove_all(workDir);
    const fs::path times = workDir / "shot-times.txt";
    if (runSimulator(workDir, true).status != 0) {
        state.SkipWithError("the simulator did not reach the root tab controller");
        return;
    }
    std::vector<double> firstWall, firstCpu, laterWall, laterCpu;
    for (auto _ : state) {
        fs::remove(times);
        ::setenv("OV_SHOT_TIMES", times.c_str(), 1);
        const ChildRun run = runSimulator(workDir, false, OV_SIMULATOR_SHOTS_TOUR);
        ::unsetenv("OV_SHOT_TIMES");
        std::ifstream in(times);
        std::string name;
        double wall = 0, cpu = 0;
        int shots = 0;
        while (in >> name >> wall >> cpu) {
            (shots == 0 ? firstWall : laterWall).push_back(wall);
            (shots == 0 ? firstCpu : laterCpu).push_back(cpu);
            ++shots;
        }
        if (run.status != 0 || shots < 2) {
            state.SkipWithError("the shots tour failed");
            break;
        }
    }
    state.counters["first_shot_wall_ms"] = medianOf(firstWall);
    state.counters["first_shot_cpu_ms"] = medianOf(firstCpu);
    state.counters["later_shot_wall_ms"] = medianOf(laterWall);
    state.counters["later_shot_cpu_ms"] = medianOf(laterCpu);
    const double later = medianOf(laterWall);
    state.counters["first_to_later_wall"] = later > 0 ? medianOf(firstWall) / later : 0;
    fs::remove_all(workDir);
}

}  // namespace

BENCHMARK(BM_Shots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ColdStartToRootTabs)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupBreakdown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
