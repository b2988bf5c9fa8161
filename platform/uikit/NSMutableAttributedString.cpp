/*
 * Edits attributed text held as one UTF-16 string plus a list of runs, each a length with its
 * attributes. Text edits all end in replace, which swaps the same range in both, so the run
 * lengths keep adding up to the text length. Attribute edits leave the text alone: they clamp the
 * range, split the runs at its two ends, change the runs between and coalesce.
 */
#include "uikit/NSMutableAttributedString.h"

#include "foundation/StringUtil.h"

Ref<NSMutableAttributedString> NSMutableAttributedString::withString(std::string_view text,
                                                                     const NSTextAttributes& attributes) {
    return New<NSMutableAttributedString>(text, attributes);
}

Ref<NSMutableAttributedString> NSMutableAttributedString::copyOf(const NSAttributedString& other) {
    // Appending to an empty string brings over the text together with its runs, so later edits to
    // the copy leave the source's text and runs alone.
    auto copy = New<NSMutableAttributedString>();
    copy->appendAttributedString(other);
    return copy;
}

void NSMutableAttributedString::replace(NSRange range, const std::u16string& text, const std::vector<Run>& runs) {
    range = clamp(range);
    // The start must be split before the end: splitting at the start can add a run, which would
    // make an index taken earlier for the end stale.
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs.begin(), runs.end());
    text_.replace(range.location, range.length, text);
    coalesce();
}

// The range is clamped here, before replace does it again, because the attribute lookups below
// need positions inside the text.
void NSMutableAttributedString::replaceCharactersInRange(NSRange range, std::string_view text) {
    range = clamp(range);
    // Plain text takes the attributes of the first replaced character, or the
    // one before the range, or the one after it.
    NSTextAttributes attributes;
    if (range.length > 0) {
        attributes = attributesAtIndex(range.location);
    } else if (range.location > 0) {
        attributes = attributesAtIndex(range.location - 1);
    } else if (!text_.empty()) {
        attributes = attributesAtIndex(0);
    }
    std::u16string utf16 = str::utf8ToUtf16(text);
    std::vector<Run> runs;
    // Run lengths count UTF-16 units, so one emoji outside the basic plane gives a run of 2. Empty
    // text adds no run, which keeps zero-length runs out.
    if (!utf16.empty()) runs.push_back({utf16.size(), attributes});
    replace(range, utf16, runs);
}

void NSMutableAttributedString::replaceCharactersInRange(NSRange range, const NSAttributedString& text) {
    std::vector<Run> runs;
    text.enumerateAttributes({0, text.length()}, [&](const NSTextAttributes& attributes, NSRange r, bool&) {
        // Only the length is kept, since a run's position follows from the runs before it.
        runs.push_back({r.length, attributes});
    });
    std::u16string copy = text.utf16();  // text may be this very string
    replace(range, copy, runs);
}

void NSMutableAttributedString::insertAttributedString(const NSAttributedString& text, std::size_t location) {
    replaceCharactersInRange(NSRange{location, 0}, text);
}

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& text) {
    replaceCharactersInRange(NSRange{length(), 0}, text);
}

void NSMutableAttributedString::append(std::string_view text, const NSTextAttributes& attributes) {
    // The text brings its own run, so with default attributes it stays unstyled and does not
    // inherit from the character before it.
    appendAttributedString(NSAttributedString(text, attributes));
}

void NSMutableAttributedString::deleteCharactersInRange(NSRange range) { replace(range, u"", {}); }

// The new text takes the attributes of the old first character, or none if the string was empty.
void NSMutableAttributedString::setString(std::string_view text) { replaceCharactersInRange({0, length()}, text); }

void NSMutableAttributedString::setAttributes(const NSTextAttributes& attributes, NSRange range) {
    range = clamp(range);
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i) runs_[i].attributes = attributes;
    coalesce();
}

void NSMutableAttributedString::addAttributes(const NSTextAttributes& attributes, NSRange range) {
    range = clamp(range);
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i) runs_[i].attributes.merge(attributes);
    coalesce();
}

void NSMutableAttributedString::addAttribute(NSAttributedStringKey key, const NSTextAttributes& attributes,
                                             NSRange range) {
    range = clamp(range);
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i) runs_[i].attributes.copyAttribute(key, attributes);
    coalesce();
}

void NSMutableAttributedString::removeAttribute(NSAttributedStringKey key, NSRange range) {
    // Copying the key from an empty attribute set unsets it and leaves the other attributes of
    // each run as they were.
    addAttribute(key, NSTextAttributes{}, range);
}
