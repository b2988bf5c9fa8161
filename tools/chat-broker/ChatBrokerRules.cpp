#include "ChatBrokerRules.h"

#include "99_im/wire/OVChatWireRule.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// DES lives in OpenSSL 3's legacy provider; it is loaded into a context of
// our own so that the broker's TLS keeps its default providers.
EVP_CIPHER* chatBrokerDesCipher() {
    static std::once_flag once;
    static EVP_CIPHER* cipher = nullptr;
    std::call_once(once, [] {
        OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
        if (context && OSSL_PROVIDER_load(context, "legacy") && OSSL_PROVIDER_load(context, "default")) {
            cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
        }
    });
    return cipher;
}

std::optional<std::string> chatBrokerDes(const std::string& input, const std::string& key, const std::string& iv,
                                         bool encrypting) {
    if (key.size() != 8 || iv.size() != 8 || input.size() > 4096) return std::nullopt;
    EVP_CIPHER* cipher = chatBrokerDesCipher();
    if (!cipher) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypting ? 1 : 0) != 1) return std::nullopt;
    std::vector<unsigned char> out(input.size() + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + tail));
}

std::optional<std::string> chatBrokerFromHex(std::string_view hex) {
    if (hex.empty() || hex.size() % 16 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (error != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        if (hex[i] < '0' || (hex[i] > '9' && hex[i] < 'a') || hex[i] > 'f') return std::nullopt;
        if (hex[i + 1] < '0' || (hex[i + 1] > '9' && hex[i + 1] < 'a') || hex[i + 1] > 'f') return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

bool chatBrokerDigits(std::string_view text, std::int64_t* value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size() && *value >= 0;
}

// A publish's chat message, read as the app reads it; none when it is too
// big or breaks the rule.
std::optional<OVChatWireRule::Fields> chatBrokerMessage(std::string_view payload) {
    if (payload.size() > kChatBrokerMaxPayload) return std::nullopt;
    return OVChatWireRule::read(payload);
}

bool chatBrokerIsRedPacket(const OVChatWireRule::Fields& message) {
    return message.type == OVChatWireRule::kTypeRedPacket || message.type == OVChatWireRule::kTypeRedPacketTaken;
}

// Equal texts, compared in time that does not depend on where they differ.
bool chatBrokerSameSecret(std::string_view a, std::string_view b) {
    if (b.empty() || a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::optional<ChatBrokerRules::TokenContent> ChatBrokerRules::decryptToken(std::string_view token,
                                                                           const std::string& key,
                                                                           const std::string& iv) {
    const auto cipherText = chatBrokerFromHex(token);
    if (!cipherText) return std::nullopt;
    const auto plain = chatBrokerDes(*cipherText, key, iv, false);
    if (!plain || plain->size() <= 10) return std::nullopt;
    std::string_view head(plain->data(), 10);
    while (!head.empty() && head.back() == '_') head.remove_suffix(1);
    TokenContent content;
    if (!isUidText(head) || !chatBrokerDigits(head, &content.uid)) return std::nullopt;
    if (!chatBrokerDigits(std::string_view(*plain).substr(10), &content.seconds)) return std::nullopt;
    return content;
}

std::optional<std::string> ChatBrokerRules::makeToken(std::int64_t uid, std::int64_t seconds, const std::string& key,
                                                      const std::string& iv) {
    std::string id = std::to_string(uid);
    if (id.size() > 10) return std::nullopt;
    id.resize(10, '_');
    const auto cipherText = chatBrokerDes(id + std::to_string(seconds), key, iv, true);
    if (!cipherText) return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : *cipherText) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0xf]);
    }
    return hex;
}

std::int64_t ChatBrokerRules::now(const ChatBrokerConfig& config) {
    if (!config.clockFile.empty()) {
        std::ifstream in(config.clockFile);
        std::string text;
        std::int64_t seconds = 0;
        if (in >> text && chatBrokerDigits(text, &seconds)) return seconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool ChatBrokerRules::acceptsLogin(const ChatBrokerConfig& config, std::string_view username,
                                   std::string_view clientId, std::string_view password, std::int64_t now) {
    if (isServerUser(config, username)) {
        return clientId == username && chatBrokerSameSecret(password, config.serverPassword);
    }
    if (!isUidText(username) || clientId != username || password.empty()) return false;
    const auto content = decryptToken(password, config.desKey, config.desIv);
    if (!content || std::to_string(content->uid) != username) return false;
    const std::int64_t skew = content->seconds > now ? content->seconds - now : now - content->seconds;
    return skew <= config.window;
}

bool ChatBrokerRules::allows(ChatBrokerAccess access, std::string_view username, std::string_view topic,
                             std::string_view payload) {
    if (!isUidText(username)) return false;
    switch (access) {
        case ChatBrokerAccess::Unsubscribe:
            return true;
        case ChatBrokerAccess::Subscribe:
        case ChatBrokerAccess::Read:
            return topic == username;
        case ChatBrokerAccess::Write: {
            if (!isUidText(topic)) return false;
            const auto message = chatBrokerMessage(payload);
            if (!message || chatBrokerIsRedPacket(*message)) return false;
            return message->fromUid == username && message->toUid == topic;
        }
    }
    return false;
}

bool ChatBrokerRules::allows(const ChatBrokerConfig& config, ChatBrokerAccess access, std::string_view username,
                             std::string_view topic, std::string_view payload) {
    if (!isServerUser(config, username)) return allows(access, username, topic, payload);
    if (access == ChatBrokerAccess::Unsubscribe) return true;
    if (access != ChatBrokerAccess::Write || !isUidText(topic)) return false;
    const auto message = chatBrokerMessage(payload);
    return message && chatBrokerIsRedPacket(*message) && message->fromUid && message->toUid == topic;
}

bool ChatBrokerRules::allowsDelivery(int qos, bool retain) { return qos == 1 && !retain; }

bool ChatBrokerRules::isServerUser(const ChatBrokerConfig& config, std::string_view username) {
    return !config.serverUser.empty() && !config.serverPassword.empty() && username == config.serverUser;
}

bool ChatBrokerRules::isUidText(std::string_view text) { return OVChatWireRule::isUidText(text); }
