#pragma once
// The QR sign-in's lenient Base64 decoder: characters outside the standard
// alphabet are skipped; decoding stops at the first "=" or after `count`
// characters. A single character left over before "=" is an error (nullopt,
// with the reason on standard error); a partial group cut by the count is
// dropped.
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/Bytes.h"

class PXBase64Decoder {
public:
    static std::optional<Bytes> decode(std::string_view text, std::size_t count);
};
