#include "web/HtmlAttributedText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "foundation/NSURL.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "web/HtmlDocument.h"
#include "web/HtmlImageAttachment.h"
#include "web/HtmlVideoAttachment.h"

namespace {

const std::set<std::string>& htmlBlockTags() {
    static const std::set<std::string> tags = {
        "address", "article", "aside", "blockquote", "dd",     "div",   "dl",    "dt",  "fieldset", "figcaption",
        "figure",  "footer",  "form",  "h1",         "h2",     "h3",    "h4",    "h5",  "h6",       "header",
        "hr",      "li",      "main",  "nav",        "ol",     "p",     "pre",   "section", "table", "tr",
        "ul",      "center",  "body",  "html"};
    return tags;
}

const std::set<std::string>& htmlSkippedTags() {
    static const std::set<std::string> tags = {"script", "style", "head", "title", "noscript", "template", "meta",
                                               "link"};
    return tags;
}

CGFloat htmlImageSide(const HtmlNode& node, const char* name) {
    auto value = node.attribute(name);
    if (!value) return 0;
    double number = std::strtod(value->c_str(), nullptr);
    return number > 0 && number < 4096 ? static_cast<CGFloat>(number) : 0;
}

// "#rrggbb" (or without "#"); null for anything else, which keeps the colour.
Ref<UIColor> htmlFontColor(const std::string& value) {
    std::string hex = !value.empty() && value[0] == '#' ? value.substr(1) : value;
    if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        return nullptr;
    }
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    return UIColor::colorWithRed(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1);
}

class HtmlTextBuilder {
public:
    HtmlTextBuilder(const std::string& baseURL, const HtmlTextStyle& style)
        : base_(baseURL), style_(style), out_(NSMutableAttributedString::withString("")) {}

    Ref<NSMutableAttributedString> build(const HtmlNode& node) {
        visit(node, false, std::nullopt, 0);
        // No line breaks at the end.
        std::string text = out_->string();
        std::size_t trailing = 0;
        while (trailing < text.size() && text[text.size() - 1 - trailing] == '\n') ++trailing;
        if (trailing > 0) out_->deleteCharactersInRange(NSRange{out_->length() - trailing, trailing});
        return out_;
    }

private:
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

    bool endsWithBreak() const {
        const auto& text = out_->utf16();
        return text.empty() || text.back() == u'\n';
    }

    void lineBreak() {
        out_->append("\n", attributesFor(false, style_.fontSize, std::nullopt));
        pendingSpace_ = false;
    }

    void blockBreak() {
        if (!endsWithBreak()) lineBreak();
        pendingSpace_ = false;
    }

    void appendText(const std::string& raw, bool bold, CGFloat size, const std::optional<std::string>& link,
                    bool preformatted) {
        std::string text;
        if (preformatted) {
            text = raw;
        } else {
            bool leading = !raw.empty() && std::isspace(static_cast<unsigned char>(raw.front()));
            bool trailing = !raw.empty() && std::isspace(static_cast<unsigned char>(raw.back()));
            std::string collapsed = htmlCollapseWhitespace(raw);
            if (collapsed.empty()) {
                if (leading && !endsWithBreak()) pendingSpace_ = true;
                return;
            }
            // The space between words belongs to neither word's link.
            if ((leading || pendingSpace_) && !endsWithBreak()) {
                out_->append(" ", attributesFor(false, style_.fontSize, std::nullopt));
            }
            text = collapsed;
            pendingSpace_ = trailing;
        }
        out_->append(text, attributesFor(bold, size, link));
    }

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
        if (tag == "video") {
            appendVideo(node, link);
            return;
        }
        bool block = htmlBlockTags().count(tag) > 0;
        if (block) blockBreak();
        bool childBold = bold || tag == "b" || tag == "strong" || tag == "th" || (tag.size() == 2 && tag[0] == 'h' &&
                                                                                  tag[1] >= '1' && tag[1] <= '6');
        std::optional<std::string> childLink = link;
        if (tag == "a") {
            if (auto href = node.attribute("href"); href && !href->empty()) {
                childLink = HtmlAttributedText::resolveURL(*href, base_);
            }
        }
        Ref<UIColor> savedFontColor = fontColor_;
        if (tag == "font") {
            if (auto color = htmlFontColor(node.attribute("color").value_or(""))) fontColor_ = color;
        }
        CGFloat savedHeading = headingSize_;
        if (tag == "h1") headingSize_ = style_.fontSize + 7;
        if (tag == "h2") headingSize_ = style_.fontSize + 4;
        if (tag == "h3") headingSize_ = style_.fontSize + 2;
        for (const auto& child : node.children) visit(*child, childBold, childLink, preformatted + (tag == "pre"));
        headingSize_ = savedHeading;
        fontColor_ = savedFontColor;
        if (block) blockBreak();
    }

    void appendImage(const HtmlNode& node, const std::optional<std::string>& link) {
        auto source = node.attribute("src");
        if (!source || source->empty()) return;
        auto attachment = New<HtmlImageAttachment>();
        attachment->setImageURL(HtmlAttributedText::resolveURL(*source, base_));
        attachment->setAlternativeText(node.attribute("alt").value_or(""));
        attachment->setBounds(CGRect{0, 0, htmlImageSide(node, "width"), htmlImageSide(node, "height")});
        appendAttachment(attachment, link);
    }

    // The address is the element's src, else that of its first <source> with one.
    void appendVideo(const HtmlNode& node, const std::optional<std::string>& link) {
        std::string source = node.attribute("src").value_or("");
        for (const auto& child : node.children) {
            if (!source.empty()) break;
            if (child->kind == HtmlNode::Kind::Element && child->tag == "source") source = child->attribute("src").value_or("");
        }
        if (source.empty()) return;
        auto attachment = New<HtmlVideoAttachment>();
        attachment->setVideoURL(HtmlAttributedText::resolveURL(source, base_));
        attachment->setAttributes(node.attributes);
        const CGFloat width = htmlImageSide(node, "width"), height = htmlImageSide(node, "height");
        attachment->setBounds(CGRect{0, 0, width > 0 ? width : HtmlVideoAttachment::kDefaultWidth,
                                     height > 0 ? height : HtmlVideoAttachment::kDefaultHeight});
        appendAttachment(attachment, link);
    }

    void appendAttachment(const Ref<NSTextAttachment>& attachment, const std::optional<std::string>& link) {
        auto piece = NSMutableAttributedString::copyOf(*NSAttributedString::attributedStringWithAttachment(attachment));
        if (link) {
            NSTextAttributes linkOnly;
            linkOnly.link = *link;
            piece->addAttributes(linkOnly, NSRange{0, piece->length()});
        }
        if (pendingSpace_ && !endsWithBreak()) out_->append(" ", attributesFor(false, style_.fontSize, std::nullopt));
        pendingSpace_ = false;
        out_->appendAttributedString(*piece);
    }

    std::string base_;
    HtmlTextStyle style_;
    Ref<NSMutableAttributedString> out_;
    bool pendingSpace_ = false;
    CGFloat headingSize_ = 0;
    Ref<UIColor> fontColor_;  // from an enclosing <font color="#rrggbb">
};

}  // namespace

Ref<NSMutableAttributedString> HtmlAttributedText::fromHtml(std::string_view html, const std::string& baseURL,
                                                            const HtmlTextStyle& style) {
    auto document = HtmlDocument::parse(html);
    const HtmlNode* body = document->body();
    return fromNode(body ? *body : document->root(), baseURL, style);
}

Ref<NSMutableAttributedString> HtmlAttributedText::fromNode(const HtmlNode& node, const std::string& baseURL,
                                                            const HtmlTextStyle& style) {
    return HtmlTextBuilder(baseURL, style).build(node);
}

std::string HtmlAttributedText::resolveURL(const std::string& reference, const std::string& baseURL) {
    std::string trimmed = htmlCollapseWhitespace(reference);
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
