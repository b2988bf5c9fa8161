#pragma once
// The network statistics record of one login request, handed to the
// sign-in process after each reply or failure. Text fields keep the bytes
// of their fixed room: 31 for the host texts, 63 for the error text.
#include <cstdint>
#include <string>

struct XloginNetStat {
    static constexpr std::size_t kHostRoom = 32;
    static constexpr std::size_t kErrorRoom = 64;

    std::uint16_t wCmd = 0;
    std::uint16_t wSubCmd = 0;
    std::int16_t wRst = 0;
    std::uint32_t dwUsed = 0;     // milliseconds from the request's start to the report
    std::uint32_t dwCalUsed = 0;  // milliseconds the challenge took
    std::uint16_t wTry = 0;
    std::string acHostName;
    std::string acHostIp;
    std::uint16_t wPort = 0;
    std::uint8_t cConn = 0;
    std::uint8_t cNetType = 0;
    std::uint8_t cNetwork = 0;
    std::string acErrorStr;
    std::uint16_t wSendDataLen = 0;
    std::uint16_t wResvDataLen = 0;

    // Cuts a text to a room of `room` bytes with its closing zero, never
    // inside a UTF-8 sequence.
    static std::string fit(const std::string& text, std::size_t room) {
        if (room == 0) return {};
        std::size_t limit = room - 1;
        if (text.size() <= limit) return text;
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return text.substr(0, cut);
    }
};
