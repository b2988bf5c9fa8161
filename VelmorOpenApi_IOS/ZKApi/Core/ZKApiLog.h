#pragma once
// The share library's log: each line goes to the console and to "ZKApi.log"
// in the caches folder, stamped with the local time and the source file and
// line. A log above 1 MiB is cut to its last 512 KiB when the process first
// opens it. Main thread.
#include <string>

class ZKApiLog {
public:
    // The result of flushing the file line (0 on success, -1 when the file
    // could not be opened).
    static int write(const char* sourcePath, int line, const std::string& message);
    // Closes the file, so the next line opens it again (tests).
    static void resetForTesting();
};

#define ZKAPI_LOG(message) ZKApiLog::write(__FILE__, __LINE__, (message))
