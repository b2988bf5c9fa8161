// The place client's sorting of any reply into (reply, error).
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/editor/TweetSendLocationClient.h"
#include "core/JsonReader.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    const auto error = TweetSendLocationClient::handleResponse(*value);
    if (error && error->code() != TweetSendLocationClient::kErrorCode) __builtin_trap();
    if (!error && !value->is_object()) __builtin_trap();  // only dictionaries reach the caller
    return 0;
}
