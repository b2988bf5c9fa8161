/*
 * Runs a form field through an editing session driven by notifications. Beginning to edit
 * registers the keyboard observers, finds the scroll view and installs the date picker and
 * toolbar; the keyboard's appearance then scrolls the field into view. Ending fills and validates
 * the text, and the keyboard's hiding drops its observers again. The first useful layout pass
 * numbers the sibling fields through their tags, and the previous and next buttons depend on that
 * numbering.
 */
#include "widgets/OVJVTextField.h"

#include "core/Value.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSRegularExpression.h"
#include "storage/NSBundle.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIDatePicker.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"

namespace {

// The general RFC 5322 address pattern, with capitals admitted wherever lower
// case is, except inside the domain labels before the last point.
constexpr const char* kFormEmailPattern =
    R"((?:[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
    R"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
    R"(@(?:(?:[A-Za-z0-9](?:[a-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)"
    R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)"
    R"(|[A-Za-z0-9-]*[A-Za-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))";

// Without a main bundle the key itself becomes the button title.
std::string formFieldText(const std::string& key) {
    auto bundle = NSBundle::mainBundle();
    return bundle ? bundle->localizedString(key, "", "") : key;
}

}  // namespace

OVJVTextField::OVJVTextField(const CGRect& frame) : UITextField(frame) {}

OVJVTextField::~OVJVTextField() {
    // The notification center outlives the field, so both the keyboard observers and those
    // registered in setup() are withdrawn here.
    removeKeyboardObservers();
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void OVJVTextField::didInit() {
    UITextField::didInit();
    setup();
}

void OVJVTextField::setup() {
    offsetXpoint = 10;
    Weak<OVJVTextField> weak = weakSelf<OVJVTextField>();
    auto& center = NSNotificationCenter::defaultCenter();
    // The field is named as both observer and sender, so the editing of other fields does not
    // start a session here. The block holds a weak reference, so the registration does not keep
    // the field alive.
    center.addObserver(this, UITextFieldTextDidBeginEditingNotification, this, [weak](const NSNotification&) {
        if (auto field = weak.lock()) field->textFieldDidBeginEditing();
    });
    center.addObserver(this, UITextFieldTextDidEndEditingNotification, this, [weak](const NSNotification&) {
        if (auto field = weak.lock()) field->textFieldDidEndEditing();
    });
    toolbar_ = New<UIToolbar>(CGRect{0, 0, 320, 44});
    previousBarButton_ = New<UIBarButtonItem>(formFieldText("Previous"), UIBarButtonItemStyle::Bordered, weak,
                                              [weak](UIBarButtonItem&) {
                                                  if (auto field = weak.lock()) field->previousButtonIsClicked();
                                              });
    nextBarButton_ = New<UIBarButtonItem>(formFieldText("Next"), UIBarButtonItemStyle::Bordered, weak,
                                          [weak](UIBarButtonItem&) {
                                              if (auto field = weak.lock()) field->nextButtonIsClicked();
                                          });
    // The flexible space takes the spare width and pushes the done button to the far end.
    auto flexible = New<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace, Weak<NSObject>(), nullptr);
    auto done = New<UIBarButtonItem>(UIBarButtonSystemItem::Done, weak, [weak](UIBarButtonItem&) {
        if (auto field = weak.lock()) field->doneButtonIsClicked();
    });
    toolbar_->setItems({previousBarButton_, nextBarButton_, flexible, done});
    textFields_.clear();
}

std::vector<Ref<OVJVTextField>> OVJVTextField::textFields() const {
    std::vector<Ref<OVJVTextField>> fields;
    for (const auto& weak : textFields_) {
        if (auto field = weak.lock()) fields.push_back(field);
    }
    return fields;
}

void OVJVTextField::layoutSubviews() {
    UITextField::layoutSubviews();
    // Repeated on each layout pass, but only the first one that finds form fields has an effect.
    markTextFieldsWithTagInView(superview());
}

// Each field builds its own list, yet all walk the same subviews in the same order and so assign
// the same tags. With a label, field, button and field, the two fields get tags 0 and 1. Tags set
// by the owner are overwritten, and only direct subviews of the given view are counted.
void OVJVTextField::markTextFieldsWithTagInView(const Ref<UIView>& view) {
    if (!view || !textFields_.empty()) return;
    std::int64_t index = 0;
    for (const auto& subview : view->subviews()) {
        if (auto field = std::dynamic_pointer_cast<OVJVTextField>(subview)) {
            field->setTag(index++);
            textFields_.push_back(field);
        }
    }
}

// Walks from this field's tag in steps of -1 or 1, passing over disabled fields. From tag 0 with
// field 1 disabled, step 1 returns field 2. The signed index lets a backward walk end below zero;
// at either end the result is null and the button does nothing.
Ref<OVJVTextField> OVJVTextField::neighbour(int step) const {
    const auto fields = textFields();
    for (std::int64_t i = tag() + step; i >= 0 && i < static_cast<std::int64_t>(fields.size()); i += step) {
        if (fields[static_cast<std::size_t>(i)]->isEnabled()) return fields[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void OVJVTextField::previousButtonIsClicked() {
    if (auto field = neighbour(-1)) becomeActive(field);
}

void OVJVTextField::nextButtonIsClicked() {
    if (auto field = neighbour(1)) becomeActive(field);
}

void OVJVTextField::becomeActive(const Ref<UITextField>& field) {
    // This field gives up focus first, so its end-of-editing work is not left until the next field
    // is active. A null field only ends editing.
    resignFirstResponder();
    if (field) field->becomeFirstResponder();
}

void OVJVTextField::doneButtonIsClicked() { manualDone(); }

void OVJVTextField::manualDone() {
    // Set before resigning, because textFieldDidEndEditing() reads the flag to decide whether an
    // empty date is filled, and then clears it.
    isDoneCommand_ = true;
    resignFirstResponder();
}

// A direction is enabled only if an enabled field lies that way. For tag 1 of three fields with
// field 0 disabled, previous is off and next is on.
void OVJVTextField::setBarButtonNeedsDisplayAtTag(std::int64_t tag) {
    const auto fields = textFields();
    bool before = false;
    bool after = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]->isEnabled()) continue;
        if (static_cast<std::int64_t>(i) < tag) before = true;
        if (static_cast<std::int64_t>(i) > tag) after = true;
    }
    previousBarButton_->setEnabled(before);
    nextBarButton_->setEnabled(after);
}

void OVJVTextField::textFieldDidBeginEditing() {
    editing_ = true;
    // Drops registrations left from an earlier session, whose ids would otherwise be overwritten
    // and could no longer be removed.
    removeKeyboardObservers();
    Weak<OVJVTextField> weak = weakSelf<OVJVTextField>();
    auto& center = NSNotificationCenter::defaultCenter();
    keyboardDidShowObserver_ = center.addObserver(this, UIKeyboardDidShowNotification, [weak](const NSNotification& n) {
        if (auto field = weak.lock()) field->keyboardDidShow(n);
    });
    keyboardWillHideObserver_ = center.addObserver(this, UIKeyboardWillHideNotification, [weak](const NSNotification& n) {
        if (auto field = weak.lock()) field->keyboardWillHide(n);
    });
    setBarButtonNeedsDisplayAtTag(tag());
    auto container = superview();
    // The direct container is tried first, then its ancestors outward, so the nearest scroll view
    // wins. If none is found, one set through setScrollView() stays in use.
    if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(container)) {
        scrollView_ = scroll;
    } else if (container) {
        for (auto ancestor = container->superview(); ancestor; ancestor = ancestor->superview()) {
            if (auto found = std::dynamic_pointer_cast<UIScrollView>(ancestor)) {
                scrollView_ = found;
                break;
            }
        }
    }
    selectInputView();
    if (!barHidden) setInputAccessoryView(toolbar_);
}

void OVJVTextField::selectInputView() {
    // Ordinary fields keep their usual keyboard. If both flags are set, the date mode wins.
    if (!isDateField_ && !isTimeField_) return;
    auto picker = New<UIDatePicker>();
    picker->setDatePickerMode(isDateField_ ? UIDatePickerMode::Date : UIDatePickerMode::Time);
    Weak<OVJVTextField> weak = weakSelf<OVJVTextField>();
    picker->addTarget(weak, [weak](UIControl& sender, UIEvent*) {
        // The cast holds because this block is attached only to the UIDatePicker made above.
        if (auto field = weak.lock()) field->datePickerValueChanged(static_cast<const UIDatePicker&>(sender));
    }, UIControlEventValueChanged);
    // The field's own format reads back what the field wrote.
    std::optional<NSDate> start;
    if (!text().empty()) {
        NSDateFormatter parser;
        parser.setDateFormat(dateFormat_.value_or(kDefaultDateFormat));
        start = parser.dateFromString(text());
    }
    // Empty text, or text the format cannot read, starts the picker at the current moment.
    picker->setDate(start.value_or(NSDate::now()));
    setInputView(picker);
}

std::string OVJVTextField::formatDate(const NSDate& date) const {
    NSDateFormatter formatter;
    formatter.setDateFormat(dateFormat_.value_or(kDefaultDateFormat));
    return formatter.stringFromDate(date);
}

void OVJVTextField::datePickerValueChanged(const UIDatePicker& picker) {
    setText(formatDate(picker.date()));
    validate();
}

void OVJVTextField::textFieldDidEndEditing() {
    // Only the done button fills in the current moment; leaving through previous or next keeps an
    // empty field empty. The fill comes before validate(), so a required date field then passes.
    if ((isDateField_ || isTimeField_) && text().empty() && isDoneCommand_) setText(formatDate(NSDate::now()));
    validate();
    isDoneCommand_ = false;
    editing_ = false;
}

void OVJVTextField::keyboardDidShow(const NSNotification& notification) {
    // Ignores keyboards raised for other fields, and repeated notices while the keyboard is
    // already up. The size must be stored before scrollToField() uses it.
    if (!editing_ || keyboardIsShown_) return;
    keyboardSize_ = UIKeyboard::rectFromUserInfo(notification.userInfo(), UIKeyboardFrameBeginUserInfoKey).size;
    scrollToField();
    keyboardIsShown_ = true;
}

void OVJVTextField::keyboardWillHide(const NSNotification& notification) {
    const auto& info = notification.userInfo();
    // The default stands unless the notification carries a numeric duration.
    double duration = UIKeyboard::kAnimationDuration;
    if (info.is_object() && info.contains(UIKeyboardAnimationDurationUserInfoKey) &&
        info[UIKeyboardAnimationDurationUserInfoKey].is_number()) {
        duration = info[UIKeyboardAnimationDurationUserInfoKey].get<double>();
    }
    auto scroll = scrollView_.lock();
    const bool done = isDoneCommand_;
    UIView::animateWithDuration(duration, [scroll, done] {
        // Only done returns the scroll view to its top, which with an inset of 64 is offset -64.
        // Otherwise the offset is left alone.
        if (done && scroll) scroll->setContentOffset(CGPoint{0, -scroll->contentInset().top});
    });
    keyboardIsShown_ = false;
    removeKeyboardObservers();
}

void OVJVTextField::removeKeyboardObservers() {
    auto& center = NSNotificationCenter::defaultCenter();
    if (keyboardDidShowObserver_) center.removeObserver(*keyboardDidShowObserver_);
    if (keyboardWillHideObserver_) center.removeObserver(*keyboardWillHideObserver_);
    // Clearing the ids makes a repeated call harmless, such as the destructor's after the keyboard
    // has hidden.
    keyboardDidShowObserver_.reset();
    keyboardWillHideObserver_.reset();
}

void OVJVTextField::scrollToField() {
    auto scroll = scrollView_.lock();
    auto container = superview();
    auto window = std::dynamic_pointer_cast<UIWindow>(this->window());
    if (!scroll || !container || !window) return;
    // A null target converts to window coordinates; the point tested below is the field's bottom
    // left corner.
    const CGRect inWindow = container->convertRect(frame(), nullptr);
    const CGPoint testPoint{inWindow.origin.x, inWindow.origin.y + inWindow.height()};
    CGRect visible = window->bounds();
    visible.origin.y = -scroll->contentOffset().y;
    // A 568-high window with a 216 keyboard and a 44 toolbar leaves 568 - (216 + 44 + 22) = 286.
    visible.size.height -= keyboardSize_.height + toolbar_->frame().height() + 22;
    if (visible.contains(testPoint) && scroll->contentOffset().y <= 0) return;
    // Brings the field's bottom edge to the end of the visible height, plus baseInterval. With 286
    // visible, a field at y 400 of height 30 in a container at 0 gives 400 + 30 - 286 = 144. One
    // at y 50 gives -206, which is raised to 0.
    double target = container->frame().origin.y + frame().origin.y + frame().height() - visible.height() + baseInterval;
    if (target < 0) target = 0;
    scroll->setContentOffset(CGPoint{0, static_cast<CGFloat>(target)}, true);
}

// The required check comes first, so an empty required e-mail field fails without running the
// pattern. Other fields pass. The result is stored before the hook runs, so an override can read
// isValid().
bool OVJVTextField::validate() {
    isValid_ = true;
    if (required && text().empty()) {
        isValid_ = false;
    } else if (isEmailField_) {
        // Compiled once and shared by all fields; a pattern that failed to compile would make the
        // address invalid. The whole text must match, not just a part of it.
        static const auto pattern = NSRegularExpression::regularExpressionWithPattern(kFormEmailPattern);
        isValid_ = pattern && pattern->matchesWhole(text());
    }
    setNeedsAppearance(*this);
    return isValid_;
}

void OVJVTextField::setDateFieldWithFormat(const std::string& format) {
    isDateField_ = true;
    dateFormat_ = format;
}

void OVJVTextField::setEnabled(bool enabled) {
    // The base changes the state first, so the hook already sees the new value.
    UITextField::setEnabled(enabled);
    setNeedsAppearance(*this);
}

void OVJVTextField::setNeedsAppearance(UIView&) {}

// Insets the text by offsetXpoint at each side and 5 above and below: bounds of 200 by 30 give 180
// by 20 at (10, 5).
CGRect OVJVTextField::textRectForBounds(const CGRect& bounds) const {
    return CGRect{static_cast<CGFloat>(bounds.origin.x + offsetXpoint), bounds.origin.y + 5,
                  static_cast<CGFloat>(bounds.width() - 2 * offsetXpoint), bounds.height() - 10};
}

// The same rectangle as for display, so the text does not shift when editing starts.
CGRect OVJVTextField::editingRectForBounds(const CGRect& bounds) const { return textRectForBounds(bounds); }
