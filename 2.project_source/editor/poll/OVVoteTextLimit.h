#pragma once
// The one length rule of the poll editor's single-line fields: typing is
// refused at the limit (text still being composed does not count), and after
// each change the trimmed text is cut to the limit by whole characters.
// Lengths are UTF-16 code units.
#include <cstddef>
#include <optional>
#include <string>

class UITextField;

class OVVoteTextLimit {
public:
    // Before a change: deletions always pass; other changes only below the limit.
    static bool shouldChange(const std::string& current, std::size_t markedLength, const std::string& replacement,
                             std::size_t limit);
    // The text trimmed and cut to at most `limit` units, never inside a character.
    static std::string cutToLimit(const std::string& text, std::size_t limit);
    // After a change: when the trimmed text is over the limit, sets the field
    // to the cut text and returns it; otherwise nothing.
    static std::optional<std::string> applyAfterChange(UITextField& field, std::size_t limit);
};
