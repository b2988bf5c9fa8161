#include "PictureNameScanner.h"

#include <algorithm>
#include <regex>

namespace {

struct Literal {
    std::string text;
    std::size_t offset = 0;
};

int lineAt(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The file with line comments blanked out (texts inside string literals are
// kept), so that names in comments count for nothing.
std::string withoutLineComments(const std::string& text) {
    std::string out = text;
    bool inString = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"' || c == '\n') {
                inString = false;
            }
        } else if (c == '\'') {
            // A character literal such as '"': skip it whole.
            const std::size_t close = out.find('\'', i + (i + 1 < out.size() && out[i + 1] == '\\' ? 2 : 1) + 1);
            if (close != std::string::npos && close - i <= 4) i = close;
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        }
    }
    return out;
}

// Double-quoted texts of code; single-quoted texts of SQL (the game
// database's rows name pictures too).
std::vector<Literal> literalsOf(const std::string& code, bool sql) {
    static const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex kSqlLiteral(R"re('((?:[^'\n]|'')*)')re");
    const std::regex& literal = sql ? kSqlLiteral : kLiteral;
    std::vector<Literal> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
        out.push_back({(*it)[1].str(), static_cast<std::size_t>(it->position(1))});
    }
    return out;
}

// "ProgressHUD.bundle/success.png" → {"ProgressHUD.bundle", "success.png"}.
std::pair<std::string, std::string> splitBundle(const std::string& bundle, const std::string& name) {
    const auto slash = name.find('/');
    if (bundle.empty() && slash != std::string::npos && name.substr(0, slash).ends_with(".bundle")) {
        return {name.substr(0, slash), name.substr(slash + 1)};
    }
    return {bundle, name};
}

}  // namespace

PictureNameScanner::PictureNameScanner(std::vector<art::ArtNameSource> nameSources)
    : nameSources_(std::move(nameSources)) {}

PictureNameScanner::Result PictureNameScanner::scan(const std::string& file, const std::string& text) const {
    // The look-ups with the bundle each one searches; the first argument may
    // be the view the picture goes to. A literal that is only the start of
    // the name ("OrvynFrameworks.bundle/" + name) is not a use.
    static const std::regex kLookup(
        R"re(\b(ovImageNamed|chatImageNamed|imageNamed|ovCircleImage|showImageNamed|showButtonImageNamed)\s*\(\s*(?:[A-Za-z_][\w.:>\-]*\s*,\s*)?"((?:[^"\\\n]|\\.)*)"(?=\s*[,)]))re");
    static const std::regex kPictureFile(R"re([\w@.\-]+\.(png|jpg|jpeg))re", std::regex::icase);

    const std::string code = withoutLineComments(text);
    Result result;
    std::vector<std::size_t> accounted;  // offsets of literals that are uses
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kLookup); it != std::sregex_iterator(); ++it) {
        const std::string call = (*it)[1].str();
        const std::string bundle = call == "ovImageNamed"     ? "OrvynFrameworks.bundle"
                                   : call == "chatImageNamed" ? "OrvynChat.bundle"
                                                              : "";
        auto [inBundle, name] = splitBundle(bundle, (*it)[2].str());
        const auto offset = static_cast<std::size_t>(it->position(2));
        result.uses.push_back({inBundle, name, file, lineAt(code, offset)});
        accounted.push_back(offset);
    }
    const std::vector<Literal> literals = literalsOf(code, file.ends_with(".sql"));
    for (const auto& source : nameSources_) {
        if (source.file != file) continue;
        const std::regex pattern(source.pattern);
        bool matched = false;
        for (const auto& literal : literals) {
            if (!std::regex_match(literal.text, pattern)) continue;
            matched = true;
            auto [inBundle, name] = splitBundle(source.bundle, literal.text);
            result.uses.push_back({inBundle, name, file, lineAt(code, literal.offset)});
            accounted.push_back(literal.offset);
        }
        if (!matched) result.unmatchedPatterns.push_back(source.pattern);
    }
    // A line that says so (or the line after it) names files of a server, not pictures of a bundle.
    std::vector<int> remoteLines;
    for (std::size_t at = text.find(kRemoteFilesMarker); at != std::string::npos;
         at = text.find(kRemoteFilesMarker, at + 1))
        remoteLines.push_back(lineAt(text, at));
    for (const auto& literal : literals) {
        if (!std::regex_match(literal.text, kPictureFile)) continue;
        if (std::find(accounted.begin(), accounted.end(), literal.offset) != accounted.end()) continue;
        const int line = lineAt(code, literal.offset);
        if (std::any_of(remoteLines.begin(), remoteLines.end(), [&](int r) { return line == r || line == r + 1; }))
            continue;
        result.unaccounted.push_back({"", literal.text, file, lineAt(code, literal.offset)});
    }
    return result;
}
