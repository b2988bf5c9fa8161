/*
 * Lays its text out lazily and caches the result: setters only drop the cached layout, and
 * layoutFrame rebuilds it when it is missing or the width has changed.
 */
#include "device/richtext/RichTextContentView.h"

#include "uikit/NSAttributedString.h"

void RichTextContentView::setAttributedString(const Ref<NSAttributedString>& text) {
    text_ = text;
    relayoutText();
}

void RichTextContentView::relayoutText() {
    hasLayout_ = false;
    layout_ = TextLayout();
    setNeedsLayout();
}

// The reference points at the cached member, so its content changes with the next relayout.
const TextLayout& RichTextContentView::layoutFrame() {
    const CGFloat width = bounds().size.width;
    if (!hasLayout_ || width != layoutWidth_) {
        layout_ = text_ ? TextMetrics::layout(*text_, width, maximumNumberOfLines_, NSLineBreakMode::ByWordWrapping)
                        : TextLayout();
        layoutWidth_ = width;
        hasLayout_ = true;
    }
    return layout_;
}

// Measures afresh for the proposed width and leaves the cached layout untouched.
CGSize RichTextContentView::sizeThatFits(CGSize size) const {
    if (!text_) return {size.width, 0};
    const auto layout = TextMetrics::layout(*text_, size.width, maximumNumberOfLines_, NSLineBreakMode::ByWordWrapping);
    return {size.width, layout.size.height};
}

void RichTextContentView::layoutSubviews() {
    UIView::layoutSubviews();
    layoutFrame();
}
