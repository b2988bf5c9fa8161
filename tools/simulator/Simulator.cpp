#include "simulator/Simulator.h"
#include "core/BuildPaths.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "simulator/ScriptParser.h"
#include "uikit/UIScreen.h"

namespace fs = std::filesystem;

namespace simulator {
namespace {

std::optional<std::string> readScript(const std::string& path, std::istream& in, std::string* error) {
    std::ostringstream text;
    if (path == "-") {
        text << in.rdbuf();
        return text.str();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read the script " + path;
        return std::nullopt;
    }
    text << file.rdbuf();
    return text.str();
}

}  // namespace

fs::path Simulator::defaultTourPath() { return fs::path(buildpaths::sourceDir()) / "tools/simulator/tours/default.tour"; }

bool Simulator::wipeSandbox(const fs::path& root, std::string* error) {
    static const std::set<std::string> kSandboxEntries{"Documents", "Library", "tmp"};
    std::error_code ec;
    if (!fs::exists(root, ec)) return true;
    if (!fs::is_directory(root, ec)) {
        *error = "the sandbox " + root.string() + " is not a folder";
        return false;
    }
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (!kSandboxEntries.count(name)) {
            *error = "refusing to wipe " + root.string() + ": it holds \"" + name +
                     "\", which is not part of an app sandbox";
            return false;
        }
    }
    if (ec) {
        *error = "cannot read " + root.string() + ": " + ec.message();
        return false;
    }
    fs::remove_all(root, ec);
    if (ec) {
        *error = "cannot wipe " + root.string() + ": " + ec.message();
        return false;
    }
    return true;
}

Simulator::Result Simulator::run(const SimulatorOptions& options, const AppEntry& entry, Streams streams) {
    std::istream& in = streams.in ? *streams.in : std::cin;
    std::ostream& out = streams.out ? *streams.out : std::cout;
    std::ostream& err = streams.err ? *streams.err : std::cerr;
    Result result;
    auto fail = [&](int code, const std::string& message) {
        err << "ov-simulator: " << message << std::endl;
        result.exitCode = code;
        return result;
    };

    const std::string scriptPath = options.script.empty() ? defaultTourPath().string() : options.script;
    std::string error;
    auto text = readScript(scriptPath, in, &error);
    if (!text) return fail(kExitUsage, error);
    auto script = ScriptParser::parse(*text);
    if (script.error) {
        const std::string name = scriptPath == "-" ? "<stdin>" : scriptPath;
        return fail(kExitUsage, name + ":" + std::to_string(script.error->line) + ": " + script.error->message);
    }

    const fs::path sandbox = options.sandboxRoot();
    if (options.fresh && !wipeSandbox(sandbox, &error)) return fail(kExitUsage, error);
    Sandbox::setRoot(sandbox);

    auto screen = UIScreen::mainScreen();
    screen->setBounds(CGRect{0, 0, options.screen.width, options.screen.height});
    screen->setScale(options.scale);

    RunLoop& loop = RunLoop::main();
    loop.adoptCurrentThread();
    if (options.virtualTime) {
        // Starts at the current whole second, then moves only with the script.
        loop.useVirtualClock(std::floor(RealClock().now()));
    } else {
        loop.useRealClock();
    }

    ScriptRunner::Config config;
    config.outDir = options.outDir;
    config.scale = options.scale;
    config.echo = &out;
    config.errors = &err;
    auto runner = ScriptRunner::create(std::move(script.steps), config);
    runner->start([](int) { RunLoop::main().stop(); });

    std::string programName = "ov-simulator";
    char* argv[] = {programName.data(), nullptr};
    const int appCode = entry(1, argv);

    result.outcomes = runner->outcomes();
    result.shots = runner->shots();
    if (!runner->isFinished()) {
        return fail(appCode != 0 ? appCode : kExitStepFailed,
                    appCode != 0 ? "the app did not start (its entry returned " + std::to_string(appCode) + ")"
                                 : "the app stopped before the script ended");
    }
    result.exitCode = runner->exitCode();
    if (!result.shots.empty()) {
        std::error_code ec;
        fs::path where = fs::absolute(options.outDir, ec);
        out << "shots and text trees (" << result.shots.size() << "): " << (ec ? options.outDir : where).string()
            << std::endl;
    }
    return result;
}

int Simulator::main(int argc, char** argv, const AppEntry& entry) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = SimulatorOptions::parse(arguments, &error);
    if (!options) {
        std::cerr << "ov-simulator: " << error << "\n\n" << SimulatorOptions::usage();
        return kExitUsage;
    }
    if (options->help) {
        std::cout << SimulatorOptions::usage();
        return kExitSuccess;
    }
    return run(*options, entry, Streams{}).exitCode;
}

}  // namespace simulator
