#pragma once
// CJK ideographs to pinyin from the table "pinyin.bin" of the framework
// bundle (made at build time by tools/pinyin-table):
//
//     int32 count (20902), int32 text size, count × int32 offsets, text area
//
// all little-endian; offset i locates the zero-terminated pinyin of U+4E00 + i.
// A table that is missing, short or inconsistent is not loaded, and then every
// conversion gives the empty text.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"

class OVPinyinConverter : public NSObject {
public:
    static constexpr std::int32_t kPinyinEntryCount = 20902;

    // Read once from the bundle on first use.
    static Ref<OVPinyinConverter> sharedInstance();
    static void resetSharedInstanceForTesting();

    // A converter of the given table bytes (not loaded when they are broken).
    static Ref<OVPinyinConverter> converterWithTable(std::string_view table);

    bool inited() const { return inited_; }
    // The pinyin of U+4E00..U+9FA5; any other unit as a one-character text.
    std::string pinyin(char16_t unit) const;
    // The pinyin of each ideograph appended without separators, other
    // characters unchanged; the empty text for an empty text or no table.
    std::string toPinyin(std::string_view text) const;

private:
    bool load(std::string_view table);

    std::vector<std::int32_t> offsets_;
    std::string texts_;
    bool inited_ = false;
};
