/*
 * Turns plain text into a styled string with tappable ranges and follows a touch from press to
 * release. setText stores the plain text, detectLinks rebuilds links_ from it, and applyAttributes
 * then builds the whole styled string again, so detection has to come first. touchesBegan sets
 * activeLink_, and the end or cancelling of the touch clears it; while it is empty, touches pass
 * on to UILabel.
 */
#include "uikit/AttributedLabel.h"

#include <algorithm>

#include "foundation/NSRegularExpression.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UITouch.h"

namespace {

// Web addresses as a reader writes them: with a scheme, or starting "www.".
const Ref<NSRegularExpression>& attributedLabelUrlPattern() {
    // Built once, on first use. A match ends at white space, quotes, angle brackets or the listed
    // full-width punctuation, so a Chinese comma after an address is not taken into it.
    static const Ref<NSRegularExpression> pattern = NSRegularExpression::regularExpressionWithPattern(
        R"((?i)\b(?:https?://|www\.)[^\s<>"'，。！？、；：（）【】]+)");
    return pattern;
}

}  // namespace

AttributedLabel::AttributedLabel(const CGRect& frame) : UILabel(frame) {
    setUserInteractionEnabled(true);
    linkAttributes_.underlineStyle = NSUnderlineStyleSingle;
}

AttributedLabel::~AttributedLabel() = default;

void AttributedLabel::setEnabledTextCheckingTypes(std::uint64_t types) {
    types_ = types;
    detectLinks();
    applyAttributes();
}

void AttributedLabel::setLinkAttributes(NSTextAttributes attributes) {
    linkAttributes_ = std::move(attributes);
    applyAttributes();
}

void AttributedLabel::setText(const std::string& text) {
    plainText_ = text;
    // The pressed link belongs to the old text; if kept, a new link starting at the same place
    // would be drawn as pressed.
    activeLink_.reset();
    detectLinks();
    applyAttributes();
}

void AttributedLabel::detectLinks() {
    links_.clear();
    if (types_ & kTextCheckingTypeLink) {
        for (const auto& match : attributedLabelUrlPattern()->matches(plainText_)) {
            std::string target = match.stringAtIndex(0);
            if (target.size() >= 4 && (target[0] == 'w' || target[0] == 'W')) target = "http://" + target;
            links_.push_back({match.range(), std::move(target), false});
        }
    }
    // Setting the pattern does not search again, so a new one takes effect at the next setText or
    // setEnabledTextCheckingTypes. Phone numbers come after web links in links_, so linkAtPoint
    // prefers the web link where two overlap on a line.
    if ((types_ & kTextCheckingTypePhoneNumber) && phonePattern_) {
        for (const auto& match : phonePattern_->matches(plainText_)) {
            links_.push_back({match.range(), match.stringAtIndex(0), true});
        }
    }
}

void AttributedLabel::applyAttributes() {
    if (plainText_.empty()) {
        // The call must name the base class: this class's own setText would come back here without
        // end.
        UILabel::setText("");
        return;
    }
    NSTextAttributes base;
    base.font = font();
    base.foregroundColor = textColor();
    auto paragraph = New<NSMutableParagraphStyle>();
    paragraph->setLineSpacing(lineSpacing_);
    paragraph->setAlignment(textAlignment());
    paragraph->setLineBreakMode(lineBreakMode());
    base.paragraphStyle = paragraph;
    auto text = New<NSMutableAttributedString>(plainText_, base);
    for (const auto& link : links_) {
        const bool active = activeLink_ && activeLink_->range.location == link.range.location;
        text->addAttributes(active ? activeLinkAttributes_ : linkAttributes_, link.range);
        // If the active attributes don't mention underlining, the pressed link is drawn without
        // it.
        if (active && !activeLinkAttributes_.underlineStyle) {
            NSTextAttributes plain;
            plain.underlineStyle = NSUnderlineStyleNone;
            text->addAttributes(plain, link.range);
        }
    }
    // UILabel::setAttributedText keeps the plain text in step.
    setAttributedText(text);
}

std::optional<AttributedLabel::Link> AttributedLabel::linkAtPoint(CGPoint point) const {
    const auto text = attributedText();
    if (!text || links_.empty()) return std::nullopt;
    // Uses the label's own width, line limit and break mode, so that the measured lines agree with
    // the label's settings.
    const auto lines = TextMetrics::lines(*text, bounds().size.width, numberOfLines(), lineBreakMode());
    for (const auto& line : lines) {
        if (point.y < line.y || point.y >= line.y + line.height) continue;
        for (const auto& link : links_) {
            // Clips the link to this line, so each part of a wrapped link can be hit. A link at 10
            // with length 20 covers 10 to 24 on a line of the first 24 units, and 24 to 30 on the
            // next.
            const std::size_t start = std::max(link.range.location, line.range.location);
            const std::size_t end = std::min(link.range.location + link.range.length,
                                             line.range.location + line.range.length);
            if (start >= end) continue;
            // Measures the text from the line's start up to a location, which gives that
            // location's horizontal offset.
            const auto widthTo = [&](std::size_t location) {
                return TextMetrics::runWidth(
                    *text->attributedSubstringFromRange({line.range.location, location - line.range.location}));
            };
            const CGFloat left = line.x + widthTo(start);
            const CGFloat right = line.x + widthTo(end);
            if (point.x >= left && point.x < right) return link;
        }
    }
    return std::nullopt;
}

void AttributedLabel::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    activeLink_ = touches.empty() ? std::nullopt : linkAtPoint(touches.front()->locationInView(this));
    if (!activeLink_) {
        UILabel::touchesBegan(touches, event);
        return;
    }
    applyAttributes();
}

void AttributedLabel::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (!activeLink_) {
        UILabel::touchesEnded(touches, event);
        return;
    }
    // Copied and cleared before the delegate is called, so the delegate may set a new text without
    // changing what is reported.
    const auto pressed = *activeLink_;
    activeLink_.reset();
    applyAttributes();
    const auto under = touches.empty() ? std::nullopt : linkAtPoint(touches.front()->locationInView(this));
    // The tap counts only if the finger lifts over the link it pressed; sliding off gives it up.
    if (!under || under->range.location != pressed.range.location) return;
    auto listener = delegate();
    if (!listener) return;
    if (pressed.isPhoneNumber) {
        listener->attributedLabelDidSelectLinkWithPhoneNumber(*this, pressed.target);
    } else {
        listener->attributedLabelDidSelectLinkWithURL(*this, pressed.target);
    }
}

void AttributedLabel::touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (!activeLink_) {
        UILabel::touchesCancelled(touches, event);
        return;
    }
    activeLink_.reset();
    applyAttributes();
}
