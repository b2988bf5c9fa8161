/*
 * Filters log lines by a process-wide level, formats them and passes them on. write() and
 * writeConsole() both check the level and then share xloginEmitLine, which sends a tagged line to
 * Log and, for write() alone, the bare message to the sink. Level and sink are atomics, so they
 * can change while other threads log.
 */
#include "util/XloginLog.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "core/Log.h"

namespace {
std::atomic<std::int32_t> gXloginLogLevel{0};
std::atomic<XloginLog::Sink> gXloginLogSink{nullptr};

void xloginEmitLine(XloginLogLevel level, const char* func, bool toSink, const char* format, va_list args);

const char* xloginLevelWord(XloginLogLevel level) {
    switch (level) {
    case XloginLogLevel::Error: return "ERROR";
    case XloginLogLevel::Warn: return "WARN ";
    case XloginLogLevel::Info: return "INFO ";
    case XloginLogLevel::Trace: return "TRACE";
    }
    return "TRACE";
}
}  // namespace

void XloginLog::setLevel(std::int32_t level) { gXloginLogLevel.store(level); }
std::int32_t XloginLog::level() { return gXloginLogLevel.load(); }
// A higher setting lets more through: at 2, Error (1) and Warn (2) pass while Info (3) does not.
bool XloginLog::enabled(XloginLogLevel level) { return gXloginLogLevel.load() >= static_cast<std::int32_t>(level); }

void XloginLog::setSink(Sink sink) { gXloginLogSink.store(sink); }

void XloginLog::write(XloginLogLevel level, const char* func, const char* format, ...) {
    if (!enabled(level)) return;
    va_list args;
    va_start(args, format);
    xloginEmitLine(level, func, true, format, args);
    va_end(args);
}

void XloginLog::writeConsole(XloginLogLevel level, const char* func, const char* format, ...) {
    if (!enabled(level)) return;
    va_list args;
    va_start(args, format);
    xloginEmitLine(level, func, false, format, args);
    va_end(args);
}

namespace {
void xloginEmitLine(XloginLogLevel level, const char* func, bool toSink, const char* format, va_list args) {
    char message[2048];
    // Text beyond 2047 bytes is cut here; the larger line buffer leaves room for the tag in front.
    std::vsnprintf(message, sizeof message, format, args);
    char line[2300];
    std::snprintf(line, sizeof line, "[%zx] %s %s: %s", std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0xffff,
                  xloginLevelWord(level), func ? func : "", message);
    // Trace shares Info's level in Log, so only the word inside the line tells them apart.
    Log::write(level == XloginLogLevel::Error ? LogLevel::Error
               : level == XloginLogLevel::Warn ? LogLevel::Warning
                                               : LogLevel::Info,
               "xylogin", line);
    if (!toSink) return;
    // Loaded once, so a concurrent setSink(nullptr) cannot empty it between test and call. The
    // message lives on this stack: a sink that keeps it must copy it.
    if (auto sink = gXloginLogSink.load()) sink(level, func, message);
}
}  // namespace
