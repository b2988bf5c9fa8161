#pragma once
// One line of the library's log file.
#include <cstdint>
#include <string>

class ErrorLogItem {
public:
    // Stamps the date (local time, milliseconds) of creation.
    ErrorLogItem();

    // "[date][thread][level][file][line]func[account] message\n".
    std::string outputString() const;
    static std::string generateDate(double secondsSince1970);

    std::string date;
    std::int64_t thread = 0;
    std::string file;
    std::int64_t line = 0;
    std::string func;
    std::string uin;
    std::string msg;
    std::string level;
};
