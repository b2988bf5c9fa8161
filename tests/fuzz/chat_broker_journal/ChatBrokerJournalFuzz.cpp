// Any bytes as the chat broker's journal (or subscriber list) left by a
// crash or damaged on the disk: never a crash, and the good records it keeps
// encode to a file that reads back as exactly those records, undamaged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ChatBrokerRecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = ChatBrokerRecordFile::decode(bytes);
    if (decoded.damage.damagedBytes + decoded.damage.cutBytes > size) __builtin_trap();
    std::string again;
    for (const auto& record : decoded.records) again += ChatBrokerRecordFile::encode(record);
    if (again.size() + decoded.damage.damagedBytes + decoded.damage.cutBytes != size) __builtin_trap();
    const auto reread = ChatBrokerRecordFile::decode(again);
    if (reread.records != decoded.records || reread.damage.any()) __builtin_trap();
    return 0;
}
