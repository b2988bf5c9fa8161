#pragma once
// The renderer's scrolling attributed-text view: the text laid out in the
// view's width less the text insets, drawn by a label, with views from the
// delegate over every attachment and (unless it draws links itself) every link
// run. Attachments take their bounds, scaled down to the maximum size; the
// delegate's views are made again on each new layout (a new text, a new width
// or relayoutText()).
#include <vector>

#include "uikit/UIScrollView.h"

class NSAttributedString;
class NSTextAttachment;
class RichTextViewDelegate;
class UILabel;

class RichTextView : public UIScrollView {
public:
    using UIScrollView::UIScrollView;

    Ref<NSAttributedString> attributedString() const { return text_; }
    void setAttributedString(const Ref<NSAttributedString>& text);

    void setTextDelegate(Weak<RichTextViewDelegate> delegate) { textDelegate_ = std::move(delegate); }
    bool shouldDrawLinks() const { return shouldDrawLinks_; }
    void setShouldDrawLinks(bool on) { shouldDrawLinks_ = on; }
    UIEdgeInsets textInsets() const { return textInsets_; }
    void setTextInsets(const UIEdgeInsets& insets) { textInsets_ = insets; relayoutText(); }
    // Attachments larger than this (either side) are scaled down to fit; zero: no limit.
    CGSize maxImageSize() const { return maxImageSize_; }
    void setMaxImageSize(CGSize size) { maxImageSize_ = size; }

    // The attachments of the current text, in text order.
    std::vector<Ref<NSTextAttachment>> attachments() const;
    // Lays the text out again at the next layout pass (after attachments changed size).
    void relayoutText();
    const Ref<UILabel>& textLabel() const { return label_; }
    // The views the delegate gave for the current layout.
    const std::vector<Ref<UIView>>& customViews() const { return customViews_; }

    void layoutSubviews() override;

protected:
    // Makes the label that draws the text, without laying anything out.
    void ensureTextLabel();

private:
    void layoutText(CGFloat width);
    CGRect displayBounds(const NSTextAttachment& attachment) const;

    Ref<NSAttributedString> text_;
    Weak<RichTextViewDelegate> textDelegate_;
    bool shouldDrawLinks_ = true;
    UIEdgeInsets textInsets_;
    CGSize maxImageSize_;
    Ref<UILabel> label_;
    std::vector<Ref<UIView>> customViews_;
    bool needsTextLayout_ = true;
    CGFloat laidOutWidth_ = -1;
};
