#pragma once
// A bounds-checked big-endian reader over a byte string, for the library's
// own records: every read fails (false, nothing consumed) rather than run
// past the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Bytes.h"

class XloginRecordReader {
public:
    explicit XloginRecordReader(const Bytes& bytes) : data_(bytes.data()), size_(bytes.size()) {}
    XloginRecordReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool u8(std::uint8_t& out);
    bool u16(std::uint16_t& out);
    bool u32(std::uint32_t& out);
    bool u64(std::uint64_t& out);
    bool bytes(std::size_t count, Bytes& out);
    bool skip(std::size_t count);
    // A u16 length, then that many bytes; refused when the length is over `max`.
    bool lenBytes(Bytes& out, std::size_t max = 0xFFFF);
    bool lenText(std::string& out, std::size_t max = 0xFFFF);

    std::size_t remaining() const { return size_ - offset_; }
    const std::uint8_t* position() const { return data_ + offset_; }
    std::size_t offset() const { return offset_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};
