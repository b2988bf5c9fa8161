#pragma once
// A column of the solver's tableau. The kind lives in the two low bits of the
// id, so a symbol is one 32-bit word and sorting by id groups nothing but
// keeps rows in a fixed order.
#include <cstdint>

enum class SymbolKind : std::uint32_t {
    External = 0,  // a user variable: unrestricted in sign
    Slack = 1,     // an inequality's slack: >= 0
    Error = 2,     // a non-required constraint's error: >= 0, weighted in the objective
    Dummy = 3,     // a required equality's marker: always 0, never enters the basis
};

class Symbol {
public:
    constexpr Symbol() = default;
    constexpr Symbol(std::uint32_t index, SymbolKind kind) : bits_((index << 2) | static_cast<std::uint32_t>(kind)) {}

    constexpr bool valid() const { return bits_ != 0; }
    constexpr std::uint32_t index() const { return bits_ >> 2; }
    constexpr std::uint32_t bits() const { return bits_; }
    constexpr SymbolKind kind() const { return static_cast<SymbolKind>(bits_ & 3u); }
    // Slack, error and dummy symbols never go below zero.
    constexpr bool restricted() const { return kind() != SymbolKind::External; }
    // Symbols the simplex may bring into the basis.
    constexpr bool pivotable() const { return kind() == SymbolKind::Slack || kind() == SymbolKind::Error; }

    friend constexpr bool operator==(Symbol a, Symbol b) { return a.bits_ == b.bits_; }
    friend constexpr bool operator<(Symbol a, Symbol b) { return a.bits_ < b.bits_; }

private:
    std::uint32_t bits_ = 0;
};
