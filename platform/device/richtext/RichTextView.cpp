/*
 * Turns an attributed text into a label, background views for blocks and delegate views placed
 * over attachments and links. Setters mark the text as needing layout, and layoutSubviews calls
 * layoutText when that mark is set or the width has changed. layoutText measures the text once and
 * derives the label's frame, the content size, the line tops used by scrollToAnchor and all view
 * frames from that one layout, so they agree with each other.
 */
#include "device/richtext/RichTextView.h"

#include <algorithm>

#include "device/richtext/RichTextViewDelegate.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/TextMetrics.h"
#include "uikit/UILabel.h"

void RichTextView::setAttributedString(const Ref<NSAttributedString>& text) { setAttributedString(text, {}, {}); }

void RichTextView::setAttributedString(const Ref<NSAttributedString>& text, std::vector<RichTextBlock> blocks,
                                       std::vector<std::pair<std::string, std::size_t>> anchors) {
    text_ = text;
    blocks_ = std::move(blocks);
    anchors_ = std::move(anchors);
    relayoutText();
}

bool RichTextView::scrollToAnchor(const std::string& name) {
    const auto anchor = std::find_if(anchors_.begin(), anchors_.end(), [&](const auto& a) { return a.first == name; });
    if (anchor == anchors_.end()) return false;
    // Brings lineTops_ and the content size up to date first; both are used below and may still
    // describe an older text.
    layoutIfNeeded();
    CGFloat top = 0;
    // Line tops are in text order, so the last line starting at or before the anchor holds it:
    // with lines starting at 0, 20 and 45, an anchor at 30 picks the second.
    for (const auto& [start, y] : lineTops_) {
        if (start > anchor->second) break;
        top = y;
    }
    // Keeps the last screenful from scrolling past its end; content shorter than the view gives 0.
    const CGFloat furthest = std::max<CGFloat>(0, contentSize().height - bounds().size.height);
    setContentOffset(CGPoint{contentOffset().x, std::min(top, furthest)});
    return true;
}

std::vector<Ref<NSTextAttachment>> RichTextView::attachments() const {
    std::vector<Ref<NSTextAttachment>> out;
    if (!text_) return out;
    text_->enumerateAttributes(NSRange{0, text_->length()}, [&](const NSTextAttributes& attrs, NSRange, bool&) {
        if (attrs.attachment) out.push_back(attrs.attachment);
    });
    return out;
}

void RichTextView::relayoutText() {
    // The flag forces a new layout even when the width is the same, which setNeedsLayout alone
    // would not.
    needsTextLayout_ = true;
    setNeedsLayout();
}

void RichTextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    const CGFloat width = bounds().size.width;
    // Passes with the same text and width stop here, so the delegate's views are not made again
    // for them.
    if (needsTextLayout_ || width != laidOutWidth_) layoutText(width);
}

CGRect RichTextView::displayBounds(const NSTextAttachment& attachment) const {
    CGRect b = attachment.layoutBounds();
    const CGFloat maxW = maxImageSize_.width, maxH = maxImageSize_.height;
    if (b.size.width <= 0 || b.size.height <= 0 || maxW <= 0 || maxH <= 0) return b;
    // The 1 prevents enlarging, and one factor for both sides keeps the proportions: 600 × 300
    // under a maximum of 300 × 300 gives 0.5, so 300 × 150.
    const CGFloat factor = std::min({CGFloat(1), maxW / b.size.width, maxH / b.size.height});
    b.size.width *= factor;
    b.size.height *= factor;
    return b;
}

void RichTextView::ensureTextLabel() {
    if (label_) return;
    label_ = New<UILabel>();
    label_->setNumberOfLines(0);
    addSubview(label_);
}

void RichTextView::layoutText(CGFloat width) {
    // Cleared before the work, so a relayoutText() made by the delegate during this layout stays
    // set for the next pass.
    needsTextLayout_ = false;
    laidOutWidth_ = width;
    // Views of the previous layout, block backgrounds included, must go first, or they would pile
    // up under the new ones.
    for (const auto& view : customViews_) view->removeFromSuperview();
    customViews_.clear();
    lineTops_.clear();
    ensureTextLabel();
    // Insets wider than the view give a width of 0 rather than a negative one.
    const CGFloat textWidth = std::max<CGFloat>(0, width - textInsets_.left - textInsets_.right);
    if (!text_) {
        label_->setAttributedText(nullptr);
        label_->setFrame(CGRect{textInsets_.left, textInsets_.top, textWidth, 0});
        setContentSize(CGSize{width, textInsets_.top + textInsets_.bottom});
        return;
    }
    // Attachments larger than the maximum take the scaled size, so the lines make room for what is shown.
    for (const auto& attachment : attachments()) {
        const CGRect shown = displayBounds(*attachment);
        // The size is written to the attachment itself, and before the text is measured, because
        // the line heights and the frames further down are taken from it.
        if (shown.size != attachment->layoutBounds().size) attachment->setBounds(shown);
    }
    const TextLayout layout = TextMetrics::layout(*text_, textWidth, 0, NSLineBreakMode::ByWordWrapping);
    label_->setAttributedText(text_);
    label_->setFrame(CGRect{textInsets_.left, textInsets_.top, textWidth, layout.size.height});
    setContentSize(CGSize{width, layout.size.height + textInsets_.top + textInsets_.bottom});

    // Lines are measured from the top of the text; adding the inset turns that into a position in
    // the scrolled content.
    for (const auto& line : layout.lines) lineTops_.emplace_back(line.range.location, textInsets_.top + line.y);
    auto delegate = textDelegate_.lock();
    // Comes before the delegate check, since blocks get a plain background even without a
    // delegate.
    layoutTextBlocks(layout, textWidth, delegate.get());
    if (!delegate) return;
    // Views are collected with their frames and added only after the walk, so the subviews stay
    // unchanged while the delegate is being asked.
    std::vector<std::pair<Ref<UIView>, CGRect>> made;
    for (const auto& line : layout.lines) {
        CGFloat x = textInsets_.left + line.x;
        const CGFloat top = textInsets_.top + line.y;
        const CGFloat baseline = top + line.baseline;
        for (const NSRange piece : line.visible) {
            // Each run of equal attributes is visited from left to right, and x moves on by its
            // width even when the delegate gives no view; otherwise later frames on the line would
            // shift. A link wrapped over two lines is offered once per line.
            text_->enumerateAttributes(piece, [&](const NSTextAttributes& attrs, NSRange range, bool&) {
                if (attrs.attachment) {
                    const CGRect b = attrs.attachment->layoutBounds();
                    // The attachment's origin counts upwards from the baseline while view
                    // coordinates grow downwards. With the baseline at 100, an origin of -4 and a
                    // height of 20, the top is 100 + 4 - 20 = 84 and the bottom hangs 4 below the
                    // baseline.
                    const CGRect frame{x, baseline - b.origin.y - b.size.height, b.size.width, b.size.height};
                    if (auto view = delegate->richTextViewViewForAttachment(*this, attrs.attachment, frame))
                        made.emplace_back(view, frame);
                    x += b.size.width;
                    return;
                }
                const CGFloat runWidth = TextMetrics::runWidth(*text_->attributedSubstringFromRange(range));
                if (attrs.link && !shouldDrawLinks_) {
                    const CGRect frame{x, top, runWidth, line.height};
                    if (auto view = delegate->richTextViewViewForLink(*this, *attrs.link, frame))
                        made.emplace_back(view, frame);
                }
                x += runWidth;
            });
        }
    }
    for (auto& [view, frame] : made) {
        // Replaces whatever frame the delegate gave its view.
        view->setFrame(frame);
        addSubview(view);
        customViews_.push_back(view);
    }
}

void RichTextView::layoutTextBlocks(const TextLayout& layout, CGFloat textWidth, RichTextViewDelegate* delegate) {
    for (const auto& block : blocks_) {
        if (!block.backgroundColor || block.range.length == 0) continue;
        // The block spans the lines its characters are on, across the text's width.
        CGFloat top = -1, bottom = -1;
        for (const auto& line : layout.lines) {
            // Both ranges exclude their end, so touching is not meeting: a line over 10 to 20 does
            // not belong to a block starting at 20.
            const bool meets = line.range.location < block.range.end() && block.range.location < line.range.end();
            if (!meets) continue;
            // The first line met fixes the top and each further one moves the bottom down; a top
            // still at -1 means no line was met, and the block is skipped.
            if (top < 0) top = line.y;
            bottom = line.y + line.height;
        }
        if (top < 0) continue;
        const CGRect frame{textInsets_.left, textInsets_.top + top, textWidth, bottom - top};
        Ref<UIView> background = delegate ? delegate->richTextViewBackgroundForTextBlock(*this, block.backgroundColor, frame)
                                          : nullptr;
        if (!background) {
            background = New<UIView>(frame);
            background->setBackgroundColor(block.backgroundColor);
        }
        // Touches pass through the background, also when the delegate made it.
        background->setUserInteractionEnabled(false);
        // Needs the label to be a subview already, which layoutText ensures; placed below it, the
        // background does not cover the text.
        insertSubviewBelow(background, label_);
        customViews_.push_back(background);
    }
}
