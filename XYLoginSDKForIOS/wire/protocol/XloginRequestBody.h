#pragma once
// The plain body of one login request: the sub-command, the TLV count and
// the TLVs in the builder's order. Takes TLVs from the engine's store, or
// made ones (kept in the store first when the builder keeps them), and
// counts what it wrote.
#include <cstdint>
#include <map>
#include <string>

#include "core/Bytes.h"
#include "tlv/XloginTlv.h"

class XloginRequestBody {
public:
    using Store = std::map<std::string, Ref<XloginTlv>>;

    XloginRequestBody(std::uint16_t subCmd, Store& store);

    // The stored TLV of the tag. Missing: false when required, else true
    // with nothing written. False when it cannot be encoded.
    bool stored(std::uint16_t tag, bool required);
    // Puts the TLV into the store under its tag, then writes it; false for
    // none or one that cannot be encoded.
    bool kept(const Ref<XloginTlv>& tlv);
    // Writes a TLV that is not kept; false for none or an unencodable one.
    bool made(const Ref<XloginTlv>& tlv);

    bool has(std::uint16_t tag) const;
    std::uint16_t count() const { return count_; }
    // The body with its count written in.
    const Bytes& finish();
    const Bytes& bytes() const { return body_; }

    static std::string tagText(std::uint16_t tag);

private:
    Store& store_;
    Bytes body_;
    std::uint16_t count_ = 0;
};
