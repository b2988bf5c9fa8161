#pragma once
// JSON text parsed once by the fast parser and read in place through
// JsonNode, without building a Value: the mapper reads replies this way.
// JsonReader::parse builds its Value from the same document, so both take
// the same texts and read them alike; what the fast parser does not type the
// way JsonReader does (integers beyond 64 bits, "-0") and every refusal are
// left to JsonReader::parse (see `readsAsReader`).
//
// Parsers are pooled per thread, so a document costs no buffer allocation
// once its thread has parsed a text of that size.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/JsonNode.h"

namespace simdjson::dom {
class parser;
}

class JsonDocument {
public:
    enum class Outcome {
        Read,         // the document holds the value
        TooLarge,     // no memory for the parser's buffers at the start
        TooDeep,      // nested deeper than JsonReader::kMaxDepth
        NumberError,  // a number the fast parser refuses (out of range or beyond 64 bits)
        Malformed,    // anything else
    };

    // Bytes the parser may read past the end of a text it reads in place.
    static constexpr std::size_t kPadding = 64;

    // A byte-order mark before the text is skipped. The text is copied into
    // the parser's padded buffer first.
    explicit JsonDocument(std::string_view text);
    // The same; a string whose capacity leaves kPadding bytes past its end
    // (see `paddedCopy`) is read in place, without that copy.
    explicit JsonDocument(const std::string& text);
    explicit JsonDocument(const char* text) : JsonDocument(std::string_view(text)) {}
    // A copy of the bytes that JsonDocument reads in place.
    static std::string paddedCopy(std::string_view bytes);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    Outcome outcome() const { return outcome_; }
    // The fast parser's reason when the outcome is not Read.
    const char* problem() const { return problem_; }
    // The text parsed (without the byte-order mark).
    std::string_view text() const { return text_; }
    // The root value; only when the outcome is Read.
    JsonNode root() const;
    // True when the document read the text and holds exactly the value
    // JsonReader::parse gives for it, so that it can be read in its place.
    bool readsAsReader() const { return outcome_ == Outcome::Read && !mayHoldNegativeZero(); }
    // True when the text may hold the integer "-0" (also inside a text, which
    // only costs a slower read).
    bool mayHoldNegativeZero() const;

    struct ParserReturn {
        void operator()(simdjson::dom::parser* parser) const;
    };

private:
    void parse(std::string_view text, bool padded);

    std::unique_ptr<simdjson::dom::parser, ParserReturn> parser_;
    std::string_view text_;
    Outcome outcome_ = Outcome::Malformed;
    const char* problem_ = "";
};
