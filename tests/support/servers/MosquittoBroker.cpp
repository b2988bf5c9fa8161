#include "support/servers/MosquittoBroker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/StringUtil.h"
#include "support/servers/LoopbackPort.h"

extern char** environ;

namespace testsupport {
namespace fs = std::filesystem;

namespace {
bool executable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0; }

// Waits for the child to end within `seconds`; true when it did.
bool reap(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

MosquittoBroker::~MosquittoBroker() { stop(); }

std::string MosquittoBroker::executablePath() {
    const char* path = std::getenv("PATH");
    for (const auto& dir : str::components(path ? path : "", ":")) {
        if (!dir.empty() && executable(fs::path(dir) / "mosquitto")) return (fs::path(dir) / "mosquitto").string();
    }
    for (const char* dir : {"/usr/sbin", "/usr/local/sbin", "/usr/bin"}) {
        if (executable(fs::path(dir) / "mosquitto")) return (fs::path(dir) / "mosquitto").string();
    }
    return "";
}

std::string MosquittoBroker::host() const { return kLoopbackHost; }

std::string MosquittoBroker::serverURI() const { return "tcp://" + host() + ":" + std::to_string(port_); }

std::string MosquittoBroker::log() const {
    std::ifstream in(fs::path(folder_) / "mosquitto.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool MosquittoBroker::start(std::string* whyNot, double startTimeout) {
    auto refuse = [whyNot](const std::string& reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    if (isRunning()) return true;
    const std::string program = executablePath();
    if (program.empty()) return refuse("mosquitto is not installed (scripts/setup installs it)");
    std::string pattern = (fs::temp_directory_path() / "ovbroker-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return refuse("cannot create a temporary folder");
    folder_ = pattern;
    port_ = freeLoopbackPort();
    const fs::path config = fs::path(folder_) / "mosquitto.conf";
    {
        std::ofstream out(config);
        out << "listener " << port_ << " " << kLoopbackHost << "\n"
            << "allow_anonymous true\n"
            << "persistence false\n";
    }
    const std::string logPath = (fs::path(folder_) / "mosquitto.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args{program, "-c", config.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return refuse("cannot start mosquitto");
    pid_ = pid;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(startTimeout);
    while (std::chrono::steady_clock::now() < deadline) {
        if (loopbackPortAccepts(port_)) return true;
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return refuse("mosquitto exited at start: " + log());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string output = log();
    stop();
    return refuse("mosquitto did not accept connections in time: " + output);
}

void MosquittoBroker::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!reap(pid_, 3.0)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
    }
}

}  // namespace testsupport
