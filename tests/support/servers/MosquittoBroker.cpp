#include "support/servers/MosquittoBroker.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/servers/LoopbackPort.h"

namespace testsupport {
namespace fs = std::filesystem;

MosquittoBroker::~MosquittoBroker() { stop(); }

std::string MosquittoBroker::executablePath() { return ChildProcess::findExecutable("mosquitto"); }

std::string MosquittoBroker::host() const { return kLoopbackHost; }

std::string MosquittoBroker::serverURI() const { return "tcp://" + host() + ":" + std::to_string(port_); }

std::string MosquittoBroker::log() const {
    return folder_.empty() ? "" : ChildProcess::readFile((fs::path(folder_) / "mosquitto.log").string());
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
    if (!process_.start({program, "-c", config.string()}, logPath)) return refuse("cannot start mosquitto");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(startTimeout);
    while (std::chrono::steady_clock::now() < deadline) {
        if (loopbackPortAccepts(port_)) return true;
        if (process_.exited()) return refuse("mosquitto exited at start: " + log());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string output = log();
    stop();
    return refuse("mosquitto did not accept connections in time: " + output);
}

void MosquittoBroker::stop() {
    process_.stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
    }
}

}  // namespace testsupport
