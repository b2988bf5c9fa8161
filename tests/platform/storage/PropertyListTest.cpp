/*
 * Drives PropertyList in both directions: Values are serialized to XML or binary bytes, parsed
 * back and compared, and files are read and written inside the test sandbox. Dates and raw bytes
 * have no kind of their own in Value, so they travel as tagged values made by dateValue and
 * dataValue and decoded by dateSeconds and dataBytes. A second group of tests feeds the parser
 * input it must refuse: broken text, truncated or altered bytes, and binary documents assembled by
 * putBigEndian, binaryPlist and arraysPlist. Failures are observed as an empty result plus an
 * NSError filled in through the optional out-parameter.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "StorageTestSupport.h"
#include "core/Value.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"
#include "storage/StorageErrors.h"

namespace {

using storagetest::fixture;
using storagetest::sandboxPath;
using Format = PropertyList::Format;

// 2017-07-14T02:40:00Z
constexpr double kFixtureDate = 1500000000.0;

// Builds the document shared by the round-trip, truncation and damage tests. Its keys are
// deliberately not in alphabetical order, also inside "nested" (b before a), so a reader or writer
// that sorts them is noticed. The lowest 64-bit integer is written as a subtraction because
// 9223372036854775808 does not fit a long long literal.
Value everyType(double date) {
    return Value{{"text", "随纪 <tag> & \"quotes\""},
                 {"negative", -9223372036854775807LL - 1},
                 {"positive", 9223372036854775807LL},
                 {"huge", std::numeric_limits<std::uint64_t>::max()},
                 {"real", 0.1},
                 {"tiny", 1e-300},
                 {"yes", true},
                 {"no", false},
                 {"when", PropertyList::dateValue(date)},
                 {"bytes", PropertyList::dataValue(Bytes{0, 1, 2, 255})},
                 {"list", Value::array({1, "two", Value::array(), Value::object()})},
                 {"nested", {{"b", 1}, {"a", {{"deeper", "x"}}}}}};
}

TEST(PropertyList, ReadsXmlFixtureWithTypesAndFileOrder) {
    Ref<NSError> error;
    auto value = PropertyList::read(fixture("sample.plist"), &error);
    ASSERT_TRUE(value) << error->localizedDescription();

    // The keys are gathered in iteration order. The fixture starts with "zeta" and ends with
    // "alpha", so a container that sorts its keys fails here.
    std::vector<std::string> keys;
    for (const auto& [key, element] : value->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "count", "big", "ratio", "enabled", "disabled", "created", "blob",
                                              "list", "empty", "alpha"}));
    const Value& v = *value;
    EXPECT_EQ(v["zeta"], "随纪 <&>");
    EXPECT_TRUE(v["count"].is_number_integer());
    EXPECT_EQ(v["count"].get<std::int64_t>(), -42);
    // The value 18446744073709551615 exceeds the signed 64-bit range; read as signed it would turn
    // into -1, so the kind of number is checked before the number itself.
    EXPECT_TRUE(v["big"].is_number_unsigned());
    EXPECT_EQ(v["big"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_DOUBLE_EQ(v["ratio"].get<double>(), 0.25);
    EXPECT_EQ(v["enabled"], true);
    EXPECT_EQ(v["disabled"], false);
    EXPECT_EQ(PropertyList::dateSeconds(v["created"]), kFixtureDate);
    EXPECT_EQ(PropertyList::dataBytes(v["blob"]), toBytes("hello"));
    EXPECT_EQ(v["list"], Value::parse(R"([1, "two", {"inner": []}])"));
    EXPECT_EQ(v["empty"], Value::object());
    EXPECT_EQ(v["alpha"], "");
}

TEST(PropertyList, RoundTripsEveryTypeInBothFormats) {
    for (Format format : {Format::XML, Format::Binary}) {
        SCOPED_TRACE(format == Format::XML ? "xml" : "binary");
        const Value original = everyType(kFixtureDate);
        Bytes bytes = PropertyList::serialize(original, format);
        ASSERT_FALSE(bytes.empty());
        // The opening bytes prove that the requested format was really produced; parse is not told
        // the format and has to recognise it from the bytes.
        EXPECT_TRUE(asStringView(bytes).starts_with(format == Format::XML ? "<?xml" : "bplist00"));
        auto back = PropertyList::parse(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, original);
        EXPECT_EQ(back->dump(), original.dump());  // same key order
    }
}

TEST(PropertyList, DatePrecisionByFormat) {
    struct Case {
        Format format;
        double written;
        double read;
    };
    // Binary dates are stored as a floating-point count of seconds from 2001-01-01, which is
    // 978307200 in Unix time. Thus 978307199.25 is stored as -0.75, which checks the sign around
    // that epoch. In XML the fraction is cut off, not rounded: 1500000000.75 comes back as
    // 1500000000, where rounding would give 1500000001.
    const Case cases[] = {
        {Format::Binary, kFixtureDate + 0.25, kFixtureDate + 0.25},
        {Format::XML, kFixtureDate + 0.75, kFixtureDate},  // XML dates hold whole seconds
        {Format::Binary, -86400.5, -86400.5},             // before 1970
        {Format::Binary, 978307199.25, 978307199.25},     // just before the format's epoch
        {Format::XML, -86400.0, -86400.0},
        {Format::XML, 978307200.0, 978307200.0},          // the property-list epoch itself
    };
    for (const auto& c : cases) {
        auto back = PropertyList::parse(PropertyList::serialize(PropertyList::dateValue(c.written), c.format));
        ASSERT_TRUE(back);
        auto seconds = PropertyList::dateSeconds(*back);
        // dateSeconds gives an empty result for anything that is not a date, so it has to be
        // checked before it is dereferenced.
        ASSERT_TRUE(seconds);
        // Moving between the two epochs adds and subtracts a large constant, which can cost the
        // lowest bits of a double; hence a tolerance instead of equality.
        EXPECT_NEAR(*seconds, c.read, 1e-6) << c.written;
    }
}

TEST(PropertyList, TagsApplyOnlyToTheirExactForm) {
    // Dictionaries that merely resemble a tag stay dictionaries.
    const Value lookalikes[] = {
        Value{{"$date", "yesterday"}},
        Value{{"$date", 1}, {"other", 2}},
        Value{{"$data", "not base64 !"}},
        Value{{"$data", 5}},
    };
    // A tag counts only when it is the sole key and its content has the right type and form. A
    // wrong match would change or reject the value, so getting an equal dictionary back shows that
    // it was written as an ordinary one.
    for (const auto& value : lookalikes) {
        auto back = PropertyList::parse(PropertyList::serialize(value, Format::Binary));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
    }
    // The decoding helpers apply the same strictness when called directly, without a round trip.
    EXPECT_FALSE(PropertyList::dateSeconds(Value{{"$date", "x"}}));
    EXPECT_FALSE(PropertyList::dataBytes(Value{{"$data", "@@"}}));
    // A JSON binary value is written as data too.
    auto back = PropertyList::parse(PropertyList::serialize(Value::binary({1, 2, 3}), Format::XML));
    ASSERT_TRUE(back);
    // The binary value does not return as a JSON binary; it returns in the tagged form that
    // dataBytes understands.
    EXPECT_EQ(PropertyList::dataBytes(*back), (Bytes{1, 2, 3}));
}

TEST(PropertyList, NullsAreLeftOutOfContainersAndRefusedAlone) {
    // Dropping a null from a list closes the gap: [1, null, 2] becomes [1, 2], so the 2 moves from
    // index 2 to index 1. In a dictionary the key disappears together with its null.
    Value withNulls = {{"keep", 1}, {"drop", nullptr}, {"list", Value::array({1, nullptr, 2})}};
    auto back = PropertyList::parse(PropertyList::serialize(withNulls, Format::XML));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Value::parse(R"({"keep": 1, "list": [1, 2]})"));

    Ref<NSError> error;
    // A null at the top has no container to be left out of, so nothing remains to write and the
    // call fails with empty bytes and an error.
    EXPECT_TRUE(PropertyList::serialize(Value(), Format::Binary, &error).empty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
    EXPECT_EQ(error->code(), NSPropertyListWriteInvalidError);
}

TEST(PropertyList, ValuesWithoutAPlistFormAreErrors) {
    // The text with a NUL is built with an explicit length of 3, since a plain C string would end
    // after the "a" and be valid. The date of 1e12 seconds lies tens of thousands of years ahead.
    const Value invalid[] = {
        Value{{"x", std::nan("")}},
        Value{{"x", std::numeric_limits<double>::infinity()}},
        Value{{"x", std::string("a\0b", 3)}},
        Value{{"x", PropertyList::dateValue(1e12)}},  // beyond what the format's dates hold
    };
    for (const auto& value : invalid) {
        // The error is declared inside the loop so that one left by an earlier case cannot satisfy
        // the check of a later one.
        Ref<NSError> error;
        EXPECT_TRUE(PropertyList::serialize(value, Format::XML, &error).empty());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), NSPropertyListWriteInvalidError);
        // sandboxPath has already created the folder, so the write fails because of the value and
        // not the path. A refused value must not leave even an empty file behind.
        EXPECT_FALSE(PropertyList::write(sandboxPath("invalid.plist"), value));
        EXPECT_FALSE(NSFileManager::defaultManager().fileExists(sandboxPath("invalid.plist")));
    }
}

// Texts that are not UTF-8 have no binary form: written, no reader took the
// file back. Valid texts of every length of character still round-trip.
TEST(PropertyList, BinaryFormRefusesTextsThatAreNotUtf8) {
    // In the first two cases 0xC2 announces a two-byte character but "V" is no continuation byte;
    // one places it in a value, the other in a key, as both need checking. 0xE5 needs two
    // continuation bytes and gets one, 0xC0 0xAF is a two-byte spelling of "/", and 0xED 0xA0 0x80
    // encodes U+D800.
    const Value invalid[] = {
        Value{{"x", "\xc2V"}},
        Value{{"\xc2VKey", 1}},
        Value{{"x", Value::array({"ok", "\xe5\x90"})}},  // cut inside a character
        Value{{"x", "\xc0\xaf"}},                        // overlong
        Value{{"x", "\xed\xa0\x80"}},                    // a UTF-16 surrogate
    };
    for (const auto& value : invalid) {
        Ref<NSError> error;
        EXPECT_TRUE(PropertyList::serialize(value, Format::Binary, &error).empty()) << value.dump(-1, ' ', true);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), NSPropertyListWriteInvalidError);
    }
    // These texts cover characters of one, two, three and four UTF-8 bytes. The last one lies
    // beyond U+FFFF and needs two units in UTF-16, the encoding binary property lists use for text
    // outside ASCII.
    const Value valid{{"名字", Value::array({"a", "é", "名字", "\xf0\x9f\x98\x80"})}};
    const Bytes bytes = PropertyList::serialize(valid, Format::Binary);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(PropertyList::parse(bytes), valid);
}

TEST(PropertyList, ReadsBinaryWrittenByLibplistAndLibplistReadsOurs) {
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "z", plist_new_string("last letter first"));
    // The libplist call takes an unsigned number, so -7 is passed as its 64-bit pattern and must
    // be read back as a signed -7.
    plist_dict_set_item(dict, "n", plist_new_uint(static_cast<std::uint64_t>(-7LL)));
    plist_dict_set_item(dict, "r", plist_new_real(2.5));
    plist_dict_set_item(dict, "d", plist_new_date(0, 500000));  // 2001-01-01T00:00:00.5Z
    plist_dict_set_item(dict, "b", plist_new_data("\x01\x02", 2));
    plist_t array = plist_new_array();
    plist_array_append_item(array, plist_new_bool(1));
    // Setting an item hands its ownership to the dictionary. The array and the other nodes are
    // therefore released by the single plist_free(dict) below.
    plist_dict_set_item(dict, "a", array);
    char* bin = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dict, &bin, &length);
    // The bytes are copied first because the buffer belongs to libplist and is freed on the next
    // line.
    Bytes bytes(bin, bin + length);
    plist_to_bin_free(bin);
    plist_free(dict);

    auto value = PropertyList::parse(bytes);
    ASSERT_TRUE(value);
    Value expected = {{"z", "last letter first"},
                      {"n", -7},
                      {"r", 2.5},
                      {"d", PropertyList::dateValue(978307200.5)},
                      {"b", PropertyList::dataValue(Bytes{1, 2})},
                      {"a", Value::array({true})}};
    // Comparing the dumps makes key order count as well: "z" was inserted first and "a" last, and
    // they must stay so.
    EXPECT_EQ(value->dump(), expected.dump());

    Bytes ours = PropertyList::serialize(expected, Format::Binary);
    // Starting from null lets the assertion below detect a failed parse without looking at the
    // return code.
    plist_t parsed = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(ours.data()), static_cast<std::uint32_t>(ours.size()), &parsed);
    ASSERT_NE(parsed, nullptr);
    // These libplist comparisons return 0 for equality, in the manner of strcmp.
    EXPECT_EQ(plist_string_val_compare(plist_dict_get_item(parsed, "z"), "last letter first"), 0);
    EXPECT_EQ(plist_uint_val_compare(plist_dict_get_item(parsed, "n"), static_cast<std::uint64_t>(-7LL)), 0);
    EXPECT_EQ(plist_date_val_compare(plist_dict_get_item(parsed, "d"), 0, 500000), 0);
    EXPECT_EQ(plist_array_get_size(plist_dict_get_item(parsed, "a")), 1u);
    plist_free(parsed);
}

TEST(PropertyList, BrokenInputGivesCorruptError) {
    const std::string broken[] = {
        "",
        "garbage",
        "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
        "<plist><dict><string>value without key</string></dict></plist>",
        "<plist><array><string>unterminated</array></plist>",
        "bplist00",
        std::string("bplist00\xD1\x01\x02", 11),
    };
    // Inputs with a correct binary signature but no trailer belong here too: recognising the
    // format must not lead to reading a trailer that is absent. The explicit length of 11 is the 8
    // signature bytes plus 3 object bytes.
    for (const auto& text : broken) {
        Ref<NSError> error;
        EXPECT_FALSE(PropertyList::parse(toBytes(text), &error)) << text;
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->code(), NSPropertyListReadCorruptError);
    }
}

TEST(PropertyList, EveryTruncationIsRefusedOrComplete) {
    const Value original = everyType(kFixtureDate);
    for (Format format : {Format::XML, Format::Binary}) {
        const Bytes full = PropertyList::serialize(original, format);
        // The loop stops one short of the full size, so every prefix tried lacks at least one
        // byte.
        for (std::size_t cut = 0; cut < full.size(); ++cut) {
            auto value = PropertyList::parse(Bytes(full.begin(), full.begin() + cut));
            // Only the closing tags of an XML document may go missing without loss.
            if (value) {
                EXPECT_EQ(*value, original) << "cut at " << cut;
            }
            // A binary document is found through the 32-byte trailer at its very end, so even one
            // missing byte misplaces it and no cut may be accepted.
            if (format == Format::Binary) {
                EXPECT_FALSE(value) << "cut at " << cut;
            }
        }
    }
}

TEST(PropertyList, DamagedBinaryNeverCrashes) {
    const Bytes full = PropertyList::serialize(everyType(kFixtureDate), Format::Binary);
    int refused = 0;
    for (std::size_t at = 0; at < full.size(); ++at) {
        // Each position is overwritten with zero, all bits set, and all but the top bit set, which
        // pushes markers, lengths and offsets to extremes.
        for (std::uint8_t replacement : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x7F}}) {
            Bytes damaged = full;
            damaged[at] = replacement;
            // Acceptance is no failure, because changing one letter of a text still leaves a valid
            // document. The point is that each call returns; the count only proves that some
            // damage was noticed.
            refused += PropertyList::parse(damaged) ? 0 : 1;
        }
    }
    EXPECT_GT(refused, 0);
}

// Appends the lowest size bytes of value, highest byte first: 0x1234 with size 4 gives 00 00 12
// 34. The shift must be signed, since the loop ends when it falls to -8.
void putBigEndian(Bytes& out, std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A binary property list of hand-made objects (references 4 bytes wide);
// object 0 is the top.
Bytes binaryPlist(const std::vector<Bytes>& objects) {
    Bytes out = toBytes("bplist00");
    std::vector<std::uint64_t> offsets;
    for (const auto& object : objects) {
        // Offsets count from the start of the file, so object 0 sits at 8, right after the
        // signature. For arraysPlist({{1}, {2}, {}}) the objects start at 8, 13 and 18 and the
        // offset table at 19.
        offsets.push_back(out.size());
        out.insert(out.end(), object.begin(), object.end());
    }
    const std::uint64_t tableAt = out.size();
    for (auto offset : offsets) putBigEndian(out, offset, 4);
    // From here on the trailer is written: 6 zero bytes, two one-byte widths and three eight-byte
    // numbers, 32 bytes in total. The widths of 4 must match the sizes passed to putBigEndian for
    // offsets and references.
    out.insert(out.end(), 6, 0);
    out.push_back(4);  // offset size
    out.push_back(4);  // reference size
    putBigEndian(out, objects.size(), 8);
    putBigEndian(out, 0, 8);  // top object
    putBigEndian(out, tableAt, 8);
    return out;
}

// Only arrays; refs[i] lists the objects that array i holds.
Bytes arraysPlist(const std::vector<std::vector<std::uint32_t>>& refs) {
    std::vector<Bytes> objects;
    for (const auto& list : refs) {
        Bytes object;
        // The low half of the marker holds counts up to 14; the value 15 there means that an
        // integer object with the count follows. 0x12 marks a four-byte integer, so 15 entries
        // begin AF 12 00 00 00 0F.
        if (list.size() < 15) {
            object.push_back(static_cast<std::uint8_t>(0xA0 | list.size()));
        } else {
            object = {0xAF, 0x12};
            putBigEndian(object, list.size(), 4);
        }
        // References are written unchecked, which is what lets the tests build cycles and
        // references to objects that do not exist.
        for (auto ref : list) putBigEndian(object, ref, 4);
        objects.push_back(std::move(object));
    }
    return binaryPlist(objects);
}

TEST(PropertyList, HostileNestingIsRefused) {
    // The hand-made writer itself is right: a shallow document reads.
    auto shallow = PropertyList::parse(arraysPlist({{1}, {2}, {}}));
    ASSERT_TRUE(shallow);
    EXPECT_EQ(*shallow, Value::parse("[[[]]]"));

    std::vector<std::vector<std::uint32_t>> deep(100000);
    // The last array stays empty, so the chain is well formed and only its depth of 100000 is
    // wrong.
    for (std::uint32_t i = 0; i + 1 < deep.size(); ++i) deep[i] = {i + 1};
    std::vector<std::vector<std::uint32_t>> laughs(48);  // each level holds the next one twice: 2^47 nodes
    for (std::uint32_t i = 0; i + 1 < laughs.size(); ++i) laughs[i] = {i + 1, i + 1};
    // Besides the deep chain and the doubling, these are an array holding itself, two arrays
    // holding each other, and a reference to object 7 in a document with one object. The doubling
    // document has just 48 levels, far below the 500 accepted elsewhere in these tests, so a depth
    // limit alone would not stop it.
    const Bytes hostile[] = {arraysPlist(deep), arraysPlist({{0}}), arraysPlist({{1}, {0}}), arraysPlist(laughs),
                             arraysPlist({{7}})};
    for (const auto& bytes : hostile) {
        Ref<NSError> error;
        EXPECT_FALSE(PropertyList::parse(bytes, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), NSPropertyListReadCorruptError);
    }

    std::string xml = "<plist version=\"1.0\">";
    for (int i = 0; i < 1000; ++i) xml += "<array>";
    for (int i = 0; i < 1000; ++i) xml += "</array>";
    xml += "</plist>";
    // The tags are balanced, so it is the depth of 1000 that gets this text refused.
    EXPECT_FALSE(PropertyList::parse(toBytes(xml)));
}

TEST(PropertyList, DictionaryKeysMustBeTextsWithoutNul) {
    // Object 0 is a dictionary with one pair (0xD1) whose key is object 1 and whose value is
    // object 2, the one-letter text "x". Only the key varies between calls.
    auto dictionary = [](Bytes key) {
        return binaryPlist({{0xD1, 0, 0, 0, 1, 0, 0, 0, 2}, std::move(key), {0x51, 'x'}});
    };
    // A valid key goes first to prove the surrounding layout, so that the refusals below can be
    // put down to the key.
    auto good = PropertyList::parse(dictionary({0x52, 'a', 'b'}));
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, Value::parse(R"({"ab": "x"})"));
    const Bytes badKeys[] = {
        {0x53, 'a', 0, 'b'},           // NUL inside an ASCII key
        {0x62, 0, 'a', 0, 0},          // NUL unit inside a UTF-16 key
        {0x10, 5},                     // an integer as key
        {0x5F, 0x10, 200, 'a', 'b'},   // a length running past the objects
    };
    for (const auto& key : badKeys) EXPECT_FALSE(PropertyList::parse(dictionary(key)));
}

TEST(PropertyList, NestingLimitIsTheSameForWritingAndReading) {
    // Depth counts the wrappings around an innermost empty array: nested(2) is [[[]]], which makes
    // depth + 1 arrays.
    auto nested = [](int depth) {
        Value value = Value::array();
        for (int i = 0; i < depth; ++i) value = Value::array({value});
        return value;
    };
    for (Format format : {Format::XML, Format::Binary}) {
        auto back = PropertyList::parse(PropertyList::serialize(nested(500), format));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, nested(500));
        // The writer has to refuse what is too deep, or it would produce documents that its own
        // reader rejects. The limit itself is only pinned to lie between these two depths.
        EXPECT_TRUE(PropertyList::serialize(nested(600), format).empty());
    }
}

TEST(PropertyList, FileErrorsAndAtomicWrites) {
    Ref<NSError> error;
    EXPECT_FALSE(PropertyList::read(sandboxPath("missing.plist"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);

    // Without the reset, the error from the missing file would satisfy the next checks, which
    // expect the same code.
    error.reset();
    // The path is joined by hand because sandboxPath would create the missing folders and let the
    // write succeed.
    EXPECT_FALSE(PropertyList::write((Sandbox::root() / "no/such/folder/x.plist").string(), Value{{"a", 1}}, Format::XML, true, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);

    const std::string path = sandboxPath("prefs/values.plist");
    // The second pass overwrites the file of the first with a different value, so a non-atomic
    // write that did nothing would be caught by reading back the old one.
    for (bool atomically : {true, false}) {
        const Value value = {{"atomically", atomically}};
        ASSERT_TRUE(PropertyList::write(path, value, Format::Binary, atomically));
        EXPECT_EQ(PropertyList::read(path), value);
    }
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(NSFileManager::defaultManager().contentsOfDirectory(sandboxPath("prefs")),
              std::vector<std::string>{"values.plist"});
}

}  // namespace
