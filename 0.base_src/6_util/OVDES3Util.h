#pragma once
// The esports access token's cipher: single DES in CBC mode with PKCS#7
// padding, written as lower-case hexadecimal. The esports server reads this
// exact form. The token key and IV are deployment settings
// ("esportsTokenDesKey", "esportsTokenDesIv"), never code or logs.
#include <optional>
#include <string>
#include <string_view>

class OVDES3Util {
public:
    // The plain text under the token key and IV; none when the settings are
    // missing or the cipher fails.
    static std::optional<std::string> encrypt(std::string_view plainText);
    // Key and IV are exactly 8 bytes each. None when they are not, when the
    // cipher is unavailable, or when the cipher text would exceed 1024 bytes
    // (a plain text of 1024 bytes or more).
    static std::optional<std::string> encryptUseDES(std::string_view plainText, std::string_view key,
                                                    std::string_view iv);
    // The inverse of encrypt: the plain bytes of a hexadecimal cipher text made
    // under the token key and IV; none for text that is not such a cipher text.
    static std::optional<std::string> decrypt(std::string_view cipherHex);
    static std::optional<std::string> decryptUseDES(std::string_view cipherHex, std::string_view key,
                                                    std::string_view iv);
};
