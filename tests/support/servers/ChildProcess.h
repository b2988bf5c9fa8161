#pragma once
// A helper process of a test server (a broker, a fake backend): started with
// its output in a log file, ended by its process id (never by name).
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `argv` (argv[0] a path) with the process's environment plus
    // `extraEnvironment` ("NAME=value"), stdout and stderr into `logPath`.
    bool start(const std::vector<std::string>& argv, const std::string& logPath,
               const std::vector<std::string>& extraEnvironment = {});
    // SIGTERM, then SIGKILL when it has not ended within `grace` seconds.
    void stop(double grace = 3.0);
    // True when the process has ended (it is reaped).
    bool exited();
    bool isRunning() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The executable `name` on PATH or in the usual system folders; "" when
    // not installed.
    static std::string findExecutable(const std::string& name);
    static std::string readFile(const std::string& path);

private:
    pid_t pid_ = -1;
};

}  // namespace testsupport
