#include "community/editor/OVPostMentionMarkup.h"

#include "foundation/NSRegularExpression.h"
#include "foundation/StringUtil.h"

namespace {
constexpr const char* kFullWidthOpenBracket = "［";
constexpr const char* kFullWidthCloseBracket = "］";

// The bracket of an opening or closing mention tag, in any letter case: the
// reader matches the tags without regard to case, with the same engine.
const Ref<NSRegularExpression>& mentionTagBracket() {
    static const Ref<NSRegularExpression> expression = NSRegularExpression::regularExpressionWithPattern(
        R"(\[(?=/?kelat))", NSRegularExpression::CaseInsensitive);
    return expression;
}
}  // namespace

std::string OVPostMentionMarkup::escapeTypedText(const std::string& text) {
    return mentionTagBracket()->stringByReplacingMatches(text, kFullWidthOpenBracket);
}

std::string OVPostMentionMarkup::escapeNickname(const std::string& nickname) {
    // "&", "<" and ">" as entities, which the reader shows as the characters
    // (a raw "<" would stop the reader from seeing a mention at all).
    std::string out = str::replace(nickname, "&", "&amp;");
    out = str::replace(out, "<", "&lt;");
    out = str::replace(out, ">", "&gt;");
    out = str::replace(out, "[", kFullWidthOpenBracket);
    out = str::replace(out, "]", kFullWidthCloseBracket);
    out = str::replace(out, "\r", " ");
    return str::replace(out, "\n", " ");
}

OVPostMentionMarkup::Result OVPostMentionMarkup::markup(const std::string& text,
                                                        const std::vector<OVPostPickedUser>& users) {
    Result result{escapeTypedText(text), {}};
    for (const auto& user : users) {
        if (result.text.empty()) continue;
        // The picker inserted the nickname as typed text, so it reads escaped like the rest.
        const std::string pattern = "@" + escapeTypedText(user.nickname) + " ";
        const std::string replacement =
            "[kelat=" + std::to_string(user.uid) + "]@" + escapeNickname(user.nickname) + "[/kelat] ";
        bool found = false;
        std::size_t end = result.text.size();
        while (end >= pattern.size()) {
            const std::size_t at = result.text.rfind(pattern, end - pattern.size());
            if (at == std::string::npos) break;
            result.text.replace(at, pattern.size(), replacement);
            found = true;
            if (at == 0) break;
            end = at;
        }
        if (found) result.mentioned.push_back(user);
    }
    return result;
}
