#pragma once
// Encrypts a text with a public key given as Base64 (SubjectPublicKeyInfo)
// or with the public half of the install's default pair: pieces of 117
// characters, each one zero-padded block of raw RSA.
#include <optional>
#include <string>

#include "core/Bytes.h"

class RSAPublicKeyWrapper {
public:
    std::optional<Bytes> encryptWithPubKey(const std::string& base64Key, const std::string& plainText);
    std::optional<Bytes> encryptWithDefaultPubKey(const std::string& plainText);
    // PEM "PUBLIC KEY" with the key text in lines of 64 characters.
    bool writePublickeyToFile(const std::string& path, const std::string& base64Key);
    std::optional<Bytes> encrypt(const std::string& pemPath, const std::string& plainText);
};
