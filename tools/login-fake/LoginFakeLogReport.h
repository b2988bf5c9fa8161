#pragma once
// The sign-in report service of the loopback login server (transfer role
// 85): opens each report (0x00 0x01, big-endian u16 length, zlib stream of
// the JSON text) and keeps its text, so that tests can read what arrived.
// Reports are anonymous, so anyone may send them: only the last
// kKeptReports are kept, each in no more room than its text.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "core/Bytes.h"

class LoginFakeLogReport {
public:
    static constexpr std::size_t kTextLimit = 1 << 20;
    static constexpr std::size_t kKeptReports = 64;

    // The JSON text of a report; none when the bytes are not one.
    static std::optional<std::string> decode(const Bytes& payload);
    // An empty answer for a readable report, none (refused) otherwise.
    std::optional<Bytes> answer(const Bytes& payload);
    const std::deque<std::string>& reports() const { return reports_; }
    // The bytes the kept texts take.
    std::size_t keptBytes() const { return keptBytes_; }

private:
    std::deque<std::string> reports_;
    std::size_t keptBytes_ = 0;
};
