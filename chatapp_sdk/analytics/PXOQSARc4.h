#pragma once
// The RC4 stream cipher, enciphering and deciphering in place. The key is
// used as given (its bytes, not decoded).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Bytes.h"

class PXOQSARc4 {
public:
    explicit PXOQSARc4(std::string_view key);
    // Continues the one keystream over successive calls.
    void apply(std::uint8_t* data, std::size_t size);
    void apply(Bytes& data) { apply(data.data(), data.size()); }

private:
    std::array<std::uint8_t, 256> state_{};
    std::uint8_t i_ = 0;
    std::uint8_t j_ = 0;
};
