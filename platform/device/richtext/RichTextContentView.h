#pragma once
// The content view of the HTML-to-rich-text renderer, in its least form: it
// holds an attributed text and lays it out in its own width into a layout
// frame of lines, at most maximumNumberOfLines of them (0: no limit).
//
// The limit is an option of the next layout: changing it keeps a layout
// frame already made; a new text, a new width or relayoutText() makes a new
// one. What it cannot do here: parse HTML, load embedded images or videos,
// or draw (the renderer shows its frame only).
#include "uikit/TextMetrics.h"
#include "uikit/UIView.h"

class NSAttributedString;

class RichTextContentView : public UIView {
public:
    using UIView::UIView;

    Ref<NSAttributedString> attributedString() const { return text_; }
    // Drops the layout frame; the next request lays the new text out.
    void setAttributedString(const Ref<NSAttributedString>& text);

    int maximumNumberOfLines() const { return maximumNumberOfLines_; }
    void setMaximumNumberOfLines(int lines) { maximumNumberOfLines_ = lines < 0 ? 0 : lines; }

    // The lines of the text in the current width, made on first request.
    const TextLayout& layoutFrame();
    void relayoutText();

    // The height the text needs at the width (under the line limit of a new
    // layout), and the width itself.
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;

private:
    Ref<NSAttributedString> text_;
    int maximumNumberOfLines_ = 0;
    bool hasLayout_ = false;
    CGFloat layoutWidth_ = 0;
    TextLayout layout_;
};
