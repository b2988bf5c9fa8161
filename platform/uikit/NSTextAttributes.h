#pragma once
// The attributes of a run of attributed text. Unset members mean "not set"
// (the text model then uses the defaults: system font 12, black).
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIFont;
class UIColor;
class NSParagraphStyle;
class NSTextAttachment;

enum class NSAttributedStringKey {
    Font,
    ForegroundColor,
    BackgroundColor,
    ParagraphStyle,
    Link,
    UnderlineStyle,
    UnderlineColor,
    StrikethroughStyle,
    Kern,
    BaselineOffset,
    Attachment,
};

// Underline and strikethrough styles.
enum NSUnderlineStyle : int {
    NSUnderlineStyleNone = 0x00,
    NSUnderlineStyleSingle = 0x01,
    NSUnderlineStyleThick = 0x02,
    NSUnderlineStyleDouble = 0x09,
};

struct NSTextAttributes {
    Ref<UIFont> font;
    Ref<UIColor> foregroundColor;
    Ref<UIColor> backgroundColor;
    Ref<NSParagraphStyle> paragraphStyle;
    std::optional<std::string> link;
    std::optional<int> underlineStyle;
    Ref<UIColor> underlineColor;
    std::optional<int> strikethroughStyle;
    std::optional<CGFloat> kern;
    std::optional<CGFloat> baselineOffset;
    Ref<NSTextAttachment> attachment;

    bool has(NSAttributedStringKey key) const;
    void remove(NSAttributedStringKey key);
    // Sets in this what is set in `other` (other wins).
    void merge(const NSTextAttributes& other);
    // Only the attribute `key` of `other`.
    void copyAttribute(NSAttributedStringKey key, const NSTextAttributes& other);
    bool empty() const;
    // Same values (colours, fonts and styles compared by value).
    bool isEqual(const NSTextAttributes& other) const;
    bool isEqual(NSAttributedStringKey key, const NSTextAttributes& other) const;
};
