/*
 * Makes and checks the signed token text. Signing and checking share one number rule and one MAC
 * routine, so what sign returns can be read back by verify under the same key. The check of uid
 * and time builds on verify, which leaves both to its caller. No state is kept between calls.
 */
#include "ServerToken.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <fstream>

#include "foundation/WholeNumber.h"

namespace {

// Allows one spelling per number: "0" passes, while "007", "+7", "-7" and sixteen digits are
// refused. *value is written only on success.
bool serverTokenNumber(std::string_view text, std::int64_t* value) {
    if (text.empty() || text.size() > ServerToken::kMaxDigits || (text.size() > 1 && text.front() == '0')) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    const auto number = str::wholeNumber<std::int64_t>(text);
    if (number) *value = *number;
    return number.has_value();
}

// Gives 64 hex characters for the 32-byte digest, the high half of each byte first, so 0xa3
// becomes "a3". A key under 32 bytes yields none, which makes sign and verify fail in turn.
std::optional<std::string> serverTokenMac(std::string_view text, std::string_view key) {
    if (key.size() < 32) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), digest, &length)) {
        return std::nullopt;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xf]);
    }
    return hex;
}

// Equal texts, compared in time that does not depend on where they differ.
bool serverTokenSame(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::optional<std::string> ServerToken::sign(std::int64_t uid, std::int64_t expiry, std::string_view key) {
    const std::string body = std::to_string(uid) + "." + std::to_string(expiry);
    std::int64_t check = 0;
    // Uid 0 can be signed, expiry 0 cannot; the digit rule caps both at 999999999999999.
    if (uid < 0 || expiry <= 0 || !serverTokenNumber(std::to_string(uid), &check) ||
        !serverTokenNumber(std::to_string(expiry), &check)) {
        return std::nullopt;
    }
    const auto mac = serverTokenMac(body, key);
    if (!mac) return std::nullopt;
    return body + "." + *mac;
}

std::optional<ServerToken::Content> ServerToken::verify(std::string_view token, std::string_view key) {
    const auto first = token.find('.');
    // In "12.1700000000.ab" the dots are at 2 and 13. A further dot stays in the MAC part, where
    // it cannot match hex text.
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    Content content;
    if (!serverTokenNumber(token.substr(0, first), &content.uid) ||
        !serverTokenNumber(token.substr(first + 1, second - first - 1), &content.expiry)) {
        return std::nullopt;
    }
    const auto mac = serverTokenMac(token.substr(0, second), key);
    if (!mac || !serverTokenSame(*mac, token.substr(second + 1))) return std::nullopt;
    return content;
}

bool ServerToken::valid(std::string_view token, std::string_view key, std::int64_t uid, std::int64_t now) {
    const auto content = verify(token, key);
    // The end is exclusive: at now == expiry the token no longer holds.
    return content && content->uid == uid && now < content->expiry;
}

std::string ServerToken::readKeyFile(const std::string& path) {
    std::ifstream in(path);
    std::string key;
    // Only the newline is dropped; trailing spaces count as part of the key.
    if (!std::getline(in, key) || key.size() < 32) return "";
    return key;
}
