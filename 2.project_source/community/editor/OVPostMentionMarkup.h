#pragma once
// Turns the plain mentions of a thread's text ("@nickname ") into the
// server's mention markup, for picked users only. Typed text and nicknames
// are neutralised first so that neither can forge markup: an opening or
// closing mention tag typed by hand (in any letter case) loses its ASCII
// bracket, and a nickname's brackets and line breaks become harmless
// look-alikes, its "&", "<" and ">" entities the reader shows as written.
#include <cstdint>
#include <string>
#include <vector>

struct OVPostMention;

struct OVPostPickedUser {
    std::int64_t uid = 0;
    std::string nickname;
};

class OVPostMentionMarkup {
public:
    struct Result {
        std::string text;
        // Picked users whose mention was found, in pick order, once each.
        std::vector<OVPostPickedUser> mentioned;
    };

    // Typed text with every "[kelat" and "[/kelat", in any letter case, turned
    // into "［kelat" / "［/kelat".
    static std::string escapeTypedText(const std::string& text);
    // A nickname as it may stand inside the markup.
    static std::string escapeNickname(const std::string& nickname);
    // Each picked user's "@nickname " occurrences, from the end of the text
    // to its start, become "[kelat=uid]@nickname[/kelat] ".
    static Result markup(const std::string& text, const std::vector<OVPostPickedUser>& users);
};
