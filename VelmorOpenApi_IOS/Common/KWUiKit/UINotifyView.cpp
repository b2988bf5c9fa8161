/*
 * Builds a notice from a box, an icon and a label, lays icon and label out as one centred group,
 * and drives its fades. The subviews are made on first request, which initialisation does for all
 * three, and nothing shows until an opacity above 0 is set. Changing the image or the text runs
 * the layout again, so the group stays centred. Both fades go through the opacity setter, which
 * turns one number into the alphas of the three subviews. A presentation is a chain of callbacks
 * with weak references, so it ends early once the notice is gone.
 */
#include "Common/KWUiKit/UINotifyView.h"

#include <limits>

#include "core/DispatchQueue.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

Ref<UINotifyView> UINotifyView::notifyViewWithImage(const Ref<UIImage>& image, const std::string& text) {
    return New<UINotifyView>(image, text);
}

UINotifyView::UINotifyView(Ref<UIImage> image, std::string text)
    : UIView(defaultFrame()), image_(std::move(image)), text_(std::move(text)) {}

void UINotifyView::didInit() {
    UIView::didInit();
    // Set before the subviews are built, because backgroundView() hands this colour to the layer.
    // The layout comes last, as it needs all three subviews.
    borderColor_ = UIColor::clearColor();
    addSubview(backgroundView());
    addSubview(imageView());
    addSubview(textLabel());
    layoutNotice();
}

const Ref<UIView>& UINotifyView::backgroundView() {
    if (!backgroundView_) {
        backgroundView_ = New<UIView>(bounds());
        backgroundView_->layer()->setCornerRadius(roundness_);
        backgroundView_->layer()->setBorderWidth(1);
        backgroundView_->layer()->setBorderColor(borderColor_);
        // Alpha 0 agrees with the initial currentOpacity_, so the box stays unseen until the
        // fade-in.
        backgroundView_->setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(0));
    }
    return backgroundView_;
}

const Ref<UIImageView>& UINotifyView::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        imageView_->setBackgroundColor(UIColor::clearColor());
        if (image_) {
            // The icons are drawn at half their pixel size.
            imageView_->setFrame(CGRect{0, 0, image_->size().width / 2, image_->size().height / 2});
            imageView_->setImage(image_);
            imageView_->setAlpha(0);
        }
    }
    return imageView_;
}

const Ref<UILabel>& UINotifyView::textLabel() {
    if (!textLabel_) {
        textLabel_ = New<UILabel>();
        textLabel_->setFont(UIFont::boldSystemFontOfSize(14));
        textLabel_->setTextColor(UIColor::whiteColor());
        textLabel_->setAlpha(0);
        textLabel_->setBackgroundColor(UIColor::clearColor());
        textLabel_->setTextAlignment(NSTextAlignment::Center);
        textLabel_->setNumberOfLines(0);
        textLabel_->setText(text_);
    }
    return textLabel_;
}

// Centres icon and text as one group. In a 280 by 45 box, a 40 by 40 image gives a 20 by 20 icon;
// with a text 100 wide the icon starts at x = (280 - 20 - 100) / 2 = 80, y = 12.5, and the label
// at x = 100. Returns early while a subview is still unbuilt, so the setters can call it at any
// time.
void UINotifyView::layoutNotice() {
    if (!backgroundView_ || !imageView_ || !textLabel_) return;
    const CGSize box = backgroundView_->bounds().size;
    // Measured with the label's own font and no width limit, so the text is not wrapped to fit the
    // box; a different font here would give the label a wrong width.
    const CGFloat textWidth =
        TextMetrics::boundingRectWithSize(text_, UIFont::boldSystemFontOfSize(14),
                                          CGSize{std::numeric_limits<CGFloat>::max(), box.height},
                                          NSStringDrawingUsesLineFragmentOrigin)
            .size.width;
    CGRect icon = imageView_->frame();
    if (image_) icon.size = CGSize{image_->size().width / 2, image_->size().height / 2};
    icon.origin.x = (box.width - icon.size.width - textWidth) / 2;
    icon.origin.y = (box.height - icon.size.height) / 2;
    imageView_->setFrame(icon);
    textLabel_->setFrame(CGRect{icon.origin.x + icon.size.width, 0, textWidth, box.height});
}

void UINotifyView::setImage(const Ref<UIImage>& image) {
    image_ = image;
    if (imageView_) imageView_->setImage(image);
    layoutNotice();
}

void UINotifyView::setText(const std::string& text) {
    text_ = text;
    if (textLabel_) textLabel_->setText(text);
    layoutNotice();
}

void UINotifyView::setRoundness(double roundness) {
    roundness_ = roundness;
    if (backgroundView_) backgroundView_->layer()->setCornerRadius(roundness);
}

void UINotifyView::setBorderColor(const Ref<UIColor>& color) {
    borderColor_ = color;
    if (backgroundView_) backgroundView_->layer()->setBorderColor(color);
}

void UINotifyView::setCurrentOpacity(double opacity) {
    currentOpacity_ = opacity;
    // Icon and text know only two states: at 0.75 they are fully opaque while the box is black at
    // alpha 0.75. Called inside an animation block, the change is animated.
    const CGFloat shown = opacity > 0 ? 1 : 0;
    if (imageView_) imageView_->setAlpha(shown);
    if (textLabel_) textLabel_->setAlpha(shown);
    if (backgroundView_) backgroundView_->setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(opacity));
}

// Starts the chain: fade in, wait, fade out. With a duration of 2 and a speed of 0.5 the
// completion runs after about 0.5 + 2 + 0.5 = 3 seconds.
void UINotifyView::presentWithDuration(double duration, double speed, const Ref<UIView>& /*inView*/,
                                       Completion completion) {
    isAnimating_ = true;
    const Weak<UINotifyView> weak = weakSelf<UINotifyView>();
    UIView::animateWithDuration(
        speed, [weak] { if (auto self = weak.lock()) self->setCurrentOpacity(self->destinationOpacity_); },
        [weak, duration, speed, completion](bool finished) {
            auto self = weak.lock();
            // An interrupted fade-in ends the chain here: no fade-out is scheduled and the
            // completion does not run.
            if (self && finished) self->fadeAfter(duration, speed, completion);
        });
}

void UINotifyView::fadeAfter(double duration, double speed, Completion completion) {
    const Weak<UINotifyView> weak = weakSelf<UINotifyView>();
    DispatchQueue::main()->after(duration, [weak, speed, completion] {
        if (!weak.lock()) return;
        UIView::animateWithDuration(
            speed, [weak] { if (auto self = weak.lock()) self->setCurrentOpacity(0); },
            [weak, completion](bool finished) {
                auto self = weak.lock();
                if (!self || !finished) return;
                // Cleared before the completion, which therefore sees the notice as idle. The
                // locked reference keeps the notice alive during the call, even if the completion
                // drops the owner's reference.
                self->isAnimating_ = false;
                if (completion) completion();
            });
    });
}
