#pragma once
// The deterministic text model: every text size the app asks for, and the
// lines the renderer draws, come from here. Advances depend only on the
// character class and the font size, never on installed fonts. The model is
// documented in docs/text-metrics.md.
#include <string_view>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSRange.h"
#include "uikit/Geometry.h"
#include "uikit/NSParagraphStyle.h"

class UIFont;
class NSAttributedString;

// Options of boundingRectWithSize (the platform's NSStringDrawingOptions).
using NSStringDrawingOptions = unsigned;
inline constexpr NSStringDrawingOptions NSStringDrawingTruncatesLastVisibleLine = 1 << 5;
inline constexpr NSStringDrawingOptions NSStringDrawingUsesLineFragmentOrigin = 1 << 0;
inline constexpr NSStringDrawingOptions NSStringDrawingUsesFontLeading = 1 << 1;

// One laid-out line.
struct TextLine {
    // The source text (UTF-16) the line stands for, including what truncation hides.
    NSRange range;
    // The source pieces drawn, in order; an ellipsis is drawn before piece
    // `ellipsisBefore` (== visible.size() for after the last; -1 for none).
    std::vector<NSRange> visible;
    int ellipsisBefore = -1;
    // Width of what is drawn (trailing spaces excluded), not ceil'd.
    CGFloat width = 0;
    // Top of the line box and its height (the tallest font or attachment).
    CGFloat y = 0;
    CGFloat height = 0;
    // Distance from the top of the line box to the baseline.
    CGFloat baseline = 0;
    // Offset of the line from the left edge for its alignment and indent.
    CGFloat x = 0;
    bool truncated() const { return ellipsisBefore >= 0; }
};

struct TextLayout {
    std::vector<TextLine> lines;
    // Whole points: ceil of the widest line and of the total height.
    CGSize size;
    // True when text was cut (lines dropped, truncated or clipped).
    bool truncated = false;
};

class TextMetrics {
public:
    // Line height of a font size: round(size × 1.2).
    static CGFloat lineHeight(CGFloat fontSize);
    // Baseline from the top of a line: round(size × 0.95).
    static CGFloat ascender(CGFloat fontSize);
    // Advance of a single code point (or grapheme cluster starting with it).
    static CGFloat advanceOf(char32_t codePoint, CGFloat fontSize, bool bold);
    // Width of the ellipsis "…" (three '.' advances).
    static CGFloat ellipsisWidth(CGFloat fontSize, bool bold);

    // Lays out text. maxWidth <= 0 means unlimited; maxLines 0 means
    // unlimited. Word wrapping breaks at spaces and around CJK characters; a
    // word longer than the line breaks between characters. Truncating modes
    // wrap by word and truncate the last allowed line; clipping shows the
    // rest of the last line's paragraph cut at maxWidth.
    static TextLayout layout(const NSAttributedString& text, CGFloat maxWidth, int maxLines,
                             NSLineBreakMode mode, NSTextAlignment alignment = NSTextAlignment::Left);
    static TextLayout layout(std::string_view text, const Ref<UIFont>& font, CGFloat maxWidth, int maxLines,
                             NSLineBreakMode mode, NSTextAlignment alignment = NSTextAlignment::Left);

    // The size of a text in a font (ceil'd to whole points).
    static CGSize sizeOfText(std::string_view text, const Ref<UIFont>& font, CGFloat maxWidth = 0, int maxLines = 0,
                             NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping);
    static CGSize sizeOfText(const NSAttributedString& text, CGFloat maxWidth = 0, int maxLines = 0,
                             NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping);
    // Like the platform: with UsesLineFragmentOrigin the text wraps in
    // size.width and is cut at size.height (whole lines); without it, each
    // paragraph is one line. The rect is at the origin, ceil'd.
    static CGRect boundingRectWithSize(const NSAttributedString& text, CGSize size, NSStringDrawingOptions options);
    static CGRect boundingRectWithSize(std::string_view text, const Ref<UIFont>& font, CGSize size,
                                       NSStringDrawingOptions options);
    static std::vector<TextLine> lines(const NSAttributedString& text, CGFloat maxWidth, int maxLines,
                                       NSLineBreakMode mode);
    // The advance of a piece of text laid out on one line, with the trailing
    // spaces a line lets hang outside its width (so that what follows the
    // piece on the same line starts after them).
    static CGFloat runWidth(const NSAttributedString& piece);
};
