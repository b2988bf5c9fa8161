/*
 * Packs and unpacks whole buffers in one call through zlib, growing the output in steps while the
 * stream still has data to deliver. Both directions return a result only after zlib reports the
 * end of the stream, so a partial output never reaches the caller.
 */
#include "analytics/PXOQSACompression.h"

#include <zlib.h>

#include <algorithm>

#include "analytics/PXOQSALog.h"

std::optional<Bytes> PXOQSACompression::gzip(std::string_view data) {
    if (data.empty()) return std::nullopt;
    z_stream stream{};
    // Window bits 31 are 15 for the largest window plus 16 for a gzip header and trailer.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    constexpr std::size_t kStep = 8192;
    Bytes out(kStep);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    do {
        // After 8192 bytes the buffer is full and grows to 16384. The output pointer is worked out
        // again on every pass because resize() may move the storage.
        if (stream.total_out >= out.size()) out.resize(out.size() + kStep);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = deflate(&stream, Z_FINISH);
    } while (status == Z_OK || (status == Z_BUF_ERROR && stream.avail_out == 0));
    const std::size_t produced = stream.total_out;
    // Ends the stream before the status check, so zlib's memory is released on failure too.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

std::optional<Bytes> PXOQSACompression::gunzip(std::string_view data, std::size_t maxOutput) {
    if (data.empty()) return std::nullopt;
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    // Window bits 47 are 15 plus 32, which makes zlib detect a gzip or zlib header.
    if (inflateInit2(&stream, 47) != Z_OK) {
        PXOQSALog::debug("Failed to init gunzip.");
        return std::nullopt;
    }
    // The added 1 keeps the growth step above zero for a one-byte input. For 100 bytes the step is
    // 51, so the buffer has 151 bytes, then 202.
    const std::size_t half = data.size() / 2 + 1;
    Bytes out(data.size() + half);
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out >= out.size()) {
            // Leaving here keeps status at Z_OK, so the check for Z_STREAM_END below refuses the
            // oversized stream.
            if (out.size() >= maxOutput) break;
            out.resize(std::min(out.size() + half, maxOutput));
        }
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_SYNC_FLUSH);
    }
    const std::size_t produced = stream.total_out;
    if (inflateEnd(&stream) != Z_OK) {
        PXOQSALog::debug("Gunzip inflateEnd failed.");
        return std::nullopt;
    }
    if (status != Z_STREAM_END) {
        PXOQSALog::debug("Gunzip failed with status == " + std::to_string(status));
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}
