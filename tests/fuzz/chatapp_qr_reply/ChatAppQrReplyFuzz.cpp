// The QR sign-in's reading of the chat platform's replies: the first reply
// with the code's image in lenient Base64, and the poll replies, for any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Auth/PXBase64Decoder.h"
#include "Auth/ParlaAuthSDK.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParlaAuthSDK::readQrReply(text);
    ParlaAuthSDK::readPollReply(text);
    PXBase64Decoder::decode(text, text.size());
    PXBase64Decoder::decode(text, text.size() / 2);
    return 0;
}
