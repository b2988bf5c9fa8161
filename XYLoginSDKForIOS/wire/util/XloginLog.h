#pragma once
// The login library's log writer. A line is written only when the library's
// log level reaches the line's level (ERROR 1, WARN 2, INFO 3, TRACE 4; level 0
// writes nothing). Keys, tickets, password digests, SMS codes and signatures
// are never passed here: callers log their lengths instead.
#include <cstdarg>
#include <cstdint>

enum class XloginLogLevel : std::int32_t { Error = 1, Warn = 2, Info = 3, Trace = 4 };

class XloginLog {
public:
    static void setLevel(std::int32_t level);
    static std::int32_t level();
    static bool enabled(XloginLogLevel level);
    // printf-style; `func` names the method that writes the line.
    static void write(XloginLogLevel level, const char* func, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // The console only, for callers that hand the line on themselves.
    static void writeConsole(XloginLogLevel level, const char* func, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // Where write() also hands each line: the upper layer's log file and
    // the host's delegate. None: the console only.
    using Sink = void (*)(XloginLogLevel level, const char* func, const char* message);
    static void setSink(Sink sink);
};

#define XLOGIN_LOG(lvl, ...) \
    do { \
        if (XloginLog::enabled(XloginLogLevel::lvl)) XloginLog::write(XloginLogLevel::lvl, __func__, __VA_ARGS__); \
    } while (0)
