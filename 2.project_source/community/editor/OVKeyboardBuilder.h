#pragma once
// The one smiley keyboard of the app, made on first use: a group of picture
// smileys that type their codes ("EmotionIconKeys") and a group of text keys
// that type themselves ("EmotionTextKeys"). The lists are read and the key
// pictures loaded on a background queue; the groups reach the keyboard on
// the main queue, so a keyboard attached right away has no keys for a moment.
#include "core/NSObject.h"

class EmoticonsKeyboard;
class EmoticonsKeyboardKeyCell;
class EmoticonsKeyboardKeyItemGroup;
class OVKeyboardPressedCellPopupView;

class OVKeyboardBuilder {
public:
    static Ref<EmoticonsKeyboard> sharedEmoticonsKeyboard();
    // The pressed-key callback: the popup follows smiley keys only.
    static void sharedEmotionsKeyboardKeyItemGroup(const Ref<EmoticonsKeyboardKeyItemGroup>& group,
                                                   const Ref<EmoticonsKeyboardKeyCell>& fromCell,
                                                   const Ref<EmoticonsKeyboardKeyCell>& toCell);
    // The popup once a key was pressed; null before.
    static Ref<OVKeyboardPressedCellPopupView> pressedKeyPopup();
    // How many times the key lists were read (once a process).
    static int keyListReadCount();
};
