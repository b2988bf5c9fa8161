#include "community/editor/OVPostMentionMarkup.h"

#include "foundation/StringUtil.h"

namespace {
constexpr const char* kMentionOpenTag = "[kelat";
constexpr const char* kMentionCloseTag = "[/kelat";
constexpr const char* kFullWidthOpenBracket = "［";
constexpr const char* kFullWidthCloseBracket = "］";
}  // namespace

std::string OVPostMentionMarkup::escapeTypedText(const std::string& text) {
    std::string out = str::replace(text, kMentionOpenTag, std::string(kFullWidthOpenBracket) + "kelat");
    return str::replace(out, kMentionCloseTag, std::string(kFullWidthOpenBracket) + "/kelat");
}

std::string OVPostMentionMarkup::escapeNickname(const std::string& nickname) {
    std::string out = str::replace(nickname, "[", kFullWidthOpenBracket);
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
