/*
 * Starts a helper program with posix_spawn, then ends and reaps it, with pid_ as the only state.
 * start sets pid_; exited and stop set it back to -1 once the child is reaped, and the destructor
 * calls stop. isRunning just reads pid_, so a child that ended by itself still counts as running
 * until exited or stop is called.
 */
#include "support/servers/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/StringUtil.h"

extern char** environ;

namespace testsupport {
namespace fs = std::filesystem;

namespace {
bool childIsExecutable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0; }

// Waits for the child to end within `seconds`; true when it did.
bool reapChild(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // waitpid gives 0 while the child runs and its pid once it has ended. That also frees the
        // pid, so nothing may signal it afterwards.
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

ChildProcess::~ChildProcess() { stop(); }

std::string ChildProcess::findExecutable(const std::string& name) {
    const char* path = std::getenv("PATH");
    for (const auto& dir : str::components(path ? path : "", ":")) {
        if (!dir.empty() && childIsExecutable(fs::path(dir) / name)) return (fs::path(dir) / name).string();
    }
    // The sbin folders are often missing from an ordinary user's PATH.
    for (const char* dir : {"/usr/sbin", "/usr/local/sbin", "/usr/bin", "/usr/local/bin"}) {
        if (childIsExecutable(fs::path(dir) / name)) return (fs::path(dir) / name).string();
    }
    return "";
}

std::string ChildProcess::readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& logPath,
                         const std::vector<std::string>& extraEnvironment) {
    if (isRunning() || argv.empty()) return false;
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string line = *entry;
        bool replaced = false;
        for (const auto& extra : extraEnvironment) {
            // The name keeps its '=', so "PATH=/x" replaces "PATH=..." but leaves "PATHEXT=..."
            // alone.
            const auto name = extra.substr(0, extra.find('=') + 1);
            if (str::hasPrefix(line, name)) replaced = true;
        }
        if (!replaced) environment.push_back(line);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<std::string> args = argv;
    std::vector<char*> argvPointers;
    // Pointers are taken once the vector is complete, since growing it could move the strings.
    for (auto& arg : args) argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (auto& line : environment) envPointers.push_back(line.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in order: stdout is the log by now, and stderr becomes a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn does not search PATH, and it returns an error number instead of setting errno.
    const int spawned =
        ::posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    pid_ = pid;
    return true;
}

bool ChildProcess::exited() {
    if (pid_ <= 0) return true;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // A reaped pid can be given to another process, so it is forgotten here.
        pid_ = -1;
        return true;
    }
    return false;
}

void ChildProcess::stop(double grace) {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // SIGKILL cannot be caught, so the second wait needs no time limit.
    if (!reapChild(pid_, grace)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

}  // namespace testsupport
