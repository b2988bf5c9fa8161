// Any bytes as the chat broker's journal left by a crash: the whole records
// before the first one cut short, never a crash, and they encode back to
// exactly the bytes they were read from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ChatBrokerJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t used = 0;
    const auto entries = ChatBrokerJournal::decode(bytes, &used);
    if (used > size) __builtin_trap();
    std::string again;
    for (const auto& entry : entries) again += ChatBrokerJournal::encode(entry);
    if (again != bytes.substr(0, used)) __builtin_trap();
    return 0;
}
