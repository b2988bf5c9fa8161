/*
 * Shows one shared panel over the key window and reports the chosen font step to the callback of
 * whoever opened it. The open flag drives the layout: it decides whether the strip stands at the
 * bottom edge or just below it, and the animations flip the flag and then lay out again. Closing
 * drops the callback at once but removes the view only after the slide.
 */
#include "news/OVInfoFontSetting.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISwitch.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

namespace {

std::string fontPanelText(const char* chinese) { return NSBundle::mainBundle()->localizedString(chinese); }

}  // namespace

Ref<OVInfoFontSetting> OVInfoFontSetting::sharedInstance() {
    static const Ref<OVInfoFontSetting> panel = New<OVInfoFontSetting>(UIScreen::mainScreen()->bounds());
    return panel;
}

OVInfoFontSetting::OVInfoFontSetting(const CGRect& frame) : OVView(frame) {}

void OVInfoFontSetting::didInit() {
    OVView::didInit();
    background_ = New<UIView>();
    background_->setBackgroundColor(UIColor::blackColor());
    background_->setAlpha(0);
    background_->setAccessibilityIdentifier("font-panel-cover");
    background_->setAccessibilityLabel("关闭");
    // The panel owns the views that keep these handlers, so a strong reference in them would form
    // a cycle.
    Weak<OVInfoFontSetting> weak = weakSelf<OVInfoFontSetting>();
    background_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->dismissSettingTap();
    }));
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    fontImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed(kFontIconImage));
    // Records the image's name only when the image could not be loaded.
    if (!fontImg_->image()) fontImg_->setMissingImageName(kFontIconImage);
    fontImg_->setBackgroundColor(UIColor::clearColor());
    fontImg_->setClipsToBounds(true);
    fontLabel_ = New<UILabel>();
    fontLabel_->setText(fontPanelText("字体大小"));
    fontLabel_->setFont(UIFont::systemFontOfSize(16));
    fontLabel_->setTextColor(UIColor::blackColor());
    fontSegment_ = New<UISegmentedControl>(std::vector<std::string>{fontPanelText("小"), fontPanelText("中"),
                                                                      fontPanelText("大"), fontPanelText("特大")});
    fontSegment_->setTintColor(UIColor_HexString::colorWithHexString("0x3d6280"));
    fontSegment_->setAccessibilityIdentifier("font-steps");
    fontSegment_->addTarget(
        selfRef<OVInfoFontSetting>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->fontSegmentValueChange();
        },
        UIControlEventValueChanged);
    addSubview(background_);
    addSubview(contentView_);
    contentView_->addSubview(fontImg_);
    contentView_->addSubview(fontLabel_);
    contentView_->addSubview(fontSegment_);
}

// Created on first use and not added to the panel here; it carries the night flag that is reported
// with each step.
Ref<UISwitch> OVInfoFontSetting::typeSwich() {
    if (!typeSwich_) typeSwich_ = New<UISwitch>();
    return typeSwich_;
}

void OVInfoFontSetting::layoutSubviews() {
    OVView::layoutSubviews();
    setFrame(UIScreen::mainScreen()->bounds());
    const CGRect b = bounds();
    background_->setFrame(b);
    // Open on a screen 568 high, the strip starts at 488; closed, it starts at 568, just out of
    // sight.
    contentView_->setFrame(CGRect{0, open_ ? b.height() - kStripHeight : b.height(), b.width(), kStripHeight});
    // Centres the 25-point controls in the 80-point strip, at 27.5.
    const double iconTop = (kStripHeight - 25) / 2;
    fontImg_->setFrame(CGRect{10, iconTop, 25, 25});
    fontLabel_->setFrame(CGRect{45, iconTop, fontLabel_->intrinsicContentSize().width, 25});
    const double segmentWidth = fontSegment_->intrinsicContentSize().width;
    fontSegment_->setFrame(CGRect{b.width() - 10 - segmentWidth, iconTop, segmentWidth, 25});
}

// The flag and step are stored even when there is no key window to show the panel in. A new
// callback replaces the earlier one.
void OVInfoFontSetting::showWithInitWithNightType(bool nightType, std::int32_t fontType, FinishBlock finish) {
    auto panel = sharedInstance();
    panel->showPanel();
    panel->fontSizeType_ = fontType;
    panel->nightType_ = nightType;
    panel->typeSwich()->setOn(nightType, false);
    panel->fontSegment_->setSelectedSegmentIndex(fontType);
    panel->finishBlock_ = std::move(finish);
}

// Leaves the night flag and the selected step as the last use left them.
void OVInfoFontSetting::showWithFinishSettingBlock(FinishBlock finish) {
    auto panel = sharedInstance();
    panel->showPanel();
    panel->finishBlock_ = std::move(finish);
}

void OVInfoFontSetting::show() { sharedInstance()->showPanel(); }

void OVInfoFontSetting::dismiss() { sharedInstance()->dismissPanel(); }

void OVInfoFontSetting::showPanel() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;
    // Puts the panel in its closed state and lays it out before the flag turns, so that the
    // animation has a start to slide from. Opening a panel that is already open therefore replays
    // the slide.
    background_->setAlpha(0);
    open_ = false;
    window->addSubview(selfRef<OVInfoFontSetting>());
    layoutIfNeeded();
    Weak<OVInfoFontSetting> weak = weakSelf<OVInfoFontSetting>();
    open_ = true;
    UIView::animateWithDuration(kAnimationDuration, [weak] {
        if (auto self = weak.lock()) {
            self->background_->setAlpha(0.5);
            // The flag alone moves nothing; the layout has to run inside the animation block for
            // the strip to slide.
            self->setNeedsLayout();
            self->layoutIfNeeded();
        }
    });
}

void OVInfoFontSetting::dismissPanel() {
    open_ = false;
    Weak<OVInfoFontSetting> weak = weakSelf<OVInfoFontSetting>();
    UIView::animateWithDuration(
        kAnimationDuration,
        [weak] {
            if (auto self = weak.lock()) {
                self->background_->setAlpha(0);
                self->setNeedsLayout();
                self->layoutIfNeeded();
            }
        },
        [weak](bool) {
            // A panel opened again meanwhile stays.
            if (auto self = weak.lock(); self && !self->open_) self->removeFromSuperview();
        });
    // Runs without waiting for the animation, so a step picked while the strip slides out is not
    // reported.
    finishBlock_ = nullptr;
}

void OVInfoFontSetting::fontSegmentValueChange() {
    // The index runs from 0 for the smallest step to 3 for the largest.
    if (finishBlock_) finishBlock_(typeSwich()->isOn(), fontSegment_->selectedSegmentIndex());
}

void OVInfoFontSetting::dismissSettingTap() { dismissPanel(); }
