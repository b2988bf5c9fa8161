#pragma once
// A read-only text view measured by the text model.
#include <string>

#include "uikit/NSParagraphStyle.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIView.h"

class UIFont;
class NSAttributedString;

class UILabel : public UIView {
public:
    explicit UILabel(const CGRect& frame = CGRect());

    // Setting the text replaces the attributed text with one built from the
    // label's font, colour, alignment and line break mode.
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The attributed text (built from text() when set as plain text); setting
    // it sets text() to its string. Null after setText("") or nothing set.
    Ref<NSAttributedString> attributedText() const;
    void setAttributedText(const Ref<NSAttributedString>& text);

    // System 17 by default.
    const Ref<UIFont>& font() const { return font_; }
    void setFont(const Ref<UIFont>& font);
    // Black by default.
    const Ref<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const Ref<UIColor>& color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    // 1 by default; 0 is unlimited.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    // Tail truncation by default.
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool on) { adjustsFontSize_ = on; }
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat f) { minimumScaleFactor_ = std::clamp<CGFloat>(f, 0, 1); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on) { highlighted_ = on; }
    const Ref<UIColor>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(Ref<UIColor> color) { highlightedTextColor_ = std::move(color); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // The text in a size: wraps in size.width (unlimited when <= 0) within
    // numberOfLines; ceil'd.
    CGSize sizeThatFits(CGSize size) const override;
    // Single-line labels: the unwrapped text's size. Multi-line labels: the
    // size wrapped at preferredMaxLayoutWidth, else at the current width
    // (unwrapped when that is 0).
    CGSize intrinsicContentSize() const override;
    // Under constraints, a multi-line label without a preferredMaxLayoutWidth
    // wraps at the width it is given: its intrinsic size is the unwrapped
    // text, and its height follows the solved width.
    LayoutSize layoutIntrinsicSize() const override;
    bool layoutHasHeightForWidth() const override;
    double layoutHeightForWidth(double width) const override;

    // The font used for drawing: the font, scaled down (not below
    // minimumScaleFactor) when adjustsFontSizeToFitWidth and a single line
    // does not fit the width.
    Ref<UIFont> effectiveFont() const;
    // The lines drawn in the current bounds (what the renderer draws).
    TextLayout textLayout() const;
    // The text rectangle in the bounds: vertically centred, like the platform.
    CGRect textRectForBounds(const CGRect& bounds, int numberOfLines) const;

private:
    Ref<NSAttributedString> textForLayout(const Ref<UIFont>& font) const;
    void textDidChange();

    std::string text_;
    Ref<NSAttributedString> attributed_;  // set through setAttributedText
    Ref<UIFont> font_;
    Ref<UIColor> textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
    CGFloat preferredMaxLayoutWidth_ = 0;
    bool adjustsFontSize_ = false;
    CGFloat minimumScaleFactor_ = 0;
    bool highlighted_ = false;
    Ref<UIColor> highlightedTextColor_;
    bool enabled_ = true;
};
