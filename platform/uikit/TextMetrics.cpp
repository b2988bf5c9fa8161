/*
 * Measures and lays out attributed text from fixed per-character advances instead of real glyph
 * data. clustersOf turns the UTF-16 text into grapheme clusters with their advance, ascent and
 * descent, breakParagraph cuts each paragraph into spans, and TextMetrics::layout turns the spans
 * into positioned lines, with truncateLine for the last line when text is hidden. Inside, indices
 * count clusters; the ranges in the resulting lines count UTF-16 units, and utf16Range converts
 * between them. The size, bounding box and line queries all end in layout, so their results agree
 * with each other.
 */
#include "uikit/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIFont.h"

namespace {

constexpr CGFloat kDefaultFontSize = 12;
constexpr CGFloat kBoldFactor = 1.05;
// Sums of advances carry floating-point noise; this slack keeps a cluster that fits exactly from
// being pushed to the next line.
constexpr CGFloat kEpsilon = 1e-9;

bool inRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// U+3000 lies in these ranges too. clustersOf asks isSpace first, so it hangs at a line end like a
// space, while advanceOf still gives it a full em.
bool isCJK(char32_t c) {
    return inRange(c, 0x1100, 0x115F) || inRange(c, 0x2E80, 0x303E) || inRange(c, 0x3040, 0xA4CF) ||
           inRange(c, 0xAC00, 0xD7A3) || inRange(c, 0xF900, 0xFAFF) || inRange(c, 0xFE30, 0xFE4F) ||
           inRange(c, 0xFF00, 0xFF60) || inRange(c, 0xFFE0, 0xFFE6) || inRange(c, 0x20000, 0x3FFFD);
}

// Closing punctuation that never starts a line (it stays with the character before it).
bool isClosingPunctuation(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3009: case 0x300B:
        case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0x2019:
        case 0x201D: case 0x2026: case '.': case ',': case '!': case '?': case ':': case ';': case ')': case ']':
        case '}':
            return true;
        default:
            return false;
    }
}

bool isAlwaysEmoji(char32_t c) { return inRange(c, 0x1F000, 0x1FAFF); }
// Symbols that show as emoji only with the emoji variation selector.
bool isEmojiCapable(char32_t c) {
    return inRange(c, 0x2300, 0x23FF) || inRange(c, 0x2600, 0x27BF) || inRange(c, 0x2B00, 0x2BFF) || c == 0xA9 ||
           c == 0xAE || inRange(c, 0x2190, 0x21FF) || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139;
}

// Code points that attach to the one before them in a grapheme cluster.
bool isExtender(char32_t c) {
    return inRange(c, 0x0300, 0x036F) || inRange(c, 0x1AB0, 0x1AFF) || inRange(c, 0x1DC0, 0x1DFF) ||
           inRange(c, 0x20D0, 0x20FF) || inRange(c, 0xFE20, 0xFE2F) || inRange(c, 0xFE00, 0xFE0F) ||
           inRange(c, 0xE0100, 0xE01EF) || inRange(c, 0x1F3FB, 0x1F3FF) || inRange(c, 0xE0020, 0xE007F);
}

bool isRegionalIndicator(char32_t c) { return inRange(c, 0x1F1E6, 0x1F1FF); }
// These have no width, but U+200B still matters to line breaking: clustersOf marks it as
// Kind::Break, which allows a break after it.
bool isZeroWidth(char32_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF || c == 0x00AD || c == 0x2060;
}
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0 || inRange(c, 0x2000, 0x200A) || c == 0x3000; }
bool isNewline(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C; }

// Per-glyph advances of ASCII in em (see docs/text-metrics.md).
CGFloat asciiAdvance(char32_t c) {
    if (c == ' ') return 0.28;
    // A tab is a fixed four spaces wide (1.12 em), whatever its position on the line; there are no
    // tab stops.
    if (c == '\t') return 4 * 0.28;
    switch (c) {
        case 'i': case 'j': case 'l': case 'I': case '!': case '.': case ',': case ':': case ';': case '\'':
        case '|':
            return 0.28;
        case 'f': case 'r': case 't': case '(': case ')': case '[': case ']': case '{': case '}': case '"':
        case '`': case '/': case '\\': case '-':
            return 0.38;
        case 'm': case 'w':
            return 0.78;
        case 'M': case 'W':
            return 0.85;
        default:
            break;
    }
    if (c >= '0' && c <= '9') return 0.55;
    if (c >= 'A' && c <= 'Z') return 0.65;
    if (c >= 'a' && c <= 'z') return 0.52;
    if (c < 0x20 || c == 0x7F) return 0;
    return 0.55;  // # $ % & * + < = > ? @ ^ _ ~
}

// Reads the code point at i, which must be below s.size(), and reports how many units it took.
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 with units 2. A lone surrogate becomes
// U+FFFD with units 1, so a caller stepping by units moves forward on malformed text as well.
char32_t decodeAt(const std::u16string& s, std::size_t i, std::size_t& units) {
    char16_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
    }
    units = 1;
    return (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u;
}

// What a cluster means to the line breaker. Emoji stay Normal, so a run of them without spaces is
// treated like one word.
enum class Kind { Normal, Space, Newline, CJK, Break, Attachment };

// One grapheme cluster with its measurements.
struct Cluster {
    std::size_t start = 0;  // UTF-16
    std::size_t length = 0;
    // The first code point decides the kind and, emoji aside, the advance; the rest of the cluster
    // adds no width.
    char32_t base = 0;
    Kind kind = Kind::Normal;
    CGFloat advance = 0;
    // Above and below the baseline; a line is as high as its largest of each.
    CGFloat ascent = 0;
    CGFloat descent = 0;
    CGFloat fontSize = kDefaultFontSize;
    bool bold = false;
    // Not owned: the style object must be kept alive elsewhere while the clusters are in use. Null
    // when the text sets no paragraph style.
    const NSParagraphStyle* style = nullptr;
};

CGFloat ellipsisFor(const Cluster& c) { return TextMetrics::ellipsisWidth(c.fontSize, c.bold); }

// Splits the text into clusters that cover it without gaps, in order. A cluster takes its font,
// kerning and style from the attributes at its first unit, even when it reaches into the next run.
std::vector<Cluster> clustersOf(const NSAttributedString& text) {
    const std::u16string& s = text.utf16();
    std::vector<Cluster> out;
    out.reserve(s.size());
    NSRange runRange{0, 0};
    NSTextAttributes attributes;
    std::size_t i = 0;
    while (i < s.size()) {
        // runRange starts empty, so the first pass fetches; after that the attributes are fetched
        // again when i has left the run.
        if (i >= runRange.end()) attributes = text.attributesAtIndex(i, &runRange);
        Cluster c;
        c.start = i;
        std::size_t units = 0;
        c.base = decodeAt(s, i, units);
        std::size_t end = i + units;
        bool emoji = isAlwaysEmoji(c.base);
        // CR LF must be one cluster, or it would end two paragraphs and show an empty line between
        // them.
        if (c.base == '\r' && end < s.size() && s[end] == '\n') {
            end += 1;
        } else if (isRegionalIndicator(c.base)) {
            // Two regional indicators form one flag, so four in a row give two clusters and an odd
            // last one stands alone.
            std::size_t n = 0;
            if (end < s.size() && isRegionalIndicator(decodeAt(s, end, n))) end += n;
        } else if (!isNewline(c.base)) {
            // Extenders, and ZWJ sequences (ZWJ plus the next code point), stay in the cluster.
            while (end < s.size()) {
                std::size_t n = 0;
                char32_t next = decodeAt(s, end, n);
                if (next == 0xFE0F || next == 0x20E3) emoji = true;
                if (isExtender(next) || next == 0x20E3) {
                    end += n;
                } else if (next == 0x200D && end + n < s.size()) {
                    // A ZWJ that ends the text has nothing to join; it takes the break below and
                    // becomes a cluster of its own with a zero base advance.
                    std::size_t m = 0;
                    decodeAt(s, end + n, m);
                    end += n + m;
                    emoji = true;
                } else {
                    break;
                }
            }
        }
        if (isRegionalIndicator(c.base)) emoji = true;
        bool keycapBase = (c.base >= '0' && c.base <= '9') || c.base == '#' || c.base == '*';
        // A variation selector or ZWJ also sets the flag after ordinary letters, which have no
        // emoji form. It is taken back here, so "a" plus U+FE0F keeps 0.52 em, while "1" plus
        // U+20E3 stays an emoji of 1.2 em.
        if (emoji && !isAlwaysEmoji(c.base) && !isEmojiCapable(c.base) && !keycapBase) emoji = false;
        c.length = end - i;

        CGFloat size = attributes.font ? attributes.font->pointSize() : kDefaultFontSize;
        bool bold = attributes.font && attributes.font->isBold();
        c.fontSize = size;
        c.bold = bold;
        c.style = attributes.paragraphStyle.get();
        c.ascent = TextMetrics::ascender(size);
        // Taken as the remainder, so that ascent and descent add up to the rounded line height. At
        // size 17 the height is 20, the ascent 16 and the descent 4.
        c.descent = TextMetrics::lineHeight(size) - c.ascent;
        if (isNewline(c.base)) {
            c.kind = Kind::Newline;
        } else if (c.base == 0xFFFC && attributes.attachment) {
            c.kind = Kind::Attachment;
            // With a height of 20 and an origin y of -4, the image reaches 16 above the baseline
            // and 4 below it.
            CGRect b = attributes.attachment->layoutBounds();
            c.advance = b.size.width;
            // The image sits on the baseline, moved up by bounds.y.
            c.ascent = std::max<CGFloat>(0, b.size.height + b.origin.y);
            c.descent = std::max<CGFloat>(0, -b.origin.y);
        } else if (emoji) {
            // Set here because advanceOf sees just the base, and would give a keycap digit or a
            // heart symbol its narrower text width. Bold does not widen it.
            c.advance = 1.2 * size;
        } else {
            if (isSpace(c.base)) c.kind = Kind::Space;
            else if (isCJK(c.base)) c.kind = Kind::CJK;
            else if (c.base == 0x200B) c.kind = Kind::Break;
            c.advance = TextMetrics::advanceOf(c.base, size, bold);
        }
        // Kerning is added after each cluster, the last of a line included, but once per cluster
        // rather than once per code point.
        if (attributes.kern && c.kind != Kind::Newline) c.advance += *attributes.kern;
        if (attributes.baselineOffset) {
            // Raised text reaches higher, lowered text lower.
            c.ascent += std::max<CGFloat>(0, *attributes.baselineOffset);
            c.descent += std::max<CGFloat>(0, -*attributes.baselineOffset);
        }
        out.push_back(c);
        i = end;
    }
    return out;
}

// Tells whether a line may start with cluster k, which must be at least 1 because the cluster
// before it is read. The order of the tests matters: character wrapping overrides the punctuation
// rule, and so does a preceding space. Between Latin letters there is no opportunity, and a hyphen
// gives none either.
bool canBreakBefore(const std::vector<Cluster>& cs, std::size_t k, bool charWrap) {
    const Cluster& c = cs[k];
    const Cluster& prev = cs[k - 1];
    if (c.kind == Kind::Space) return false;  // spaces hang at the end of a line
    if (charWrap) return true;
    if (prev.kind == Kind::Space || prev.kind == Kind::Break) return true;
    if (isClosingPunctuation(c.base)) return false;
    return c.kind == Kind::CJK || prev.kind == Kind::CJK || c.kind == Kind::Attachment ||
           prev.kind == Kind::Attachment;
}

// Width of clusters [a, b) without trailing spaces.
CGFloat widthOf(const std::vector<Cluster>& cs, std::size_t a, std::size_t b) {
    while (b > a && cs[b - 1].kind == Kind::Space) --b;
    CGFloat w = 0;
    for (std::size_t i = a; i < b; ++i) w += cs[i].advance;
    return w;
}

// One line as a half-open range of clusters. The paragraph's bounds travel with it, because
// truncation needs the text up to the paragraph's end and the style is read at its start.
struct Span {
    std::size_t a, b;        // clusters
    std::size_t paragraphStart;
    std::size_t paragraphEnd;  // cluster index of the paragraph's end (its newline or the text end)
    bool firstInParagraph;
};

// The first cluster's style stands for the whole paragraph; for an empty paragraph that is its
// newline. Null past the end of the text.
const NSParagraphStyle* styleOf(const std::vector<Cluster>& cs, std::size_t paragraphStart) {
    return paragraphStart < cs.size() ? cs[paragraphStart].style : nullptr;
}

// Breaks one paragraph [start, end) into spans.
void breakParagraph(const std::vector<Cluster>& cs, std::size_t start, std::size_t end, CGFloat maxWidth,
                    bool charWrap, bool wrap, std::vector<Span>& out) {
    const NSParagraphStyle* style = styleOf(cs, start);
    CGFloat firstIndent = style ? style->firstLineHeadIndent() : 0;
    CGFloat headIndent = style ? style->headIndent() : 0;
    // An empty paragraph still gives one span, so a blank line takes up height.
    if (start == end) {
        out.push_back({start, end, start, end, true});
        return;
    }
    std::size_t lineStart = start;
    bool first = true;
    while (lineStart < end) {
        // A maxWidth of 0 or less means unlimited; the whole paragraph then becomes one span.
        CGFloat available = maxWidth > 0 ? maxWidth - (first ? firstIndent : headIndent) : 0;
        std::size_t j = lineStart;
        CGFloat total = 0;
        std::size_t lineEnd = end;
        if (wrap && maxWidth > 0) {
            for (; j < end; ++j) {
                const Cluster& c = cs[j];
                // Spaces are not tested, so they may hang over the edge, but their advance still
                // counts for the word that follows. Requiring j > lineStart puts at least one
                // cluster on each line; without it the loop would not end when a single cluster is
                // wider than the line.
                if (c.kind != Kind::Space && j > lineStart && total + c.advance > available + kEpsilon) {
                    // Break at the last opportunity in (lineStart, j]; else inside the word.
                    std::size_t b = j;
                    while (b > lineStart && !canBreakBefore(cs, b, charWrap)) --b;
                    // With letters 10 wide, a space 5 and 40 available, "aa bb" overflows at the
                    // last b (45). The search goes back to the first b, so the next line starts
                    // there. A word with no opportunity is split at j instead.
                    lineEnd = b > lineStart ? b : j;
                    break;
                }
                total += c.advance;
            }
        }
        out.push_back({lineStart, lineEnd, start, end, first});
        lineStart = lineEnd;
        first = false;
    }
}

// Longest prefix [a, k) with width + extra <= limit.
std::size_t fitPrefix(const std::vector<Cluster>& cs, std::size_t a, std::size_t b, CGFloat limit) {
    CGFloat w = 0;
    std::size_t k = a;
    while (k < b && w + cs[k].advance <= limit + kEpsilon) w += cs[k++].advance;
    return k;
}

// The mirror of fitPrefix: walks back from b and returns the start of the longest suffix that
// fits, or b when not even the last cluster does.
std::size_t fitSuffix(const std::vector<Cluster>& cs, std::size_t a, std::size_t b, CGFloat limit) {
    CGFloat w = 0;
    std::size_t k = b;
    while (k > a && w + cs[k - 1].advance <= limit + kEpsilon) w += cs[--k].advance;
    return k;
}

NSRange utf16Range(const std::vector<Cluster>& cs, std::size_t a, std::size_t b) {
    // An empty range still needs a position: the start of cluster a, or the end of the text when a
    // lies past the last cluster.
    if (a >= b) return {a < cs.size() ? cs[a].start : (cs.empty() ? 0 : cs.back().start + cs.back().length), 0};
    return {cs[a].start, cs[b - 1].start + cs[b - 1].length - cs[a].start};
}

// Fills the visible pieces and width of the last line when text after it is
// hidden: [a, b) is the rest of the line's paragraph.
void truncateLine(const std::vector<Cluster>& cs, std::size_t a, std::size_t b, CGFloat maxWidth,
                  NSLineBreakMode mode, TextLine& line) {
    // The range covers all the remaining text of the paragraph, hidden part included; visible
    // holds just the pieces that show.
    line.range = utf16Range(cs, a, b);
    line.visible.clear();
    if (mode == NSLineBreakMode::ByClipping) {
        line.visible.push_back(line.range);
        CGFloat full = widthOf(cs, a, b);
        // Clipping keeps the full text as visible and adds no ellipsis; the reported width is
        // capped at the line's width.
        line.width = maxWidth > 0 ? std::min(full, maxWidth) : full;
        return;
    }
    // The ellipsis is measured in the font size and weight of the line's first cluster.
    CGFloat ellipsis = ellipsisFor(cs[std::min(a, cs.size() - 1)]);
    // The ellipsis's width is reserved first. When the line is narrower than the ellipsis the
    // limit is negative, and the ellipsis remains alone.
    CGFloat limit = maxWidth > 0 ? maxWidth - ellipsis : HUGE_VAL;
    std::size_t end = b;
    while (end > a && cs[end - 1].kind == Kind::Space) --end;
    if (mode == NSLineBreakMode::ByTruncatingHead) {
        std::size_t k = fitSuffix(cs, a, end, limit);
        line.visible.push_back(utf16Range(cs, k, end));
        // The ellipsis goes before the piece with this index: 0 puts it in front of the suffix,
        // while 1 puts it between the two middle pieces or after the single tail piece.
        line.ellipsisBefore = 0;
        line.width = ellipsis + widthOf(cs, k, end);
        return;
    }
    if (mode == NSLineBreakMode::ByTruncatingMiddle) {
        // Clusters alternately from both ends while they fit.
        std::size_t left = a, right = end;
        CGFloat w = 0;
        bool fromLeft = true;
        // Six clusters 10 wide with a limit of 45: left, right, left and right are taken (40), and
        // the fifth would make 50. The pieces are [0, 2) and [4, 6). The loop stops at the first
        // cluster that does not fit, even if the one at the other end would.
        while (left < right) {
            const Cluster& c = fromLeft ? cs[left] : cs[right - 1];
            if (w + c.advance > limit + kEpsilon) break;
            w += c.advance;
            if (fromLeft) ++left; else --right;
            fromLeft = !fromLeft;
        }
        line.visible.push_back(utf16Range(cs, a, left));
        line.visible.push_back(utf16Range(cs, right, end));
        line.ellipsisBefore = 1;
        line.width = w + ellipsis;
        return;
    }
    std::size_t k = fitPrefix(cs, a, end, limit);
    while (k > a && cs[k - 1].kind == Kind::Space) --k;
    line.visible.push_back(utf16Range(cs, a, k));
    line.ellipsisBefore = 1;
    line.width = widthOf(cs, a, k) + ellipsis;
}

}  // namespace

CGFloat TextMetrics::lineHeight(CGFloat fontSize) { return std::round(fontSize * 1.2); }
CGFloat TextMetrics::ascender(CGFloat fontSize) { return std::round(fontSize * 0.95); }

// The zero-width test must come first: skin tone modifiers are extenders but also lie in the emoji
// range, and would otherwise count 1.2 em. A bold "a" at size 20 is 0.52 * 20 * 1.05 = 10.92 wide.
CGFloat TextMetrics::advanceOf(char32_t c, CGFloat fontSize, bool bold) {
    CGFloat em;
    if (isNewline(c) || isZeroWidth(c) || isExtender(c)) {
        em = 0;
    } else if (c < 0x80) {
        em = asciiAdvance(c);
    } else if (c == 0x00A0 || inRange(c, 0x2000, 0x200A)) {
        em = 0.28;
    } else if (c == 0x2026) {
        // As wide as three full stops, so 8.4 points at size 10.
        em = 3 * 0.28;
    } else if (isCJK(c)) {
        em = 1.0;
    } else if (isAlwaysEmoji(c)) {
        em = 1.2;
    } else {
        em = 0.6;
    }
    return em * fontSize * (bold ? kBoldFactor : 1.0);
}

CGFloat TextMetrics::ellipsisWidth(CGFloat fontSize, bool bold) { return advanceOf(0x2026, fontSize, bold); }

// Works in two passes: the first breaks the text and stacks the lines from the top, the second
// aligns them, because without a maximum width the box is known only after the widest line. Empty
// text gives no lines and a default size.
TextLayout TextMetrics::layout(const NSAttributedString& text, CGFloat maxWidth, int maxLines, NSLineBreakMode mode,
                               NSTextAlignment alignment) {
    TextLayout result;
    if (text.length() == 0) return result;
    std::vector<Cluster> cs = clustersOf(text);
    bool charWrap = mode == NSLineBreakMode::ByCharWrapping;

    // Paragraphs end at line breaks; a final line break adds no empty line.
    std::vector<Span> spans;
    std::size_t start = 0;
    // Runs one step past the last cluster, so that a final paragraph without a newline is closed
    // too.
    for (std::size_t i = 0; i <= cs.size(); ++i) {
        if (i == cs.size() || cs[i].kind == Kind::Newline) {
            // For "a\n" the newline closes [0, 1) and sets start to 2; at i = 2 nothing is left,
            // so there is one line. "\n\n" gives two empty lines.
            if (i == cs.size() && start == i && i > 0) break;
            // Truncating and clipping modes wrap by words here as well; they differ from word
            // wrapping only on the last line, when maxLines cuts text off.
            breakParagraph(cs, start, i, maxWidth, charWrap, true, spans);
            start = i + 1;
        }
    }

    std::size_t count = spans.size();
    // A maxLines of 0 or less sets no limit. Text counts as truncated only when whole lines are
    // left out.
    bool cut = maxLines > 0 && count > static_cast<std::size_t>(maxLines);
    if (cut) count = static_cast<std::size_t>(maxLines);
    result.truncated = cut;

    CGFloat y = 0;
    CGFloat widest = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const Span& span = spans[n];
        TextLine line;
        bool last = n + 1 == count;
        const NSParagraphStyle* style = styleOf(cs, span.paragraphStart);
        CGFloat indent = style ? (span.firstInParagraph ? style->firstLineHeadIndent() : style->headIndent()) : 0;
        CGFloat lineMax = maxWidth > 0 ? maxWidth - indent : 0;

        bool truncating = mode == NSLineBreakMode::ByTruncatingTail || mode == NSLineBreakMode::ByTruncatingHead ||
                          mode == NSLineBreakMode::ByTruncatingMiddle || mode == NSLineBreakMode::ByClipping;
        if (last && cut && truncating) {
            truncateLine(cs, span.a, span.paragraphEnd, lineMax, mode, line);
        } else {
            line.range = utf16Range(cs, span.a, span.b);
            line.visible.push_back(line.range);
            line.width = widthOf(cs, span.a, span.b);
        }

        // Height: the largest ascent plus the largest descent on the line
        // (the newline's font for an empty line).
        CGFloat ascent = 0, descent = 0;
        // A truncated line stands for the rest of its paragraph, so its height takes in the hidden
        // clusters too.
        std::size_t hb = (last && cut && truncating) ? span.paragraphEnd : span.b;
        if (span.a == hb) {
            // For an empty line this is the cluster of its newline; the minimum keeps the index
            // inside the text.
            std::size_t k = std::min(span.a, cs.size() - 1);
            ascent = cs[k].ascent, descent = cs[k].descent;
        }
        for (std::size_t k = span.a; k < hb; ++k) {
            ascent = std::max(ascent, cs[k].ascent);
            descent = std::max(descent, cs[k].descent);
        }
        CGFloat height = ascent + descent;
        if (style && style->minimumLineHeight() > 0) height = std::max(height, style->minimumLineHeight());
        // Applied after the minimum, so the maximum wins when the two conflict.
        if (style && style->maximumLineHeight() > 0) height = std::min(height, style->maximumLineHeight());

        // The first line starts at y = 0, so a paragraphSpacingBefore on the first paragraph has
        // no effect.
        if (n > 0) {
            CGFloat spacing = 0;
            // Spacing after the previous line: its paragraph's line spacing,
            // plus paragraph spacing when a new paragraph starts here.
            const NSParagraphStyle* ps = styleOf(cs, spans[n - 1].paragraphStart);
            if (ps) spacing += ps->lineSpacing();
            if (span.firstInParagraph) {
                if (ps) spacing += ps->paragraphSpacing();
                if (style) spacing += style->paragraphSpacingBefore();
            }
            y += spacing;
        }
        line.y = y;
        line.height = height;
        // Measured from the line's own top, not from the top of the text. Limiting the height
        // above does not move it.
        line.baseline = ascent;
        line.x = indent;
        y += height;
        // The indent counts as part of the width, so the final size has room for indented lines.
        widest = std::max(widest, indent + line.width);
        result.lines.push_back(std::move(line));
    }

    // Alignment inside the width (or the widest line when unlimited).
    CGFloat box = maxWidth > 0 ? maxWidth : widest;
    // Lines were added in the order of the spans, so the same index finds the paragraph of each
    // line.
    for (std::size_t n = 0; n < result.lines.size(); ++n) {
        TextLine& line = result.lines[n];
        const NSParagraphStyle* style = styleOf(cs, spans[n].paragraphStart);
        // The paragraph's alignment takes precedence over the argument, unless it is Natural or
        // there is no style.
        NSTextAlignment align = style ? style->alignment() : alignment;
        if (style && style->alignment() == NSTextAlignment::Natural) align = alignment;
        // A 40-wide line in a box of 100 with no indent moves by 30 when centred and by 60 when
        // right aligned. An overflowing line has negative free space and stays at its indent.
        CGFloat free = box - line.x - line.width;
        if (align == NSTextAlignment::Center) line.x += std::max<CGFloat>(0, free / 2);
        if (align == NSTextAlignment::Right) line.x += std::max<CGFloat>(0, free);
    }
    // Tolerate rounding noise of the sums (1e-6 pt) before rounding up.
    result.size = {std::ceil(widest - 1e-6), std::ceil(y - 1e-6)};
    return result;
}

TextLayout TextMetrics::layout(std::string_view text, const Ref<UIFont>& font, CGFloat maxWidth, int maxLines,
                               NSLineBreakMode mode, NSTextAlignment alignment) {
    NSTextAttributes attributes;
    attributes.font = font;
    return layout(NSAttributedString(text, attributes), maxWidth, maxLines, mode, alignment);
}

CGSize TextMetrics::sizeOfText(std::string_view text, const Ref<UIFont>& font, CGFloat maxWidth, int maxLines,
                               NSLineBreakMode mode) {
    return layout(text, font, maxWidth, maxLines, mode).size;
}

CGSize TextMetrics::sizeOfText(const NSAttributedString& text, CGFloat maxWidth, int maxLines, NSLineBreakMode mode) {
    return layout(text, maxWidth, maxLines, mode).size;
}

CGRect TextMetrics::boundingRectWithSize(const NSAttributedString& text, CGSize size, NSStringDrawingOptions options) {
    // No line limit is passed below, so nothing is ever truncated and the truncating modes would
    // lay out like word wrapping. Character wrapping is the one mode that must be carried over
    // from the text's first style.
    NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping;
    if (text.length() > 0) {
        auto style = text.attributesAtIndex(0).paragraphStyle;
        if (style && style->lineBreakMode() == NSLineBreakMode::ByCharWrapping) mode = NSLineBreakMode::ByCharWrapping;
    }
    bool multiLine = (options & NSStringDrawingUsesLineFragmentOrigin) != 0;
    // Without the line fragment option the text is not wrapped, though its own line breaks still
    // start new lines. The height of size is not consulted, so the result can be taller than it.
    CGFloat width = multiLine ? size.width : 0;
    return {CGPoint{}, layout(text, width, 0, mode).size};
}

CGRect TextMetrics::boundingRectWithSize(std::string_view text, const Ref<UIFont>& font, CGSize size,
                                         NSStringDrawingOptions options) {
    NSTextAttributes attributes;
    attributes.font = font;
    return boundingRectWithSize(NSAttributedString(text, attributes), size, options);
}

std::vector<TextLine> TextMetrics::lines(const NSAttributedString& text, CGFloat maxWidth, int maxLines,
                                         NSLineBreakMode mode) {
    return layout(text, maxWidth, maxLines, mode).lines;
}

CGFloat TextMetrics::runWidth(const NSAttributedString& piece) {
    const TextLayout laidOut = layout(piece, 0, 0, NSLineBreakMode::ByClipping);
    CGFloat width = 0;
    for (const auto& line : laidOut.lines) width = std::max(width, line.width);
    const auto& units = piece.utf16();
    std::size_t end = units.size();
    // Line breaks at the end are stepped over first, because the spaces looked for stand before
    // them.
    while (end > 0 && (units[end - 1] == u'\n' || units[end - 1] == u'\r' || units[end - 1] == 0x2028 ||
                       units[end - 1] == 0x2029)) {
        --end;
    }
    std::size_t spaces = end;
    while (spaces > 0 && (units[spaces - 1] == u' ' || units[spaces - 1] == 0xA0)) --spaces;
    if (spaces == end) return width;
    // The hanging spaces take the font and kerning of the run they end.
    piece.enumerateAttributes(NSRange{spaces, end - spaces}, [&](const NSTextAttributes& attrs, NSRange range, bool&) {
        const CGFloat size = attrs.font ? attrs.font->pointSize() : kDefaultFontSize;
        const bool bold = attrs.font && attrs.font->isBold();
        for (std::size_t i = range.location; i < range.location + range.length; ++i) {
            // The units in this range are spaces of one UTF-16 unit each, so they can be passed as
            // code points without decoding.
            width += advanceOf(units[i], size, bold) + attrs.kern.value_or(0);
        }
    });
    return width;
}
