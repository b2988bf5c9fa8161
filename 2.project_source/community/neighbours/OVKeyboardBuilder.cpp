/*
 * Builds one smiley keyboard and attaches it to text views as their input view. Keys hold no link
 * to a text view: each tap looks up the current first responder, so the same keyboard serves
 * whichever input has the focus. The grid is laid out once, from the screen width at first use.
 */
#include "community/neighbours/OVKeyboardBuilder.h"

#include <string>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/Value.h"
#include "storage/PropertyList.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIKeyInput.h"
#include "uikit/UIResponder.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"

namespace {
// An empty text stands for the delete key. A responder that takes no key input is ignored.
void typeIntoFirstResponder(const std::string& text) {
    auto input = std::dynamic_pointer_cast<UIKeyInput>(UIResponder::currentFirstResponder());
    if (!input) return;
    if (text.empty()) {
        input->deleteBackward();
    } else {
        input->insertText(text);
    }
}

Ref<UIView> makeEmoticonsKeyboard() {
    const double width = UIScreen::mainScreen()->bounds().width();
    auto keyboard = New<UIView>(CGRect{0, 0, width, OVKeyboardBuilder::kKeyboardHeight});
    keyboard->setBackgroundColor(UIColor::colorWithWhite(0.93, 1));
    // Fractions are cut off: a width of 390 gives 8 columns and the height of 216 gives 4 rows, so
    // 31 smileys and the delete key.
    const int columns = static_cast<int>(width / OVKeyboardBuilder::kKeySide);
    const int rows = static_cast<int>(OVKeyboardBuilder::kKeyboardHeight / OVKeyboardBuilder::kKeySide);
    int slot = 0;
    auto addKey = [&](const Ref<UIButton>& key, const std::string& typed) {
        // Slots fill row by row: with 8 columns, slot 9 sits at x 44, y 44.
        key->setFrame(CGRect{(slot % columns) * OVKeyboardBuilder::kKeySide, (slot / columns) * OVKeyboardBuilder::kKeySide,
                             OVKeyboardBuilder::kKeySide, OVKeyboardBuilder::kKeySide});
        key->addTarget(Weak<NSObject>(), [typed](UIControl&, UIEvent*) { typeIntoFirstResponder(typed); },
                       UIControlEventTouchUpInside);
        keyboard->addSubview(key);
        ++slot;
    };
    auto path = NSBundle_Orvyn::ovGameBundlePathForResource("EmotionIconKeys", "plist");
    auto list = path ? PropertyList::read(*path) : std::nullopt;
    // The last key of the grid deletes.
    const int smileySlots = columns * rows - 1;
    if (list && list->is_array()) {
        for (const auto& entry : *list) {
            if (slot >= smileySlots) break;
            if (!entry.is_object()) continue;
            auto code = entry.find("textInput");
            auto image = entry.find("image");
            // An empty code would act as a second delete key, so such entries are skipped without
            // using a slot.
            if (code == entry.end() || !code->is_string() || code->get<std::string>().empty()) continue;
            auto key = New<UIButton>(CGRect(), UIButtonType::Custom);
            if (image != entry.end() && image->is_string()) {
                key->setImage(UIImage_Orvyn::ovImageNamed(image->get<std::string>()), UIControlStateNormal);
            }
            addKey(key, code->get<std::string>());
        }
    }
    auto del = New<UIButton>(CGRect(), UIButtonType::System);
    del->setTitle("⌫", UIControlStateNormal);
    // Pins delete to the last cell even when the list is short or unreadable.
    slot = smileySlots;
    addKey(del, std::string());
    return keyboard;
}
}  // namespace

Ref<UIView> OVKeyboardBuilder::sharedEmoticonsKeyboard() {
    static Ref<UIView> keyboard = makeEmoticonsKeyboard();
    return keyboard;
}

bool OVKeyboardBuilder::isEmoticonsKeyboardShown(const UITextView& textView) {
    // Compares identity; with no input view the keyboard isn't even built.
    return textView.inputView() && textView.inputView() == sharedEmoticonsKeyboard();
}

void OVKeyboardBuilder::switchToEmoticonsKeyboard(UITextView& textView) {
    textView.setInputView(sharedEmoticonsKeyboard());
    textView.reloadInputViews();
}

void OVKeyboardBuilder::switchToSystemKeyboard(UITextView& textView) {
    // Without a custom input view, UIKit falls back to the system keyboard; the reload applies it
    // while the view is being edited.
    textView.setInputView(nullptr);
    textView.reloadInputViews();
}
