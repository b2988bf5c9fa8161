/*
 * Reads and changes view frames by single edges and sizes, and decorates views with corners,
 * borders, lines and an empty-data tip. Most frame setters go through changeFrame, which copies
 * the frame, edits it and sets it back whole. Lines come in two kinds: those held by constraints
 * follow the view, while those placed by frame stay as computed. The tip of a view is kept outside
 * it, in a mutex-guarded map keyed by the view's address.
 */
#include "6_util/UIView+OVView.h"

#include <map>
#include <mutex>

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

namespace UIView_OVView {
namespace {

// The tips attached to views, by view; entries of views that are gone are
// dropped on the way.
struct AttachedNoDataTip {
    // Weak, so the map does not keep the view alive. It also tells whether the key still means the
    // same view, since a new view can get the address of a dead one.
    Weak<const UIView> view;
    Ref<UILabel> tip;
};
// Guards the map; attachedNoDataTips and pruneNoDataTips take no lock and rely on their caller's.
// It is not recursive, so noDataTip and setNoDataTip must not be called while it is held.
std::mutex noDataTipMutex;
std::map<const UIView*, AttachedNoDataTip>& attachedNoDataTips() {
    static std::map<const UIView*, AttachedNoDataTip> tips;
    return tips;
}
void pruneNoDataTips() {
    auto& tips = attachedNoDataTips();
    for (auto it = tips.begin(); it != tips.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = it->second.view.expired() ? tips.erase(it) : std::next(it);
    }
}

Ref<UIColor> defaultSeparatorColor() { return UIColor_HexString::colorWithHexString(kDefaultSeparatorHex); }

void changeFrame(UIView& view, const std::function<void(CGRect&)>& change) {
    CGRect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

}  // namespace

CGFloat originX(const UIView& view) { return view.frame().origin.x; }
void setOriginX(UIView& view, CGFloat x) { changeFrame(view, [&](CGRect& f) { f.origin.x = x; }); }
CGFloat originY(const UIView& view) { return view.frame().origin.y; }
void setOriginY(UIView& view, CGFloat y) { changeFrame(view, [&](CGRect& f) { f.origin.y = y; }); }
CGFloat rightX(const UIView& view) { return view.frame().origin.x + view.frame().size.width; }
// The width is subtracted from the wanted edge: a view 100 wide with its right edge at 300 starts
// at 200.
void setRightX(UIView& view, CGFloat x) { changeFrame(view, [&](CGRect& f) { f.origin.x = x - f.size.width; }); }
CGFloat bottomY(const UIView& view) { return view.frame().origin.y + view.frame().size.height; }
void setBottomY(UIView& view, CGFloat y) { changeFrame(view, [&](CGRect& f) { f.origin.y = y - f.size.height; }); }
CGFloat centerX(const UIView& view) { return view.center().x; }
void setCenterX(UIView& view, CGFloat x) { view.setCenter(CGPoint{x, view.center().y}); }
CGFloat centerY(const UIView& view) { return view.center().y; }
void setCenterY(UIView& view, CGFloat y) { view.setCenter(CGPoint{view.center().x, y}); }
CGFloat ov_width(const UIView& view) { return view.frame().size.width; }
// The origin stays, so the right edge moves with the width.
void setOv_width(UIView& view, CGFloat width) { changeFrame(view, [&](CGRect& f) { f.size.width = width; }); }
CGFloat ov_height(const UIView& view) { return view.frame().size.height; }
void setOv_height(UIView& view, CGFloat height) { changeFrame(view, [&](CGRect& f) { f.size.height = height; }); }
CGPoint origin(const UIView& view) { return view.frame().origin; }
void setOrigin(UIView& view, CGPoint origin) { changeFrame(view, [&](CGRect& f) { f.origin = origin; }); }
CGSize ov_size(const UIView& view) { return view.frame().size; }
void setOv_size(UIView& view, CGSize size) { changeFrame(view, [&](CGRect& f) { f.size = size; }); }

void removeAllSubviews(UIView& view) {
    // A copy, because each removal changes the view's own list while the loop runs; its references
    // also keep the subviews alive until the loop ends.
    const std::vector<Ref<UIView>> subviews = view.subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}

void removeViewWithTag(UIView& view, std::int64_t tag) {
    // Copied for the same reason as in removeAllSubviews.
    const std::vector<Ref<UIView>> subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (subview->tag() == tag) subview->removeFromSuperview();
    }
}

void setCornerRadius(UIView& view, CGFloat radius) {
    // Without clipping, the radius would round the layer's background and border but let its
    // contents and sublayers reach into the corners.
    view.layer()->setMasksToBounds(true);
    view.layer()->setCornerRadius(radius);
}

void setBorderWidthAndColor(UIView& view, CGFloat width, const Ref<UIColor>& color) {
    view.layer()->setBorderColor(color);
    view.layer()->setBorderWidth(width);
}

void addBottomLine(const Ref<UIView>& view) { addBottomLineWithColor(view, UIColor::lightGrayColor()); }

// A hair line of the colour held by `place` to the view's edges.
void addEdgeLine(const Ref<UIView>& view, const Ref<UIColor>& color, const ConstraintBlock& place) {
    auto line = New<UIView>();
    line->setBackgroundColor(color);
    // Added before the constraints are made: they tie the line to the view, and auto layout needs
    // both in one hierarchy.
    view->addSubview(line);
    makeConstraints(line, place);
}

void addBottomLineWithColor(const Ref<UIView>& view, const Ref<UIColor>& color) {
    addEdgeLine(view, color, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view);
        make.height().equalTo(kHairLine);
    });
}

void addRightLineWithColor(const Ref<UIView>& view, const Ref<UIColor>& color) {
    addEdgeLine(view, color, [&](ConstraintMaker& make) {
        make.top().bottom().right().equalTo(view);
        make.width().equalTo(kHairLine);
    });
}

void addLineUpAndDown(UIView& view, bool top, bool bottom) {
    addLineUpAndDown(view, top, bottom, defaultSeparatorColor(), 0);
}

void addLineUpAndDown(UIView& view, bool top, bool bottom, const Ref<UIColor>& color, CGFloat leftSpace) {
    // Runs whatever the flags say, so a call with both false just clears the separators. The
    // shared tag is what lets a repeated call replace lines instead of stacking them.
    removeViewWithTag(view, kSeparatorLineTag);
    if (top) {
        auto line = lineViewWithPointYY(0, color, leftSpace);
        line->setTag(kSeparatorLineTag);
        view.addSubview(line);
    }
    if (bottom) {
        const CGRect bounds = view.bounds();
        // Moved up by the line's thickness to stay inside: with bounds 44 high from 0, the line
        // starts at 43.5.
        auto line = lineViewWithPointYY(bounds.origin.y + bounds.size.height - kHairLine, color, leftSpace);
        line->setTag(kSeparatorLineTag);
        view.addSubview(line);
    }
}

Ref<UIView> lineViewWithPointYY(CGFloat y) { return lineViewWithPointYY(y, defaultSeparatorColor(), 0); }

Ref<UIView> lineViewWithPointYY(CGFloat y, const Ref<UIColor>& color, CGFloat leftSpace) {
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    // On a screen 320 wide, a left space of 15 gives a line from 15 that is 305 wide and so ends
    // at the screen width, whatever the width of the view it is added to.
    auto line = New<UIView>(CGRect{leftSpace, y, screenWidth - leftSpace, kHairLine});
    line->setBackgroundColor(color);
    return line;
}

void drawDashLine(UIView& view, int lineLength, int lineSpacing, const Ref<UIColor>& color) {
    const CGRect bounds = view.bounds();
    auto shape = New<CAShapeLayer>();
    shape->setBounds(bounds);
    // The position places the layer's centre on the view's bottom edge, so the layer starts at
    // half the height and the path at its y = 0 runs along the view's middle. With a height of 2
    // the layer spans 1 to 3, the path lies at 1, and the stroke, 2 thick, covers 0 to 2.
    shape->setPosition(CGPoint{bounds.size.width / 2, bounds.size.height});
    shape->setFillColor(UIColor::clearColor());
    shape->setStrokeColor(color);
    shape->setLineWidth(bounds.size.height);
    shape->setLineJoin("round");
    // The pattern alternates drawn and empty stretches: 4 and 2 give 4 points of line, then a gap
    // of 2.
    shape->setLineDashPattern({static_cast<CGFloat>(lineLength), static_cast<CGFloat>(lineSpacing)});
    auto path = UIBezierPath::bezierPath();
    path->moveToPoint(CGPoint{0, 0});
    path->addLineToPoint(CGPoint{bounds.size.width, 0});
    shape->setPath(path);
    view.layer()->addSublayer(shape);
}

Ref<UILabel> noDataTip(const UIView& view) {
    std::lock_guard lock(noDataTipMutex);
    auto& tips = attachedNoDataTips();
    auto found = tips.find(&view);
    // A matching address is not enough; an expired entry belongs to an earlier view.
    if (found == tips.end() || found->second.view.expired()) return nullptr;
    return found->second.tip;
}

void setNoDataTip(const UIView& view, const Ref<UILabel>& tip) {
    std::lock_guard lock(noDataTipMutex);
    // Entries of dead views, and the labels they hold, are dropped here, at the next call for
    // whichever view. A null tip then erases this view's own entry.
    pruneNoDataTips();
    Ref<const UIView> self = view.selfRef<UIView>();
    if (tip) {
        attachedNoDataTips()[&view] = AttachedNoDataTip{self, tip};
    } else {
        attachedNoDataTips().erase(&view);
    }
}

void showNoDataTip(const Ref<UIView>& view, bool show, const std::string* title, const Ref<UIImage>& image) {
    // The view is dereferenced at once and must not be null. noDataTip releases the lock before it
    // returns, so setNoDataTip can take it again below.
    Ref<UILabel> tip = noDataTip(*view);
    if (!tip) {
        tip = New<UILabel>(view->bounds());
        tip->setText(title ? *title : kNoDataText);
        tip->setTextAlignment(NSTextAlignment::Center);
        tip->setTextColor(UIColor::lightGrayColor());
        tip->setFont(UIFont::systemFontOfSize(14));
        auto picture = New<UIImageView>(image);
        tip->addSubview(picture);
        makeConstraints(picture, [&](ConstraintMaker& make) {
            make.centerX().equalTo(tip);
            // The picture hangs above the label, outside its bounds, and moves with it. In a view
            // of 320 × 480 the tip lies at (60, 215), so the picture reaches from y = 160 to 210,
            // centred on x = 160.
            make.bottom().equalTo(tip->layoutTop()).offset(-5);
            make.size().equalTo(CGSize{50, 50});
        });
        // Kept even when the first call hides the tip, so a later show finds this label with its
        // first title and picture.
        setNoDataTip(*view, tip);
    }
    if (show) {
        // Adding a tip that is already shown brings it to the front. The frame is computed at each
        // show, so a changed view size counts from the next one.
        view->addSubview(tip);
        const CGRect bounds = view->bounds();
        tip->setFrame(CGRect{bounds.origin.x + (bounds.size.width - 200) / 2,
                             bounds.origin.y + (bounds.size.height - 50) / 2, 200, 50});
    } else {
        tip->removeFromSuperview();
    }
}

void showNoDataTip(const Ref<UIView>& view, bool show, const std::string* title) {
    showNoDataTip(view, show, title, UIImage::imageNamed(kNoDataDefaultImage));
}

}  // namespace UIView_OVView
