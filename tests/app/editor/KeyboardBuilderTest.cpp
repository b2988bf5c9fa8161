// The shared smiley keyboard: built once, groups from the bundle lists, keys
// typing their codes and texts, and the popup over pressed smileys.
#include <gtest/gtest.h>

#include "community/editor/OVKeyboardBuilder.h"
#include "community/editor/OVKeyboardPressedCellPopupView.h"
#include "community/editor/OVKeyboardTextKeyCell.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"
#include "uikit/EmoticonsKeyboard.h"
#include "uikit/EmoticonsKeyboardKeyCell.h"
#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/EmoticonsKeyboardKeyItemGroup.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

namespace {

// Exercises the shared smiley keyboard together with a text view in a key window. Each test gets
// the one keyboard from OVKeyboardBuilder, waits until both of its groups are there and starts on
// the smiley group. Tests then press cells and look at the typed text or at the popup. Since the
// keyboard is shared, selecting a group or holding a key changes state that other users of it see.
class KeyboardBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->makeKeyAndVisible();
        input = New<UITextView>(CGRect{0, 0, 300, 100});
        window->addSubview(input);
        keyboard = OVKeyboardBuilder::sharedEmoticonsKeyboard();
        testenv::waitFor([&] { return keyboard->keyItemGroups().size() == 2; });
        // An earlier selection may still be active on the shared keyboard, and keyCells depends on
        // the selected group.
        keyboard->selectGroup(0);
    }
    Ref<UIWindow> window;
    Ref<UITextView> input;
    Ref<EmoticonsKeyboard> keyboard;
};

TEST_F(KeyboardBuilderTest, OneKeyboardWithSmileyAndTextGroupsReadOnce) {
    EXPECT_EQ(OVKeyboardBuilder::sharedEmoticonsKeyboard(), keyboard);
    // Asking for the keyboard again must not read the lists again.
    EXPECT_EQ(OVKeyboardBuilder::keyListReadCount(), 1);
    ASSERT_EQ(keyboard->keyItemGroups().size(), 2u);
    const auto& smileys = keyboard->keyItemGroups()[0]->keyItems();
    ASSERT_EQ(smileys.size(), 5u);
    EXPECT_EQ(smileys[0]->textToInput(), "[微笑]");
    EXPECT_EQ(smileys[0]->title(), "微笑");
    EXPECT_TRUE(smileys[0]->image());
    const auto& texts = keyboard->keyItemGroups()[1]->keyItems();
    ASSERT_FALSE(texts.empty());
    // A text key shows exactly what it types and has no picture, whereas a smiley's title is its
    // code without the brackets.
    EXPECT_EQ(texts[0]->title(), texts[0]->textToInput());
    EXPECT_FALSE(texts[0]->image());
    EXPECT_DOUBLE_EQ(keyboard->keyItemGroups()[1]->keyItemsLayout().itemSize.width, 80);
    keyboard->selectGroup(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVKeyboardTextKeyCell>(keyboard->keyCells().at(0)));
    EXPECT_TRUE(keyboard->inputModeSwitchButton()->imageForState(UIControlStateNormal));
}

TEST_F(KeyboardBuilderTest, KeysTypeTheirCodesAndTextsIntoTheAttachedView) {
    ASSERT_TRUE(input->becomeFirstResponder());
    keyboard->attachToTextInput(input);
    EXPECT_EQ(input->inputView(), keyboard);
    keyboard->pressKeyCell(keyboard->keyCells().at(1));
    // A full tap is a press followed by releaseKey, and the text is checked after the release.
    keyboard->releaseKey();
    EXPECT_EQ(input->text(), "[难过]");
    keyboard->selectGroup(1);
    auto textKey = keyboard->keyCells().at(0);
    keyboard->pressKeyCell(textKey);
    keyboard->releaseKey();
    // The second key adds to the text already there instead of replacing it.
    EXPECT_EQ(input->text(), "[难过]" + textKey->keyItem()->textToInput());
    keyboard->deleteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    keyboard->switchToDefaultKeyboard();
    // With no input view of its own, the text view goes back to the system keyboard.
    EXPECT_FALSE(input->inputView());
}

TEST_F(KeyboardBuilderTest, PopupFollowsSmileysOnlyAndHidesWhenLifted) {
    keyboard->setFrame(CGRect{0, 400, 375, EmoticonsKeyboard::kHeight});
    // Cells need their final frames before the press, because the popup's place is compared with
    // the cell's rectangle.
    keyboard->layoutIfNeeded();
    auto first = keyboard->keyCells().at(0);
    keyboard->pressKeyCell(first);
    auto popup = OVKeyboardBuilder::pressedKeyPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isHidden());
    // The cell's bounds are converted into the keyboard's coordinates, the space the popup is
    // compared in: centred on the cell, with both bottom edges level.
    const CGRect cell = first->convertRect(first->bounds(), keyboard.get());
    EXPECT_DOUBLE_EQ(popup->center().x, cell.origin.x + cell.size.width / 2);
    EXPECT_DOUBLE_EQ(popup->frame().origin.y + popup->frame().size.height, cell.origin.y + cell.size.height);
    EXPECT_EQ(popup->textLabel()->text(), "微笑");
    // Sliding to another key without lifting reuses the same popup and changes its label.
    keyboard->pressKeyCell(keyboard->keyCells().at(2));
    EXPECT_EQ(popup->textLabel()->text(), "无语");
    keyboard->pressKeyCell(nullptr);
    EXPECT_TRUE(popup->isHidden());
    // Text keys must leave the popup hidden even while pressed.
    keyboard->selectGroup(1);
    keyboard->pressKeyCell(keyboard->keyCells().at(0));
    EXPECT_TRUE(popup->isHidden());
    // Ends the press, so the shared keyboard is not left with a key held.
    keyboard->pressKeyCell(nullptr);
}

}  // namespace
