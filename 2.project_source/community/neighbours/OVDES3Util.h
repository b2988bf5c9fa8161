#pragma once
// The app's DES routine for the esports token: DES-CBC with PKCS#7 padding,
// Base64 output. Key and initialisation vector are deployment settings
// ("esportsTokenDesKey", "esportsTokenDesIv"), never code.
#include <string>

class OVDES3Util {
public:
    // "" when the cipher is unavailable or the settings are missing.
    static std::string encrypt(const std::string& plainText);
};
