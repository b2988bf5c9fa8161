// The IM library's reading of URLs the IM apps open it with: share outcomes,
// requests with their content, version-1 announcements and the sign-in and
// command answers of the app switch, for any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "OpenApi/OpenApi.h"
#include "foundation/NSURL.h"
#include "VelmorMessageParse.h"
#include "VelmorUrlDecoder.h"
#include "ZKApi/Converter/ZKApiMessageAndUrlConverter.h"
#include "ZKApi/Converter/ZKApiURLDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto url = NSURL::URLWithString(text);
    ZKApiURLDecoder::decoderWithUrl(url);
    VelmorUrlDecoder::decoderWithUrl(url);
    ZKApiMessageAndUrlConverter::messageWithUrl(url);
    VelmorMessageParse::isVelmorMessageURL(url);
    OpenApi::dictionaryByParseUrlFromSeparator(text, "?");
    if (url) {
        static const bool registered = OpenApi::registerApp("1105230467");
        (void)registered;
        OpenApi::canHandleOpenURL(*url);
        OpenApi::handleOpenURL(*url, "com.velmor.zk");
    }
    return 0;
}
