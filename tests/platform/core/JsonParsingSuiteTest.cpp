// The public JSON parsing test suite (tests/data/json-test-suite, its licence
// beside it): "y_" texts must be read, "n_" texts refused, and "i_" texts,
// where the standard leaves the choice to the reader, give what is recorded
// below, so that a change shows. Its files came as text, so invalid UTF-8
// reached them as U+FFFD; the raw-byte cases are in JsonReaderTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/BuildPaths.h"
#include "core/JsonReader.h"
#include "core/Value.h"

namespace {

struct SuiteFile {
    std::string name;
    std::string bytes;
};

std::vector<SuiteFile> suiteFiles() {
    std::vector<SuiteFile> files;
    const auto folder = std::filesystem::path(buildpaths::sourceDir()) / "tests/data/json-test-suite/test_parsing";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.push_back({entry.path().filename().string(), bytes.str()});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

// What the reader does with the texts the standard leaves open: true read, false refused.
const std::map<std::string, bool>& implementationDefined() {
    static const std::map<std::string, bool> results = {
        // Numbers: beyond the double range refused, below it 0, integers
        // beyond 64 bits read as doubles. Escaped lone surrogates refused.
        // The invalid UTF-8 of the original files came as U+FFFD (read);
        // UTF-16 refused; a UTF-8 byte-order mark skipped.
        {"i_number_double_huge_neg_exp.json", true},
        {"i_number_huge_exp.json", false},
        {"i_number_neg_int_huge_exp.json", false},
        {"i_number_pos_double_huge_exp.json", false},
        {"i_number_real_neg_overflow.json", false},
        {"i_number_real_pos_overflow.json", false},
        {"i_number_real_underflow.json", true},
        {"i_number_too_big_neg_int.json", true},
        {"i_number_too_big_pos_int.json", true},
        {"i_number_very_big_negative_int.json", true},
        {"i_object_key_lone_2nd_surrogate.json", false},
        {"i_string_1st_surrogate_but_2nd_missing.json", false},
        {"i_string_1st_valid_surrogate_2nd_invalid.json", false},
        {"i_string_UTF-16LE_with_BOM.json", false},
        {"i_string_UTF-8_invalid_sequence.json", true},
        {"i_string_UTF8_surrogate_U+D800.json", true},
        {"i_string_incomplete_surrogate_and_escape_valid.json", false},
        {"i_string_incomplete_surrogate_pair.json", false},
        {"i_string_incomplete_surrogates_escape_valid.json", false},
        {"i_string_invalid_lonely_surrogate.json", false},
        {"i_string_invalid_surrogate.json", false},
        {"i_string_invalid_utf-8.json", true},
        {"i_string_inverted_surrogates_U+1D11E.json", false},
        {"i_string_iso_latin_1.json", true},
        {"i_string_lone_second_surrogate.json", false},
        {"i_string_lone_utf8_continuation_byte.json", true},
        {"i_string_not_in_unicode_range.json", true},
        {"i_string_overlong_sequence_2_bytes.json", true},
        {"i_string_overlong_sequence_6_bytes.json", true},
        {"i_string_overlong_sequence_6_bytes_null.json", true},
        {"i_string_truncated-utf-8.json", true},
        {"i_string_utf16BE_no_BOM.json", false},
        {"i_string_utf16LE_no_BOM.json", false},
        {"i_structure_500_nested_arrays.json", true},
        {"i_structure_UTF-8_BOM_empty_object.json", true},
    };
    return results;
}

}  // namespace

TEST(JsonParsingSuiteTest, AcceptsTheValidRefusesTheInvalidAndKeepsItsChoices) {
    const auto files = suiteFiles();
    ASSERT_EQ(files.size(), 318u);
    std::size_t implementationDefinedSeen = 0;
    for (const auto& file : files) {
        std::string problem;
        const auto parsed = JsonReader::parse(file.bytes, &problem);
        switch (file.name[0]) {
            case 'y':
                EXPECT_TRUE(parsed) << file.name << ": " << problem;
                break;
            case 'n':
                EXPECT_FALSE(parsed) << file.name;
                if (!parsed) {
                    EXPECT_FALSE(problem.empty()) << file.name;
                }
                break;
            default: {
                ASSERT_EQ(file.name[0], 'i') << file.name;
                ++implementationDefinedSeen;
                const auto recorded = implementationDefined().find(file.name);
                ASSERT_NE(recorded, implementationDefined().end()) << file.name << " has no recorded result";
                EXPECT_EQ(parsed.has_value(), recorded->second) << file.name << ": " << problem;
            }
        }
        // What was read writes out and reads back the same.
        if (parsed) {
            const auto again = JsonReader::parse(parsed->dump(-1, ' ', false, Value::error_handler_t::replace));
            EXPECT_TRUE(again && *again == *parsed) << file.name;
        }
    }
    EXPECT_EQ(implementationDefinedSeen, implementationDefined().size());
}
