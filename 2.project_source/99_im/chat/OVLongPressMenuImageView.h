#pragma once
// The bubble of a chat cell: a long press shows the shared menu with one
// item per title, and choosing one calls the block with its index and title.
// The titles are held by reference, so items added to the owner's list
// before the press show too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/UIImageView.h"
#include "uikit/UIMenuController.h"

class UILongPressGestureRecognizer;

class OVLongPressMenuImageView : public UIImageView, public UIMenuActionResponder {
public:
    using Titles = std::shared_ptr<std::vector<std::string>>;
    using ClickBlock = std::function<void(long index, const std::string& title)>;

    static constexpr const char* kActionPrefix = "easeLongPressMenuClicked_";

    explicit OVLongPressMenuImageView(const CGRect& frame = CGRect());

    const Titles& longPressTitles() const { return longPressTitles_; }
    const ClickBlock& longPressMenuBlock() const { return longPressMenuBlock_; }
    // Replaces titles and block; the first call adds the long-press recogniser.
    void addLongPressMenu(Titles titles, ClickBlock block);

    // The action name of the item at that index.
    static std::string actionForIndex(long index);
    // Shows the menu as a long press does.
    void showMenu();

    bool canBecomeFirstResponder() const override { return static_cast<bool>(longPressMenuBlock_); }
    bool canPerformAction(const std::string& action) const override;
    void performMenuAction(const std::string& action) override;

private:
    Titles longPressTitles_;
    ClickBlock longPressMenuBlock_;
    bool hasRecognizer_ = false;
};
