/*
 * Provides a panel that slides up from the bottom of the key window over a dimmed background. The
 * panel's top constraint carries the motion: didInit places it at the bottom edge, show raises it
 * by panelHeight_, and dismiss lowers it again. The closing_ flag links the two, so that a show
 * during the closing slide cancels the removal. The background and the panel are created on first
 * use and then kept.
 */
#include "widgets/OVBottomSheetView.h"

#include "6_util/UIColor+HexString.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

OVBottomSheetView::OVBottomSheetView(CGFloat panelHeight)
    : OVView(UIScreen::mainScreen()->bounds()), panelHeight_(panelHeight) {}

void OVBottomSheetView::didInit() {
    OVView::didInit();
    auto self = selfRef<UIView>();
    // Added before the panel so that it lies beneath; touches on the panel therefore do not reach
    // the background's tap recognizer.
    addSubview(background());
    addSubview(contentView());
    makeConstraints(background(), [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(contentView(), [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        // The hidden position: the panel starts where the visible area ends. show and dismiss
        // later update this same constraint.
        make.top().equalTo(self->layoutBottom());
        make.height().equalTo(panelHeight_);
    });
}

Ref<UIView> OVBottomSheetView::background() {
    if (!background_) {
        background_ = New<UIView>();
        background_->setBackgroundColor(UIColor::blackColor());
        background_->setAccessibilityLabel("关闭");  // a tap on the dimmed screen closes the sheet
        Weak<OVBottomSheetView> weak = weakSelf<OVBottomSheetView>();
        background_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->veilTapped();
        }));
    }
    return background_;
}

Ref<UIView> OVBottomSheetView::contentView() {
    if (!contentView_) contentView_ = New<UIView>();
    return contentView_;
}

void OVBottomSheetView::show() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // Without a key window nothing changes, and closing_ keeps its value.
    if (!window) return;
    closing_ = false;
    background()->setAlpha(0);
    window->addSubview(selfRef<UIView>());
    // Settles the layout in the hidden position first; otherwise the initial layout would become
    // part of the slide.
    layoutIfNeeded();
    auto self = selfRef<OVBottomSheetView>();
    UIView::animateWithDuration(kSlideDuration, [self] {
        updateConstraints(self->contentView(), [&](ConstraintMaker& make) {
            // With the bottom at 800 and a panel height of 300, the top moves from 800 to 500.
            make.top().equalTo(self->layoutBottom()).offset(-self->panelHeight_);
        });
        self->background()->setAlpha(kVeilAlpha);
        // Changing a constraint moves nothing by itself; laying out inside the animation block is
        // what makes the panel slide.
        self->layoutIfNeeded();
    });
}

void OVBottomSheetView::dismiss() {
    // A second call during the slide returns here, so only one closing animation runs.
    if (closing_) return;
    closing_ = true;
    // The closing animation holds the sheet until it can remove it.
    auto self = selfRef<OVBottomSheetView>();
    updateConstraints(contentView(), [&](ConstraintMaker& make) { make.top().equalTo(self->layoutBottom()); });
    UIView::animateWithDuration(
        kSlideDuration,
        [self] {
            self->background()->setAlpha(0);
            self->layoutIfNeeded();
        },
        // A show during the slide keeps the sheet (the shared share panels are shown again at once).
        [self](bool) {
            if (self->closing_) self->removeFromSuperview();
        });
}

Ref<UIButton> OVBottomSheetView::makeSheetButton(const std::string& title) {
    auto button = New<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x000000"), UIControlStateNormal);
    return button;
}

std::string OVBottomSheetView::mainBundleText(const std::string& key) {
    auto bundle = NSBundle::mainBundle();
    // Without a main bundle the key itself serves as the text.
    return bundle ? bundle->localizedString(key, "", "") : key;
}
