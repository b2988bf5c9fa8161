/*
 * Inflates a compressed block into a growing buffer and returns it as text once the stream has
 * ended properly and the bytes pass as UTF-8.
 */
#include "util/NSData+VDExtension.h"

#include <zlib.h>

#include <limits>

#include "foundation/StringUtil.h"

namespace NSData_VDExtension {

std::optional<std::string> decompressGZip(const Bytes& data) {
    if (data.empty() || data.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    // At least 1, or a single input byte would give a step of 0 and the buffer could not grow.
    const std::size_t half = std::max<std::size_t>(data.size() / 2, 1);
    Bytes out(data.size() + half);
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    // 15 window bits + 32: a zlib or gzip header is detected.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    int status = Z_OK;
    while (status == Z_OK) {
        // Grows by half the input size when full: 1000 input bytes start with 1500 and go on to
        // 2000, 2500 and so on. The output pointer is set again below because resizing may move
        // the buffer.
        if (stream.total_out >= out.size()) out.resize(out.size() + half);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - stream.total_out,
                                                                    std::numeric_limits<uInt>::max()));
        status = inflate(&stream, Z_SYNC_FLUSH);
    }
    const std::size_t produced = stream.total_out;
    // inflateEnd is evaluated first, so zlib's state is released on failure too. Input that breaks
    // off early leaves the loop with a status other than Z_STREAM_END and yields nothing, even if
    // some bytes were produced.
    if (inflateEnd(&stream) != Z_OK || status != Z_STREAM_END) return std::nullopt;
    std::string text(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
    if (!str::isValidUtf8(text)) return std::nullopt;
    return text;
}

}  // namespace NSData_VDExtension
