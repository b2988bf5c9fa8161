#pragma once
// A keyboard of emoticon and text keys that takes the place of the system
// keyboard as a text view's input view. Key groups are tabs along the bottom
// bar, next to the input-mode switch, the space and the delete buttons; the
// selected group's keys fill the area above as a grid of pages. A key under
// the finger is reported through the pressed-key callback (moving from cell
// to cell, null when the finger leaves the keys) and, when the finger is
// lifted on it, types its text at the attached input's cursor.
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIView.h"

class EmoticonsKeyboardKeyCell;
class EmoticonsKeyboardKeyItemGroup;
class UIButton;
class UIImage;
class UIImageView;
class UIScrollView;
class UITextView;

class EmoticonsKeyboard : public UIView {
public:
    static constexpr CGFloat kHeight = 216;
    static constexpr CGFloat kBarHeight = 40;

    using PressedKeyCellChanged = std::function<void(const Ref<EmoticonsKeyboardKeyItemGroup>& group,
                                                     const Ref<EmoticonsKeyboardKeyCell>& from,
                                                     const Ref<EmoticonsKeyboardKeyCell>& to)>;

    EmoticonsKeyboard();

    const std::vector<Ref<EmoticonsKeyboardKeyItemGroup>>& keyItemGroups() const { return groups_; }
    // Shows the first group.
    void setKeyItemGroups(std::vector<Ref<EmoticonsKeyboardKeyItemGroup>> groups);
    std::size_t selectedGroupIndex() const { return selectedGroup_; }
    void selectGroup(std::size_t index);
    // The cells of the shown group, in key order.
    const std::vector<Ref<EmoticonsKeyboardKeyCell>>& keyCells() const { return cells_; }

    void setPressedKeyCellChanged(PressedKeyCellChanged block) { pressedChanged_ = std::move(block); }

    // Becomes the input view of the text view (reloaded when it is editing).
    void attachToTextInput(const Ref<UITextView>& input);
    // Gives the text view the system keyboard back.
    void switchToDefaultKeyboard();
    const Ref<UITextView> textInput() const { return input_.lock(); }

    const Ref<UIButton>& inputModeSwitchButton() const { return switchButton_; }
    const Ref<UIButton>& deleteButton() const { return deleteButton_; }
    const Ref<UIButton>& spaceButton() const { return spaceButton_; }
    // The group tabs, one a group.
    const std::vector<Ref<UIButton>>& groupTabs() const { return tabs_; }
    void setBackgroundImage(const Ref<UIImage>& image);
    // Backgrounds of the group tabs (normal and selected) and the dividers between them.
    void setTabBackgroundImage(const Ref<UIImage>& image, bool selected);
    void setTabDividerImage(const Ref<UIImage>& image, bool leftSelected);

    // Finger down on, moved to, or lifted from a key (null: off the keys).
    void pressKeyCell(const Ref<EmoticonsKeyboardKeyCell>& cell);
    void releaseKey();

    void layoutSubviews() override;
    void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

protected:
    void didInit() override;

private:
    void rebuildTabs();
    void rebuildKeys();
    void layoutKeys();
    Ref<EmoticonsKeyboardKeyCell> cellAtPoint(const CGPoint& pointInKeyboard) const;
    void typeText(const std::string& text);

    std::vector<Ref<EmoticonsKeyboardKeyItemGroup>> groups_;
    std::size_t selectedGroup_ = 0;
    std::vector<Ref<EmoticonsKeyboardKeyCell>> cells_;
    std::vector<Ref<UIButton>> tabs_;
    Ref<UIImageView> background_;
    Ref<UIScrollView> keysView_;
    Ref<UIButton> switchButton_;
    Ref<UIButton> deleteButton_;
    Ref<UIButton> spaceButton_;
    Ref<UIImage> tabNormal_;
    Ref<UIImage> tabSelected_;
    Ref<UIImage> dividerLeftSelected_;
    Ref<UIImage> dividerRightSelected_;
    Ref<EmoticonsKeyboardKeyCell> pressed_;
    PressedKeyCellChanged pressedChanged_;
    Weak<UITextView> input_;
};
