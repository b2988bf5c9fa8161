/*
 * Runs a mosquitto child process out of a temporary folder that holds its config, log and, in chat
 * mode, its password, clock and persistence files. Both start methods clear away the previous
 * broker, make the folder and prepare the config text around the listener line; a shared loop then
 * picks a port, writes the config and launches until the broker listens. The folder's path doubles
 * as the state: while it is set, a killed broker can be restarted or its clock moved, and stopping
 * removes the folder and empties the path.
 */
#include "support/servers/MosquittoBroker.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/BuildPaths.h"
#include "core/SharedClock.h"
#include "foundation/Crypto.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/ServerTokenKey.h"
#include "support/servers/TestCertificates.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {
// Returns false so that a caller can record the reason and leave in one statement; a null whyNot
// drops the reason.
bool refuseBrokerStart(std::string* whyNot, const std::string& reason) {
    if (whyNot) *whyNot = reason;
    return false;
}

// A broker started as root would drop to its own user and lose access to
// the private folder: it stays the user that runs the test.
std::string brokerUserName() {
    const passwd* entry = ::getpwuid(::getuid());
    // A uid without a passwd entry falls back to "root". Mosquitto heeds its user option only when
    // started as root, so the name matters only then.
    return entry && entry->pw_name ? entry->pw_name : "root";
}

bool makeBrokerFolder(std::string* folder) {
    std::string pattern = (fs::temp_directory_path() / "ovbroker-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, hence the writable string, and creates the folder
    // for its owner alone.
    if (!::mkdtemp(pattern.data())) return false;
    *folder = pattern;
    return true;
}
}  // namespace

MosquittoBroker::~MosquittoBroker() { stop(); }

std::string MosquittoBroker::executablePath() { return ChildProcess::findExecutable("mosquitto"); }

std::string MosquittoBroker::pluginPath() {
    const fs::path plugin =
        fs::path(buildpaths::generatedResourcesDir()).parent_path() / "tools" / "chat-broker" / "chat_broker_plugin.so";
    return fs::exists(plugin) ? plugin.string() : "";
}

std::string MosquittoBroker::host() const { return kLoopbackHost; }

std::string MosquittoBroker::serverURI() const {
    return std::string(tls_ ? "ssl://" : "tcp://") + host() + ":" + std::to_string(port_);
}

// The log lives in the folder, so it can still be read after kill() but is gone after stop().
std::string MosquittoBroker::log() const {
    return folder_.empty() ? "" : ChildProcess::readFile((fs::path(folder_) / "mosquitto.log").string());
}

bool MosquittoBroker::start(std::string* whyNot, double startTimeout) {
    if (isRunning()) return true;
    if (executablePath().empty()) return refuseBrokerStart(whyNot, "mosquitto is not installed (scripts/setup installs it)");
    // Removes the folder a killed broker left behind; once folder_ is overwritten below, nothing
    // would remember the old one.
    stop();
    if (!makeBrokerFolder(&folder_)) return refuseBrokerStart(whyNot, "cannot create a temporary folder");
    tls_ = false;
    configHead_.clear();
    configTail_ = "allow_anonymous true\npersistence false\n";
    return launchOnFreePort(whyNot, startTimeout);
}

bool MosquittoBroker::startChat(std::string* whyNot, double startTimeout) {
    if (isRunning()) return true;
    if (executablePath().empty()) return refuseBrokerStart(whyNot, "mosquitto is not installed (scripts/setup installs it)");
    // Plugin and key are checked before stop(), so a refusal here leaves a killed broker's folder
    // in place for restart().
    const std::string plugin = pluginPath();
    if (plugin.empty()) return refuseBrokerStart(whyNot, "the chat broker plugin is not built (target ov_chat_broker)");
    const std::string& keyFile = ServerTokenKey::file();
    if (keyFile.empty()) return refuseBrokerStart(whyNot, "cannot write the servers' token key");
    // Has to precede the assignments below, because stop() clears folder_, tls_ and caFile_.
    stop();
    if (!makeBrokerFolder(&folder_)) return refuseBrokerStart(whyNot, "cannot create a temporary folder");
    TestCertificates certificates;
    if (!TestCertificates::write(folder_, &certificates)) return refuseBrokerStart(whyNot, "cannot make certificates");
    tls_ = true;
    caFile_ = certificates.caFile;
    const fs::path folder(folder_);
    serverPasswordFile_ = (folder / "server-password").string();
    {
        const Bytes secret = Crypto::randomBytes(32);
        // The hash turns 32 random bytes into 64 hex digits, a password that fits on one line of
        // text. The unnamed stream closes at the end of this statement, so the content is written
        // before the permissions change.
        std::ofstream(serverPasswordFile_) << Crypto::sha256Hex(std::string(secret.begin(), secret.end())) << "\n";
        fs::permissions(serverPasswordFile_, fs::perms::owner_read | fs::perms::owner_write);
    }
    configHead_ = "user " + brokerUserName() + "\nper_listener_settings false\n";
    std::ostringstream tail;
    // Joining the folder with "" adds the trailing slash that makes it a directory prefix. The
    // database path is also the one saveNow() watches, and the clock path the one setClock()
    // opens. An autosave interval of 1 counts changes, whereas 86400 counts seconds, a whole day,
    // so that saves come on request during a test.
    tail << "cafile " << certificates.caFile << "\n"
         << "certfile " << certificates.certFile << "\n"
         << "keyfile " << certificates.keyFile << "\n"
         << "allow_anonymous false\n"
         << "persistence true\n"
         << "persistence_location " << (folder / "").string() << "\n"
         << "persistence_file mosquitto.db\n"
         << (saveOnEveryChange_ ? "autosave_on_changes true\nautosave_interval 1\n" : "autosave_interval 86400\n")
         << "max_inflight_messages 16\n"
         << "max_queued_messages 1024\n"
         << "plugin " << plugin << "\n"
         << "plugin_opt_token_key_file " << keyFile << "\n"
         << "plugin_opt_clock_file " << (folder / "clock").string() << "\n"
         << "plugin_opt_server_user " << kServerUser << "\n"
         << "plugin_opt_server_password_file " << serverPasswordFile_ << "\n"
         << "plugin_opt_journal_file " << (folder / "chat.journal").string() << "\n"
         << "plugin_opt_saved_file " << (folder / "mosquitto.db").string() << "\n";
    configTail_ = tail.str();
    return launchOnFreePort(whyNot, startTimeout);
}

// Rewrites the whole file, since each launch attempt may have a different port_; the inner block
// closes the stream before the permissions are set.
void MosquittoBroker::writeConfig() const {
    const fs::path config = fs::path(folder_) / "mosquitto.conf";
    {
        std::ofstream out(config, std::ios::trunc);
        out << configHead_ << "listener " << port_ << " " << kLoopbackHost << "\n" << configTail_;
    }
    // The chat config names the plugin's key file and the server's password file.
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write);
}

// Only a taken port earns another attempt, five in all; other failures end the loop at once. A
// lost attempt also fills whyNot, so its text counts only when the result is false.
bool MosquittoBroker::launchOnFreePort(std::string* whyNot, double startTimeout) {
    constexpr int kPortAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        // Below the ephemeral range: restart() brings a killed broker back on
        // its port, which another process's connection or server could
        // otherwise take while it is down.
        port_ = portChooser_ ? portChooser_() : freeLoopbackPortBelowEphemeralRange();
        writeConfig();
        const Launch outcome = launch(whyNot, startTimeout);
        if (outcome != Launch::portTaken) return outcome == Launch::started;
        if (attempt == kPortAttempts) return false;
    }
}

// Expects the config on disk to name port_ already. It reports a taken port separately, so that
// launchOnFreePort() can choose another while restart() treats it as a failure.
MosquittoBroker::Launch MosquittoBroker::launch(std::string* whyNot, double startTimeout) {
    const fs::path config = fs::path(folder_) / "mosquitto.conf";
    const std::string logPath = (fs::path(folder_) / "mosquitto.log").string();
    if (!process_.start({executablePath(), "-c", config.string()}, logPath)) {
        refuseBrokerStart(whyNot, "cannot start mosquitto");
        return Launch::failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(startTimeout);
    while (std::chrono::steady_clock::now() < deadline) {
        // Only the broker's own socket counts: a port that accepts may be
        // another process's that took it first.
        if (loopbackListenerBelongsTo(process_.pid(), port_)) return Launch::started;
        if (process_.exited()) {
            const std::string output = log();
            refuseBrokerStart(whyNot, "mosquitto exited at start: " + output);
            // The exit itself does not tell why, so the log text decides between trying another
            // port and giving up.
            return output.find("Address already in use") != std::string::npos ? Launch::portTaken : Launch::failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string output = log();
    // Ends the late broker, which could otherwise start listening after the caller was told it
    // failed.
    process_.stop();
    refuseBrokerStart(whyNot, "mosquitto did not listen in time: " + output);
    return Launch::failed;
}

bool MosquittoBroker::saveNow(double timeout) {
    if (!process_.isRunning()) return false;
    const std::string saved = (fs::path(folder_) / "mosquitto.db").string();
    // Each save writes a new file and renames it into place: a new inode.
    struct stat before {};
    // Taken before the signal: a quick save would otherwise already be in the baseline, and the
    // loop would wait for a second one. With inode 41 before, the wait ends at any other number;
    // with no file before, it ends as soon as one exists.
    const bool existed = ::stat(saved.c_str(), &before) == 0;
    ::kill(process_.pid(), SIGUSR1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat now {};
        if (::stat(saved.c_str(), &now) == 0 && (!existed || now.st_ino != before.st_ino)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void MosquittoBroker::kill() {
    if (!process_.isRunning()) return;
    ::kill(process_.pid(), SIGKILL);
    // Comes after SIGKILL, so the broker gets no chance to save its state in an orderly shutdown.
    process_.stop();
}

bool MosquittoBroker::restart(std::string* whyNot, double startTimeout) {
    if (isRunning()) return true;
    if (folder_.empty()) return refuseBrokerStart(whyNot, "the broker was never started");
    // Uses the config as written, so there is no retry on a new port: clients expect the broker
    // where it was.
    return launch(whyNot, startTimeout) == Launch::started;
}

// Does nothing before a start or after stop(). The clock file is opened on first use and kept open
// across kill() and restart(); failing to open it throws.
void MosquittoBroker::setClock(std::int64_t seconds) {
    if (folder_.empty()) return;
    if (!clock_) {
        std::string error;
        clock_ = SharedClock::open(fs::path(folder_) / "clock", &error);
        if (!clock_) throw std::runtime_error(error);
    }
    clock_->set(static_cast<double>(seconds));
}

void MosquittoBroker::freeze() {
    if (process_.isRunning()) ::kill(process_.pid(), SIGSTOP);
}

// SIGCONT leaves a process that is not halted running as before, so stop() can call this without
// knowing whether freeze() came first.
void MosquittoBroker::thaw() {
    if (process_.isRunning()) ::kill(process_.pid(), SIGCONT);
}

// The process ends before its folder goes, as a broker shutting down may still write there. The
// clock is dropped with the folder, so the next broker's setClock() opens the new file. Repeated
// calls find an empty path and remove nothing.
void MosquittoBroker::stop() {
    thaw();  // a halted broker would not see its SIGTERM
    process_.stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
        clock_.reset();
    }
    caFile_.clear();
    tls_ = false;
}

}  // namespace testsupport
