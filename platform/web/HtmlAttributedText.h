#pragma once
// HTML to attributed text: texts with their white space collapsed, bold for
// headings and strong text, links as runs with the link attribute (addresses
// resolved against the base), images as attachments (HtmlImageAttachment),
// videos as attachments (HtmlVideoAttachment) and line breaks for <br> and block ends. Scripts, styles and the head are
// left out. Any input gives a text; nothing is fetched.
#include <string>
#include <string_view>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class NSMutableAttributedString;
class UIColor;
struct HtmlNode;

struct HtmlTextStyle {
    CGFloat fontSize = 15;
    Ref<UIColor> textColor;  // black when null
    Ref<UIColor> linkColor;  // blue when null
};

class HtmlAttributedText {
public:
    static Ref<NSMutableAttributedString> fromHtml(std::string_view html, const std::string& baseURL = "",
                                                   const HtmlTextStyle& style = {});
    // The same for a parsed node and what it holds.
    static Ref<NSMutableAttributedString> fromNode(const HtmlNode& node, const std::string& baseURL = "",
                                                   const HtmlTextStyle& style = {});
    // An address of a page resolved against its base; the text itself when it
    // cannot be resolved.
    static std::string resolveURL(const std::string& reference, const std::string& baseURL);
};
