// Trimming, escape decoding and gzip of texts.
#include <gtest/gtest.h>

#include <zlib.h>

#include "util/NSData+VDExtension.h"
#include "util/NSString+VDExtension.h"

namespace {

using NSData_VDExtension::decompressGZip;
using NSString_VDExtension::compressGZip;
using NSString_VDExtension::decodeUnicode;

TEST(DecodeUnicodeTest, EscapesOfAQuotedPropertyListText) {
    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    };
    // The C++ literals double their backslashes, so the first text is twelve plain characters.
    // Bare quotes pass through, but a quote that already carries a backslash makes the whole
    // decode fail, as does a lone backslash at the end. Failure is nullopt, while an empty text
    // decodes to an empty text.
    for (const auto& [text, decoded] : {
             Case{"\\u4e2d\\u6587", "中文"},
             Case{"\\U4E2D!", "中!"},
             Case{"plain text", "plain text"},
             Case{"say \"hi\"", "say \"hi\""},
             Case{"line\\nbreak\\ttab", "line\nbreak\ttab"},
             Case{"\\ud83d\\ude00", "😀"},  // a surrogate pair joins
             Case{"a\\\\r\\\\nb", "a\nb"},  // a written-out CR LF becomes a line feed
             Case{"\\101", "A"},            // octal
             Case{"\\u41z", "Az"},           // fewer than four hex digits
             Case{"", ""},
             Case{"dangling\\", std::nullopt},
             Case{"escaped \\\" quote", std::nullopt},
         }) {
        EXPECT_EQ(decodeUnicode(text), decoded) << text;
    }
}

TEST(TrimTest, WhiteSpaceAndLineBreaksAtBothEnds) {
    EXPECT_EQ(NSString_VDExtension::trim(" \t\n a b \r\n"), "a b");
    // The ends are full-width spaces (U+3000), three bytes each in UTF-8, so trimming has to go by
    // character and not by byte.
    EXPECT_EQ(NSString_VDExtension::trim("　全角　"), "全角");
}

TEST(GzipTest, RoundTripOfShortAndLongTexts) {
    std::string longText;
    // The lines differ in little but their number, which lets the size check below ask for less
    // than a quarter of the original.
    for (int i = 0; i < 5000; ++i) longText += "第" + std::to_string(i) + "行 line of text\n";
    for (const std::string& text : {std::string("a"), std::string("中文 text"), longText}) {
        const auto packed = compressGZip(text);
        ASSERT_TRUE(packed);
        ASSERT_GE(packed->size(), 2u);
        // 0x1f 0x8b is the gzip signature; a bare zlib stream starts differently.
        EXPECT_EQ((*packed)[0], 0x1f);
        EXPECT_EQ((*packed)[1], 0x8b);
        EXPECT_EQ(decompressGZip(*packed), text);
    }
    EXPECT_LT(compressGZip(longText)->size(), longText.size() / 4);
    // An empty text has no packed form at all: the result is nullopt, not an empty gzip member.
    EXPECT_EQ(compressGZip(""), std::nullopt);
}

TEST(GzipTest, ZlibStreamsAreReadToo) {
    const std::string text = "zlib framed";
    // compressBound gives the worst-case size for the buffer. compress2 then overwrites size with
    // the length really used, and the buffer must shrink to it, or stray bytes would follow the
    // stream.
    uLongf size = compressBound(text.size());
    Bytes packed(size);
    ASSERT_EQ(compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 6), Z_OK);
    packed.resize(size);
    EXPECT_EQ(decompressGZip(packed), text);
}

TEST(GzipTest, BrokenInputGivesNothing) {
    const auto packed = compressGZip("some text that is long enough to matter");
    ASSERT_TRUE(packed);
    Bytes truncated(packed->begin(), packed->begin() + static_cast<std::ptrdiff_t>(packed->size() / 2));
    Bytes corrupted = *packed;
    // Flipping all eight bits guarantees that the byte changes, whatever it held.
    corrupted[packed->size() / 2] ^= 0xFF;
    // This one unpacks without a gzip error, but 0xff never occurs in UTF-8, so the result is
    // refused as text.
    Bytes notUtf8 = *compressGZip(std::string("\xff\xfe bytes"));
    for (const Bytes& data : {Bytes{}, toBytes("not compressed at all"), truncated, corrupted, notUtf8}) {
        EXPECT_EQ(decompressGZip(data), std::nullopt);
    }
}

}  // namespace
