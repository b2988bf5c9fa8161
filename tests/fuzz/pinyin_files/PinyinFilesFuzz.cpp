// The two files of the spelling code on any bytes: the pinyin table (as the
// converter loads it) and the spelling cache archive "sc".
#include <cstddef>
#include <cstdint>
#include <string>

#include "pinyin/OVPinyinConverter.h"
#include "pinyin/OVSpellingCacheArchive.h"
#include "storage/NSKeyedUnarchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto converter = OVPinyinConverter::converterWithTable(bytes);
    if (!converter->inited() && !converter->toPinyin("中文").empty()) __builtin_trap();
    converter->toPinyin("\xe4\xb8\x80\xe9\xbe\xa5 text");
    const auto archive = NSKeyedUnarchiver::unarchiveObjectWithData<OVSpellingCacheArchive>(Bytes(bytes.begin(), bytes.end()));
    if (archive && archive->texts.size() != archive->units.size()) __builtin_trap();
    return 0;
}
