// Writes the pinyin table: for every code point U+4E00 + i (i < 20902) the
// toneless lower-case pinyin that ICU's "Han-Latin; Latin-ASCII"
// transliteration gives, or the empty text where it gives no Latin letters.
//
// Layout (little-endian): int32 count (20902), int32 size of the text area,
// count × int32 offsets into the text area, then the zero-terminated UTF-8
// texts (equal texts are stored once).
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFirstIdeograph = 0x4E00;
constexpr std::int32_t kIdeographCount = 20902;  // U+4E00..U+9FA5

void appendInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}

bool isLowerAsciiWord(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ov-pinyin-table OUTPUT\n";
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> toLatin(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII; Lower", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !toLatin) {
        std::cerr << "ov-pinyin-table: ICU has no Han-Latin transliteration: " << u_errorName(status) << "\n";
        return 1;
    }

    std::string texts;
    std::vector<std::int32_t> offsets;
    std::map<std::string, std::int32_t> offsetOfText;
    int unmapped = 0;
    for (std::int32_t i = 0; i < kIdeographCount; ++i) {
        icu::UnicodeString character(static_cast<UChar32>(kFirstIdeograph + i));
        toLatin->transliterate(character);
        std::string pinyin;
        character.toUTF8String(pinyin);
        if (!isLowerAsciiWord(pinyin)) {
            pinyin.clear();
            ++unmapped;
        }
        auto [it, added] = offsetOfText.emplace(pinyin, static_cast<std::int32_t>(texts.size()));
        if (added) {
            texts += pinyin;
            texts += '\0';
        }
        offsets.push_back(it->second);
    }

    std::string file;
    appendInt32(file, kIdeographCount);
    appendInt32(file, static_cast<std::int32_t>(texts.size()));
    for (const auto offset : offsets) appendInt32(file, offset);
    file += texts;

    const std::filesystem::path output(argv[1]);
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::cerr << "ov-pinyin-table: cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::cerr << "ov-pinyin-table: cannot write " << output << ": " << error.message() << "\n";
        return 1;
    }
    std::cout << "pinyin table: " << kIdeographCount << " ideographs, " << unmapped << " without a reading\n";
    return 0;
}
