/*
 * Builds a bar made of a text row with a panel area below it, and slides the whole bar up or down
 * to decide which part is in sight. Typing, setText and sending end in layout, which resizes the
 * row. The keyboard notifications, the image button and hideKeyBoard end in moveTo, mostly with
 * the position from restY. restY depends on showImageSelectView_ and originFrame_, so both must be
 * up to date before it is called. The notifications arrive after
 * setFitWhenKeyboardShowOrHide(true), not by default.
 */
#include "forum/OVInputBar.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVKeyboardBuilder.h"
#include "community/editor/OVPostImageSelectView.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "uikit/CALayer.h"
#include "uikit/EmoticonsKeyboard.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"

namespace {
constexpr CGFloat kInputBarButtonWidth = 35;
constexpr CGFloat kInputBarButtonHeight = 30;
constexpr CGFloat kInputBarSendWidth = 50;
constexpr CGFloat kInputBarTextTop = 5;
constexpr double kInputBarPanelAnimation = 0.3;
constexpr const char* kInputBarFaceImage = "input_bar_face";
constexpr const char* kInputBarKeyboardImage = "post_input_toolBar_keyboard";

// The option bits for a curve start at bit 16, so curve 1 (ease in) becomes 1 << 16. A missing key
// counts as 0, which is ease in and out.
UIViewAnimationOptions inputBarCurveOptions(const Value& userInfo) {
    const auto curve = integerForKey(userInfo, UIKeyboardAnimationCurveUserInfoKey, 0);
    // The keyboard's own curve (7) is not one of the named ones: ease in and out.
    return curve >= 0 && curve <= 3 ? static_cast<UIViewAnimationOptions>(curve) << 16 : UIViewAnimationOptionCurveEaseInOut;
}
}  // namespace

// didInit reads both flags and the frame, so it has to run after this constructor; a virtual call
// from the base constructor would not reach it.
OVInputBar::OVInputBar(bool hasKeyboardTypeButton, bool hasImageSelectView)
    : OVView(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), kRowHeight + kPanelHeight}),
      hasKeyboardTypeButton_(hasKeyboardTypeButton),
      hasImageSelectView_(hasImageSelectView) {}

OVInputBar::~OVInputBar() {
    // The observers are registered under this raw pointer, so they have to go before the address
    // becomes invalid.
    if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
}

Ref<OVInputBar> OVInputBar::inputBar() { return New<OVInputBar>(true, false); }
Ref<OVInputBar> OVInputBar::inputBarWithImageSelectView() { return New<OVInputBar>(true, true); }
Ref<OVInputBar> OVInputBar::inputBarTextOnly() { return New<OVInputBar>(false, false); }

void OVInputBar::didInit() {
    OVView::didInit();
    const CGFloat width = frame().size.width;
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe3e4e5"));
    layer()->setBorderWidth(1);
    Weak<OVInputBar> weak = weakSelf<OVInputBar>();

    int buttons = 0;
    if (hasImageSelectView_) {
        imageButton_ = New<UIButton>(CGRect{0, 7, kInputBarButtonWidth, kInputBarButtonHeight}, UIButtonType::Custom);
        imageButton_->setImage(UIImage_Orvyn::ovImageNamed("post_input_toolBar_image"), UIControlStateNormal);
        imageButton_->setAccessibilityLabel("图片");
        imageButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->imageButtonClicked();
        }, UIControlEventTouchUpInside);
        addSubview(imageButton_);
        ++buttons;
        imageSelectView_ = New<OVPostImageSelectView>();
        // The panel is never hidden. It sits below the text row and comes into sight when the bar
        // is moved up.
        imageSelectView_->setFrame(CGRect{0, kRowHeight, screenWidth, kPanelHeight});
        addSubview(imageSelectView_);
    }
    if (hasKeyboardTypeButton_) {
        // Takes the second slot when there is an image button, so that button has to be created
        // first.
        keyboardTypeButton_ = New<UIButton>(CGRect{imageButton_ ? kInputBarButtonWidth : 0, 7, kInputBarButtonWidth,
                                                   kInputBarButtonHeight},
                                            UIButtonType::Custom);
        keyboardTypeButton_->setImage(UIImage_Orvyn::ovImageNamed(kInputBarFaceImage), UIControlStateNormal);
        keyboardTypeButton_->setAccessibilityLabel("表情");
        keyboardTypeButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->keyboardTypeClicked();
        }, UIControlEventTouchUpInside);
        addSubview(keyboardTypeButton_);
        ++buttons;
    }

    // With both buttons the text starts at 70 and, on a width of 375, is 375 - 70 - 50 = 255 wide.
    // Without buttons a margin of 5 remains.
    const CGFloat textX = buttons >= 1 ? kInputBarButtonWidth * buttons : 5;
    const auto font = UIFont::systemFontOfSize(15);
    textView_ = New<UITextView>(CGRect{textX, kInputBarTextTop, width - textX - kInputBarSendWidth, kTextMinHeight});
    textView_->setBackgroundColor(UIColor::whiteColor());
    textView_->setTextColor(UIColor::blackColor());
    textView_->setFont(font);
    textView_->setShowsVerticalScrollIndicator(false);
    textView_->setScrollsToTop(false);
    textView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe3e4e5"));
    textView_->layer()->setBorderWidth(1);
    textView_->layer()->setCornerRadius(1);
    textView_->setContentMode(UIViewContentMode::Redraw);
    // The bar owns the text view, so the link back is weak; a strong one would keep both alive.
    textView_->setTextViewDelegate(Weak<UITextViewDelegate>(weak));
    addSubview(textView_);

    placeHolderLabel_ = New<UILabel>(CGRect{textX + 5, kInputBarTextTop, textView_->frame().size.width, kTextMinHeight});
    placeHolderLabel_->setTextColor(UIColor::colorWithWhite(0, 0.5));
    placeHolderLabel_->setFont(font);
    placeHolderLabel_->setAdjustsFontSizeToFitWidth(true);
    placeHolderLabel_->setMinimumScaleFactor(0.9);
    // The label lies over the text view as a later sibling, so it must let touches through for a
    // tap to start editing.
    placeHolderLabel_->setUserInteractionEnabled(false);
    addSubview(placeHolderLabel_);

    sendButton_ = New<UIButton>(CGRect{width - kInputBarSendWidth, kInputBarTextTop, 45, kTextMinHeight},
                                UIButtonType::Custom);
    sendButton_->setBackgroundColor(UIColor::whiteColor());
    sendButton_->layer()->setBorderWidth(1);
    sendButton_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe4e5e7"));
    sendButton_->setTitle("发送", UIControlStateNormal);
    sendButton_->titleLabel()->setFont(font);
    sendButton_->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
    sendButton_->setTitleColor(UIColor::colorWithWhite(0, 0.5), UIControlStateDisabled);
    // The box starts empty; layout decides on the button from the first change on.
    sendButton_->setEnabled(false);
    sendButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->sendClicked();
    }, UIControlEventTouchUpInside);
    addSubview(sendButton_);
}

void OVInputBar::setFitWhenKeyboardShowOrHide(bool on) {
    auto& center = NSNotificationCenter::defaultCenter();
    // observing_ keeps a repeated call with the same value from registering the two observers
    // twice, which would run each move twice.
    if (on && !observing_) {
        Weak<OVInputBar> weak = weakSelf<OVInputBar>();
        center.addObserver(this, UIKeyboardWillShowNotification, [weak](const NSNotification& note) {
            if (auto self = weak.lock()) self->keyboardWillShow(note);
        });
        center.addObserver(this, UIKeyboardWillHideNotification, [weak](const NSNotification& note) {
            if (auto self = weak.lock()) self->keyboardWillHide(note);
        });
        observing_ = true;
    } else if (!on && observing_) {
        center.removeObserver(this);
        observing_ = false;
    }
    fitWhenKeyboardShowOrHide_ = on;
}

// Records the rest place and also moves the bar there at once, even while the keyboard is up.
void OVInputBar::setOriginFrame(const CGRect& frame) {
    originFrame_ = frame;
    setFrame(frame);
}

void OVInputBar::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    placeHolderLabel_->setText(text);
}

std::string OVInputBar::text() const { return textView_->text(); }

void OVInputBar::setText(const std::string& text) {
    textView_->setText(text);
    textChanged();
}

void OVInputBar::setTextLater(const std::string& text, double delay) {
    Weak<OVInputBar> weak = weakSelf<OVInputBar>();
    // Holds the bar weakly, so a bar that has gone away by then is simply skipped.
    DispatchQueue::main()->after(delay, [weak, text] {
        if (auto self = weak.lock()) self->setText(text);
    });
}

void OVInputBar::placeBelow(const Ref<UIView>& view) {
    const CGRect f = frame();
    // A y equal to the view's height puts the bar just past the bottom edge, out of sight until
    // the keyboard or the panel lifts it.
    setOriginFrame(CGRect{0, view->bounds().height(), f.size.width, f.size.height});
    view->addSubview(selfRef<UIView>());
}

// With the keyboard up, giving up first responder is enough, since keyboardWillHide then moves the
// bar if it is observing. With just the panel open no notification comes, so the bar is moved
// here.
void OVInputBar::hideKeyBoard() {
    if (textView_->isFirstResponder()) {
        textView_->resignFirstResponder();
    } else if (showImageSelectView_) {
        // Cleared before restY is called, which would otherwise return the open panel's position
        // again.
        showImageSelectView_ = false;
        moveTo(restY(), kInputBarPanelAnimation);
    }
}

bool OVInputBar::becomeFirstResponder() { return textView_->becomeFirstResponder(); }
bool OVInputBar::resignFirstResponder() { return textView_->resignFirstResponder(); }

void OVInputBar::touchesEnded(const std::vector<Ref<UITouch>>&, UIEvent*) { textView_->becomeFirstResponder(); }

void OVInputBar::textViewDidChange(UITextView&) { textChanged(); }

void OVInputBar::textChanged() {
    sendButton_->setEnabled(!textView_->text().empty());
    layout();
}

void OVInputBar::layout() {
    const bool hasText = !textView_->text().empty();
    const bool hasImages = imageSelectView_ && !imageSelectView_->selectedImages().empty();
    // Images alone are enough to send, while the placeholder depends on the text alone.
    sendButton_->setEnabled(hasText || hasImages);
    placeHolderLabel_->setHidden(hasText);

    // Forces a layout pass first, because contentSize may still describe the text before the
    // change.
    textView_->setNeedsLayout();
    textView_->layoutIfNeeded();
    // Beyond the maximum the text view stops growing and scrolls. The bar is thus between 34 + 10
    // + 215 = 259 and 80 + 10 + 215 = 305 high.
    const CGFloat textHeight = std::clamp<CGFloat>(textView_->contentSize().height, kTextMinHeight, kTextMaxHeight);
    CGRect textFrame = textView_->frame();
    textFrame.origin.y = kInputBarTextTop;
    textFrame.size.height = textHeight;
    textView_->setFrame(textFrame);

    // The bar grows upwards: its bottom edge stays where it is.
    const CGFloat barHeight = textHeight + 10 + kPanelHeight;
    CGRect barFrame = frame();
    // When the text goes from 34 to 52 high, the bar goes from 259 to 277 and its y drops by 18.
    barFrame.origin.y = barFrame.origin.y + barFrame.size.height - barHeight;
    barFrame.size.height = barHeight;
    setFrame(barFrame);

    // For the smallest bar this is (259 - 215) / 2 = 22, so a button 30 high sits at y 7, the same
    // place didInit gives it.
    const CGFloat rowMiddle = (barHeight - kPanelHeight) / 2;
    for (const auto& button : {keyboardTypeButton_, sendButton_, imageButton_}) {
        // Buttons the bar was created without are null.
        if (!button) continue;
        CGRect f = button->frame();
        f.origin.y = rowMiddle - f.size.height / 2;
        button->setFrame(f);
    }
    if (imageSelectView_) {
        imageSelectView_->setFrame(CGRect{0, barHeight - kPanelHeight, UIScreen::mainScreen()->bounds().width(), kPanelHeight});
    }
}

void OVInputBar::sendClicked() {
    // Without a handler the text stays in the box.
    if (!sendDidClickedHandler_) return;
    // The handler may set the text again (hosts put refused text back later).
    auto handler = sendDidClickedHandler_;
    // Calls a copy, so a handler that replaces sendDidClickedHandler_ does not destroy the
    // function that is still running.
    handler(textView_->text());
    // Runs after the handler, so text that the handler sets directly is wiped here; setTextLater
    // is the way to keep it.
    textView_->setText(std::string());
    textChanged();
}

// The smiley keyboard is one shared object, so comparing pointers tells whether this text view is
// using it. A null input view means the system keyboard.
bool OVInputBar::isEmoticonsKeyboardShown() const {
    const auto input = textView_->inputView();
    return input && input == std::static_pointer_cast<UIView>(OVKeyboardBuilder::sharedEmoticonsKeyboard());
}

void OVInputBar::refreshKeyboardTypeImage() {
    if (!keyboardTypeButton_) return;
    const bool smileys = isEmoticonsKeyboardShown();
    keyboardTypeButton_->setImage(UIImage_Orvyn::ovImageNamed(smileys ? kInputBarKeyboardImage : kInputBarFaceImage),
                                  UIControlStateNormal);
    keyboardTypeButton_->setAccessibilityLabel(smileys ? "键盘" : "表情");
}

// Toggles between the two keyboards and opens the box if it was closed.
void OVInputBar::keyboardTypeClicked() {
    textView_->setInputAccessoryView(nullptr);
    auto keyboard = OVKeyboardBuilder::sharedEmoticonsKeyboard();
    if (isEmoticonsKeyboardShown()) {
        keyboard->switchToDefaultKeyboard();
    } else {
        keyboard->attachToTextInput(textView_);
    }
    if (!textView_->isFirstResponder()) textView_->becomeFirstResponder();
    // Comes after the switch, because the picture is chosen from the text view's present input
    // view.
    refreshKeyboardTypeImage();
}

void OVInputBar::imageButtonClicked() {
    // A second tap does not close the panel; hideKeyBoard or a rising keyboard does.
    if (showImageSelectView_) return;
    // Set before the keyboard is sent away, because keyboardWillHide asks restY, which has to see
    // the panel as open.
    showImageSelectView_ = true;
    if (textView_->isFirstResponder()) {
        // The keyboard going down shows the panel.
        textView_->resignFirstResponder();
    } else {
        moveTo(restY(), kInputBarPanelAnimation);
    }
}

// Gives the y for a bar without keyboard. With the panel open, the bar's bottom meets the
// parent's: parent 603 and bar 259 give 344. With an origin inside the parent, the bottom of the
// text row stays on the bottom of originFrame_: origin y 559, height 44 and bar 259 give 559, and
// a bar grown to 277 gives 541. An origin at or past the parent's bottom is used as it is.
CGFloat OVInputBar::restY() const {
    auto parent = superview();
    const CGFloat parentHeight = parent ? parent->bounds().height() : UIScreen::mainScreen()->bounds().height();
    const CGFloat barHeight = frame().size.height;
    if (showImageSelectView_) return parentHeight - barHeight;
    if (originFrame_.origin.y < parentHeight) {
        return originFrame_.origin.y + originFrame_.size.height - (barHeight - kPanelHeight);
    }
    return originFrame_.origin.y;
}

void OVInputBar::moveTo(CGFloat y, double duration, UIViewAnimationOptions options) {
    Weak<OVInputBar> weak = weakSelf<OVInputBar>();
    UIView::animateWithDuration(duration, 0, options, [weak, y] {
        auto self = weak.lock();
        if (!self) return;
        // Reads the frame when the animation block runs and changes y alone, so a height set by
        // layout in the meantime is kept.
        CGRect f = self->frame();
        f.origin.y = y;
        self->setFrame(f);
    }, nullptr);
}

void OVInputBar::keyboardWillShow(const NSNotification& note) {
    refreshKeyboardTypeImage();
    // The keyboard takes the panel's place. Clearing the flag here sends the bar to its rest place
    // when the keyboard leaves.
    showImageSelectView_ = false;
    auto parent = superview();
    if (!parent) return;
    const CGRect keyboard = UIKeyboard::rectFromUserInfo(note.userInfo(), UIKeyboardFrameEndUserInfoKey);
    // The superview's top in screen coordinates.
    const CGFloat parentTop = parent->convertRect(parent->bounds(), nullptr).origin.y;
    // Puts the bottom of the text row on the keyboard's top, with the panel area behind the
    // keyboard. Screen 667, parent top 64, bar 259 and keyboard 258 give y 301; the row of 44 ends
    // at 345, which is 409 on the screen, or 667 - 258.
    const CGFloat y = UIScreen::mainScreen()->bounds().height() - parentTop - frame().size.height + kPanelHeight -
                      keyboard.size.height;
    const double duration = doubleForKey(note.userInfo(), UIKeyboardAnimationDurationUserInfoKey, UIKeyboard::kAnimationDuration);
    moveTo(y, duration, inputBarCurveOptions(note.userInfo()));
}

void OVInputBar::keyboardWillHide(const NSNotification& note) {
    const double duration = doubleForKey(note.userInfo(), UIKeyboardAnimationDurationUserInfoKey, UIKeyboard::kAnimationDuration);
    // Goes to the open panel or to the rest place, depending on whether imageButtonClicked set the
    // flag before the keyboard left.
    moveTo(restY(), duration);
}
