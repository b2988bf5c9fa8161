#pragma once
// The length rule of the personal centre's text fields, counted in UTF-16
// units: an insertion is refused once the text without its composing part
// has reached the limit; after a change, when nothing is being composed, the
// text is trimmed at both ends and, if still too long, cut after the last
// whole character that fits (a paste below the limit may overshoot and is cut
// back here).
#include <cstddef>
#include <optional>
#include <string>

#include "foundation/NSRange.h"

class UITextField;

class OVTextLengthRule {
public:
    explicit OVTextLengthRule(std::size_t limit) : limit_(limit) {}

    std::size_t limit() const { return limit_; }
    // Whether the field may take `replacement` (deletions always may).
    bool allowsChange(const UITextField& field, const std::string& replacement) const;
    // After an editing change: the field's text cut to the limit when nothing
    // is being composed. Returns the text the field holds afterwards.
    std::string applyAfterChange(UITextField& field) const;
    // The rule on plain text: trimmed, then cut when longer than the limit;
    // none when the text is left as typed.
    std::optional<std::string> cut(const std::string& text) const;

private:
    std::size_t limit_;
};
