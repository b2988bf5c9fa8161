/*
 * Writes diagnostic lines to stderr when their level reaches a process-wide threshold. The
 * threshold is read from the environment at first use, and setLevel() replaces it from then on. A
 * mutex keeps lines written by several threads from mixing.
 */
#include "core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
LogLevel initialLevel() {
    // OV_LOG_LEVEL=debug|info|warning|error|off; the default keeps tests quiet.
    const char* env = std::getenv("OV_LOG_LEVEL");
    if (!env) return LogLevel::Warning;
    if (!std::strcmp(env, "debug")) return LogLevel::Debug;
    if (!std::strcmp(env, "info")) return LogLevel::Info;
    if (!std::strcmp(env, "error")) return LogLevel::Error;
    if (!std::strcmp(env, "off")) return LogLevel::Off;
    // Reached for "warning" and for unknown text alike; the compares are case-sensitive, so
    // "DEBUG" also ends here.
    return LogLevel::Warning;
}
// Read from the environment on first use, not by a static initialiser.
std::atomic<LogLevel>& logLevelSlot() {
    static std::atomic<LogLevel> level{initialLevel()};
    return level;
}
std::mutex gWriteMutex;
}  // namespace

void Log::setLevel(LogLevel level) { logLevelSlot() = level; }
LogLevel Log::level() { return logLevelSlot(); }

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    // Off is refused even at threshold Off, as names has no entry at index 4.
    if (level < logLevelSlot().load() || level == LogLevel::Off) return;
    static const char* const names[] = {"debug", "info", "warning", "error"};
    std::lock_guard<std::mutex> lock(gWriteMutex);
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", names[static_cast<int>(level)], static_cast<int>(tag.size()),
                 tag.data(), static_cast<int>(message.size()), message.data());
}
