#include "core/JsonDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <vector>

#include "core/JsonReader.h"
#include "core/ThreadScratch.h"

namespace {

// Parsers whose buffers fit texts up to this size go back to their thread's
// pool; larger ones are freed, so that one big reply does not pin its
// buffers (about 14 bytes for each byte of text) for the thread's lifetime.
constexpr std::size_t kJsonDocumentReusedCapacity = 4u << 20;
// Documents alive at once on a thread rarely exceed this (a reply and a text
// inside it).
constexpr std::size_t kJsonDocumentPooledParsers = 4;

std::vector<std::unique_ptr<simdjson::dom::parser>>& jsonDocumentPool() {
    return ThreadScratch<std::vector<std::unique_ptr<simdjson::dom::parser>>>::current();
}

}  // namespace

void JsonDocument::ParserReturn::operator()(simdjson::dom::parser* parser) const {
    std::unique_ptr<simdjson::dom::parser> owned(parser);
    auto& pool = jsonDocumentPool();
    if (owned->capacity() <= kJsonDocumentReusedCapacity && pool.size() < kJsonDocumentPooledParsers) {
        pool.push_back(std::move(owned));
    }
}

static_assert(JsonDocument::kPadding == simdjson::SIMDJSON_PADDING);

JsonDocument::JsonDocument(std::string_view text) { parse(text, false); }

JsonDocument::JsonDocument(const std::string& text) { parse(text, text.capacity() - text.size() >= kPadding); }

std::string JsonDocument::paddedCopy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + kPadding);
    out.assign(bytes);
    // The padding holds spaces rather than whatever the allocator left there.
    out.append(kPadding, ' ');
    out.resize(bytes.size());
    return out;
}

void JsonDocument::parse(std::string_view text, bool padded) {
    // A byte-order mark is not part of the text (the padding past the end stays).
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    text_ = text;

    auto& pool = jsonDocumentPool();
    if (!pool.empty() && text.size() <= kJsonDocumentReusedCapacity) {
        parser_.reset(pool.back().release());
        pool.pop_back();
    } else {
        parser_.reset(new simdjson::dom::parser());
    }
    // Unless the caller's text carries the padding, the parser copies it into
    // its own padded buffer, so bytes past the caller's end are never read.
    // Either way the text ends at its length (a NUL inside is an ordinary,
    // refused byte; what the padding holds does not change the result).
    // The parser grows its buffers as needed and keeps the depth limit set here.
    if (parser_->max_depth() != JsonReader::kMaxDepth &&
        parser_->allocate(std::max<std::size_t>(text.size(), 4096), JsonReader::kMaxDepth) != simdjson::SUCCESS) {
        outcome_ = Outcome::TooLarge;
        problem_ = "JSON text too large to read";
        return;
    }
    // An empty view may have no address at all: the parser gets one of its
    // own to copy from.
    static const char kNoText[] = "";
    const char* const bytes = text.empty() ? kNoText : text.data();
    const simdjson::error_code error = parser_->parse(bytes, text.size(), !padded || text.empty()).error();
    switch (error) {
        case simdjson::SUCCESS: outcome_ = Outcome::Read; return;
        case simdjson::DEPTH_ERROR: outcome_ = Outcome::TooDeep; break;
        case simdjson::NUMBER_ERROR: outcome_ = Outcome::NumberError; break;
        default: outcome_ = Outcome::Malformed; break;
    }
    problem_ = simdjson::error_message(error);
}

JsonDocument::~JsonDocument() = default;

JsonNode JsonDocument::root() const {
    // The tape starts with a root word; the value follows it.
    return JsonNode(parser_->doc.tape.get(), parser_->doc.string_buf.get(), 1);
}

bool JsonDocument::mayHoldNegativeZero() const {
    const std::string_view text = text_;
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
        if (at + 2 == text.size()) return true;
        const char next = text[at + 2];
        if (!(next >= '0' && next <= '9') && next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}
