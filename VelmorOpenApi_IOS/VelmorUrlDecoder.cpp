/*
 * Repackages the parts found by ZKApiURLDecoder for version-1 use and gives null when that decoder
 * does.
 */
#include "VelmorUrlDecoder.h"

#include "ZKApi/Converter/ZKApiURLDecoder.h"

Ref<VelmorUrlDecoder> VelmorUrlDecoder::decoderWithUrl(const std::optional<NSURL>& url) {
    auto parts = ZKApiURLDecoder::decoderWithUrl(url);
    if (!parts) return nullptr;
    auto decoder = New<VelmorUrlDecoder>();
    decoder->scheme = parts->scheme;
    decoder->host = parts->host;
    // "/a/b" becomes "a/b", while "/" and "" both become "".
    decoder->path = parts->path.size() > 1 ? parts->path.substr(1) : "";
    decoder->queryItem = std::move(parts->queryItem);
    return decoder;
}
