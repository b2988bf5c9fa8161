/*
 * Unpacks compressed reports into text and keeps the latest ones, with a running total of the
 * memory they take.
 */
#include "LoginFakeLogReport.h"

#include <zlib.h>

#include <vector>

std::optional<std::string> LoginFakeLogReport::decode(const Bytes& payload) {
    if (payload.size() < 4 || payload[0] != 0x00 || payload[1] != 0x01) return std::nullopt;
    // Bytes 0x01, 0x2C give 300, and the payload must then be exactly 304 bytes long.
    const std::size_t length = (static_cast<std::size_t>(payload[2]) << 8) | payload[3];
    if (length == 0 || payload.size() - 4 != length) return std::nullopt;
    // The fixed room bounds the output: a stream that unpacks to more than kTextLimit fails
    // instead of growing.
    std::vector<char> room(kTextLimit);
    uLongf used = kTextLimit;
    if (uncompress(reinterpret_cast<Bytef*>(room.data()), &used, payload.data() + 4, static_cast<uLong>(length)) !=
        Z_OK)
        return std::nullopt;
    // A text of its own size: the room it was opened in is not kept.
    return std::string(room.data(), used);
}

std::optional<Bytes> LoginFakeLogReport::answer(const Bytes& payload) {
    auto text = decode(payload);
    if (!text) return std::nullopt;
    // Read before the move empties the text. Adding and removing both go by capacity, so the total
    // stays in step.
    keptBytes_ += text->capacity();
    reports_.push_back(std::move(*text));
    while (reports_.size() > kKeptReports) {
        keptBytes_ -= reports_.front().capacity();
        reports_.pop_front();
    }
    return Bytes{};
}
