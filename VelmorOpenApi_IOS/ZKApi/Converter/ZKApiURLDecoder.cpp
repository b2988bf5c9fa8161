/*
 * Cuts a URL into its parts once, in decoderWithUrl, so item() is a plain map look-up that answers
 * nullopt for a missing key; no URL gives a null decoder.
 */
#include "ZKApi/Converter/ZKApiURLDecoder.h"

#include "foundation/StringUtil.h"

Ref<ZKApiURLDecoder> ZKApiURLDecoder::decoderWithUrl(const std::optional<NSURL>& url) {
    if (!url) return nullptr;
    auto decoder = New<ZKApiURLDecoder>();
    decoder->scheme = url->scheme();
    decoder->host = url->host();
    decoder->path = url->path();
    for (const auto& piece : str::components(url->query(), "&")) {
        // Only the first "=" divides, so "a=b=c" gives "a" the value "b=c".
        const auto equals = piece.find('=');
        if (equals == std::string::npos) continue;
        decoder->queryItem[piece.substr(0, equals)] = piece.substr(equals + 1);
    }
    return decoder;
}

std::optional<std::string> ZKApiURLDecoder::item(const std::string& key) const {
    auto it = queryItem.find(key);
    return it == queryItem.end() ? std::nullopt : std::optional<std::string>(it->second);
}
