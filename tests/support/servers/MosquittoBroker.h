#pragma once
// A real mosquitto broker for one test: start() writes a config (one
// listener on 127.0.0.1 at a free port, anonymous clients allowed, no
// persistence) into a temporary folder, runs `mosquitto -c` as a child
// process and waits until the port accepts connections; stop() (and the
// destructor) ends the process and removes the folder.
#include <string>

#include "support/servers/ChildProcess.h"

namespace testsupport {

class MosquittoBroker {
public:
    MosquittoBroker() = default;
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // False with the reason when the broker is not installed or did not come
    // up within `startTimeout` seconds.
    bool start(std::string* whyNot = nullptr, double startTimeout = 5.0);
    void stop();
    bool isRunning() const { return process_.isRunning(); }

    int port() const { return port_; }
    std::string host() const;
    // "tcp://127.0.0.1:PORT"
    std::string serverURI() const;
    // The broker's log (what it wrote to stdout and stderr), for diagnosis.
    std::string log() const;

    // The mosquitto executable, or "" when it is not installed.
    static std::string executablePath();

private:
    ChildProcess process_;
    int port_ = -1;
    std::string folder_;
};

}  // namespace testsupport
