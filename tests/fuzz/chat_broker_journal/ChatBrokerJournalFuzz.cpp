// Any bytes as the chat broker's journal (or subscriber list) left by a
// crash, damaged on the disk or written in the previous layout: never a
// crash, every byte is accounted for as a kept record or as dropped, and the
// good records it keeps encode to a file that reads back as exactly those
// records, undamaged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ChatBrokerRecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = ChatBrokerRecordFile::decode(bytes);
    const auto& damage = decoded.damage;
    if (damage.damagedBytes + damage.cutBytes > size) __builtin_trap();
    std::string again;
    for (const auto& record : decoded.records) again += ChatBrokerRecordFile::encode(record);
    if (damage.previousLayoutRecords > 0) {
        // A previous-layout record: topic and payload lengths, topic, payload; nothing skipped in between.
        std::size_t previousSize = 0;
        for (const auto& record : decoded.records) previousSize += 8 + record.topic.size() + record.payload.size();
        if (damage.previousLayoutRecords != decoded.records.size() || damage.damaged > 0 ||
            previousSize + damage.cutBytes != size) {
            __builtin_trap();
        }
    } else if (again.size() + damage.damagedBytes + damage.cutBytes != size) {
        __builtin_trap();
    }
    const auto reread = ChatBrokerRecordFile::decode(again);
    if (reread.records != decoded.records || reread.damage.any() || reread.damage.previousLayoutRecords > 0) {
        __builtin_trap();
    }
    return 0;
}
