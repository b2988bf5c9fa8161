#pragma once
// Single DES in CBC mode with PKCS#7 padding, written as lower-case
// hexadecimal, under a key and IV the caller gives. The app holds no key of
// its own: the esports token is the server's (esports/api/OVEsportToken).
#include <optional>
#include <string>
#include <string_view>

class OVDES3Util {
public:
    // Key and IV are exactly 8 bytes each. None when they are not, when the
    // cipher is unavailable, or when the cipher text would exceed 1024 bytes
    // (a plain text of 1024 bytes or more).
    static std::optional<std::string> encryptUseDES(std::string_view plainText, std::string_view key,
                                                    std::string_view iv);
    // The inverse: the plain bytes of a hexadecimal cipher text made under
    // `key` and `iv`; none for text that is not such a cipher text.
    static std::optional<std::string> decryptUseDES(std::string_view cipherHex, std::string_view key,
                                                    std::string_view iv);
};
