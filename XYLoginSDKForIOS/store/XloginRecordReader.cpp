/*
 * Reads big-endian numbers and byte runs from a buffer it points into but does not own, so the
 * buffer must outlive the reader. Each read compares its size with remaining() before it moves
 * offset_, which keeps the offset within the buffer.
 */
#include "store/XloginRecordReader.h"

bool XloginRecordReader::u8(std::uint8_t& out) {
    if (remaining() < 1) return false;
    out = data_[offset_++];
    return true;
}

bool XloginRecordReader::u16(std::uint16_t& out) {
    if (remaining() < 2) return false;
    // The high byte comes first: 0x01 0x2C gives 300.
    out = static_cast<std::uint16_t>((data_[offset_] << 8) | data_[offset_ + 1]);
    offset_ += 2;
    return true;
}

bool XloginRecordReader::u32(std::uint32_t& out) {
    if (remaining() < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) out = (out << 8) | data_[offset_ + i];
    offset_ += 4;
    return true;
}

bool XloginRecordReader::u64(std::uint64_t& out) {
    if (remaining() < 8) return false;
    out = 0;
    for (int i = 0; i < 8; ++i) out = (out << 8) | data_[offset_ + i];
    offset_ += 8;
    return true;
}

bool XloginRecordReader::bytes(std::size_t count, Bytes& out) {
    if (remaining() < count) return false;
    out.assign(data_ + offset_, data_ + offset_ + count);
    offset_ += count;
    return true;
}

bool XloginRecordReader::skip(std::size_t count) {
    if (remaining() < count) return false;
    offset_ += count;
    return true;
}

bool XloginRecordReader::lenBytes(Bytes& out, std::size_t max) {
    std::size_t start = offset_;
    std::uint16_t length = 0;
    if (!u16(length) || length > max || !bytes(length, out)) {
        // Steps back over the length already read, so a failed read consumes nothing.
        offset_ = start;
        return false;
    }
    return true;
}

bool XloginRecordReader::lenText(std::string& out, std::size_t max) {
    // Goes through a temporary, so out keeps its old text on failure.
    Bytes raw;
    if (!lenBytes(raw, max)) return false;
    out.assign(raw.begin(), raw.end());
    return true;
}
