#include "util/NSString+VDExtension.h"

#include <zlib.h>

#include <limits>

#include "foundation/StringUtil.h"

namespace NSString_VDExtension {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the quoted property-list text that starts at `quoted[0]` ('"') and
// must end at its last character; the escapes of that format: \U with up to
// four hex digits (UTF-16 units, pairs joined), up to three octal digits,
// \a \b \f \n \r \t \v, and any other character standing for itself.
std::optional<std::u16string> readQuoted(std::string_view quoted) {
    const std::u16string units = str::utf8ToUtf16(quoted);
    std::u16string out;
    std::size_t i = 1;
    while (i < units.size()) {
        const char16_t c = units[i++];
        if (c == u'"') {
            if (i != units.size()) return std::nullopt;  // something after the closing quote
            return out;
        }
        if (c != u'\\') {
            out.push_back(c);
            continue;
        }
        if (i >= units.size()) return std::nullopt;
        const char16_t e = units[i++];
        if (e == u'U') {
            unsigned value = 0;
            for (int n = 0; n < 4 && i < units.size() && units[i] < 128 && hexValue(static_cast<char>(units[i])) >= 0;
                 ++n) {
                value = value * 16 + static_cast<unsigned>(hexValue(static_cast<char>(units[i++])));
            }
            out.push_back(static_cast<char16_t>(value));
        } else if (e >= u'0' && e <= u'7') {
            unsigned value = e - u'0';
            for (int n = 1; n < 3 && i < units.size() && units[i] >= u'0' && units[i] <= u'7'; ++n) {
                value = value * 8 + (units[i++] - u'0');
            }
            out.push_back(static_cast<char16_t>(value & 0xFF));
        } else {
            switch (e) {
                case u'a': out.push_back(u'\a'); break;
                case u'b': out.push_back(u'\b'); break;
                case u'f': out.push_back(u'\f'); break;
                case u'n': out.push_back(u'\n'); break;
                case u'r': out.push_back(u'\r'); break;
                case u't': out.push_back(u'\t'); break;
                case u'v': out.push_back(u'\v'); break;
                default: out.push_back(e); break;
            }
        }
    }
    return std::nullopt;  // no closing quote
}

}  // namespace

std::string trim(std::string_view text) { return str::trim(text); }

std::optional<std::string> decodeUnicode(std::string_view text) {
    std::string quoted = "\"" + str::replace(str::replace(text, "\\u", "\\U"), "\"", "\\\"") + "\"";
    const auto decoded = readQuoted(quoted);
    if (!decoded) return std::nullopt;
    return str::replace(str::utf16ToUtf8(*decoded), "\\r\\n", "\n");
}

std::optional<Bytes> compressGZip(std::string_view text) {
    if (text.empty() || text.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    Bytes out;
    out.reserve(text.size() / 4);
    Bytef chunk[1024];
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        const int status = deflate(&stream, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END) {
            deflateEnd(&stream);
            return std::nullopt;
        }
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (status == Z_STREAM_END) break;
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace NSString_VDExtension
