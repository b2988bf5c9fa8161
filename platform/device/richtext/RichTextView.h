#pragma once
// The renderer's scrolling attributed-text view: the text laid out in the
// view's width less the text insets, drawn by a label, with views from the
// delegate over every attachment and (unless it draws links itself) every link
// run. Attachments take their bounds, scaled down to the maximum size; the
// delegate's views are made again on each new layout (a new text, a new width
// or relayoutText()).
//
// Text blocks with a background colour get a view behind their lines, the
// delegate's or else a plain one in that colour; anchors name characters the
// view can scroll to.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "foundation/NSRange.h"

#include "uikit/UIScrollView.h"

class NSAttributedString;
class UIColor;
class NSTextAttachment;
class RichTextViewDelegate;
struct TextLayout;
class UILabel;

struct RichTextBlock {
    NSRange range;  // UTF-16 characters of the text
    Ref<UIColor> backgroundColor;
};

class RichTextView : public UIScrollView {
public:
    using UIScrollView::UIScrollView;

    Ref<NSAttributedString> attributedString() const { return text_; }
    // A new text drops the blocks and anchors of the old one.
    void setAttributedString(const Ref<NSAttributedString>& text);
    void setAttributedString(const Ref<NSAttributedString>& text, std::vector<RichTextBlock> blocks,
                             std::vector<std::pair<std::string, std::size_t>> anchors);
    const std::vector<RichTextBlock>& textBlocks() const { return blocks_; }
    // Scrolls, without animation, so that the line holding the anchor is at
    // the top (as far as the content allows); false for an unknown anchor.
    bool scrollToAnchor(const std::string& name);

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
    void layoutTextBlocks(const TextLayout& layout, CGFloat textWidth, RichTextViewDelegate* delegate);
    CGRect displayBounds(const NSTextAttachment& attachment) const;

    Ref<NSAttributedString> text_;
    std::vector<RichTextBlock> blocks_;
    std::vector<std::pair<std::string, std::size_t>> anchors_;
    // Where each laid-out line begins in the text, and its top in the content.
    std::vector<std::pair<std::size_t, CGFloat>> lineTops_;
    Weak<RichTextViewDelegate> textDelegate_;
    bool shouldDrawLinks_ = true;
    UIEdgeInsets textInsets_;
    CGSize maxImageSize_;
    Ref<UILabel> label_;
    std::vector<Ref<UIView>> customViews_;
    bool needsTextLayout_ = true;
    CGFloat laidOutWidth_ = -1;
};
