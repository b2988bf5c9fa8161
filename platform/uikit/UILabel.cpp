/*
 * Turns a plain or attributed string into one attributed text and has TextMetrics measure or wrap
 * it, for sizing and for drawing. Setters store the value, then invalidate the intrinsic size, ask
 * for a redraw, or both, depending on what the value affects. Sizing runs through sizeThatFits
 * with the font as set, while textRectForBounds and textLayout use effectiveFont, which may be
 * smaller, so the drawn text can be narrower than the natural size.
 */
#include "uikit/UILabel.h"

#include <cmath>

#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    font_ = UIFont::systemFontOfSize(17);
    textColor_ = UIColor::blackColor();
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void UILabel::textDidChange() {
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UILabel::setText(const std::string& text) {
    // The same string still has to go through when an attributed text is set, because that text
    // must be dropped for the plain one.
    if (text_ == text && !attributed_) return;
    attributed_.reset();
    text_ = text;
    textDidChange();
}

Ref<NSAttributedString> UILabel::attributedText() const {
    if (attributed_) return attributed_;
    if (text_.empty()) return nullptr;
    return textForLayout(font_);
}

void UILabel::setAttributedText(const Ref<NSAttributedString>& text) {
    // An empty attributed text is stored as null, so that textForLayout treats the label as having
    // no text.
    attributed_ = text && text->length() > 0 ? text : nullptr;
    text_ = text ? text->string() : std::string();
    textDidChange();
}

void UILabel::setFont(const Ref<UIFont>& font) {
    font_ = font ? font : UIFont::systemFontOfSize(17);
    textDidChange();
}

void UILabel::setTextColor(const Ref<UIColor>& color) {
    textColor_ = color ? color : UIColor::blackColor();
    // Colour does not change the measured size, so a redraw is enough and the intrinsic size stays
    // valid.
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
    textDidChange();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    lineBreakMode_ = mode;
    textDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    preferredMaxLayoutWidth_ = std::max<CGFloat>(0, width);
    invalidateIntrinsicContentSize();
}

// The text to lay out: the attributed text with the label's font and colour
// where its runs have none, or the plain text in the label's font.
Ref<NSAttributedString> UILabel::textForLayout(const Ref<UIFont>& font) const {
    NSTextAttributes base;
    base.font = font;
    base.foregroundColor = textColor_;
    if (!attributed_) {
        if (text_.empty()) return nullptr;
        return NSAttributedString::withString(text_, base);
    }
    auto copy = NSMutableAttributedString::copyOf(*attributed_);
    attributed_->enumerateAttributes({0, attributed_->length()}, [&](const NSTextAttributes& a, NSRange r, bool&) {
        // Merging the run over the label's values fills the gaps; writing into the copy leaves the
        // stored text, which is being enumerated, untouched.
        NSTextAttributes filled = base;
        filled.merge(a);
        copy->setAttributes(filled, r);
    });
    return copy;
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    auto text = textForLayout(font_);
    if (!text) return {0, 0};
    return TextMetrics::layout(*text, size.width > 0 ? size.width : 0, numberOfLines_, lineBreakMode_, alignment_).size;
}

CGSize UILabel::intrinsicContentSize() const {
    // Only multi-line labels wrap for their natural size.
    CGFloat width = 0;
    if (numberOfLines_ != 1) width = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : bounds().size.width;
    return sizeThatFits({width, 0});
}

bool UILabel::layoutHasHeightForWidth() const { return numberOfLines_ != 1 && preferredMaxLayoutWidth_ <= 0; }

LayoutSize UILabel::layoutIntrinsicSize() const {
    // A width of 0 measures without wrapping; using the current bounds here would tie the
    // intrinsic size to the result of an earlier layout.
    CGSize size = layoutHasHeightForWidth() ? sizeThatFits({0, 0}) : intrinsicContentSize();
    return {size.width, size.height};
}

double UILabel::layoutHeightForWidth(double width) const {
    // A width of 0 would mean "unlimited" to the text model.
    return sizeThatFits({std::max(width, 1.0), 0}).height;
}

Ref<UIFont> UILabel::effectiveFont() const {
    if (!adjustsFontSizeToFitWidth() || numberOfLines_ != 1 || text_.empty()) return font_;
    CGFloat width = bounds().size.width;
    CGSize natural = sizeThatFits({0, 0});
    if (width <= 0 || natural.width <= width) return font_;
    // Advances scale linearly with the size: shrink in proportion, not below the minimum.
    CGFloat scale = std::max(minimumScaleFactor_ > 0 ? minimumScaleFactor_ : 0.0, width / natural.width);
    // Rounds down to half points so that the result does not exceed the proportional size: 17
    // points with text 200 wide in 150 gives a scale of 0.75, 12.75 points, then floor(25.5) / 2 =
    // 12.5.
    return font_->fontWithSize(std::floor(font_->pointSize() * scale * 2) / 2);
}

CGRect UILabel::textRectForBounds(const CGRect& bounds, int numberOfLines) const {
    auto text = textForLayout(effectiveFont());
    if (!text) return {bounds.origin, {0, 0}};
    const TextLayout layout = TextMetrics::layout(*text, bounds.size.width, numberOfLines, lineBreakMode_, alignment_);
    CGSize size = layout.size;
    // A label lower than its first line still shows that line, centred on
    // its bounds and standing out of them; further lines need room.
    const CGFloat firstLine = layout.lines.empty() || bounds.size.height <= 0 ? 0 : std::ceil(layout.lines.front().height);
    // With bounds 10 high and a first line of 21, the height is 21 and y lies 5.5 above the
    // bounds' origin; a text 60 high in bounds of 40 is cut to 40 and starts at the origin.
    size.height = std::min(size.height, std::max(bounds.size.height, firstLine));
    CGFloat y = bounds.origin.y + (bounds.size.height - size.height) / 2;
    return {bounds.origin.x, y, std::min(size.width, bounds.size.width), size.height};
}

TextLayout UILabel::textLayout() const {
    auto text = textForLayout(effectiveFont());
    if (!text) return {};
    return TextMetrics::layout(*text, bounds().size.width, numberOfLines_, lineBreakMode_, alignment_);
}
