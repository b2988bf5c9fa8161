// The text decoders of the utilities on any bytes: entity and percent
// decoding of forum and link texts, query splitting, and the token cipher's
// decryption of a hexadecimal text, hex texts and the validators.
#include <cstddef>
#include <cstdint>
#include <string>

#include "6_util/NSString+Common.h"
#include "6_util/NSString+OVUtil.h"
#include "6_util/NSURL+Common.h"
#include "6_util/OVDES3Util.h"
#include "6_util/OVStrUtil.h"
#include "foundation/NSURL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = OVStrUtil::editHtmlEscChar(text);
    if (decoded.size() > text.size()) __builtin_trap();  // decoding never grows a text
    OVStrUtil::URLDecodedString(text);
    OVStrUtil::stringContainsEmoji(text);
    OVStrUtil::isInputRuleNotBlank(text);
    OVStrUtil::compareIntString(text, "ab");
    if (const auto url = NSURL::URLWithString("http://h/p?" + text)) NSURL_Common::queryParams(*url);
    OVDES3Util::decryptUseDES(text, "abcdefgh", "12345678");
    NSString_Common::URLDecoding(text);
    NSString_OVUtil::stringFromHexString(text);
    NSString_OVUtil::isIPAddress(text);
    NSString_OVUtil::judgeIdentityStringValid(text);
    NSString_OVUtil::isEmail(text);
    std::size_t end = 0;
    NSString_OVUtil::substringFromIndex(text, size % 7, ",", &end);
    return 0;
}
