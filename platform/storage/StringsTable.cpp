/*
 * Turns the bytes of a text table into a map in two stages. decodeText first brings them to UTF-8,
 * so that Parser deals with one encoding. Parser then goes through the text once, moving a single
 * cursor past space, comments and tokens while it counts lines for its messages. The first
 * malformed entry ends the parse: the entries read so far are dropped and the problem text becomes
 * an NSError.
 */
#include "storage/StringsTable.h"

#include <cctype>
#include <string_view>

#include "foundation/StringUtil.h"
#include "storage/StorageErrors.h"

namespace {

// The file's text as UTF-8, by its byte-order mark; nullopt for a UTF-16 file
// of odd length.
std::optional<std::string> decodeText(const Bytes& data) {
    std::string_view bytes = asStringView(data);
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    // Text without a mark is handed on unchanged as UTF-8.
    if (!littleEndian && !bytes.starts_with("\xFE\xFF")) return std::string(bytes);
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 00 after a little-endian mark give 0x0041, as do 00 41 after a big-endian
        // one. The unsigned casts above matter: a negative char would spread its sign bits over
        // the other half of the unit.
        units.push_back(static_cast<char16_t>(littleEndian ? (second << 8 | first) : (first << 8 | second)));
    }
    return str::utf16ToUtf8(units);
}

// Holds a view of the text, not a copy, so the string must outlive the parser. The cursor is never
// rewound, so one instance serves one parse.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<std::map<std::string, std::string>> parse(std::string& problem) {
        std::map<std::string, std::string> table;
        for (;;) {
            if (!skipSpaceAndComments()) return failWith(problem, "unterminated comment");
            // The end of the text is accepted just here, between entries; a file that is empty or
            // holds comments alone therefore gives an empty table, not an error.
            if (atEnd()) return table;
            auto key = token();
            if (!key) return failWith(problem, "expected a quoted key");
            if (!skipSpaceAndComments()) return failWith(problem, "unterminated comment");
            if (consume(';')) {
                table[*key] = *key;
                continue;
            }
            if (!consume('=')) return failWith(problem, "expected '=' after the key");
            if (!skipSpaceAndComments()) return failWith(problem, "unterminated comment");
            auto value = token();
            if (!value) return failWith(problem, "expected a quoted value");
            if (!skipSpaceAndComments()) return failWith(problem, "unterminated comment");
            if (!consume(';')) return failWith(problem, "expected ';' after the value");
            // A repeated key is no error: the later entry replaces the earlier one.
            table[*key] = std::move(*value);
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, so lookahead needs no bounds check of its own. A real NUL in the
    // text looks the same, which is why consume also asks atEnd.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    void advance() {
        // Reads without a bounds check: callers must know that a character is left.
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    bool consume(char c) {
        if (peek() != c || atEnd()) return false;
        advance();
        return true;
    }

    // Reports the line the cursor has reached, not where the entry began: a quoted text that never
    // closes is reported at the last line.
    std::nullopt_t failWith(std::string& problem, const std::string& what) {
        problem = "line " + std::to_string(line_) + ": " + what;
        return std::nullopt;
    }

    // False for a block comment that never ends.
    bool skipSpaceAndComments() {
        while (!atEnd()) {
            if (std::isspace(static_cast<unsigned char>(peek()))) {
                advance();
            } else if (peek() == '/' && peek(1) == '*') {
                pos_ += 2;
                while (!atEnd() && !(peek() == '*' && peek(1) == '/')) advance();
                if (atEnd()) return false;
                pos_ += 2;
            } else if (peek() == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else {
                return true;
            }
        }
        return true;
    }

    // The slash belongs to words, so "a//b" is read as one word: a comment is recognised between
    // tokens, not inside one.
    static bool isWordChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == ':' ||
               c == '/' || c == '$';
    }

    std::optional<std::string> token() {
        if (peek() == '"') return quoted();
        std::string word;
        while (!atEnd() && isWordChar(peek())) {
            word.push_back(peek());
            advance();
        }
        // An empty word means that no token starts here. A quoted "" differs: it gives an empty
        // string, which is a valid key or value.
        if (word.empty()) return std::nullopt;
        return word;
    }

    // Each pass of the loop copies one run of plain characters, then handles the quote or
    // backslash that ended it. Returns nullopt when the text ends before the closing quote or a \U
    // has no hex digit after it.
    std::optional<std::string> quoted() {
        advance();  // opening quote
        std::string out;
        std::u16string units;  // a run of \U escapes, joined so surrogate pairs survive
        auto flushUnits = [&] {
            if (!units.empty()) out += str::utf16ToUtf8(units);
            units.clear();
        };
        while (!atEnd()) {
            // A run of plain characters goes in at once (texts are mostly plain).
            std::size_t end = pos_;
            int newlines = 0;
            for (; end < text_.size(); ++end) {
                const char plain = text_[end];
                if (plain == '"' || plain == '\\') break;
                newlines += plain == '\n';
            }
            if (end > pos_) {
                // Waiting escape units stand before this run in the text, so they must be written
                // first.
                flushUnits();
                out.append(text_, pos_, end - pos_);
                // The run is skipped without advance(), so its line breaks are added here.
                line_ += newlines;
                pos_ = end;
                if (atEnd()) break;
            }
            const char c = peek();
            advance();
            if (c == '"') {
                flushUnits();
                return out;
            }
            if (atEnd()) break;
            char e = peek();
            advance();
            if (e == 'U' || e == 'u') {
                unsigned unit = 0;
                int digits = 0;
                // Takes one to four digits and stops early at another character or the end. For
                // \U00e9 the unit goes 0, 0, 14, then 14 * 16 + 9 = 233.
                for (; digits < 4 && std::isxdigit(static_cast<unsigned char>(peek())); ++digits) {
                    char h = peek();
                    advance();
                    unit = unit * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
                }
                if (digits == 0) return std::nullopt;
                units.push_back(static_cast<char16_t>(unit));
                // Leaves the unit waiting, unflushed: \UD83D\UDE00 must reach utf16ToUtf8 as two
                // units together to become the one character U+1F600.
                continue;
            }
            flushUnits();
            switch (e) {
                case 'n': out.push_back('\n'); break;
                case 't': out.push_back('\t'); break;
                case 'r': out.push_back('\r'); break;
                // Takes the single digit, not an octal number: \012 gives a NUL followed by "12".
                case '0': out.push_back('\0'); break;
                case 'a': out.push_back('\a'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'v': out.push_back('\v'); break;
                default: out.push_back(e); break;  // \" \\ \' and any other character as itself
            }
        }
        return std::nullopt;  // unterminated text
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::optional<std::map<std::string, std::string>> StringsTable::parse(const Bytes& data, Ref<NSError>* error) {
    auto text = decodeText(data);
    if (!text) {
        NSError::report(error, storage::makeError(NSFileReadCorruptFileError, "UTF-16 text table of odd length"));
        return std::nullopt;
    }
    std::string problem;
    auto table = Parser(*text).parse(problem);
    if (!table) NSError::report(error, storage::makeError(NSFileReadCorruptFileError, "text table " + problem));
    return table;
}
