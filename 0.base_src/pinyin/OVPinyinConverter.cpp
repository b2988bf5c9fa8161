/*
 * Loads the pinyin table into an offset list and one text area, then answers lookups by indexing,
 * with no search. The load checks every offset against the text area, which lets the lookups use
 * them unchecked. A converter that failed to load still exists, with inited_ false and both stores
 * empty. The shared instance is made and reset under one mutex; after loading, conversions only
 * read.
 */
#include "pinyin/OVPinyinConverter.h"

#include <fstream>
#include <iterator>

#include "6_util/NSBundle+Orvyn.h"
#include "foundation/StringUtil.h"

namespace {

constexpr char16_t kFirstPinyinIdeograph = 0x4E00;

std::mutex& pinyinConverterMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold pinyinConverterMutex while they use the returned reference.
Ref<OVPinyinConverter>& sharedPinyinConverter() {
    static Ref<OVPinyinConverter> converter;
    return converter;
}

// Goes from the highest byte down, so the bytes A6 51 00 00 give 0x51A6 = 20902. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended. The caller makes sure four
// bytes exist at the position.
std::int32_t readPinyinInt32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(value);
}

}  // namespace

Ref<OVPinyinConverter> OVPinyinConverter::sharedInstance() {
    std::lock_guard lock(pinyinConverterMutex());
    auto& converter = sharedPinyinConverter();
    if (!converter) {
        std::string table;
        if (const auto path = NSBundle_Orvyn::ovGameBundlePathForResource("pinyin", "bin")) {
            std::ifstream in(*path, std::ios::binary);
            table.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // With no file the table stays empty and the load fails, yet the converter is kept, so the
        // file is not looked for again until a reset.
        converter = converterWithTable(table);
    }
    return converter;
}

void OVPinyinConverter::resetSharedInstanceForTesting() {
    std::lock_guard lock(pinyinConverterMutex());
    sharedPinyinConverter().reset();
}

Ref<OVPinyinConverter> OVPinyinConverter::converterWithTable(std::string_view table) {
    auto converter = New<OVPinyinConverter>();
    converter->inited_ = converter->load(table);
    // A load can fail halfway through the offsets, so what it left is cleared.
    if (!converter->inited_) {
        converter->offsets_.clear();
        converter->texts_.clear();
    }
    return converter;
}

bool OVPinyinConverter::load(std::string_view table) {
    constexpr std::size_t kHeaderSize = 8;
    constexpr std::size_t kOffsetsSize = 4 * static_cast<std::size_t>(kPinyinEntryCount);
    if (table.size() < kHeaderSize) return false;
    if (readPinyinInt32(table, 0) != kPinyinEntryCount) return false;
    const std::int32_t textSize = readPinyinInt32(table, 4);
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // one. The offsets take 4 × 20902 = 83608 bytes, so a text area of 100 bytes needs a table of
    // at least 83716.
    if (textSize <= 0 || table.size() < kHeaderSize + kOffsetsSize + static_cast<std::size_t>(textSize)) return false;
    offsets_.resize(kPinyinEntryCount);
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        offsets_[i] = readPinyinInt32(table, kHeaderSize + 4 * i);
        if (offsets_[i] < 0 || offsets_[i] >= textSize) return false;
    }
    // Bytes after the declared text size are ignored.
    texts_.assign(table.substr(kHeaderSize + kOffsetsSize, static_cast<std::size_t>(textSize)));
    // Every text must end inside the area.
    if (texts_.back() != '\0') return false;
    return true;
}

std::string OVPinyinConverter::pinyin(char16_t unit) const {
    // The upper bound is exclusive: 0x4E00 + 20902 = 0x9FA6. U+4E2D, for example, uses offset 45.
    if (unit >= kFirstPinyinIdeograph && unit < kFirstPinyinIdeograph + kPinyinEntryCount) {
        if (!inited_) return "";
        return std::string(texts_.c_str() + offsets_[unit - kFirstPinyinIdeograph]);
    }
    return str::utf16ToUtf8(std::u16string_view(&unit, 1));
}

std::string OVPinyinConverter::toPinyin(std::string_view text) const {
    if (text.empty() || !inited_) return "";
    const std::u16string units = str::utf8ToUtf16(text);
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A surrogate pair is one character outside the table: kept whole.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Both halves are converted together, and the extra step of i keeps the second from
            // being handled again.
            out += str::utf16ToUtf8(std::u16string_view(units).substr(i, 2));
            ++i;
            continue;
        }
        out += pinyin(unit);
    }
    return out;
}
