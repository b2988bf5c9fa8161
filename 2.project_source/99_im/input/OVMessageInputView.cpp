/*
 * Runs the chat input bar: a growing text box, buttons for voice, emoticons and extras, and three
 * panels that take the place of the system keyboard. inputState_ says which one is open; the
 * keyboard handler and the editing callbacks depend on it, so it is set before focus moves. The
 * bar is moved through setBarFrame(), which saves the draft when the bar sinks and tells the
 * delegate its new height above the screen bottom. prepareToShow() or prepareToShowAddItems()
 * attaches bar and panels to the key window, and prepareToDismiss() takes them off again.
 */
#include "99_im/input/OVMessageInputView.h"

#include <algorithm>
#include <cmath>

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UIView+OVView.h"
#include "99_im/input/EKEmojiKeyboardView.h"
#include "99_im/input/OVIPlaceHolderTextView.h"
#include "99_im/input/OVMessageInputViewDelegate.h"
#include "99_im/input/OVMessageInputView_Add.h"
#include "99_im/input/OVMessageInputView_Voice.h"
#include "core/NSNotificationCenter.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "uikit/CALayer.h"
#include "uikit/TextEditing.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {
// Keyboard curves 0 to 3 are the view animation curves; anything else (the
// system's 7) takes the default.
UIViewAnimationOptions inputBarCurveOptions(int curve) {
    // The view animation options keep the curve in the bits from 16 up, so curve 3 becomes 3 << 16
    // = 196608.
    if (curve >= 0 && curve <= 3) return static_cast<UIViewAnimationOptions>(curve) << 16;
    return UIViewAnimationOptionCurveEaseInOut;
}

CGRect inputBarWithTop(CGRect frame, double top) {
    frame.origin.y = top;
    return frame;
}

void moveInputPanelTop(const Ref<UIView>& panel, double top) {
    if (!panel) return;
    CGRect f = panel->frame();
    f.origin.y = top;
    panel->setFrame(f);
}
}  // namespace

OVMessageInputView::OVMessageInputView(const CGRect& frame) : OVView(frame) {}

OVMessageInputView::~OVMessageInputView() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (inputTextView_) inputTextView_->removeContentSizeObserver(this);
}

// The new bar starts with its top at the screen's bottom edge, out of sight, and belongs to no
// window until one of the prepareToShow methods attaches it. A null placeholder selects the
// default one.
Ref<OVMessageInputView> OVMessageInputView::messageInputViewWithPlaceHolder(const std::string* placeHolder) {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    auto bar = New<OVMessageInputView>(CGRect{0, screen.size.height, screen.size.width, kMinHeight});
    bar->setPlaceHolder(placeHolder ? *placeHolder : std::string(kDefaultPlaceHolder));
    return bar;
}

// The controls are built here and not in the constructor, because customUI() hands out references
// to this object through selfRef().
void OVMessageInputView::didInit() {
    OVView::didInit();
    customUI();
}

double OVMessageInputView::screenHeight() const { return UIScreen::mainScreen()->bounds().size.height; }

// The bar's top when neither keyboard nor panel is up. On a 568-point-high screen a 50-point bar
// rests at 518 if it is always shown, and at 568, just out of sight, if not.
double OVMessageInputView::restingTop() const {
    return isAlwaysShow_ ? screenHeight() - frame().size.height : screenHeight();
}

// The limit is chosen by the screen's size in pixels, rounded to whole numbers so that they can be
// compared exactly. A 320 by 568 screen at scale 2 is 640 by 1136 and gives 230; 414 by 736 at
// scale 3 is 1242 by 2208 and gives 368. A size not listed, such as a listed one turned sideways,
// gets 140.
double OVMessageInputView::maxHeightForScreen() {
    auto screen = UIScreen::mainScreen();
    const CGSize points = screen->bounds().size;
    const long width = std::lround(points.width * screen->scale());
    const long height = std::lround(points.height * screen->scale());
    if (width == 640 && height == 1136) return 230;
    if (width == 750 && height == 1334) return 290;
    if (width == 1242 && height == 2208) return points.height / 2;
    return 140;
}

void OVMessageInputView::customUI() {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const double W = screen.size.width;
    const double H = screen.size.height;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf8f8f8"));
    UIView_OVView::addLineUpAndDown(*this, true, false, UIColor::lightGrayColor());

    // The callbacks below are stored in objects this bar owns, so a strong reference in them would
    // form a cycle and the bar would not be freed.
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    auto makeButton = [&](const CGRect& frame, const char* id, const char* label, void (OVMessageInputView::*tap)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(frame);
        button->setAccessibilityIdentifier(id);
        button->setAccessibilityLabel(label);
        button->addTarget(
            selfRef<OVMessageInputView>(),
            [weak, tap](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) ((*self).*tap)();
            },
            UIControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    voiceButton_ = makeButton(CGRect{7, 7.5, 35, 35}, kVoiceButtonId, "语音", &OVMessageInputView::voiceButtonTapped);
    emotionButton_ =
        makeButton(CGRect{W - 77.5, 7.5, 35, 35}, kEmotionButtonId, "表情", &OVMessageInputView::emotionButtonTapped);
    addButton_ = makeButton(CGRect{W - 42.5, 7.5, 35, 35}, kAddButtonId, "更多", &OVMessageInputView::addButtonTapped);

    contentView_ = New<UIScrollView>(CGRect{49, 7, W - 134, kMinHeight - 14});
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    contentView_->setBackgroundColor(UIColor::whiteColor());
    contentView_->layer()->setBorderWidth(0.5);
    contentView_->layer()->setBorderColor(UIColor::lightGrayColor());
    contentView_->layer()->setCornerRadius(18);
    contentView_->setClipsToBounds(true);
    contentView_->setAlwaysBounceVertical(true);
    addSubview(contentView_);

    inputTextView_ = New<OVIPlaceHolderTextView>(CGRect{0, 0, W - 134, 36});
    inputTextView_->setFont(UIFont::systemFontOfSize(16));
    inputTextView_->textInputTraits().returnKeyType = UIReturnKeyType::Send;
    inputTextView_->setScrollsToTop(false);
    inputTextView_->setTextViewDelegate(selfRef<OVMessageInputView>());
    UIEdgeInsets inset = inputTextView_->textContainerInset();
    inset.left += 8;
    inset.right += 8;
    inputTextView_->setTextContainerInset(inset);
    inputTextView_->setAccessibilityIdentifier(kTextViewId);
    contentView_->addSubview(inputTextView_);
    // Typing changes the content size, and this is how the bar grows and shrinks with the text.
    // The destructor removes the observer again.
    inputTextView_->addContentSizeObserver(this, [weak](UIScrollView&, CGSize) {
        if (auto self = weak.lock()) self->updateContentViewBecauseOfMedia(false);
    });

    arrowKeyboardButton_ = makeButton(CGRect{0, 0, 35, 35}, kArrowButtonId, "收起键盘", &OVMessageInputView::arrowTapped);
    arrowKeyboardButton_->setImage(UIImage_Orvyn::chatImageNamed("keyboard_arrow_down"), UIControlStateNormal);
    arrowKeyboardButton_->setHidden(true);
    arrowKeyboardButton_->setCenter(CGPoint{bounds().midX(), bounds().midY()});

    auto pan = New<UIPanGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->handlePan(static_cast<UIPanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pan);

    emojiKeyboardView_ = New<EKEmojiKeyboardView>(CGRect{0, 0, W, kPanelHeight},
                                                  Weak<EKEmojiKeyboardViewDataSource>(selfRef<OVMessageInputView>()),
                                                  false);
    emojiKeyboardView_->setDelegate(selfRef<OVMessageInputView>());
    // The panels start below the screen. They are not subviews of the bar: attachToKeyWindow()
    // adds them to the window beside it, so they can slide independently of the bar's frame.
    moveInputPanelTop(emojiKeyboardView_, H);

    addKeyboardView_ = New<OVMessageInputView_Add>(CGRect{0, H, W, kPanelHeight});
    addKeyboardView_->setAddIndexBlock([weak](int index) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->messageInputViewAddIndexClicked(*self, index);
    });
    voiceKeyboardView_ = New<OVMessageInputView_Voice>(CGRect{0, H, W, kPanelHeight});
    voiceKeyboardView_->setRecordSuccessfully([weak](const std::string& path, double duration) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->messageInputViewSendVoice(*self, path, duration);
    });

    // Both calls use the buttons, the scroll view and the text view, so they must come after all
    // of these exist.
    applyStateImages();
    updateContentViewBecauseOfMedia(false);
}

// The button of the open panel shows a keyboard picture, because a second tap on it goes back to
// typing in togglePanel().
void OVMessageInputView::applyStateImages() {
    auto image = [](const char* name) { return UIImage_Orvyn::chatImageNamed(name); };
    voiceButton_->setImage(image(inputState_ == kStateVoice ? "keyboard_keyboard" : "keyboard_voice"),
                           UIControlStateNormal);
    emotionButton_->setImage(image(inputState_ == kStateEmotion ? "keyboard_keyboard" : "keyboard_emotion"),
                             UIControlStateNormal);
    addButton_->setImage(image(inputState_ == kStateAdd ? "keyboard_keyboard" : "keyboard_add"), UIControlStateNormal);
}

void OVMessageInputView::setPlaceHolder(const std::string& placeHolder) {
    if (!inputTextView_ || inputTextView_->placeholder() == placeHolder) return;
    placeHolder_ = placeHolder;
    inputTextView_->setPlaceholder(placeHolder);
}

// One table serves all bars in the process, so a draft outlives the bar that wrote it. It is held
// in memory and is gone when the process ends.
std::map<std::string, std::string>& OVMessageInputView::draftTable() {
    static std::map<std::string, std::string> table;
    return table;
}

std::string OVMessageInputView::draftKeyForUid(long long uid) { return "privateMessage_" + std::to_string(uid); }

// Switches the bar to another recipient and replaces the text with that recipient's draft, or with
// nothing if there is none. The text on screen before the call is not saved here; saveInputStr()
// must run first, while toUid_ still has the old value.
void OVMessageInputView::setToUid(long long uid) {
    toUid_ = uid;
    setPlaceHolder(kPrivatePlaceHolder);
    auto& table = draftTable();
    auto it = table.find(draftKeyForUid(uid));
    replaceAllText(it == table.end() ? std::string() : it->second);
}

void OVMessageInputView::replaceAllText(const std::string& text) {
    inputTextView_->setTextAndUpdate(text);
    // Ranges count UTF-16 units, not bytes, so the caret lands at the end of the text even after
    // an emoji, which may take two units.
    inputTextView_->setSelectedRange(NSRange{str::utf16Length(text), 0});
}

void OVMessageInputView::saveInputStr() {
    const std::string& text = inputTextView_->text();
    // An empty box removes the entry, so an old draft does not come back after the user has
    // cleared the text.
    if (text.empty()) {
        draftTable().erase(draftKeyForUid(toUid_));
    } else {
        draftTable()[draftKeyForUid(toUid_)] = text;
    }
}

void OVMessageInputView::deleteInputData() { draftTable().erase(draftKeyForUid(toUid_)); }

// Works with the distance from the bar's top to the screen bottom. On a 568-point-high screen, a
// top going from 302 to 518 takes it from 266 to 50: the bar sank, so the draft is saved, and the
// delegate is told 50. Changes of up to 0.1 set the frame but are not reported.
void OVMessageInputView::setBarFrame(const CGRect& frame) {
    const double H = screenHeight();
    const double before = H - this->frame().origin.y;
    const double after = H - frame.origin.y;
    setFrame(frame);
    if (std::fabs(before - after) <= 0.1) return;
    if (after < before) saveInputStr();
    if (auto d = delegate()) d->messageInputViewHeightToBottomChenged(*this, after);
}

void OVMessageInputView::setInputState(int state) {
    if (state == inputState_) return;
    inputState_ = state;
    applyStateImages();
    contentView_->setHidden(state == kStateVoice);
    arrowKeyboardButton_->setHidden(!contentView_->isHidden());
    // The target height depends on whether contentView_ is hidden, so this must follow the lines
    // above. The arrow is centred last, since the bar's height may have just changed.
    updateContentViewBecauseOfMedia(false);
    arrowKeyboardButton_->setCenter(CGPoint{bounds().midX(), bounds().midY()});
}

// Fits the bar to the text, within kMinHeight and maxHeightForScreen(). With a limit of 230,
// content 300 high asks for 314 and gets 230, and the offset becomes 300 - 216 = 84, which keeps
// the last lines in view. With media true, the text view's own frame is left alone.
void OVMessageInputView::updateContentViewBecauseOfMedia(bool media) {
    if (!inputTextView_) return;
    const CGSize s = inputTextView_->contentSize();
    if (!media) {
        CGRect f = inputTextView_->frame();
        if (std::fabs(f.size.height - s.height) > 0.5) {
            f.size.height = s.height;
            inputTextView_->setFrame(f);
        }
    }
    // In the voice state the text is hidden, so the bar takes a one-line height however long the
    // text is.
    const double h = contentView_->isHidden() ? 36 : s.height;
    const double target = std::min(std::max(h + 14, kMinHeight), maxHeightForScreen());
    if (std::fabs(target - viewHeightOld_) > 0.5) {
        CGRect f = frame();
        // The top rises by as much as the bar grows, so the bottom edge stays on the keyboard or
        // panel. A bar at 500 growing from 50 to 94 moves to 456, and its bottom stays at 550.
        f.origin.y -= target - f.size.height;
        f.size.height = target;
        setBarFrame(f);
        viewHeightOld_ = target;
    }
    contentView_->setContentSize(CGSize{s.width, h});
    contentView_->setContentOffset(CGPoint{0, std::max(h - (frame().size.height - 14), 0.0)}, true);
}

// Puts one panel at the target and the others below the screen; with null, all three go down and
// the target is not used. It sets frames directly, so call it inside an animation block to make
// them slide.
void OVMessageInputView::animatePanels(const Ref<UIView>& open, double target) {
    const double H = screenHeight();
    for (const Ref<UIView>& panel : {std::static_pointer_cast<UIView>(emojiKeyboardView_),
                                     std::static_pointer_cast<UIView>(addKeyboardView_),
                                     std::static_pointer_cast<UIView>(voiceKeyboardView_)}) {
        moveInputPanelTop(panel, panel == open ? target : H);
    }
}

void OVMessageInputView::togglePanel(int state) {
    const double H = screenHeight();
    Ref<UIView> panel = state == kStateEmotion ? std::static_pointer_cast<UIView>(emojiKeyboardView_)
                        : state == kStateAdd   ? std::static_pointer_cast<UIView>(addKeyboardView_)
                                               : std::static_pointer_cast<UIView>(voiceKeyboardView_);
    double target = H;
    if (inputState_ == state) {
        setInputState(kStateText);
        // The state is already text here, so textViewShouldBeginEditing() returns at once and
        // keyboardWillChangeFrame() accepts the coming notification.
        inputTextView_->becomeFirstResponder();
    } else {
        // The state goes first: the end-editing and keyboard rules then leave
        // the bar where this animation puts it.
        setInputState(state);
        // If the text was being edited, textViewShouldEndEditing() starts moving the bar to its
        // resting place; the animation below comes later and sets the final frame.
        inputTextView_->resignFirstResponder();
        target = H - kPanelHeight;
    }
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    UIView::animateWithDuration(kAnimationSeconds, [weak, panel, target, H] {
        auto self = weak.lock();
        if (!self) return;
        self->animatePanels(panel, target);
        // When going back to typing, the target is the screen bottom and the bar is not moved
        // here; the keyboard notification moves it.
        if (std::fabs(H - target) > 0.1) {
            self->setBarFrame(inputBarWithTop(self->frame(), target - self->frame().size.height));
        }
    });
}

void OVMessageInputView::voiceButtonTapped() { togglePanel(kStateVoice); }
void OVMessageInputView::emotionButtonTapped() { togglePanel(kStateEmotion); }
void OVMessageInputView::addButtonTapped() { togglePanel(kStateAdd); }
void OVMessageInputView::arrowTapped() { isAndResignFirstResponder(); }

void OVMessageInputView::handlePan(UIPanGestureRecognizer& pan) {
    if (pan.state() != UIGestureRecognizerState::Changed) return;
    if (pan.translationInView(this).y > kPanDistance) isAndResignFirstResponder();
}

// Closes whatever is open and returns whether there was anything to close. An open panel slides
// down with the bar. In the text state only focus is given up, and the keyboard notification then
// moves the bar.
bool OVMessageInputView::isAndResignFirstResponder() {
    if (inputState_ != kStateText) {
        Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
        UIView::animateWithDuration(
            kAnimationSeconds,
            [weak] {
                auto self = weak.lock();
                if (!self) return;
                self->animatePanels(nullptr, 0);
                self->setBarFrame(inputBarWithTop(self->frame(), self->restingTop()));
            },
            [weak](bool) {
                // The state changes after the slide, so the buttons and the voice layout keep
                // their look until then, and isCustomFirstResponder() stays true meanwhile.
                if (auto self = weak.lock()) self->setInputState(kStateText);
            });
        return true;
    }
    if (inputTextView_->isFirstResponder()) {
        inputTextView_->resignFirstResponder();
        return true;
    }
    return false;
}

// Returns true only if the text view did not have focus already; the state becomes text in both
// cases.
bool OVMessageInputView::notAndBecomeFirstResponder() {
    setInputState(kStateText);
    if (inputTextView_->isFirstResponder()) return false;
    inputTextView_->becomeFirstResponder();
    return true;
}

bool OVMessageInputView::isCustomFirstResponder() const {
    return inputTextView_->isFirstResponder() || inputState_ != kStateText;
}

// Returns true when the bar was newly attached or was rescued from a dismissal under way, and
// false when there is no key window or nothing had to change. The callers start their animations
// only on true.
bool OVMessageInputView::attachToKeyWindow() {
    auto app = UIApplication::sharedApplication();
    Ref<UIWindow> window = app ? app->keyWindow() : nullptr;
    if (!window) return false;
    const bool attached = superview() == std::static_pointer_cast<UIView>(window);
    // Attached and staying: nothing to do. Attached but sliding out after a
    // dismissal: the screen came back, so the bar stays.
    if (attached && !dismissPending_) return false;
    dismissPending_ = false;
    // A new number tells the completion block of an earlier prepareToDismiss() that its slide is
    // out of date, so it leaves the views in the window.
    ++attachGeneration_;
    if (attached) {
        // prepareToDismiss() has removed the keyboard observer, so a rescued bar has to register
        // again.
        observeKeyboard();
        return true;
    }
    setBarFrame(inputBarWithTop(frame(), screenHeight()));
    window->addSubview(selfRef<UIView>());
    window->addSubview(emojiKeyboardView_);
    window->addSubview(addKeyboardView_);
    window->addSubview(voiceKeyboardView_);
    observeKeyboard();
    return true;
}

void OVMessageInputView::observeKeyboard() {
    // The flag prevents a second registration, which would handle the same keyboard change twice.
    if (observingKeyboard_) return;
    observingKeyboard_ = true;
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillChangeFrameNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto self = weak.lock()) self->keyboardWillChangeFrame(note);
                                                      });
}

void OVMessageInputView::prepareToShow() {
    if (!attachToKeyWindow()) return;
    // With focus or an open panel, the bar's place is set by the keyboard or that panel, so it
    // must not be pulled down to the screen bottom.
    if (!isAlwaysShow_ || inputTextView_->isFirstResponder() || inputState_ != kStateText) return;
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    UIView::animateWithDuration(kAnimationSeconds, [weak] {
        if (auto self = weak.lock())
            self->setBarFrame(inputBarWithTop(self->frame(), self->screenHeight() - self->frame().size.height));
    });
}

void OVMessageInputView::prepareToShowAddItems() {
    if (!attachToKeyWindow()) return;
    // The state is set before focus is given up, so that keyboardWillChangeFrame() ignores the
    // keyboard going away.
    setInputState(kStateAdd);
    inputTextView_->resignFirstResponder();
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    UIView::animateWithDuration(kAnimationSeconds, [weak] {
        auto self = weak.lock();
        if (!self) return;
        const double top = self->screenHeight() - kPanelHeight;
        self->animatePanels(self->addKeyboardView_, top);
        self->setBarFrame(inputBarWithTop(self->frame(), top - self->frame().size.height));
    });
}

void OVMessageInputView::prepareToDismiss() {
    if (!superview()) return;
    // Runs while the keyboard observer is still registered. It may leave an always-shown bar at
    // its resting place on screen, so the animation below moves the bar fully out of sight.
    isAndResignFirstResponder();
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    NSNotificationCenter::defaultCenter().removeObserver(this, UIKeyboardWillChangeFrameNotification);
    observingKeyboard_ = false;
    dismissPending_ = true;
    // Copied so the completion block can tell whether the bar was attached again during the slide.
    const int generation = attachGeneration_;
    UIView::animateWithDuration(
        kAnimationSeconds,
        [weak] {
            if (auto self = weak.lock()) self->setBarFrame(inputBarWithTop(self->frame(), self->screenHeight()));
        },
        [weak, generation](bool) {
            auto self = weak.lock();
            // A screen that came back during the slide keeps its bar.
            if (!self || self->attachGeneration_ != generation) return;
            self->dismissPending_ = false;
            // The panels are children of the window, so removing the bar alone would leave them
            // behind.
            self->emojiKeyboardView_->removeFromSuperview();
            self->addKeyboardView_->removeFromSuperview();
            self->voiceKeyboardView_->removeFromSuperview();
            self->removeFromSuperview();
        });
}

// Moves the bar with the system keyboard, but only while the text view has focus in the text
// state; with a panel open, the panel code sets the position.
void OVMessageInputView::keyboardWillChangeFrame(const NSNotification& note) {
    if (inputState_ != kStateText || !inputTextView_->isFirstResponder() || !note.hasUserInfo()) return;
    const Value& info = note.userInfo();
    const double H = screenHeight();
    const double y = UIKeyboard::rectFromUserInfo(info, UIKeyboardFrameEndUserInfoKey).origin.y;
    // A keyboard whose end position is the screen bottom is going away, so the bar goes to rest.
    // Otherwise the bar sits on top of it: a keyboard top at 315 and a 50-point bar give 265.
    const double target = std::fabs(y - H) > 1e-9 ? y - frame().size.height : restingTop();
    if (std::fabs(target - frame().origin.y) <= 1e-9) return;
    const double duration = doubleForKey(info, UIKeyboardAnimationDurationUserInfoKey);
    const auto curve = static_cast<int>(integerForKey(info, UIKeyboardAnimationCurveUserInfoKey));
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    UIView::animateWithDuration(
        duration > 0 ? duration : UIKeyboard::kAnimationDuration, 0, inputBarCurveOptions(curve),
        [weak, target] {
            if (auto self = weak.lock()) self->setBarFrame(inputBarWithTop(self->frame(), target));
        },
        nullptr);
}

// A tap into the text while a panel is open lands here. The state turns to text before the
// keyboard appears, so keyboardWillChangeFrame() will raise the bar, and only the panels need to
// slide away here.
bool OVMessageInputView::textViewShouldBeginEditing(UITextView&) {
    if (inputState_ == kStateText) return true;
    setInputState(kStateText);
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    UIView::animateWithDuration(
        kAnimationSeconds,
        [weak] {
            if (auto self = weak.lock()) self->animatePanels(nullptr, 0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->setInputState(kStateText);
        });
    return true;
}

bool OVMessageInputView::textViewShouldEndEditing(UITextView&) {
    // In the text state the keyboard notification lowers the bar. In the other states that handler
    // does nothing, so the bar is moved below.
    if (inputState_ != kStateText) return true;
    Weak<OVMessageInputView> weak = selfRef<OVMessageInputView>();
    UIView::animateWithDuration(kAnimationSeconds, [weak] {
        if (auto self = weak.lock()) self->setBarFrame(inputBarWithTop(self->frame(), self->restingTop()));
    });
    return true;
}

// Only a change that is exactly one line break counts as the return key, and it is not inserted.
// Pasted text with line breaks inside it goes in unchanged.
bool OVMessageInputView::textViewShouldChangeTextInRange(UITextView&, NSRange, const std::string& text) {
    if (text != "\n") return true;
    // A pending dictation result keeps the return key from sending.
    if (!NSString_OVUtil::hasListenChar(inputTextView_->text())) sendTextStr();
    return false;
}

void OVMessageInputView::sendTextStr() {
    deleteInputData();
    const std::string text = inputTextView_->text();
    auto d = delegate();
    if (!NSString_OVUtil::isEmpty(text) && d) {
        // The limit counts UTF-16 units, and a text of exactly kMaxTextLength still goes out. A
        // longer one shows the alert and stays in the box for the user to shorten.
        if (str::utf16Length(text) > static_cast<std::size_t>(kMaxTextLength)) {
            OVHudUtil::alert(format(kTooLongFormat, kMaxTextLength));
            return;
        }
        d->messageInputViewSendText(*this, text);
    }
    // Reached after sending, but also when the text counts as empty or no delegate is set; the box
    // is cleared in those cases too.
    replaceAllText(std::string());
    updateContentViewBecauseOfMedia(false);
}

// Inserts at the caret or replaces the selection, after clamping the range to the text. The caret
// then goes behind the emoji: at location 3 with a two-unit emoji it ends at 5.
void OVMessageInputView::emojiKeyBoardViewDidUseEmoji(EKEmojiKeyboardView&, const std::string& emoji) {
    const std::string& text = inputTextView_->text();
    const NSRange range = text_editing::clampRange(text, inputTextView_->selectedRange());
    inputTextView_->setTextAndUpdate(text_editing::replace(text, range, emoji));
    inputTextView_->setSelectedRange(NSRange{range.location + str::utf16Length(emoji), 0});
}

void OVMessageInputView::emojiKeyBoardViewDidPressBackSpace(EKEmojiKeyboardView&) {
    const std::string& text = inputTextView_->text();
    const NSRange range = text_editing::backspaceRange(text, inputTextView_->selectedRange());
    // An empty range means there is nothing to delete, so the text and caret stay as they are.
    if (range.length == 0) return;
    inputTextView_->setTextAndUpdate(text_editing::replace(text, range, ""));
    inputTextView_->setSelectedRange(NSRange{range.location, 0});
}

void OVMessageInputView::emojiKeyBoardViewDidPressSendButton(EKEmojiKeyboardView&) { sendTextStr(); }

// Categories 0 and 1 have their own pictures; any other number gets the third one.
Ref<UIImage> OVMessageInputView::emojiKeyboardViewImageForSelectedCategory(EKEmojiKeyboardView&, int category) {
    return UIImage_Orvyn::chatImageNamed(category == 0   ? "keyboard_emotion_emoji"
                                         : category == 1 ? "keyboard_emotion_monkey"
                                                         : "keyboard_emotion_monkey_gif");
}

Ref<UIImage> OVMessageInputView::emojiKeyboardViewImageForNonSelectedCategory(EKEmojiKeyboardView& view,
                                                                              int category) {
    return emojiKeyboardViewImageForSelectedCategory(view, category);
}

Ref<UIImage> OVMessageInputView::backSpaceButtonImageForEmojiKeyboardView(EKEmojiKeyboardView&) {
    return UIImage_Orvyn::chatImageNamed("keyboard_emotion_delete");
}
