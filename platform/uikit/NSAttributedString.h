#pragma once
// Text with attributes over UTF-16 ranges (locations and lengths count
// UTF-16 units, like the platform). An attachment is one U+FFFC character.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSRange.h"
#include "uikit/NSTextAttributes.h"

class NSAttributedString : public NSObject {
public:
    NSAttributedString() = default;
    explicit NSAttributedString(std::string_view text, const NSTextAttributes& attributes = {});

    static Ref<NSAttributedString> withString(std::string_view text, const NSTextAttributes& attributes = {});
    // The U+FFFC character carrying the attachment.
    static Ref<NSAttributedString> attributedStringWithAttachment(const Ref<NSTextAttachment>& attachment);

    // UTF-8 text.
    std::string string() const;
    const std::u16string& utf16() const { return text_; }
    std::size_t length() const { return text_.size(); }

    // The attributes at a location and the longest range around it with the
    // same attributes (clamped to the text; empty attributes past the end).
    NSTextAttributes attributesAtIndex(std::size_t location, NSRange* effectiveRange = nullptr) const;
    // Calls `block` for each maximal range (inside `range`) over which the
    // attribute `key` is the same, set or not; `stop` ends the walk.
    void enumerateAttribute(NSAttributedStringKey key, NSRange range,
                            const std::function<void(const NSTextAttributes& attributes, NSRange range, bool& stop)>&
                                block) const;
    // Every run (maximal ranges of equal attributes) in order.
    void enumerateAttributes(NSRange range,
                             const std::function<void(const NSTextAttributes& attributes, NSRange range, bool& stop)>&
                                 block) const;
    Ref<NSAttributedString> attributedSubstringFromRange(NSRange range) const;
    bool isEqualToAttributedString(const NSAttributedString& other) const;

protected:
    struct Run {
        std::size_t length;
        NSTextAttributes attributes;
    };
    // Clamps a range to the text.
    NSRange clamp(NSRange range) const;
    // Splits runs so that `at` is a run boundary; returns the run index starting there.
    std::size_t splitAt(std::size_t at);
    // Merges neighbouring runs with equal attributes and drops empty runs.
    void coalesce();

    std::u16string text_;
    std::vector<Run> runs_;
};
