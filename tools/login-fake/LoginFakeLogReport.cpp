#include "LoginFakeLogReport.h"

#include <zlib.h>

std::optional<std::string> LoginFakeLogReport::decode(const Bytes& payload) {
    if (payload.size() < 4 || payload[0] != 0x00 || payload[1] != 0x01) return std::nullopt;
    const std::size_t length = (static_cast<std::size_t>(payload[2]) << 8) | payload[3];
    if (length == 0 || payload.size() - 4 != length) return std::nullopt;
    std::string text(kTextLimit, '\0');
    uLongf room = kTextLimit;
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &room, payload.data() + 4, static_cast<uLong>(length)) !=
        Z_OK)
        return std::nullopt;
    text.resize(room);
    return text;
}

std::optional<Bytes> LoginFakeLogReport::answer(const Bytes& payload) {
    auto text = decode(payload);
    if (!text) return std::nullopt;
    reports_.push_back(std::move(*text));
    return Bytes{};
}
