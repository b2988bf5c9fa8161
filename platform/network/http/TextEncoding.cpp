#include "network/http/TextEncoding.h"

#include <unicode/ucnv.h>

#include "core/JsonDocument.h"
#include "foundation/StringUtil.h"

namespace textencoding {

std::optional<std::string> toUtf8(std::string_view bytes, const std::string& charset) {
    const std::string name = str::lowercase(charset);
    // Copies leave room for the JSON reader's padding, so that a reply's text
    // is parsed in place instead of being copied once more.
    if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii") {
        return JsonDocument::paddedCopy(bytes);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* probe = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status) || !probe) return JsonDocument::paddedCopy(bytes);
    ucnv_close(probe);

    std::string out(bytes.size() * 3 + 4, '\0');
    status = U_ZERO_ERROR;
    // Stop on invalid input instead of inserting substitutes: a reply that is
    // not what it claims to be is an error, not a text with holes.
    UConverter* from = ucnv_open(name.c_str(), &status);
    UConverter* to = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status)) {
        ucnv_close(from);
        ucnv_close(to);
        return std::nullopt;
    }
    ucnv_setToUCallBack(from, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    char* target = out.data();
    const char* source = bytes.data();
    ucnv_convertEx(to, from, &target, out.data() + out.size(), &source, bytes.data() + bytes.size(), nullptr,
                   nullptr, nullptr, nullptr, true, true, &status);
    ucnv_close(from);
    ucnv_close(to);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

}  // namespace textencoding
