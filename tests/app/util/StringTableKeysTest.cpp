// Every key the code asks the framework bundle's string table for has a text
// there: the sources are scanned for the lookups (and for the one-line
// helpers that only forward their key to it), and each quoted key inside
// such a call must answer something other than itself.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "6_util/NSBundle+Orvyn.h"
#include "core/BuildPaths.h"

namespace {

std::string stringTableSourceText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text between the parenthesis at `open` and its partner.
std::string stringTableCallArguments(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return text.substr(open + 1, i - open - 1);
        }
    }
    return {};
}

bool stringTableWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The parenthesis of the next call of `name` (the name as a whole word, then
// blanks, then "(") at or after `from`; npos when none. A plain search: a
// pattern per name and file made this test the slowest of its suite.
std::size_t stringTableCallOpen(const std::string& text, const std::string& name, std::size_t from) {
    for (std::size_t at = text.find(name, from); at != std::string::npos; at = text.find(name, at + 1)) {
        if (at > 0 && stringTableWordByte(text[at - 1])) continue;
        std::size_t open = at + name.size();
        while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
        if (open < text.size() && text[open] == '(') return open;
    }
    return std::string::npos;
}

}  // namespace

TEST(StringTableKeysTest, EveryKeyTheCodeAsksForHasAText) {
    std::map<std::string, std::string> sources;
    for (const char* folder : {"0.base_src", "2.project_source", "host"}) {
        const auto root = std::filesystem::path(buildpaths::sourceDir()) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                sources[entry.path().string()] = stringTableSourceText(entry.path());
            }
        }
    }
    // Helpers of the form `std::string name(const char* key) { return
    // NSBundle_Orvyn::ovLocalizedString(key); }` take the key too.
    std::set<std::string> lookups{"ovLocalizedString"};
    const std::regex helper(
        R"re((\w+)\((?:const char\*|const std::string&|std::string_view) (\w+)\)\s*\{\s*return NSBundle_Orvyn::ovLocalizedString\(\2\);)re");
    for (const auto& [path, text] : sources) {
        // The pattern is slow over a whole tree: only where a helper can be.
        if (text.find("return NSBundle_Orvyn::ovLocalizedString(") == std::string::npos) continue;
        for (std::sregex_iterator it(text.begin(), text.end(), helper), end; it != end; ++it) lookups.insert((*it)[1]);
    }
    ASSERT_GT(lookups.size(), 1u) << "the helpers were not found: the scan no longer matches the code";

    const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
    std::set<std::string> missing;
    std::size_t keys = 0;
    for (const auto& [path, text] : sources) {
        for (const auto& name : lookups) {
            for (std::size_t open = stringTableCallOpen(text, name, 0); open != std::string::npos;
                 open = stringTableCallOpen(text, name, open + 1)) {
                const std::string arguments = stringTableCallArguments(text, open);
                for (std::sregex_iterator k(arguments.begin(), arguments.end(), quoted), kend; k != kend; ++k) {
                    const std::string key = (*k)[1];
                    ++keys;
                    if (NSBundle_Orvyn::ovLocalizedString(key) == key) {
                        missing.insert(key + " (" + std::filesystem::path(path).filename().string() + ")");
                    }
                }
            }
        }
    }
    EXPECT_GT(keys, 50u) << "too few lookups found: the scan no longer matches the code";
    for (const auto& key : missing) ADD_FAILURE() << "no text for " << key;
}
