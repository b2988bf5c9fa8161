/*
 * Runs a bar of item buttons with a panel area for pictures, voice and video. setIsTweet() builds
 * the children, so layout does nothing before it. A tap selects nothing by itself: buttonClick()
 * hands the item number to the owner's block, and setSelected() is what changes the highlight and
 * shows at most one panel.
 */
#include "editor/post/OVPostCreateToolBar.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostImageSelectView.h"
#include "editor/voice/OVPostRecordVoiceView.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

namespace {
// Added to the item number to form a button's tag and taken off again in buttonClick(); both sides
// must use the same base.
constexpr NSInteger kToolBarTagBase = 100;
}  // namespace

OVPostCreateToolBar::OVPostCreateToolBar() : UIView(CGRect()) { setBackgroundColor(UIColor::whiteColor()); }

OVPostCreateToolBar::~OVPostCreateToolBar() {
    // Null if the bar was never built. The recorder view is released by hand here, before the
    // members go.
    if (recordVoiceView_) recordVoiceView_->manualDealPalyRelease();
}

Ref<UIButton> OVPostCreateToolBar::makeItemButton(NSInteger tag, const char* icon, const char* label) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(tag);
    button->setAccessibilityIdentifier(icon);
    button->setAccessibilityLabel(label);
    auto image = UIImage_Orvyn::ovImageNamed(icon);
    button->setImage(image, UIControlStateNormal);
    // Selected items show a white icon over the blue fill made below.
    button->setImage(UIImage_OVTinted::tintedImageWithColor(image, UIColor::whiteColor()), UIControlStateSelected);
    auto fill = UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0x2980b1"));
    // With zero insets the whole fill image stretches to the button's size.
    button->setBackgroundImage(fill ? fill->resizableImageWithCapInsets(UIEdgeInsets{}, UIImageResizingMode::Stretch)
                                    : nullptr,
                               UIControlStateSelected);
    // The bar owns the button and the button owns its handler, so the handler must hold the bar
    // weakly.
    Weak<OVPostCreateToolBar> weak = weakSelf<OVPostCreateToolBar>();
    button->addTarget(weak, [weak](UIControl& control, UIEvent*) {
        auto bar = weak.lock();
        // The event hands over a plain control, while buttonClick() needs a button; if the cast
        // fails or the bar is gone, the tap is dropped.
        if (auto* tapped = dynamic_cast<UIButton*>(&control); bar && tapped) bar->buttonClick(*tapped);
    }, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// The first call decides which buttons exist. Later calls change only the flag, and `built_` keeps
// them from adding a second set of views.
void OVPostCreateToolBar::setIsTweet(bool isTweet) {
    isTweet_ = isTweet;
    if (built_) return;
    built_ = true;
    const auto lineColor = UIColor_HexString::colorWithHexString("0xe2e2e2");
    topLine_ = New<UIView>(CGRect());
    topLine_->setBackgroundColor(lineColor);
    addSubview(topLine_);
    keyboardButton_ = makeItemButton(kToolBarTagBase + kKeyboard, "post_input_toolBar_keyboard", "键盘");
    // For a tweet this stays null, which itemButtons() checks.
    if (!isTweet_) atButton_ = makeItemButton(kToolBarTagBase + kAt, "post_input_toolBar_at", "@好友");
    imageButton_ = makeItemButton(kToolBarTagBase + kImage, "post_input_toolBar_image", "图片");
    faceButtton_ = makeItemButton(kToolBarTagBase + kFace, "post_input_toolBar_face", "表情");
    voiceButtton_ = makeItemButton(kToolBarTagBase + kVoice, "post_input_toolBar_voice", "语音");
    videoButtton_ = makeItemButton(kToolBarTagBase + kVideo, "post_input_toolBar_video", "视频");
    bottomLine_ = New<UIView>(CGRect());
    bottomLine_->setBackgroundColor(lineColor);
    addSubview(bottomLine_);
    panelView_ = New<UIView>(CGRect());
    addSubview(panelView_);
    imageSelectView_ = New<OVPostImageSelectView>();
    // All three panels start hidden until setSelected() shows one.
    imageSelectView_->setHidden(true);
    panelView_->addSubview(imageSelectView_);
    // Made at screen width; layoutSubviews() later gives it the bar's own width.
    recordVoiceView_ = New<OVPostRecordVoiceView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, kPanelHeight});
    recordVoiceView_->setHidden(true);
    panelView_->addSubview(recordVoiceView_);
    recordVideoView_ = New<OVPostVideoSelectView>();
    recordVideoView_->setHidden(true);
    panelView_->addSubview(recordVideoView_);
    setNeedsLayout();
}

// Lists the buttons from left to right for layout and for clearing the selection. Call it only
// once the bar is built, as only the at button is checked for null.
std::vector<Ref<UIButton>> OVPostCreateToolBar::itemButtons() const {
    std::vector<Ref<UIButton>> buttons{keyboardButton_};
    if (atButton_) buttons.push_back(atButton_);
    for (const auto& button : {imageButton_, faceButtton_, voiceButtton_, videoButtton_}) buttons.push_back(button);
    return buttons;
}

void OVPostCreateToolBar::layoutSubviews() {
    UIView::layoutSubviews();
    if (!built_) return;
    const CGRect b = bounds();
    topLine_->setFrame(CGRect{0, 0, b.size.width, 1});
    CGFloat x = 0;
    // Positions follow the list, so without the at button the later items move one place left and
    // leave no gap.
    for (const auto& button : itemButtons()) {
        button->setFrame(CGRect{x, 1, kItemWidth, kItemRowHeight});
        x += kItemWidth;
    }
    bottomLine_->setFrame(CGRect{0, 1 + kItemRowHeight, b.size.width, 1});
    // Measured from the bottom edge, not from the line above. The two meet exactly when the bar is
    // kItemRowHeight + kPanelHeight + 2 high.
    panelView_->setFrame(CGRect{0, b.size.height - kPanelHeight, b.size.width, kPanelHeight});
    // In the panel area's own coordinates, hence the zero origin.
    const CGRect panel{0, 0, b.size.width, kPanelHeight};
    imageSelectView_->setFrame(panel);
    recordVoiceView_->setFrame(panel);
    recordVideoView_->setFrame(panel);
}

void OVPostCreateToolBar::buttonClick(const UIButton& button) {
    // A tap on the current item is ignored, so the owner hears only of a change.
    if (button.isSelected()) return;
    if (toolItemClickBlock_) toolItemClickBlock_(button.tag() - kToolBarTagBase);
}

void OVPostCreateToolBar::setSelected(NSInteger selected) {
    // There are no views to update yet, so only the value is kept; showPanelView() already answers
    // from it.
    if (!built_) {
        selected_ = selected;
        return;
    }
    // Everything is switched off first, so each case below only turns on its own item.
    for (const auto& button : itemButtons()) button->setSelected(false);
    imageSelectView_->setHidden(true);
    recordVoiceView_->setHidden(true);
    recordVideoView_->setHidden(true);
    selected_ = selected;
    switch (selected) {
        case kKeyboard: keyboardButton_->setSelected(true); break;
        case kImage:
            imageButton_->setSelected(true);
            imageSelectView_->setHidden(false);
            break;
        case kFace: faceButtton_->setSelected(true); break;
        case kVoice:
            voiceButtton_->setSelected(true);
            recordVoiceView_->setHidden(false);
            break;
        case kVideo:
            videoButtton_->setSelected(true);
            recordVideoView_->setHidden(false);
            break;
        // The at item and unknown values end here, with no button highlighted and every panel
        // hidden.
        default: break;
    }
    // Leaving the voice panel, for a keyboard or another panel, ends a recording.
    if (recordVoiceView_->isHidden()) recordVoiceView_->stopRecordVoice();
}

// The keyboard and face items give false, as this bar has no panel for them.
bool OVPostCreateToolBar::showPanelView() const {
    return selected_ == kImage || selected_ == kVoice || selected_ == kVideo;
}
