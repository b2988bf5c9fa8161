/*
 * Keeps button content per control state and shows the values that apply to the current one. The
 * content setters and stateDidChange all lead to updateContent, which resolves the values, fills
 * the label and image view and asks for a new layout. layoutSubviews then places both views from
 * the same measured sizes that intrinsicContentSize reports. The two views are made only when
 * needed, so code that merely measures or lays out must cope with their absence.
 */
#include "uikit/UIButton.h"

#include "uikit/NSAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
// Used both for a new label and for measuring before one exists, so that the size doesn't jump
// when the label is created.
constexpr CGFloat kTitleFontSize = 15;

// Position of an element of `size` in a slot, after insetting the slot by
// (leadInset, trailInset) and aligning it there.
CGFloat place(CGFloat slotStart, CGFloat slotSize, CGFloat size, CGFloat leadInset, CGFloat trailInset, int align) {
    // With a slot of 100 from 0, a size of 20 and a lead inset of 10, leading gives 10, trailing
    // gives 80 and centred gives 45. Leading ignores the trail inset and trailing the lead inset,
    // while centring shifts by half their difference.
    switch (align) {
        case -1: return slotStart + leadInset;                            // leading / top
        case 1: return slotStart + slotSize - trailInset - size;         // trailing / bottom
        default: return slotStart + leadInset + (slotSize - leadInset - trailInset - size) / 2;
    }
}

int horizontal(UIControlContentHorizontalAlignment a) {
    switch (a) {
        case UIControlContentHorizontalAlignment::Left:
        case UIControlContentHorizontalAlignment::Leading:
        // Fill starts at the leading edge; titleRectForContentRect does the stretching.
        case UIControlContentHorizontalAlignment::Fill:
            return -1;
        case UIControlContentHorizontalAlignment::Right:
        case UIControlContentHorizontalAlignment::Trailing:
            return 1;
        default:
            return 0;
    }
}

int vertical(UIControlContentVerticalAlignment a) {
    switch (a) {
        case UIControlContentVerticalAlignment::Top:
        case UIControlContentVerticalAlignment::Fill:
            return -1;
        case UIControlContentVerticalAlignment::Bottom: return 1;
        default: return 0;
    }
}
}  // namespace

UIButton::UIButton(const CGRect& frame, UIButtonType type) : UIControl(frame), type_(type) { setOpaque(false); }

Ref<UIButton> UIButton::buttonWithType(UIButtonType type) { return New<UIButton>(CGRect(), type); }

template <class V>
V UIButton::lookup(const PerState<V>& map, UIControlState state) {
    // Only an exact match of the whole state value comes before Normal's entry. With neither, the
    // result is an empty string or a null reference.
    auto it = map.find(state);
    if (it != map.end()) return it->second;
    it = map.find(UIControlStateNormal);
    return it != map.end() ? it->second : V{};
}

void UIButton::setTitle(const std::string& title, UIControlState state) {
    // An empty title removes the entry, so the state falls back to Normal's title instead of
    // showing a blank. The setters below treat null the same way.
    if (title.empty()) {
        titles_.erase(state);
    } else {
        titles_[state] = title;
    }
    updateContent();
}

void UIButton::setTitleColor(const Ref<UIColor>& color, UIControlState state) {
    if (color) titleColors_[state] = color; else titleColors_.erase(state);
    updateContent();
}

void UIButton::setImage(const Ref<UIImage>& image, UIControlState state) {
    if (image) images_[state] = image; else images_.erase(state);
    updateContent();
}

void UIButton::setBackgroundImage(const Ref<UIImage>& image, UIControlState state) {
    if (image) backgroundImages_[state] = image; else backgroundImages_.erase(state);
    updateContent();
}

void UIButton::setAttributedTitle(const Ref<NSAttributedString>& title, UIControlState state) {
    if (title) attributedTitles_[state] = title; else attributedTitles_.erase(state);
    updateContent();
}

std::string UIButton::titleForState(UIControlState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}
Ref<UIColor> UIButton::titleColorForState(UIControlState state) const {
    auto it = titleColors_.find(state);
    return it == titleColors_.end() ? nullptr : it->second;
}
Ref<UIImage> UIButton::imageForState(UIControlState state) const {
    auto it = images_.find(state);
    return it == images_.end() ? nullptr : it->second;
}
Ref<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    auto it = backgroundImages_.find(state);
    return it == backgroundImages_.end() ? nullptr : it->second;
}
Ref<NSAttributedString> UIButton::attributedTitleForState(UIControlState state) const {
    auto it = attributedTitles_.find(state);
    return it == attributedTitles_.end() ? nullptr : it->second;
}

std::string UIButton::currentTitle() const { return lookup(titles_, state()); }
Ref<UIImage> UIButton::currentImage() const { return lookup(images_, state()); }
Ref<UIImage> UIButton::currentBackgroundImage() const { return lookup(backgroundImages_, state()); }
Ref<NSAttributedString> UIButton::currentAttributedTitle() const { return lookup(attributedTitles_, state()); }

Ref<UIColor> UIButton::currentTitleColor() const {
    // An explicit colour wins, including Normal's through the fallback, so setting only Normal's
    // also turns off the grey and faded variants below. Custom buttons without a colour stay white
    // even when disabled.
    if (auto color = lookup(titleColors_, state())) return color;
    if (type_ == UIButtonType::Custom) return UIColor::whiteColor();
    if (!isEnabled()) return UIColor::colorWithWhite(0.5, 0.5);
    auto tint = tintColor();
    return isHighlighted() ? tint->colorWithAlphaComponent(0.2) : tint;
}

Ref<UILabel> UIButton::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = New<UILabel>();
        // These are starting values. A font that the caller later sets on the label is picked up
        // by titleSize().
        titleLabel_->setFont(UIFont::systemFontOfSize(kTitleFontSize));
        titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
        titleLabel_->setTextColor(currentTitleColor());
        addSubview(titleLabel_);
    }
    return titleLabel_;
}

Ref<UIImageView> UIButton::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        // Index 0 puts the image behind the title, whichever view was created first.
        insertSubview(imageView_, 0);
    }
    return imageView_;
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
    contentEdgeInsets_ = insets;
    // Content insets are part of the intrinsic size. The title and image insets are not, so their
    // setters only ask for layout.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(UIEdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(UIEdgeInsets insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::stateDidChange() { updateContent(); }

void UIButton::tintColorDidChange() {
    // The tint affects nothing but the title colour here, so neither sizes nor layout need
    // refreshing.
    if (titleLabel_) titleLabel_->setTextColor(currentTitleColor());
}

void UIButton::updateContent() {
    auto attributed = currentAttributedTitle();
    std::string title = currentTitle();
    // An existing label is updated even without a title, or it would keep showing the text of the
    // previous state. The image view below follows the same rule.
    if (attributed || !title.empty() || titleLabel_) {
        auto label = titleLabel();
        // An attributed title takes precedence over a plain one, and titleSize() measures in the
        // same order.
        if (attributed) {
            label->setAttributedText(attributed);
        } else {
            label->setText(title);
        }
        label->setTextColor(currentTitleColor());
        label->setHidden(!attributed && title.empty());
    }
    auto image = currentImage();
    if (image || imageView_) {
        auto view = imageView();
        view->setImage(image);
        view->setHidden(!image);
    }
    // The background is the layer's own content, so it lies beneath both subviews and needs no
    // view.
    layer()->setContents(currentBackgroundImage());
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

CGSize UIButton::titleSize() const {
    auto attributed = currentAttributedTitle();
    if (attributed) return TextMetrics::layout(*attributed, 0, 1, NSLineBreakMode::ByTruncatingMiddle).size;
    std::string title = currentTitle();
    if (title.empty()) return {0, 0};
    // Falls back to the default font because this const method can't create the label.
    auto font = titleLabel_ ? titleLabel_->font() : UIFont::systemFontOfSize(kTitleFontSize);
    return TextMetrics::sizeOfText(title, font, 0, 1);
}

CGSize UIButton::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : CGSize{0, 0};
}

CGRect UIButton::contentRectForBounds(const CGRect& bounds) const {
    return UIEdgeInsetsInsetRect(bounds, contentEdgeInsets_);
}

CGRect UIButton::imageRectForContentRect(const CGRect& cr) const {
    CGSize image = imageSize(), title = titleSize();
    // An image larger than the button is shrunk into it, never drawn past its edges.
    image.width = std::min(image.width, std::max<CGFloat>(0, cr.size.width));
    image.height = std::min(image.height, std::max<CGFloat>(0, cr.size.height));
    // The image takes its room first and the title gets the rest. In a content rect 100 wide, an
    // image of 30 leaves a title of 90 only 70. This has to match titleRectForContentRect, or the
    // two views would drift apart.
    title.width = std::min(title.width, std::max<CGFloat>(0, cr.size.width - image.width));
    int h = horizontal(contentHorizontalAlignment()), v = vertical(contentVerticalAlignment());
    CGFloat total = image.width + title.width;
    // Image and title are aligned as one block. Centred in 100, an image of 30 and a title of 40
    // start at 15, which puts the title at 45.
    CGFloat start = place(cr.origin.x, cr.size.width, total, 0, 0, h);
    const UIEdgeInsets& in = imageEdgeInsets_;
    // The slot is exactly as wide as the image, so the insets only shift it: a left inset of 10
    // moves a centred image by 5 and a leading one by 10.
    CGFloat x = place(start, image.width, image.width, in.left, in.right, h == 0 ? 0 : h);
    CGFloat y = place(cr.origin.y, cr.size.height, image.height, in.top, in.bottom, v);
    return {x, y, image.width, image.height};
}

CGRect UIButton::titleRectForContentRect(const CGRect& cr) const {
    CGSize image = imageSize(), title = titleSize();
    int h = horizontal(contentHorizontalAlignment()), v = vertical(contentVerticalAlignment());
    title.width = std::min(title.width, std::max<CGFloat>(0, cr.size.width - image.width));
    // Fill stretches the title over all the width the image leaves. The block starts at the left
    // edge in both methods, so the image rect needs no matching case.
    if (contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill)
        title.width = std::max<CGFloat>(0, cr.size.width - image.width);
    CGFloat total = image.width + title.width;
    CGFloat start = place(cr.origin.x, cr.size.width, total, 0, 0, h) + image.width;
    const UIEdgeInsets& in = titleEdgeInsets_;
    CGFloat x = place(start, title.width, title.width, in.left, in.right, h);
    // Vertical Fill gives the title the full content height, whereas the image keeps its own.
    CGFloat height = contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill ? cr.size.height
                                                                                          : title.height;
    CGFloat y = place(cr.origin.y, cr.size.height, height, in.top, in.bottom, v);
    return {x, y, title.width, height};
}

void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    CGRect cr = contentRectForBounds(bounds());
    // Reads the members rather than the accessors, which would create the missing view during
    // layout.
    if (imageView_) imageView_->setFrame(imageRectForContentRect(cr));
    if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(cr));
}

CGSize UIButton::intrinsicContentSize() const {
    CGSize image = imageSize(), title = titleSize();
    auto background = currentBackgroundImage();
    // Without any content the fixed sizes below apply, and contentEdgeInsets are not added to
    // them.
    if (image.width == 0 && title.width == 0 && !background) {
        if (type_ == UIButtonType::Custom || type_ == UIButtonType::System) return {30, 34};
        return {22, 22};
    }
    CGSize size{image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
                std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
    // The background sets a minimum and gets no insets. An image of 20 × 20 and a title of 40 × 18
    // with insets of 5 make 70 × 30; a background of 80 × 25 raises that to 80 × 30.
    if (background) {
        size.width = std::max(size.width, background->size().width);
        size.height = std::max(size.height, background->size().height);
    }
    return size;
}

// The proposed size is ignored, so the result can be larger than the space offered.
CGSize UIButton::sizeThatFits(CGSize /*size*/) const { return intrinsicContentSize(); }
