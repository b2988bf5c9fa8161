/*
 * Turns a long press into a choice from the shared menu. showMenu writes each title's index into
 * an action name; canPerformAction and performMenuAction read it back and check it against the
 * current titles. The owner shares the title list and may change it while the menu is open.
 */
#include "99_im/chat/OVLongPressMenuImageView.h"

#include <charconv>

#include "uikit/UILongPressGestureRecognizer.h"

OVLongPressMenuImageView::OVLongPressMenuImageView(const CGRect& frame) : UIImageView(frame) {}

std::string OVLongPressMenuImageView::actionForIndex(long index) {
    // Index 2 gives "easeLongPressMenuClicked_2:".
    return std::string(kActionPrefix) + std::to_string(index) + ":";
}

void OVLongPressMenuImageView::addLongPressMenu(Titles titles, ClickBlock block) {
    longPressTitles_ = std::move(titles);
    longPressMenuBlock_ = std::move(block);
    // Cells are refilled often, and a second recogniser would show the menu twice for one press.
    if (hasRecognizer_) return;
    hasRecognizer_ = true;
    setUserInteractionEnabled(true);
    const Weak<OVLongPressMenuImageView> weak = weakSelf<OVLongPressMenuImageView>();
    addGestureRecognizer(New<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        // The recogniser also reports movement and the end of the press; only its start may open
        // the menu.
        if (recognizer.state() != UIGestureRecognizerState::Began) return;
        if (auto self = weak.lock()) self->showMenu();
    }));
}

void OVLongPressMenuImageView::showMenu() {
    // Must come before the menu is shown, since the menu asks the first responder which actions it
    // can perform.
    becomeFirstResponder();
    std::vector<UIMenuItem> items;
    if (longPressTitles_) {
        for (std::size_t i = 0; i < longPressTitles_->size(); ++i) {
            items.push_back({(*longPressTitles_)[i], actionForIndex(static_cast<long>(i))});
        }
    }
    auto menu = UIMenuController::sharedMenuController();
    menu->setMenuItems(std::move(items));
    // The frame is in the parent's coordinates, so the parent is passed as the reference view.
    if (auto parent = superview()) menu->setTargetRect(frame(), parent);
    menu->setMenuVisible(true, true);
}

namespace {

// The index named by an item's action; none for another action.
std::optional<long> longPressMenuIndexOf(const std::string& action) {
    const std::string prefix = OVLongPressMenuImageView::kActionPrefix;
    if (action.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    long index = -1;
    const char* begin = action.data() + prefix.size();
    const char* end = action.data() + action.size();
    // Parsing stops at the closing colon, so "2:" yields 2. A minus sign is accepted as well,
    // which is why both callers reject negative indexes.
    const auto [next, ec] = std::from_chars(begin, end, index);
    if (ec != std::errc() || next == begin) return std::nullopt;
    return index;
}

}  // namespace

bool OVLongPressMenuImageView::canPerformAction(const std::string& action) const {
    if (!longPressMenuBlock_) return false;
    const auto index = longPressMenuIndexOf(action);
    return index && *index >= 0 && longPressTitles_ && *index < static_cast<long>(longPressTitles_->size());
}

void OVLongPressMenuImageView::performMenuAction(const std::string& action) {
    const auto index = longPressMenuIndexOf(action);
    if (!index || *index < 0 || !longPressTitles_ || *index >= static_cast<long>(longPressTitles_->size())) return;
    if (!longPressMenuBlock_) return;
    const std::string title = (*longPressTitles_)[static_cast<std::size_t>(*index)];
    // The title and block are copied so that both outlast a call that replaces the menu or edits
    // the list.
    auto block = longPressMenuBlock_;
    block(*index, title);
}
