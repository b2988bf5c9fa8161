/*
 * Builds a 256-byte permutation from the key in the constructor, then steps through it in apply,
 * XORing one keystream byte into each data byte; running apply again from the same starting state
 * therefore restores the input.
 */
#include "analytics/PXOQSARc4.h"

#include <utility>

PXOQSARc4::PXOQSARc4(std::string_view key) {
    for (std::size_t n = 0; n < 256; ++n) state_[n] = static_cast<std::uint8_t>(n);
    // An empty key leaves the identity permutation, since the loop below would take a remainder by
    // zero.
    if (key.empty()) return;
    std::uint8_t j = 0;
    for (std::size_t n = 0; n < 256; ++n) {
        j = static_cast<std::uint8_t>(j + state_[n] + static_cast<std::uint8_t>(key[n % key.size()]));
        std::swap(state_[n], state_[j]);
    }
}

void PXOQSARc4::apply(std::uint8_t* data, std::size_t size) {
    for (std::size_t n = 0; n < size; ++n) {
        i_ = static_cast<std::uint8_t>(i_ + 1);
        j_ = static_cast<std::uint8_t>(j_ + state_[i_]);
        std::swap(state_[i_], state_[j_]);
        data[n] ^= state_[static_cast<std::uint8_t>(state_[i_] + state_[j_])];
    }
}
