#pragma once
// Base64 of the quick-login flows and the RSA key wrapper: a lenient decoder
// that skips every character outside the alphabet (padding, line breaks,
// blanks) and an encoder with optional line breaks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"

class XyBase64 {
public:
    // Nullopt for a text that is not ASCII or decodes to no byte.
    static std::optional<Bytes> dataWithBase64EncodedString(std::string_view text);
    static std::optional<Bytes> base64DecodedData(std::string_view text) { return dataWithBase64EncodedString(text); }
    // Nullopt also when the bytes are not UTF-8.
    static std::optional<std::string> stringWithBase64EncodedString(std::string_view text);
    static std::optional<std::string> base64DecodedString(std::string_view text) {
        return stringWithBase64EncodedString(text);
    }
    // The width is rounded down to a multiple of 4 (0: one line); "\r\n"
    // follows every `width` characters of full groups. Nullopt for no input.
    static std::optional<std::string> base64EncodedDataWithWrapWidth(const Bytes& data, std::uint64_t width);
    static std::optional<std::string> base64EncodedDataToString(const Bytes& data) {
        return base64EncodedDataWithWrapWidth(data, 0);
    }
    static std::optional<std::string> base64EncodedStringWithWrapWidth(std::string_view text, std::uint64_t width);
    static std::optional<std::string> base64EncodedString(std::string_view text) {
        return base64EncodedStringWithWrapWidth(text, 0);
    }
};
