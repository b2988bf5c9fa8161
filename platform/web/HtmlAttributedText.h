#pragma once
// HTML to attributed text: texts with their white space collapsed, bold for
// headings and strong text, links as runs with the link attribute (addresses
// resolved against the base), images as attachments (HtmlImageAttachment),
// videos, embedded frames and objects as attachments (HtmlVideoAttachment,
// HtmlFrameAttachment, HtmlObjectAttachment) and line breaks for <br> and
// block ends. Scripts, styles and the head are left out. Any input gives a
// text; nothing is fetched.
//
// convert() also names what plain attributed text cannot hold: the ranges of
// block elements that ask for a background colour, and where the anchors of
// the text (an element's id, a link's name) begin.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"
#include "foundation/NSRange.h"

class NSMutableAttributedString;
class UIColor;
struct HtmlNode;

struct HtmlTextStyle {
    CGFloat fontSize = 15;
    Ref<UIColor> textColor;  // black when null
    Ref<UIColor> linkColor;  // blue when null
    // Asked for each inline attachment with the height it will take and the
    // font size around it: true puts it on a line of its own. Null: never.
    std::function<bool(CGFloat attachmentHeight, CGFloat fontSize)> placesOnOwnLine;
};

// A block element with a background colour: the characters it holds (UTF-16).
struct HtmlTextBlock {
    NSRange range;
    Ref<UIColor> backgroundColor;
};

struct HtmlRichText {
    Ref<NSMutableAttributedString> text;
    std::vector<HtmlTextBlock> blocks;
    // Anchor name -> the character (UTF-16 index) where it begins, in text order.
    std::vector<std::pair<std::string, std::size_t>> anchors;
};

class HtmlAttributedText {
public:
    static HtmlRichText convert(std::string_view html, const std::string& baseURL = "", const HtmlTextStyle& style = {});
    static Ref<NSMutableAttributedString> fromHtml(std::string_view html, const std::string& baseURL = "",
                                                   const HtmlTextStyle& style = {});
    // The same for a parsed node and what it holds.
    static Ref<NSMutableAttributedString> fromNode(const HtmlNode& node, const std::string& baseURL = "",
                                                   const HtmlTextStyle& style = {});
    // An address of a page resolved against its base; the text itself when it
    // cannot be resolved.
    static std::string resolveURL(const std::string& reference, const std::string& baseURL);
};
