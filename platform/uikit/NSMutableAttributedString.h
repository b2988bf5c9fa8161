#pragma once
// Attributed text that can be edited. Ranges are clamped to the text; an
// insertion takes the attributes of the character before it (or after it at
// the start) unless it brings its own.
#include "uikit/NSAttributedString.h"

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    static Ref<NSMutableAttributedString> withString(std::string_view text, const NSTextAttributes& attributes = {});
    static Ref<NSMutableAttributedString> copyOf(const NSAttributedString& other);

    void replaceCharactersInRange(NSRange range, std::string_view text);
    void replaceCharactersInRange(NSRange range, const NSAttributedString& text);
    void insertAttributedString(const NSAttributedString& text, std::size_t location);
    void appendAttributedString(const NSAttributedString& text);
    void append(std::string_view text, const NSTextAttributes& attributes = {});
    void deleteCharactersInRange(NSRange range);
    void setString(std::string_view text);

    // Replaces all attributes over the range.
    void setAttributes(const NSTextAttributes& attributes, NSRange range);
    // Sets the attributes that are set in `attributes`, keeping the others.
    void addAttributes(const NSTextAttributes& attributes, NSRange range);
    // Sets one attribute, taken from `attributes`.
    void addAttribute(NSAttributedStringKey key, const NSTextAttributes& attributes, NSRange range);
    void removeAttribute(NSAttributedStringKey key, NSRange range);

private:
    void replace(NSRange range, const std::u16string& text, const std::vector<Run>& runs);
};
