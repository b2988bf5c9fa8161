/*
 * Turns a parsed HTML tree into one attributed string by walking it depth first and appending to a
 * single growing output. Inherited state travels in two ways: bold, link and preformatted depth go
 * down as arguments, while heading size and font colour are members saved and restored around an
 * element's children. Collapsed white space is held back as a pending space until something
 * follows on the same line. Background ranges and anchors are noted as offsets during the walk and
 * clipped once the trailing line breaks are gone.
 */
#include "web/HtmlAttributedText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "foundation/NSURL.h"
#include "foundation/WholeNumber.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "web/HtmlColor.h"
#include "web/HtmlDocument.h"
#include "web/HtmlFrameAttachment.h"
#include "web/HtmlImageAttachment.h"
#include "web/HtmlObjectAttachment.h"
#include "web/HtmlVideoAttachment.h"

namespace {

// Elements that start and end on a line of their own. Table cells are not listed, so the cells of
// a row stay on one line. The lookup is case-sensitive and relies on the lower-case names that
// htmlTagName() gives.
const std::set<std::string>& htmlBlockTags() {
    static const std::set<std::string> tags = {
        "address", "article", "aside", "blockquote", "dd",     "div",   "dl",    "dt",  "fieldset", "figcaption",
        "figure",  "footer",  "form",  "h1",         "h2",     "h3",    "h4",    "h5",  "h6",       "header",
        "hr",      "li",      "main",  "nav",        "ol",     "p",     "pre",   "section", "table", "tr",
        "ul",      "center",  "body",  "html"};
    return tags;
}

// These elements are dropped with their whole subtree, so an id inside one gives no anchor either.
// The walk needs this even from the body, where scripts and styles occur as well.
const std::set<std::string>& htmlSkippedTags() {
    static const std::set<std::string> tags = {"script", "style", "head", "title", "noscript", "template", "meta",
                                               "link"};
    return tags;
}

// Gives 0 for a side that is missing or unusable. strtod reads the leading number and ignores the
// rest, so "120px" gives 120, while "auto", negative numbers and 4096 or more give 0.
CGFloat htmlImageSide(const HtmlNode& node, const char* name) {
    auto value = node.attribute(name);
    if (!value) return 0;
    double number = std::strtod(value->c_str(), nullptr);
    return number > 0 && number < 4096 ? static_cast<CGFloat>(number) : 0;
}

// "#rrggbb" (or without "#"); null for anything else, which keeps the colour.
Ref<UIColor> htmlFontColor(const std::string& value) {
    std::string hex = !value.empty() && value[0] == '#' ? value.substr(1) : value;
    const auto parsed = str::wholeHexNumber<unsigned>(hex);
    // Both tests are needed: "fff" is a number but too short, "zzzzzz" has the length but is no
    // number. The three-digit form is accepted only by HtmlColor.
    if (hex.size() != 6 || !parsed) return nullptr;
    const unsigned rgb = *parsed;
    // "#ff8000" splits into 255, 128 and 0, which become 1.0, about 0.502 and 0.0.
    return UIColor::colorWithRed(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1);
}

// Holds the state of a single walk. build() moves the anchors out and hands over the output string
// itself, so a builder serves one call.
class HtmlTextBuilder {
public:
    HtmlTextBuilder(const std::string& baseURL, const HtmlTextStyle& style)
        : base_(baseURL), style_(style), out_(NSMutableAttributedString::withString("")) {}

    HtmlRichText build(const HtmlNode& node) {
        visit(node, false, std::nullopt, 0);
        // No line breaks at the end.
        std::string text = out_->string();
        // Counted in the byte string but removed from the UTF-16 one; the numbers agree because a
        // line break is one unit in both.
        std::size_t trailing = 0;
        while (trailing < text.size() && text[text.size() - 1 - trailing] == '\n') ++trailing;
        if (trailing > 0) out_->deleteCharactersInRange(NSRange{out_->length() - trailing, trailing});
        const std::size_t length = out_->length();
        std::vector<HtmlTextBlock> blocks;
        for (auto block : blocks_) {
            // Tested before the subtraction below, which is unsigned and would wrap round for a
            // block past the end. With the text cut from 12 characters to 10, a block at 4 of
            // length 8 shrinks to 6, and one at 11 is dropped.
            if (block.range.location >= length) continue;
            block.range.length = std::min(block.range.length, length - block.range.location);
            if (block.range.length > 0) blocks.push_back(block);
        }
        // Anchors are kept where blocks are dropped: one that stood beyond the cut now points just
        // past the last character.
        for (auto& anchor : anchors_) anchor.second = std::min(anchor.second, length);
        return HtmlRichText{out_, std::move(blocks), std::move(anchors_)};
    }

private:
    // A link keeps the link colour even inside a coloured font element. Other text takes the
    // enclosing font colour, then the style's, then black.
    NSTextAttributes attributesFor(bool bold, CGFloat size, const std::optional<std::string>& link) const {
        NSTextAttributes attributes;
        attributes.font = bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size);
        if (link) {
            attributes.link = *link;
            attributes.foregroundColor =
                style_.linkColor ? style_.linkColor : UIColor::colorWithRed(0.1, 0.4, 0.85, 1);
        } else {
            attributes.foregroundColor =
                fontColor_ ? fontColor_ : (style_.textColor ? style_.textColor : UIColor::colorWithWhite(0, 1));
        }
        return attributes;
    }

    // Empty output counts as a fresh line, so neither a block break nor a space is written at the
    // very start.
    bool endsWithBreak() const {
        const auto& text = out_->utf16();
        return text.empty() || text.back() == u'\n';
    }

    // Writes a break even after another one, so two <br> leave an empty line. It carries the plain
    // text attributes, so a break inside a heading or link is neither large nor linked.
    void lineBreak() {
        out_->append("\n", attributesFor(false, style_.fontSize, std::nullopt));
        pendingSpace_ = false;
    }

    // Adds a break only when the line has content, so the ends of nested blocks such as a
    // paragraph closing inside a div give one break together.
    void blockBreak() {
        if (!endsWithBreak()) lineBreak();
        pendingSpace_ = false;
    }

    void appendText(const std::string& raw, bool bold, CGFloat size, const std::optional<std::string>& link,
                    bool preformatted) {
        std::string text;
        if (preformatted) {
            // Kept as it stands, with its line breaks and runs of spaces.
            text = raw;
        } else {
            // Collapsing strips both ends, so the outer white space is noted first. For "one "
            // followed by a bold "two", the first call writes "one" and leaves a space pending;
            // the second writes the space and then "two".
            bool leading = !raw.empty() && std::isspace(static_cast<unsigned char>(raw.front()));
            bool trailing = !raw.empty() && std::isspace(static_cast<unsigned char>(raw.back()));
            std::string collapsed = htmlCollapseWhitespace(raw);
            // Text of white space alone is only remembered, so the indentation between two blocks
            // leaves no trace.
            if (collapsed.empty()) {
                if (leading && !endsWithBreak()) pendingSpace_ = true;
                return;
            }
            // The space between words belongs to neither word's link.
            if ((leading || pendingSpace_) && !endsWithBreak()) {
                out_->append(" ", attributesFor(false, style_.fontSize, std::nullopt));
            }
            text = collapsed;
            // Overwrites the old value, because an earlier pending space has by now been written
            // or was dropped at a line start.
            pendingSpace_ = trailing;
        }
        out_->append(text, attributesFor(bold, size, link));
    }

    // Appends one node and its subtree in document order. The order of the tests matters: an early
    // return decides whether an element still gets a block break, an anchor or a visit to its
    // children. For trees from HtmlDocument::parse() the recursion is bounded by the depth limit
    // kept there.
    void visit(const HtmlNode& node, bool bold, const std::optional<std::string>& link, int preformatted) {
        if (node.kind == HtmlNode::Kind::Text) {
            appendText(node.text, bold, headingSize_ > 0 ? headingSize_ : style_.fontSize, link, preformatted > 0);
            return;
        }
        const std::string& tag = node.tag;
        if (htmlSkippedTags().count(tag)) return;
        if (tag == "br") {
            lineBreak();
            return;
        }
        if (tag == "img") {
            appendImage(node, link);
            return;
        }
        bool block = htmlBlockTags().count(tag) > 0;
        // Must come before the anchors are noted, or their offsets would point at the line break
        // instead of the block's first character.
        if (block) blockBreak();
        // An anchor begins where the element's first character goes.
        if (auto id = node.attribute("id"); id && !id->empty()) anchors_.emplace_back(*id, out_->length());
        // A link with both an id and a name gives two anchors at the same offset.
        if (tag == "a") {
            if (auto name = node.attribute("name"); name && !name->empty()) anchors_.emplace_back(*name, out_->length());
        }
        // The three embedded elements are tested after the anchors, so their ids can be jump
        // targets. Returning here keeps their fallback content out of the text.
        if (tag == "video") {
            appendVideo(node, link);
            return;
        }
        if (tag == "iframe") {
            appendFrame(node, link);
            return;
        }
        if (tag == "object") {
            appendObject(node, link);
            return;
        }
        // A coloured block: the characters its children add.
        Ref<UIColor> background = block ? HtmlColor::backgroundOf(node) : nullptr;
        // Taken after the opening break, so the break that ends the previous line is not coloured.
        const std::size_t blockStart = out_->length();
        // The digit test accepts h1 to h6 and keeps "hr" out. Once set, bold holds for the whole
        // subtree.
        bool childBold = bold || tag == "b" || tag == "strong" || tag == "th" || (tag.size() == 2 && tag[0] == 'h' &&
                                                                                  tag[1] >= '1' && tag[1] <= '6');
        std::optional<std::string> childLink = link;
        // An element without a usable href, such as a plain named anchor, keeps the link that
        // encloses it.
        if (tag == "a") {
            if (auto href = node.attribute("href"); href && !href->empty()) {
                childLink = HtmlAttributedText::resolveURL(*href, base_);
            }
        }
        // This colour and the heading size are put back after the children, or they would leak
        // into the siblings that follow.
        Ref<UIColor> savedFontColor = fontColor_;
        if (tag == "font") {
            if (auto color = htmlFontColor(node.attribute("color").value_or(""))) fontColor_ = color;
        }
        CGFloat savedHeading = headingSize_;
        // With the default size of 15 the headings get 22, 19 and 17. h4 to h6 are bold but set no
        // size of their own.
        if (tag == "h1") headingSize_ = style_.fontSize + 7;
        if (tag == "h2") headingSize_ = style_.fontSize + 4;
        if (tag == "h3") headingSize_ = style_.fontSize + 2;
        // The comparison adds 1 inside a pre element, so nested ones are counted and the state
        // ends by itself when the call returns.
        for (const auto& child : node.children) visit(*child, childBold, childLink, preformatted + (tag == "pre"));
        headingSize_ = savedHeading;
        fontColor_ = savedFontColor;
        // Comes before the range is measured, so the colour covers the closing break too: "Note"
        // starting at 10 gives location 10 and length 5. A block that added no characters leaves
        // no range.
        if (block) blockBreak();
        if (background && out_->length() > blockStart) {
            blocks_.push_back(HtmlTextBlock{NSRange{blockStart, out_->length() - blockStart}, background});
        }
    }

    // An image without an address leaves nothing behind, not even its alternative text. Sides
    // missing from the markup stay 0 here, with no default filled in.
    void appendImage(const HtmlNode& node, const std::optional<std::string>& link) {
        auto source = node.attribute("src");
        if (!source || source->empty()) return;
        auto attachment = New<HtmlImageAttachment>();
        attachment->setImageURL(HtmlAttributedText::resolveURL(*source, base_));
        attachment->setAlternativeText(node.attribute("alt").value_or(""));
        if (link) attachment->setLinkURL(*link);
        attachment->setBounds(CGRect{0, 0, htmlImageSide(node, "width"), htmlImageSide(node, "height")});
        appendAttachment(attachment, link);
    }

    // The markup's size, else the HTML default for an element without one.
    static CGRect elementBounds(const HtmlNode& node) {
        // Each side falls back by itself, so a width of 640 without a height gives 640 by the
        // default height.
        const CGFloat width = htmlImageSide(node, "width"), height = htmlImageSide(node, "height");
        return CGRect{0, 0, width > 0 ? width : HtmlElementAttachment::kDefaultWidth,
                      height > 0 ? height : HtmlElementAttachment::kDefaultHeight};
    }

    // A frame without an address still takes its place in the text, only with no URL set.
    void appendFrame(const HtmlNode& node, const std::optional<std::string>& link) {
        auto attachment = New<HtmlFrameAttachment>();
        const std::string source = node.attribute("src").value_or("");
        if (!source.empty()) attachment->setFrameURL(HtmlAttributedText::resolveURL(source, base_));
        // These are the markup's own values, so the src among them is not resolved, unlike the
        // frame URL set above.
        attachment->setAttributes(node.attributes);
        attachment->setBounds(elementBounds(node));
        appendAttachment(attachment, link);
    }

    // What the object would show instead of itself is left out.
    void appendObject(const HtmlNode& node, const std::optional<std::string>& link) {
        auto attachment = New<HtmlObjectAttachment>();
        auto attributes = node.attributes;
        for (const auto& child : node.children) {
            // Only direct children count, so the params of an object nested inside this one are
            // not mixed in. They are added after the element's own attributes, without a check for
            // duplicate names.
            if (!child->isElement("param")) continue;
            if (auto name = child->attribute("name"); name && !name->empty()) {
                attributes.emplace_back(*name, child->attribute("value").value_or(""));
            }
        }
        attachment->setAttributes(std::move(attributes));
        attachment->setBounds(elementBounds(node));
        appendAttachment(attachment, link);
    }

    // The address is the element's src, else that of its first <source> with one.
    void appendVideo(const HtmlNode& node, const std::optional<std::string>& link) {
        std::string source = node.attribute("src").value_or("");
        for (const auto& child : node.children) {
            if (!source.empty()) break;
            if (child->kind == HtmlNode::Kind::Element && child->tag == "source") source = child->attribute("src").value_or("");
        }
        // Unlike a frame, a video without an address is left out entirely.
        if (source.empty()) return;
        auto attachment = New<HtmlVideoAttachment>();
        attachment->setVideoURL(HtmlAttributedText::resolveURL(source, base_));
        attachment->setAttributes(node.attributes);
        attachment->setBounds(elementBounds(node));
        appendAttachment(attachment, link);
    }

    // The common last step for images, frames, objects and videos. Callers set the bounds first,
    // since the layout height is asked for here.
    void appendAttachment(const Ref<NSTextAttachment>& attachment, const std::optional<std::string>& link) {
        auto piece = NSMutableAttributedString::copyOf(*NSAttributedString::attributedStringWithAttachment(attachment));
        if (link) {
            NSTextAttributes linkOnly;
            linkOnly.link = *link;
            piece->addAttributes(linkOnly, NSRange{0, piece->length()});
        }
        const CGFloat fontSize = headingSize_ > 0 ? headingSize_ : style_.fontSize;
        const bool ownLine =
            style_.placesOnOwnLine && style_.placesOnOwnLine(attachment->layoutBounds().size.height, fontSize);
        // On a line of its own the attachment needs no space before it, and blockBreak() drops a
        // pending one. Inline it is separated from the word before, as text would be.
        if (ownLine) {
            blockBreak();
        } else if (pendingSpace_ && !endsWithBreak()) {
            out_->append(" ", attributesFor(false, style_.fontSize, std::nullopt));
        }
        pendingSpace_ = false;
        out_->appendAttributedString(*piece);
        if (ownLine) lineBreak();
    }

    std::string base_;
    HtmlTextStyle style_;
    Ref<NSMutableAttributedString> out_;
    // White space seen but not yet written; it becomes one unlinked space or is dropped at a
    // break.
    bool pendingSpace_ = false;
    // 0 outside h1 to h3, where the style's font size applies.
    CGFloat headingSize_ = 0;
    Ref<UIColor> fontColor_;  // from an enclosing <font color="#rrggbb">
    // In the order the blocks close, so an inner block comes before the one around it.
    std::vector<HtmlTextBlock> blocks_;
    std::vector<std::pair<std::string, std::size_t>> anchors_;
};

}  // namespace

HtmlRichText HtmlAttributedText::convert(std::string_view html, const std::string& baseURL, const HtmlTextStyle& style) {
    auto document = HtmlDocument::parse(html);
    const HtmlNode* body = document->body();
    // The nodes belong to the document, which must live until build() returns. Without a body the
    // walk starts at the root, where the head is still skipped.
    return HtmlTextBuilder(baseURL, style).build(body ? *body : document->root());
}

Ref<NSMutableAttributedString> HtmlAttributedText::fromHtml(std::string_view html, const std::string& baseURL,
                                                            const HtmlTextStyle& style) {
    return convert(html, baseURL, style).text;
}

// The node's own tag takes effect, but bold, links and headings of its ancestors do not, because
// the walk starts fresh here.
Ref<NSMutableAttributedString> HtmlAttributedText::fromNode(const HtmlNode& node, const std::string& baseURL,
                                                            const HtmlTextStyle& style) {
    return HtmlTextBuilder(baseURL, style).build(node).text;
}

std::string HtmlAttributedText::resolveURL(const std::string& reference, const std::string& baseURL) {
    // Markup may break an address over lines; the ends are trimmed and inner runs of white space
    // become one space.
    std::string trimmed = htmlCollapseWhitespace(reference);
    // A reference with a scheme of its own, such as a "mailto:" one, is complete and must not be
    // joined to the base.
    if (auto absolute = NSURL::URLWithString(trimmed); absolute && !absolute->scheme().empty()) {
        return absolute->absoluteString();
    }
    if (!baseURL.empty()) {
        if (auto base = NSURL::URLWithString(baseURL)) {
            if (auto resolved = NSURL::URLWithString(trimmed, *base)) return resolved->absoluteString();
        }
    }
    return trimmed;
}
