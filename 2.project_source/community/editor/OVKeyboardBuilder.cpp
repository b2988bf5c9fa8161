/*
 * Builds one shared emoticon keyboard and the popup that enlarges a pressed key. The first request
 * creates and styles the keyboard at once, while its key groups are read on a background queue and
 * set later on the main queue. From then on the keyboard reports pressed cells to
 * sharedEmotionsKeyboardKeyItemGroup, which creates the popup on its first call and moves it over
 * the cell. Keyboard and popup live in static slots for the rest of the process.
 */
#include "community/editor/OVKeyboardBuilder.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVKeyboardPressedCellPopupView.h"
#include "community/editor/OVKeyboardTextKeyCell.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "storage/NSBundle.h"
#include "storage/PropertyList.h"
#include "uikit/EmoticonsKeyboard.h"
#include "uikit/EmoticonsKeyboardKeyCell.h"
#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/EmoticonsKeyboardKeyItemGroup.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

// Atomic because the background queue raises it while keyListReadCount may read it from another
// thread.
std::atomic<int> gKeyboardListReads{0};
// Made on first use: no static initialiser at start.
Ref<EmoticonsKeyboard>& sharedKeyboardSlot() {
    static Ref<EmoticonsKeyboard> keyboard;
    return keyboard;
}
Ref<OVKeyboardPressedCellPopupView>& pressedPopupSlot() {
    static Ref<OVKeyboardPressedCellPopupView> popup;
    return popup;
}

// The caps are the edges that keep their size while the middle stretches. Gives null when the
// image is not found.
Ref<UIImage> keyboardStretchedImage(const std::string& name, UIEdgeInsets caps) {
    auto image = UIImage_Orvyn::ovImageNamed(name);
    return image ? image->resizableImageWithCapInsets(caps, UIImageResizingMode::Stretch) : nullptr;
}

// A missing resource, an unreadable file or a list that is not an array all end as an empty array,
// so the group builders simply produce no items.
Value keyboardKeyList(const std::string& name) {
    auto path = NSBundle_Orvyn::ovGameBundlePathForResource(name, "plist");
    if (!path) return Value::array();
    auto list = PropertyList::read(*path);
    return list && list->is_array() ? *list : Value::array();
}

// Gives an empty text for a missing or non-string field. The smiley builder checks that the entry
// is an object before calling this.
std::string keyboardEntryText(const Value& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads dictionaries with a title, an image name and the text to type; entries of another kind are
// skipped without stopping the rest.
Ref<EmoticonsKeyboardKeyItemGroup> keyboardSmileyGroup() {
    std::vector<Ref<EmoticonsKeyboardKeyItem>> items;
    for (const auto& entry : keyboardKeyList("EmotionIconKeys")) {
        if (!entry.is_object()) continue;
        auto item = New<EmoticonsKeyboardKeyItem>();
        item->setTitle(keyboardEntryText(entry, "title"));
        item->setImage(UIImage_Orvyn::ovImageNamed(keyboardEntryText(entry, "image")));
        item->setTextToInput(keyboardEntryText(entry, "textInput"));
        items.push_back(item);
    }
    auto group = New<EmoticonsKeyboardKeyItemGroup>();
    group->setKeyItems(std::move(items));
    group->setImage(UIImage_Orvyn::ovImageNamed("keyboard_emotion"));
    group->setSelectedImage(UIImage_Orvyn::ovImageNamed("keyboard_emotion_selected"));
    return group;
}

// The list holds plain strings, and each one serves both as the label and as the text typed.
Ref<EmoticonsKeyboardKeyItemGroup> keyboardTextGroup() {
    std::vector<Ref<EmoticonsKeyboardKeyItem>> items;
    for (const auto& entry : keyboardKeyList("EmotionTextKeys")) {
        if (!entry.is_string()) continue;
        auto item = New<EmoticonsKeyboardKeyItem>();
        item->setTitle(entry.get<std::string>());
        item->setTextToInput(entry.get<std::string>());
        items.push_back(item);
    }
    auto group = New<EmoticonsKeyboardKeyItemGroup>();
    group->setKeyItems(std::move(items));
    EmoticonsKeyboardKeysLayout layout;
    // With no spacing or insets, three rows of 142/3 points, about 47.3 each, add up to 142
    // points.
    layout.itemSize = CGSize{80, 142.0 / 3.0};
    layout.itemSpacing = 0;
    layout.lineSpacing = 0;
    layout.pageInsets = UIEdgeInsets{0, 0, 0, 0};
    group->setKeyItemsLayout(layout);
    // The cast makes the lambda return the base cell type, while the object made is the text cell.
    group->setKeyItemCellFactory([] { return std::static_pointer_cast<EmoticonsKeyboardKeyCell>(New<OVKeyboardTextKeyCell>()); });
    group->setImage(UIImage_Orvyn::ovImageNamed("keyboard_text"));
    group->setSelectedImage(UIImage_Orvyn::ovImageNamed("keyboard_text_selected"));
    return group;
}

// Runs before the keyboard is handed out, so it already has its buttons and backgrounds while the
// groups are still loading.
void styleSharedKeyboard(EmoticonsKeyboard& keyboard) {
    keyboard.inputModeSwitchButton()->setImage(UIImage_Orvyn::ovImageNamed("keyboard_switch"), UIControlStateNormal);
    keyboard.inputModeSwitchButton()->setImage(UIImage_Orvyn::ovImageNamed("keyboard_switch_pressed"),
                                               UIControlStateHighlighted);
    keyboard.deleteButton()->setImage(UIImage_Orvyn::ovImageNamed("keyboard_del"), UIControlStateNormal);
    keyboard.deleteButton()->setImage(UIImage_Orvyn::ovImageNamed("keyboard_del_pressed"), UIControlStateHighlighted);
    const UIEdgeInsets segmentCaps{0, 10, 0, 10};
    auto space = keyboard.spaceButton();
    space->setTitle(NSBundle::mainBundle()->localizedString("Space"), UIControlStateNormal);
    space->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    space->setTitleColor(UIColor::darkGrayColor(), UIControlStateNormal);
    space->setBackgroundImage(keyboardStretchedImage("keyboard_segment_normal", segmentCaps), UIControlStateNormal);
    keyboard.setBackgroundImage(keyboardStretchedImage("keyboard_bg", UIEdgeInsets{0, 1, 0, 1}));
    keyboard.setTabBackgroundImage(keyboardStretchedImage("keyboard_segment_normal", segmentCaps), false);
    keyboard.setTabBackgroundImage(keyboardStretchedImage("keyboard_segment_selected", segmentCaps), true);
    keyboard.setTabDividerImage(UIImage_Orvyn::ovImageNamed("keyboard_segment_selected_normal"), true);
    keyboard.setTabDividerImage(UIImage_Orvyn::ovImageNamed("keyboard_segment_normal_selected"), false);
}

}  // namespace

// The keyboard returned to an early caller may have no key groups yet; they arrive through the
// main queue. Later calls return the same object.
Ref<EmoticonsKeyboard> OVKeyboardBuilder::sharedEmoticonsKeyboard() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto keyboard = New<EmoticonsKeyboard>();
        Weak<EmoticonsKeyboard> weak = keyboard;
        // Reading the lists and looking up the group images happens away from the caller's thread;
        // changes to the keyboard itself wait for the main queue.
        DispatchQueue::global()->async([weak] {
            ++gKeyboardListReads;
            // The order matters: the popup code treats the first group as the smileys, so putting
            // the text group first would move the popup to the text keys.
            std::vector<Ref<EmoticonsKeyboardKeyItemGroup>> groups{keyboardSmileyGroup(), keyboardTextGroup()};
            // The lambda is mutable so that its captured copy of the groups can be moved into the
            // keyboard instead of copied again.
            DispatchQueue::main()->async([weak, groups]() mutable {
                auto built = weak.lock();
                if (!built) return;
                built->setKeyItemGroups(std::move(groups));
                built->setPressedKeyCellChanged(&OVKeyboardBuilder::sharedEmotionsKeyboardKeyItemGroup);
            });
        });
        styleSharedKeyboard(*keyboard);
        sharedKeyboardSlot() = keyboard;
    });
    return sharedKeyboardSlot();
}

// Called when the pressed cell changes; a null toCell means that no key is pressed any more and
// hides the popup. The cell pressed before is not needed, since the single popup is just moved.
void OVKeyboardBuilder::sharedEmotionsKeyboardKeyItemGroup(const Ref<EmoticonsKeyboardKeyItemGroup>& group,
                                                           const Ref<EmoticonsKeyboardKeyCell>&,
                                                           const Ref<EmoticonsKeyboardKeyCell>& toCell) {
    auto keyboard = sharedEmoticonsKeyboard();
    static std::once_flag once;
    // The popup is added to the keyboard as a hidden subview once, then reused for later presses.
    std::call_once(once, [&] {
        pressedPopupSlot() = New<OVKeyboardPressedCellPopupView>(CGRect{0, 0, 83, 110});
        pressedPopupSlot()->setHidden(true);
        keyboard->addSubview(pressedPopupSlot());
    });
    // Presses outside the first group return here and leave the popup as it is. The empty check
    // has to come first, because front() on an empty list is undefined.
    if (keyboard->keyItemGroups().empty() || group != keyboard->keyItemGroups().front()) return;
    keyboard->bringSubviewToFront(pressedPopupSlot());
    if (!toCell) {
        pressedPopupSlot()->setHidden(true);
        return;
    }
    pressedPopupSlot()->setKeyItem(toCell->keyItem());
    pressedPopupSlot()->setHidden(false);
    // The cell's frame is converted to keyboard coordinates because the popup is placed inside the
    // keyboard.
    const CGRect cell = toCell->convertRect(toCell->bounds(), keyboard.get());
    const CGSize size = pressedPopupSlot()->bounds().size;
    // Centres the popup across the cell and lines up their bottom edges. A cell at x 100, y 60, 40
    // wide and 50 high with a popup 110 high gives the centre (120, 55), so both end at y 110.
    pressedPopupSlot()->setCenter(CGPoint{cell.origin.x + cell.size.width / 2,
                                     cell.origin.y + cell.size.height - size.height / 2});
}

// Null until the first pressed-cell callback has created the popup.
Ref<OVKeyboardPressedCellPopupView> OVKeyboardBuilder::pressedKeyPopup() { return pressedPopupSlot(); }

// Counts background loads, not files: one load reads both lists, and as the keyboard is built once
// the count goes from 0 to 1.
int OVKeyboardBuilder::keyListReadCount() { return gKeyboardListReads.load(); }
