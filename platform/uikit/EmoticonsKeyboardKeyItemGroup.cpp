/*
 * Makes a group's key cells, using the plain cell when the factory is unset or returns null.
 */
#include "uikit/EmoticonsKeyboardKeyItemGroup.h"

#include "uikit/EmoticonsKeyboardKeyCell.h"

Ref<EmoticonsKeyboardKeyCell> EmoticonsKeyboardKeyItemGroup::makeKeyCell() const {
    if (cellFactory_) {
        if (auto cell = cellFactory_()) return cell;
    }
    return New<EmoticonsKeyboardKeyCell>();
}
