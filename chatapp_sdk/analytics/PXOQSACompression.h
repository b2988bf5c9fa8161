#pragma once
// gzip compression of upload bodies and the decompression of replies (zlib).
#include <optional>
#include <string_view>

#include "core/Bytes.h"

class PXOQSACompression {
public:
    // gzip wrapper, default level; nullopt for empty input or a zlib failure.
    static std::optional<Bytes> gzip(std::string_view data);
    // gzip or zlib wrapper, recognised by its header; nullopt unless the
    // stream ends properly. The output never grows beyond `maxOutput`.
    static std::optional<Bytes> gunzip(std::string_view data, std::size_t maxOutput = kMaxInflated);

    static constexpr std::size_t kMaxInflated = 64u << 20;
};
