/*
 * Treats the attributes of a text run as a set of optional values addressed by key. Three switches
 * test, copy and compare a single attribute, and the whole-set operations loop over kAllKeys and
 * call them. A new attribute therefore needs a case in each switch and an entry in the key list.
 */
#include "uikit/NSTextAttributes.h"

#include "uikit/NSParagraphStyle.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

namespace {
// Two unset fonts are equal, and a set one never equals an unset one. Only when both are set is
// the value compared, so no null is dereferenced.
bool sameFont(const Ref<UIFont>& a, const Ref<UIFont>& b) {
    if (!a || !b) return !a && !b;
    return a->isEqual(*b);
}
bool sameStyle(const Ref<NSParagraphStyle>& a, const Ref<NSParagraphStyle>& b) {
    if (!a || !b) return !a && !b;
    return a->isEqual(*b);
}
}  // namespace

// Tests whether a value is present, not whether it has an effect: an underline style of 0 or a
// kern of 0 counts as set.
bool NSTextAttributes::has(NSAttributedStringKey key) const {
    switch (key) {
        case NSAttributedStringKey::Font: return font != nullptr;
        case NSAttributedStringKey::ForegroundColor: return foregroundColor != nullptr;
        case NSAttributedStringKey::BackgroundColor: return backgroundColor != nullptr;
        case NSAttributedStringKey::ParagraphStyle: return paragraphStyle != nullptr;
        case NSAttributedStringKey::Link: return link.has_value();
        case NSAttributedStringKey::UnderlineStyle: return underlineStyle.has_value();
        case NSAttributedStringKey::UnderlineColor: return underlineColor != nullptr;
        case NSAttributedStringKey::StrikethroughStyle: return strikethroughStyle.has_value();
        case NSAttributedStringKey::Kern: return kern.has_value();
        case NSAttributedStringKey::BaselineOffset: return baselineOffset.has_value();
        case NSAttributedStringKey::Attachment: return attachment != nullptr;
    }
    // Reached only for a value outside the enumeration, which counts as not set.
    return false;
}

// A fresh NSTextAttributes has every member unset, so copying one key from it clears just that
// member.
void NSTextAttributes::remove(NSAttributedStringKey key) { copyAttribute(key, NSTextAttributes{}); }

// Copies the unset state too, so it can clear an attribute. Callers that must keep the old value
// check has first, as merge does.
void NSTextAttributes::copyAttribute(NSAttributedStringKey key, const NSTextAttributes& o) {
    switch (key) {
        case NSAttributedStringKey::Font: font = o.font; break;
        case NSAttributedStringKey::ForegroundColor: foregroundColor = o.foregroundColor; break;
        case NSAttributedStringKey::BackgroundColor: backgroundColor = o.backgroundColor; break;
        case NSAttributedStringKey::ParagraphStyle: paragraphStyle = o.paragraphStyle; break;
        case NSAttributedStringKey::Link: link = o.link; break;
        case NSAttributedStringKey::UnderlineStyle: underlineStyle = o.underlineStyle; break;
        case NSAttributedStringKey::UnderlineColor: underlineColor = o.underlineColor; break;
        case NSAttributedStringKey::StrikethroughStyle: strikethroughStyle = o.strikethroughStyle; break;
        case NSAttributedStringKey::Kern: kern = o.kern; break;
        case NSAttributedStringKey::BaselineOffset: baselineOffset = o.baselineOffset; break;
        case NSAttributedStringKey::Attachment: attachment = o.attachment; break;
    }
}

namespace {
// A key missing from this list would be skipped silently by merge, empty and the full isEqual.
constexpr NSAttributedStringKey kAllKeys[] = {
    NSAttributedStringKey::Font,           NSAttributedStringKey::ForegroundColor,
    NSAttributedStringKey::BackgroundColor, NSAttributedStringKey::ParagraphStyle,
    NSAttributedStringKey::Link,           NSAttributedStringKey::UnderlineStyle,
    NSAttributedStringKey::UnderlineColor, NSAttributedStringKey::StrikethroughStyle,
    NSAttributedStringKey::Kern,           NSAttributedStringKey::BaselineOffset,
    NSAttributedStringKey::Attachment};
}  // namespace

void NSTextAttributes::merge(const NSTextAttributes& other) {
    for (auto key : kAllKeys) {
        // Merging {kern 0} into {font, kern 2} keeps the font and replaces the kern with 0,
        // because 0 is a set value.
        if (other.has(key)) copyAttribute(key, other);
    }
}

bool NSTextAttributes::empty() const {
    for (auto key : kAllKeys) {
        if (has(key)) return false;
    }
    return true;
}

// Compares one attribute. For the optional members, two unset values are equal, but unset differs
// from a set 0, so a run with kern 0 is not equal to a run without kern.
bool NSTextAttributes::isEqual(NSAttributedStringKey key, const NSTextAttributes& o) const {
    switch (key) {
        case NSAttributedStringKey::Font: return sameFont(font, o.font);
        case NSAttributedStringKey::ForegroundColor: return colorsEqual(foregroundColor, o.foregroundColor);
        case NSAttributedStringKey::BackgroundColor: return colorsEqual(backgroundColor, o.backgroundColor);
        case NSAttributedStringKey::ParagraphStyle: return sameStyle(paragraphStyle, o.paragraphStyle);
        case NSAttributedStringKey::Link: return link == o.link;
        case NSAttributedStringKey::UnderlineStyle: return underlineStyle == o.underlineStyle;
        case NSAttributedStringKey::UnderlineColor: return colorsEqual(underlineColor, o.underlineColor);
        case NSAttributedStringKey::StrikethroughStyle: return strikethroughStyle == o.strikethroughStyle;
        case NSAttributedStringKey::Kern: return kern == o.kern;
        case NSAttributedStringKey::BaselineOffset: return baselineOffset == o.baselineOffset;
        // Attachments compare by identity: two separate objects with the same image and bounds are
        // different.
        case NSAttributedStringKey::Attachment: return attachment == o.attachment;
    }
    return false;
}

bool NSTextAttributes::isEqual(const NSTextAttributes& other) const {
    for (auto key : kAllKeys) {
        if (!isEqual(key, other)) return false;
    }
    return true;
}
