// JSON read in place: the document's nodes hold what JsonReader::parse gives,
// documents alive at once stay apart, and what the reader must type apart is
// left to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonDocument.h"
#include "core/JsonReader.h"
#include "core/Value.h"

namespace {

std::string jsonDocumentNested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonDocumentTest, NodesReadAsTheReaderReads) {
    const char* texts[] = {
        R"({"a": 1, "b": [true, false, null, -2, 3.5, "x"], "c": {"d": "é\u00e9"}})",
        R"({"a": 1, "b": 2, "a": 3})",  // a later member replaces the earlier value in its place
        R"([18446744073709551615, -9223372036854775808, 1e308, 0.0])",
        R"("\ud83d\ude00 text")",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "17",
        "[]",
        "{}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const JsonDocument document(text);
        ASSERT_TRUE(document.readsAsReader());
        const auto parsed = JsonReader::parse(text);
        ASSERT_TRUE(parsed);
        const Value read = document.root().toValue();
        EXPECT_EQ(read, *parsed);
        EXPECT_EQ(read.dump(), parsed->dump());  // member order and number kinds too
    }
}

TEST(JsonDocumentTest, WalksMembersAndElements) {
    const JsonDocument document(R"({"k": 1, "list": [1, [2, 3], {"x": 4}, "five"], "k": "last", "e": {}})");
    ASSERT_EQ(document.outcome(), JsonDocument::Outcome::Read);
    const JsonNode root = document.root();
    EXPECT_TRUE(root.isObject());
    EXPECT_EQ(root.size(), 4u);  // members as written, duplicates included

    std::vector<std::string> keys;
    root.forEachMember([&](std::string_view key, const JsonNode&) {
        keys.emplace_back(key);
        return true;
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"k", "list", "k", "e"}));

    JsonNode k;
    ASSERT_TRUE(root.member("k", k));
    ASSERT_TRUE(k.isString());
    EXPECT_EQ(k.string(), "last");
    JsonNode missing;
    EXPECT_FALSE(root.member("nope", missing));

    JsonNode list;
    ASSERT_TRUE(root.member("list", list));
    EXPECT_EQ(list.size(), 4u);
    std::vector<std::string> kinds;
    list.forEachElement([&](const JsonNode& element) {
        kinds.push_back(element.toValue().dump());
        return kinds.size() < 3;  // stops when told
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"1", "[2,3]", R"({"x":4})"}));

    JsonNode empty;
    ASSERT_TRUE(root.member("e", empty));
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.toValue(), Value::object());
}

TEST(JsonDocumentTest, DocumentsAliveAtOnceKeepTheirOwnValues) {
    // Parsers come from a pool: a document made while another lives must not
    // reuse the other's buffers, and a freed one is reused cleanly.
    std::vector<std::unique_ptr<JsonDocument>> documents;
    for (int i = 0; i < 8; ++i) {
        documents.push_back(std::make_unique<JsonDocument>("{\"n\": " + std::to_string(i) + ", \"s\": \"" +
                                                           std::string(static_cast<std::size_t>(i) * 40, 'a') + "\"}"));
    }
    for (int i = 0; i < 8; ++i) {
        JsonNode n;
        ASSERT_TRUE(documents[static_cast<std::size_t>(i)]->root().member("n", n));
        EXPECT_EQ(n.toValue(), Value(i));
    }
    documents.clear();
    const JsonDocument again(R"({"n": "again"})");
    JsonNode n;
    ASSERT_TRUE(again.root().member("n", n));
    EXPECT_EQ(n.string(), "again");
}

TEST(JsonDocumentTest, ValuesOutliveTheirDocument) {
    Value kept;
    {
        const JsonDocument document(R"({"texts": ["a long text that does not fit in place", "b"]})");
        kept = document.root().toValue();
    }
    const JsonDocument other(R"({"texts": ["something else entirely, also long enough", "c"]})");
    EXPECT_EQ(kept["texts"][0], "a long text that does not fit in place");
    EXPECT_EQ(kept["texts"][1], "b");
}

TEST(JsonDocumentTest, DepthLimitIsTheReadersLimit) {
    const std::string deepest = jsonDocumentNested(JsonReader::kMaxDepth);
    const JsonDocument document(deepest);
    ASSERT_TRUE(document.readsAsReader());
    const Value read = document.root().toValue();
    EXPECT_EQ(read.dump(), deepest);

    const JsonDocument tooDeep(jsonDocumentNested(JsonReader::kMaxDepth + 1));
    EXPECT_EQ(tooDeep.outcome(), JsonDocument::Outcome::TooDeep);
    EXPECT_FALSE(tooDeep.readsAsReader());
}

struct JsonDocumentLeftRow {
    const char* text;
    JsonDocument::Outcome outcome;
};

TEST(JsonDocumentTest, LeavesToTheReaderWhatItTypesApartOrRefuses) {
    const JsonDocumentLeftRow rows[] = {
        {"[-0]", JsonDocument::Outcome::Read},  // "-0" is typed by the general parser
        {"[123456789012345678901234567890]", JsonDocument::Outcome::NumberError},
        {"[1e400]", JsonDocument::Outcome::NumberError},
        {"{\"a\": 1,}", JsonDocument::Outcome::Malformed},
        {"\"\xC3\x28\"", JsonDocument::Outcome::Malformed},  // invalid UTF-8
        {"", JsonDocument::Outcome::Malformed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const JsonDocument document(row.text);
        EXPECT_EQ(document.outcome(), row.outcome);
        EXPECT_FALSE(document.readsAsReader());
        if (row.outcome != JsonDocument::Outcome::Read) {
            EXPECT_STRNE(document.problem(), "");
        }
    }
    // A text holding "-0" only inside a string still reads as the reader reads it.
    const JsonDocument quoted(R"(["-0", 0])");
    EXPECT_TRUE(quoted.mayHoldNegativeZero());
    const JsonDocument plain(R"([-0.5, 0, "-012"])");
    EXPECT_FALSE(plain.mayHoldNegativeZero());
}

// A text whose string leaves the padding is read in place: whatever its
// spare capacity holds (bytes that would complete a number, a text, a word or
// the document) must not change what is read or refused.
TEST(JsonDocumentTest, TextsReadInPlaceReadAsCopiedTexts) {
    const char* texts[] = {
        R"({"a": 1, "b": [true, "x", 2.5]})",
        "123",
        "-12",
        "1.5",
        "tru",
        "nul",
        "true",
        "\"abc",
        "\"abc\"",
        "[1, 2",
        "{\"a\": ",
        "{\"a\": \"b\\",
        "\"\xC3",  // UTF-8 cut off at the end
        "\xEF\xBB\xBF[1]",
        "",
    };
    const std::string fillers[] = {std::string(JsonDocument::kPadding, ' '), std::string(JsonDocument::kPadding, '7'),
                                   std::string(JsonDocument::kPadding, '"'), std::string(JsonDocument::kPadding, '\0'),
                                   "e5\"]}" + std::string(JsonDocument::kPadding, '}'),
                                   "ue, \"z\": 1}" + std::string(JsonDocument::kPadding, ']')};
    for (const char* text : texts) {
        const std::string_view view(text);
        const JsonDocument copied(view);
        for (const std::string& filler : fillers) {
            SCOPED_TRACE(std::string(text) + " | " + filler.substr(0, 12));
            std::string padded(view);
            padded.append(filler);
            padded.resize(view.size());
            ASSERT_GE(padded.capacity() - padded.size(), JsonDocument::kPadding);
            const JsonDocument inPlace(padded);
            EXPECT_EQ(inPlace.outcome(), copied.outcome());
            EXPECT_EQ(inPlace.text(), copied.text());
            if (copied.outcome() == JsonDocument::Outcome::Read) {
                EXPECT_EQ(inPlace.root().toValue().dump(), copied.root().toValue().dump());
            }
        }
    }
    const std::string copy = JsonDocument::paddedCopy(R"({"n": 1})");
    EXPECT_EQ(copy, R"({"n": 1})");
    EXPECT_GE(copy.capacity() - copy.size(), JsonDocument::kPadding);
}

}  // namespace
