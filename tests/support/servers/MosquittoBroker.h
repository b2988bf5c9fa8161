#pragma once
// A real mosquitto broker for one test, in one of two modes.
//
// Plain (start()): one listener on 127.0.0.1 at a free port, anonymous
// clients allowed, no persistence.
//
// Chat (startChat()): the chat broker as deployed: TLS on a free loopback
// port with a certificate authority made at start (caFile()), no anonymous
// clients, the project's plugin (tools/chat-broker: esports tokens under the
// servers' key of ServerTokenKey, the ACL of the uid topics, the server's own account with a
// password made at start), persistence written on every
// change. kill() ends it at once (SIGKILL) and restart() brings it back on
// the same port with the same folder, so queued messages survive.
//
// start*() writes the config into a temporary folder, runs `mosquitto -c` as
// a child process and waits until the broker's own socket listens on the
// port (another process may take a port chosen free a moment before: the
// broker then exits for an address in use and is started again on a new
// port); stop() (and the destructor) ends the process and removes the folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/SharedClock.h"
#include "support/servers/ChildProcess.h"

namespace testsupport {

class MosquittoBroker {
public:
    static constexpr double kStartTimeout = 30.0;

    MosquittoBroker() = default;
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // False with the reason when the broker is not installed or did not come
    // up within `startTimeout` seconds: a guard against a broker that never
    // comes, not a measure (a start takes well under a second, but several
    // test runs at once on a loaded machine have taken it past 5 s).
    bool start(std::string* whyNot = nullptr, double startTimeout = kStartTimeout);
    // The chat broker. The plugin accepts a token of ServerTokenKey that has
    // not expired by the broker's clock (setClock()).
    bool startChat(std::string* whyNot = nullptr, double startTimeout = kStartTimeout);
    void stop();
    // Chat mode, set before startChat(): the broker writes its persistence
    // file after every change (the default), or only when saveNow() asks.
    void setSaveOnEveryChange(bool every) { saveOnEveryChange_ = every; }
    // Has the running broker write its persistence file (SIGUSR1) and waits
    // until it is written; false when it was not within `timeout` seconds.
    bool saveNow(double timeout = 5.0);
    // Ends the process at once (no clean shut-down); port and folder stay.
    void kill();
    // Halts the running broker where it is (SIGSTOP) and lets it go on
    // (SIGCONT): what clients send meanwhile waits unanswered in its sockets.
    void freeze();
    void thaw();
    // Starts the killed or stopped-by-kill broker again on the same port and folder.
    bool restart(std::string* whyNot = nullptr, double startTimeout = kStartTimeout);
    bool isRunning() const { return process_.isRunning(); }

    int port() const { return port_; }
    std::string host() const;
    // "tcp://127.0.0.1:PORT", or "ssl://127.0.0.1:PORT" in chat mode.
    std::string serverURI() const;
    bool isTls() const { return tls_; }
    // The certificate authority that signed the broker's certificate (chat mode).
    const std::string& caFile() const { return caFile_; }
    const std::string& folder() const { return folder_; }
    // The server's account (chat mode): its name, and the file holding its
    // password (made at start, readable by the owner only).
    static constexpr const char* kServerUser = "esports-server";
    const std::string& serverPasswordFile() const { return serverPasswordFile_; }
    // The plugin's clock (its clock_file, core/SharedClock.h) in Unix
    // seconds; the system clock until set.
    void setClock(std::int64_t seconds);
    // The broker's log (what it wrote to stdout and stderr), for diagnosis.
    std::string log() const;

    // Where start*() takes its ports from (freeLoopbackPortBelowEphemeralRange()
    // unless set), so a test can hand it a port another process holds.
    void choosePortsWith(std::function<int()> chooser) { portChooser_ = std::move(chooser); }

    // The mosquitto executable, or "" when it is not installed.
    static std::string executablePath();
    // The built chat plugin, or "" when it is not built.
    static std::string pluginPath();

private:
    enum class Launch { started, portTaken, failed };
    Launch launch(std::string* whyNot, double startTimeout);
    // Chooses a free port, writes the config with its listener and launches,
    // choosing again while another process takes the port first.
    bool launchOnFreePort(std::string* whyNot, double startTimeout);
    void writeConfig() const;

    ChildProcess process_;
    int port_ = -1;
    bool tls_ = false;
    std::string folder_;
    std::string caFile_;
    std::string serverPasswordFile_;
    // The config's lines before and after its listener line (the options
    // after it are the listener's own).
    std::string configHead_;
    std::string configTail_;
    std::function<int()> portChooser_;
    bool saveOnEveryChange_ = true;
    std::unique_ptr<SharedClock> clock_;
};

}  // namespace testsupport
