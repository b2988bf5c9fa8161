/*
 * Paints the standard controls: one function per view class reads the control's state and turns it
 * into fills, strokes, images and text on a RenderContext, in the coordinates of the view's own
 * bounds. registerStandardPainters at the end hands the functions to ViewRenderer, each tied to
 * its class. The painters keep nothing between calls, so a picture depends only on the control as
 * it is at that moment. Later calls cover earlier ones, which makes the order within a painter its
 * stacking order: backgrounds first, then shadows, thumbs and frames.
 */
#include "render/StandardPainters.h"

#include <algorithm>
#include <cmath>

#include "render/ViewRenderer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIProgressView.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISlider.h"
#include "uikit/UISwitch.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

namespace {

// The layout comes from the label and the text is passed beside it, so both must hold the same
// characters. That is why shrinking below changes fonts and never the string.
void paintLabel(UILabel& label, RenderContext& context) {
    Ref<NSAttributedString> text = label.attributedText();
    if (!text) return;
    // The same lines the label measures, in the same text rectangle.
    TextLayout layout = label.textLayout();
    CGRect rect = label.textRectForBounds(label.bounds(), label.numberOfLines());
    // Stays null unless the label is highlighted and has a colour for it; null leaves each run its
    // own colour.
    Ref<UIColor> override;
    if (label.isHighlighted() && label.highlightedTextColor()) override = label.highlightedTextColor();
    Ref<UIFont> effective = label.effectiveFont();
    if (!effective->isEqual(*label.font())) {
        // Shrunk to fit: draw the runs in the label's font at the effective size.
        auto shrunk = NSMutableAttributedString::copyOf(*text);
        text->enumerateAttributes({0, text->length()}, [&](const NSTextAttributes& a, NSRange r, bool&) {
            // Runs set in some other font, or in none, keep what they have. The edits go to the
            // copy while the original is being enumerated, so the ranges stay valid.
            if (a.font && a.font->isEqual(*label.font())) {
                // The run's other attributes are carried over because setAttributes replaces the
                // whole set for the range.
                NSTextAttributes changed = a;
                changed.font = effective;
                shrunk->setAttributes(changed, r);
            }
        });
        text = shrunk;
    }
    context.save();
    // Lines the bounds cannot hold are cut, as the label shows them; a first
    // line taller than the bounds stands out of them.
    const CGRect b = label.bounds();
    const CGFloat top = std::min(b.minY(), rect.minY());
    // Vertically the clip spans both the bounds and the text rectangle: with bounds from 0 to 20
    // and text from -3 to 23, top is -3 and the height 26. Sideways only the bounds count.
    context.clipToRect(CGRect{b.minX(), top, b.width(), std::max(b.maxY(), rect.maxY()) - top});
    context.drawText(*text, layout, rect.origin, override);
    context.restore();
}

void paintImageView(UIImageView& view, RenderContext& context) {
    Ref<UIImage> image = view.displayedImage();
    if (!image) return;
    // In the other rendering modes the tint is null, since giving any tint would make drawImage
    // treat the picture as a mask.
    Ref<UIColor> tint = image->renderingMode() == UIImageRenderingMode::AlwaysTemplate ? view.tintColor() : nullptr;
    context.drawImage(*image, view.bounds(), view.contentMode(), tint);
}

void paintSwitch(UISwitch& control, RenderContext& context) {
    const CGRect b = control.bounds();
    // Half the height as corner radius gives the track semicircular ends.
    const CGFloat radius = b.height() / 2;
    if (control.isOn()) {
        Ref<UIColor> on = control.onTintColor() ? control.onTintColor() : UIColor::colorWithRed(0.3, 0.85, 0.39, 1);
        context.fillRect(b, on, radius);
    } else {
        context.fillRect(b, UIColor::whiteColor(), radius);
        context.strokeRect(b, UIColor::colorWithWhite(0.9, 1), 1.5, radius);
    }
    // The thumb keeps 2 points from the track's edge. In bounds of 51 by 31, d is 27 and x is 22
    // when on, 2 when off. The max keeps the diameter from going negative below a height of 4.
    const CGFloat d = std::max<CGFloat>(0, b.height() - 4);
    const CGFloat x = control.isOn() ? b.maxX() - 2 - d : b.minX() + 2;
    CGRect thumb{x, b.minY() + 2, d, d};
    // The shadow is the thumb's circle one point lower; drawn first, it shows only along the
    // bottom edge.
    context.fillEllipse(thumb.offset(0, 1), UIColor::colorWithWhite(0, 0.15));
    context.fillEllipse(thumb, control.thumbTintColor() ? control.thumbTintColor() : UIColor::whiteColor());
}

void paintSegmentedControl(UISegmentedControl& control, RenderContext& context) {
    const CGRect b = control.bounds();
    const Ref<UIColor> tint = control.tintColor();
    auto frames = control.segmentFrames();
    // Pictures behind the segments replace the tinted look.
    const bool pictured = control.hasBackgroundImages();
    const Ref<UIImage> normalBackground = control.backgroundImageForState(UIControlStateNormal);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool selected = static_cast<int>(i) == control.selectedSegmentIndex();
        const UIControlState state = selected ? UIControlStateSelected : UIControlStateNormal;
        if (pictured) {
            Ref<UIImage> background = control.backgroundImageForState(state);
            // A selected segment without a picture of its own takes the normal one; if that is
            // missing too, the segment gets no background.
            if (!background) background = normalBackground;
            if (background) context.drawImage(*background, frames[i]);
        } else {
            if (selected) context.fillRect(frames[i], tint);
            // Each divider sits on a segment's left edge. The first segment has none, as the outer
            // frame runs there.
            if (i > 0) context.drawLine({frames[i].minX(), b.minY()}, {frames[i].minX(), b.maxY()}, tint, 1);
        }
        NSTextAttributes title = control.effectiveTitleAttributes(state);
        if (!title.font) title.font = UIFont::systemFontOfSize(13);
        // Only a colour the attributes leave open is filled in: white to stand out on the tinted
        // fill, the tint itself elsewhere.
        if (!title.foregroundColor) title.foregroundColor = selected ? UIColor::whiteColor() : tint;
        if (Ref<UIImage> image = control.imageForSegmentAtIndex(i)) {
            // A segment shows its image or its title, not both. Unless the image insists on its
            // original colours, it is drawn as a mask in the title's colour.
            context.drawImage(*image, frames[i].inset(4, 4), UIViewContentMode::Center,
                              image->renderingMode() == UIImageRenderingMode::AlwaysOriginal ? nullptr
                                                                                              : title.foregroundColor);
        } else {
            context.drawString(control.titleForSegmentAtIndex(i), title, frames[i].inset(4, 0), NSTextAlignment::Center);
        }
    }
    // Comes after the loop so that the frame lies over the segments' fills.
    if (!pictured) context.strokeRect(b, tint, 1, 4);
}

// A bar right under the status bar is attached to the screen's top: its
// background runs up behind the status bar, as the device draws it.
void paintNavigationBar(UINavigationBar& bar, RenderContext& context) {
    const CGFloat status = UIApplication::sharedApplication()->statusBarHeight();
    if (status <= 0 || !bar.window()) return;
    const CGPoint origin = bar.convertPointToWindow(bar.bounds().origin);
    // The bar must start exactly where the status bar ends and at the window's left edge; 0.01
    // absorbs rounding in the conversion.
    if (std::abs(origin.y - status) > 0.01 || std::abs(origin.x) > 0.01) return;
    // This strip lies outside the bar's own bounds: with a status height of 20 and bounds starting
    // at 0 it covers y from -20 to 0. A clip to the bounds would remove it.
    const CGRect above{bar.bounds().minX(), bar.bounds().minY() - status, bar.bounds().width(), status};
    context.fillRect(above, bar.backgroundColor());
}

void paintPageControl(UIPageControl& control, RenderContext& context) {
    if (!control.showsIndicators() || control.numberOfPages() <= 0) return;
    const CGRect b = control.bounds();
    constexpr CGFloat kDot = 7, kSpacing = 16;
    const int n = control.numberOfPages();
    // Spacing runs from one dot's left edge to the next, so the row is kSpacing * (n - 1) + kDot
    // wide. Three pages give 39; in bounds 100 wide starting at 0 the dots begin at 30.5, 46.5 and
    // 62.5.
    CGFloat x = b.midX() - (kSpacing * (n - 1) + kDot) / 2;
    for (int i = 0; i < n; ++i, x += kSpacing) {
        bool current = i == control.currentPage();
        const Ref<UIImage>& image = current ? control.currentPageIndicatorImage() : control.pageIndicatorImage();
        if (image) {
            const CGSize size = image->size();
            // An image keeps its own size and is centred on the place its dot would take, so a
            // larger one does not shift its neighbours.
            context.drawImage(*image, {x + kDot / 2 - size.width / 2, b.midY() - size.height / 2, size.width,
                                       size.height});
            continue;
        }
        Ref<UIColor> c = current ? control.currentPageIndicatorTintColor() : control.pageIndicatorTintColor();
        if (!c) c = current ? UIColor::whiteColor() : UIColor::colorWithWhite(1, 0.2);
        context.fillEllipse({x, b.midY() - kDot / 2, kDot, kDot}, c);
    }
}

void paintProgressView(UIProgressView& view, RenderContext& context) {
    const CGRect b = view.bounds();
    const CGFloat radius = b.height() / 2;
    // Progress outside 0 to 1 is clamped so the bar neither leaves the track nor gets a negative
    // width. At 0.25 in a width of 200 the done part is 50 wide.
    CGRect done{b.minX(), b.minY(), b.width() * std::clamp(static_cast<CGFloat>(view.progress()), 0.0, 1.0),
                b.height()};
    if (view.trackImage()) {
        context.drawImage(*view.trackImage(), b);
    } else {
        context.fillRect(b, view.trackTintColor() ? view.trackTintColor() : UIColor::colorWithWhite(0.85, 1), radius);
    }
    if (view.progressImage()) {
        // The image is scaled into the done part rather than cropped to it, since drawImage fills
        // the rectangle by default.
        context.drawImage(*view.progressImage(), done);
    } else {
        context.fillRect(done, view.progressTintColor() ? view.progressTintColor() : view.tintColor(), radius);
    }
}

void paintSlider(UISlider& slider, RenderContext& context) {
    const CGRect b = slider.bounds();
    const CGRect track = slider.trackRectForBounds(b);
    const CGRect thumb = slider.thumbRectForBounds(b);
    const CGFloat radius = track.height() / 2;
    // The whole track gets the maximum colour first; the part up to the thumb is then painted over
    // it.
    context.fillRect(track, slider.maximumTrackTintColor() ? slider.maximumTrackTintColor()
                                                           : UIColor::colorWithWhite(0.72, 1), radius);
    // The done part ends under the thumb's centre, where the thumb drawn later hides the joint.
    // The max covers a thumb centred left of the track's start.
    CGRect done{track.minX(), track.minY(), std::max<CGFloat>(0, thumb.midX() - track.minX()), track.height()};
    context.fillRect(done, slider.minimumTrackTintColor() ? slider.minimumTrackTintColor() : slider.tintColor(), radius);
    context.fillEllipse(thumb.offset(0, 1), UIColor::colorWithWhite(0, 0.15));
    context.fillEllipse(thumb, slider.thumbTintColor() ? slider.thumbTintColor() : UIColor::whiteColor());
    context.strokeRect(thumb, UIColor::colorWithWhite(0.85, 1), 0.5, thumb.height() / 2);
}

void paintActivityIndicator(UIActivityIndicatorView& view, RenderContext& context) {
    // A stopped indicator is still drawn when it is not set to hide.
    if (!view.isAnimating() && view.hidesWhenStopped()) return;
    const CGRect b = view.bounds();
    const CGFloat r = std::min(b.width(), b.height()) / 2;
    const Ref<UIColor> color = view.color() ? view.color() : UIColor::grayColor();
    constexpr int kSpokes = 12;
    for (int i = 0; i < kSpokes; ++i) {
        // The first spoke points right, and as y grows downwards the following ones go clockwise.
        // No clock is read, so an animating indicator looks the same at each draw.
        double angle = 2 * M_PI * i / kSpokes;
        CGPoint dir{std::cos(angle), std::sin(angle)};
        // Opacity rises from a quarter at the first spoke to full at the last, where i is 11 and
        // the factor 0.25 + 0.75. It multiplies the colour's own alpha, so a translucent colour
        // stays translucent.
        Ref<UIColor> c = color->colorWithAlphaComponent(color->alpha() * (0.25 + 0.75 * i / (kSpokes - 1)));
        // Spokes run from half the radius to 95% of it. In a 20 point box r is 10, so they reach
        // from 5 to 9.5 and are about 1.67 wide; small boxes keep at least 1 point.
        context.drawLine({b.midX() + dir.x * r * 0.5, b.midY() + dir.y * r * 0.5},
                         {b.midX() + dir.x * r * 0.95, b.midY() + dir.y * r * 0.95}, c, std::max<CGFloat>(1, r / 6));
    }
}

void paintTextField(UITextField& field, RenderContext& context) {
    const CGRect b = field.bounds();
    // Only the border is drawn here, and RoundedRect alone also fills the inside; its stroke
    // follows the fill, which would otherwise cover it.
    switch (field.borderStyle()) {
        case UITextBorderStyle::None: break;
        case UITextBorderStyle::Line: context.strokeRect(b, UIColor::blackColor(), 1); break;
        case UITextBorderStyle::Bezel: context.strokeRect(b, UIColor::colorWithWhite(0.5, 1), 1); break;
        case UITextBorderStyle::RoundedRect:
            context.fillRect(b, UIColor::whiteColor(), 5);
            context.strokeRect(b, UIColor::colorWithWhite(0.8, 1), 0.5, 5);
            break;
    }
}

void paintTableViewCell(UITableViewCell& cell, RenderContext& context) {
    UITableView* table = nullptr;
    // The cell need not be a direct child of its table, so the search climbs until the nearest
    // one. A cell outside any table draws no separator.
    for (auto v = cell.superview(); v && !table; v = v->superview()) table = dynamic_cast<UITableView*>(v.get());
    if (!table || table->separatorStyle() == UITableViewCellSeparatorStyle::None) return;
    const CGRect b = cell.bounds();
    const UIEdgeInsets inset = cell.separatorInset();
    Ref<UIColor> color = table->separatorColor() ? table->separatorColor() : UIColor::colorWithWhite(0.78, 1);
    // The line is the bottom half point inside the cell. For a cell of 320 by 44 at the origin,
    // with a left inset of 15 and none at the right, it starts at x 15, y 43.5 and is 305 wide.
    context.fillRect({b.minX() + inset.left, b.maxY() - 0.5, b.width() - inset.left - inset.right, 0.5}, color);
}

}  // namespace

// The class in the angle brackets must match the one the painter takes by reference. A painter
// added above has no effect until it gets a line here.
void registerStandardPainters() {
    ViewRenderer::registerPainter<UILabel>(paintLabel);
    ViewRenderer::registerPainter<UIImageView>(paintImageView);
    ViewRenderer::registerPainter<UISwitch>(paintSwitch);
    ViewRenderer::registerPainter<UISegmentedControl>(paintSegmentedControl);
    ViewRenderer::registerPainter<UIPageControl>(paintPageControl);
    ViewRenderer::registerPainter<UINavigationBar>(paintNavigationBar);
    ViewRenderer::registerPainter<UIProgressView>(paintProgressView);
    ViewRenderer::registerPainter<UISlider>(paintSlider);
    ViewRenderer::registerPainter<UIActivityIndicatorView>(paintActivityIndicator);
    ViewRenderer::registerPainter<UITextField>(paintTextField);
    ViewRenderer::registerPainter<UITableViewCell>(paintTableViewCell);
}
