#pragma once
// Console diagnostics on stderr. Never pass a secret (keys, salts, tickets,
// session ids, passwords) to these functions.
#include <string>
#include <string_view>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();
    static void write(LogLevel level, std::string_view tag, std::string_view message);

    static void debug(std::string_view tag, std::string_view message) { write(LogLevel::Debug, tag, message); }
    static void info(std::string_view tag, std::string_view message) { write(LogLevel::Info, tag, message); }
    static void warning(std::string_view tag, std::string_view message) { write(LogLevel::Warning, tag, message); }
    static void error(std::string_view tag, std::string_view message) { write(LogLevel::Error, tag, message); }
};
