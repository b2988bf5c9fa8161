/*
 * Shows attributed text in one label and lays image views and transparent buttons over the places
 * where pictures and links fall. setContent only marks the overlays as stale; layoutSubviews
 * rebuilds them once the width is known. Height measuring and overlay placement use the same text
 * layout with the same line limit and wrapping, so they agree on where lines break. Taps end in
 * linkPushed, which passes the URL to the host's callback.
 */
#include "forum/OVPostCellContentSubView.h"

#include <algorithm>
#include <cmath>

#include "foundation/StringUtil.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "web/HtmlImageAttachment.h"

namespace {

constexpr CGFloat kPostLinkMinimumSide = 25;
constexpr const char* kPostFileScheme = "file://";

// A rect at least the minimum touch side, around the same centre.
CGRect postTouchRect(const CGRect& rect) {
    // A 10 x 18 run at (100, 50) has its centre at (105, 59) and becomes 25 x 25 at (92.5, 46.5).
    // Larger sides stay as they are.
    const CGFloat w = std::max(rect.width(), kPostLinkMinimumSide);
    const CGFloat h = std::max(rect.height(), kPostLinkMinimumSide);
    return CGRect{rect.midX() - w / 2, rect.midY() - h / 2, w, h};
}

CGFloat postRunWidth(const NSAttributedString& text, NSRange range) {
    // A run that opens its line has nothing before it, so the offset is 0 without measuring.
    if (range.length == 0) return 0;
    return TextMetrics::runWidth(*text.attributedSubstringFromRange(range));
}

}  // namespace

OVPostCellContentSubView::OVPostCellContentSubView(int numberOfLines) : numberOfLines_(std::max(0, numberOfLines)) {}

void OVPostCellContentSubView::didInit() {
    OVView::didInit();
    label_ = New<UILabel>();
    label_->setBackgroundColor(UIColor::clearColor());
    label_->setNumberOfLines(numberOfLines_);
    addSubview(label_);
}

void OVPostCellContentSubView::setContent(const Ref<NSAttributedString>& content) {
    content_ = content;
    label_->setAttributedText(content);
    // No real width equals -1, so the next layout rebuilds the overlays even when the view keeps
    // its size.
    builtWidth_ = -1;
    setNeedsLayout();
}

CGFloat OVPostCellContentSubView::suggestedHeightToFitEntireStringConstraintedToWidth(CGFloat width) const {
    return heightForContentAttributedString(content_, width, numberOfLines_);
}

CGFloat OVPostCellContentSubView::heightForContentAttributedString(const Ref<NSAttributedString>& text, CGFloat width) {
    return heightForContentAttributedString(text, width, 0);
}

CGFloat OVPostCellContentSubView::heightForContentAttributedString(const Ref<NSAttributedString>& text, CGFloat width,
                                                                   int numberOfLines) {
    if (!text || text->length() == 0) return 0;
    // Rounded up so that a fractional height, say 40.3, gives 41 and the last line is not cut.
    return std::ceil(
        TextMetrics::layout(*text, width, std::max(0, numberOfLines), NSLineBreakMode::ByWordWrapping).size.height);
}

void OVPostCellContentSubView::linkPushed(const std::string& url) {
    if (clickUrl) clickUrl(url);
}

void OVPostCellContentSubView::layoutSubviews() {
    OVView::layoutSubviews();
    label_->setFrame(bounds());
    // Line breaks depend on the width alone, so a change of height keeps the existing overlays.
    if (builtWidth_ != bounds().width()) rebuildLinkViews();
}

void OVPostCellContentSubView::rebuildLinkViews() {
    builtWidth_ = bounds().width();
    // The superview holds its children too, so clearing the vectors alone would leave old buttons
    // on screen and tappable.
    for (const auto& button : linkButtons_) button->removeFromSuperview();
    for (const auto& view : imageViews_) view->removeFromSuperview();
    linkButtons_.clear();
    imageViews_.clear();
    if (!content_ || content_->length() == 0) return;
    const auto layout = TextMetrics::layout(*content_, builtWidth_, numberOfLines_, NSLineBreakMode::ByWordWrapping);
    Weak<OVPostCellContentSubView> weakSelf = std::static_pointer_cast<OVPostCellContentSubView>(selfRef());
    // A link's button lies over its words (or its picture) and goes by them.
    auto addLinkButton = [&](const CGRect& frame, const std::string& url, const std::string& shown) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(postTouchRect(frame));
        button->setAccessibilityLabel(shown);
        // The URL is copied into the closure because the attributes it comes from are only lent
        // for the enumeration.
        button->addTarget(Weak<NSObject>(), [weakSelf, url](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->linkPushed(url);
        }, UIControlEventTouchUpInside);
        addSubview(button);
        linkButtons_.push_back(button);
    };
    for (const auto& line : layout.lines) {
        const NSRange lineRange = line.range;
        // Walking line by line gives a link that wraps over two lines two buttons, each with its
        // own frame and words but the same URL.
        content_->enumerateAttributes(lineRange, [&](const NSTextAttributes& attributes, NSRange run, bool&) {
            if (!attributes.link && !attributes.attachment) return;
            // The offset is the width of the line's text before the run: for a line starting at 40
            // and a run at 52, characters 40 to 51 are measured.
            const CGFloat x = line.x + postRunWidth(*content_, NSRange{lineRange.location, run.location - lineRange.location});
            const CGRect frame{x, line.y, postRunWidth(*content_, run), line.height};
            if (attributes.attachment) {
                auto view = New<UIImageView>();
                view->setFrame(frame);
                auto picture = std::dynamic_pointer_cast<HtmlImageAttachment>(attributes.attachment);
                // Only local files are loaded here, and 7 is the length of the scheme prefix.
                // Other attachments get an image view without a picture.
                if (picture && picture->imageURL().rfind(kPostFileScheme, 0) == 0) {
                    view->setImage(UIImage::imageWithContentsOfFile(picture->imageURL().substr(7)));
                }
                // Added before its button, so the button lies on top and receives the tap.
                addSubview(view);
                imageViews_.push_back(view);
                if (attributes.link) {
                    view->setUserInteractionEnabled(true);
                    addLinkButton(frame, *attributes.link, "图片");
                }
                // Needed for pictures without a link, which would otherwise reach the dereference
                // of an empty link below.
                return;
            }
            // Run positions count UTF-16 units, so the words are cut out before the conversion to
            // UTF-8.
            addLinkButton(frame, *attributes.link,
                          str::utf16ToUtf8(std::u16string_view(content_->utf16()).substr(run.location, run.length)));
        });
    }
}
