/*
 * Builds a paged grid of keys above a bottom bar and turns touches into text for the attached
 * input. The keyboard follows the finger itself: each touch is mapped to a cell by cellAtPoint,
 * pressKeyCell moves the highlight and reports the change, and releaseKey types the text. The
 * selected group index decides which cells rebuildKeys creates and which grid layoutKeys uses, so
 * it is set before either runs. Rebuilding only creates the views; their frames come from the next
 * layout pass.
 */
#include "uikit/EmoticonsKeyboard.h"

#include <algorithm>
#include <cmath>

#include "uikit/EmoticonsKeyboardKeyCell.h"
#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/EmoticonsKeyboardKeyItemGroup.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextView.h"
#include "uikit/UITouch.h"

namespace {
constexpr CGFloat kEmoticonsSideButtonWidth = 44;
constexpr CGFloat kEmoticonsTabWidth = 50;
constexpr CGFloat kEmoticonsSpaceWidth = 80;
}  // namespace

EmoticonsKeyboard::EmoticonsKeyboard()
    : UIView(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, kHeight}) {}

void EmoticonsKeyboard::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    background_ = New<UIImageView>(bounds());
    addSubview(background_);
    keysView_ = New<UIScrollView>(CGRect());
    keysView_->setPagingEnabled(true);
    keysView_->setShowsHorizontalScrollIndicator(false);
    // With interaction off here, touches on the keys go to the keyboard's own touch handlers,
    // which can follow one finger across several cells.
    keysView_->setUserInteractionEnabled(false);
    addSubview(keysView_);

    // The handlers below hold the keyboard weakly: it owns the buttons, so a strong capture would
    // form a cycle and keep it alive.
    Weak<EmoticonsKeyboard> weak = weakSelf<EmoticonsKeyboard>();
    switchButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    switchButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto keyboard = weak.lock()) keyboard->switchToDefaultKeyboard();
    }, UIControlEventTouchUpInside);
    addSubview(switchButton_);
    deleteButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        auto keyboard = weak.lock();
        if (!keyboard) return;
        if (auto input = keyboard->textInput()) input->deleteBackward();
    }, UIControlEventTouchUpInside);
    addSubview(deleteButton_);
    spaceButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    spaceButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto keyboard = weak.lock()) keyboard->typeText(" ");
    }, UIControlEventTouchUpInside);
    addSubview(spaceButton_);
}

void EmoticonsKeyboard::setKeyItemGroups(std::vector<Ref<EmoticonsKeyboardKeyItemGroup>> groups) {
    groups_ = std::move(groups);
    // Reset before the rebuilds, because rebuildTabs marks the tab at this index as selected and
    // rebuildKeys reads the group from it.
    selectedGroup_ = 0;
    rebuildTabs();
    rebuildKeys();
    setNeedsLayout();
}

void EmoticonsKeyboard::selectGroup(std::size_t index) {
    if (index >= groups_.size()) return;
    // Must come before the index changes: the pressed-key callback then still gets the group the
    // key belongs to. A key held down at this moment types its text.
    releaseKey();
    selectedGroup_ = index;
    for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->setSelected(i == index);
    rebuildKeys();
    setNeedsLayout();
}

void EmoticonsKeyboard::rebuildTabs() {
    for (auto& tab : tabs_) tab->removeFromSuperview();
    tabs_.clear();
    Weak<EmoticonsKeyboard> weak = weakSelf<EmoticonsKeyboard>();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        auto tab = UIButton::buttonWithType(UIButtonType::Custom);
        tab->setImage(groups_[i]->image(), UIControlStateNormal);
        tab->setImage(groups_[i]->selectedImage(), UIControlStateSelected);
        tab->setBackgroundImage(tabNormal_, UIControlStateNormal);
        tab->setBackgroundImage(tabSelected_, UIControlStateSelected);
        tab->setSelected(i == selectedGroup_);
        // The captured index stays valid because the tabs are rebuilt whenever the groups are
        // replaced. selectGroup checks the range as well.
        tab->addTarget(weak, [weak, i](UIControl&, UIEvent*) {
            if (auto keyboard = weak.lock()) keyboard->selectGroup(i);
        }, UIControlEventTouchUpInside);
        addSubview(tab);
        tabs_.push_back(tab);
    }
}

void EmoticonsKeyboard::rebuildKeys() {
    for (auto& cell : cells_) cell->removeFromSuperview();
    cells_.clear();
    // With no groups, index 0 is already out of range, and the key area is left empty.
    if (selectedGroup_ >= groups_.size()) return;
    const auto& group = groups_[selectedGroup_];
    for (const auto& item : group->keyItems()) {
        auto cell = group->makeKeyCell();
        cell->setKeyItem(item);
        keysView_->addSubview(cell);
        cells_.push_back(cell);
    }
}

void EmoticonsKeyboard::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    background_->setFrame(b);
    const CGFloat barY = b.size.height - kBarHeight;
    keysView_->setFrame(CGRect{0, 0, b.size.width, barY});
    switchButton_->setFrame(CGRect{0, barY, kEmoticonsSideButtonWidth, kBarHeight});
    CGFloat x = kEmoticonsSideButtonWidth;
    for (auto& tab : tabs_) {
        tab->setFrame(CGRect{x, barY, kEmoticonsTabWidth, kBarHeight});
        x += kEmoticonsTabWidth;
    }
    deleteButton_->setFrame(CGRect{b.size.width - kEmoticonsSideButtonWidth, barY, kEmoticonsSideButtonWidth, kBarHeight});
    spaceButton_->setFrame(CGRect{b.size.width - kEmoticonsSideButtonWidth - kEmoticonsSpaceWidth, barY,
                                  kEmoticonsSpaceWidth, kBarHeight});
    // Runs last, since the grid is measured from the bounds that keysView_ was given above.
    layoutKeys();
}

void EmoticonsKeyboard::layoutKeys() {
    if (selectedGroup_ >= groups_.size()) return;
    const auto& layout = groups_[selectedGroup_]->keyItemsLayout();
    const CGSize page = keysView_->bounds().size;
    const CGFloat usableW = page.width - layout.pageInsets.left - layout.pageInsets.right;
    const CGFloat usableH = page.height - layout.pageInsets.top - layout.pageInsets.bottom;
    // Counts how many items fit: n items need n sizes but only n - 1 gaps, so one gap is added to
    // the room. With the default layout, a width of 320 leaves 300, and 308 / 53 gives 5 columns;
    // a height of 176 leaves 156, and 164 / 53 gives 3 rows. The minimum of 1 keeps perPage from
    // being zero in the divisions below.
    const auto fit = [](CGFloat room, CGFloat item, CGFloat gap) {
        return item <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((room + gap) / (item + gap))));
    };
    const int columns = fit(usableW, layout.itemSize.width, layout.itemSpacing);
    const int rows = fit(usableH, layout.itemSize.height, layout.lineSpacing);
    const int perPage = columns * rows;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Cells fill a page row by row, then go on to the next page on the right. With 15 keys a
        // page and a page width of 320, cell 17 is on page 1 at column 2, row 0: x is 320 + 10 + 2
        // * 53 = 436 and y is 10.
        const int pageIndex = static_cast<int>(i) / perPage;
        const int inPage = static_cast<int>(i) % perPage;
        const CGFloat x = pageIndex * page.width + layout.pageInsets.left +
                          (inPage % columns) * (layout.itemSize.width + layout.itemSpacing);
        const CGFloat y = layout.pageInsets.top + (inPage / columns) * (layout.itemSize.height + layout.lineSpacing);
        cells_[i]->setFrame(CGRect{x, y, layout.itemSize.width, layout.itemSize.height});
    }
    // Rounds up, so a partly filled page counts: 20 keys at 15 a page make 2 pages. Without cells
    // the content is still one page wide.
    const int pages = cells_.empty() ? 1 : (static_cast<int>(cells_.size()) + perPage - 1) / perPage;
    keysView_->setContentSize(CGSize{pages * page.width, page.height});
}

void EmoticonsKeyboard::attachToTextInput(const Ref<UITextView>& input) {
    if (!input) return;
    // Held weakly, so the keyboard does not keep the text view alive; typing and deleting do
    // nothing once it is gone.
    input_ = input;
    input->setInputView(selfRef<UIView>());
    input->reloadInputViews();
}

void EmoticonsKeyboard::switchToDefaultKeyboard() {
    auto input = input_.lock();
    if (!input) return;
    // Leaves the text view alone when another input view has taken this one's place. The input
    // stays remembered either way.
    if (input->inputView().get() == this) {
        input->setInputView(nullptr);
        input->reloadInputViews();
    }
}

void EmoticonsKeyboard::setBackgroundImage(const Ref<UIImage>& image) { background_->setImage(image); }

void EmoticonsKeyboard::setTabBackgroundImage(const Ref<UIImage>& image, bool selected) {
    (selected ? tabSelected_ : tabNormal_) = image;
    // Updates the tabs that exist now; the stored image serves those that rebuildTabs creates
    // later.
    for (auto& tab : tabs_) tab->setBackgroundImage(image, selected ? UIControlStateSelected : UIControlStateNormal);
}

void EmoticonsKeyboard::setTabDividerImage(const Ref<UIImage>& image, bool leftSelected) {
    (leftSelected ? dividerLeftSelected_ : dividerRightSelected_) = image;
}

void EmoticonsKeyboard::pressKeyCell(const Ref<EmoticonsKeyboardKeyCell>& cell) {
    // Moves within one cell stop here, so the callback runs only when the pressed cell really
    // changes.
    if (cell == pressed_) return;
    // Kept for the callback, which gets both ends of the change. Sliding from one key to its
    // neighbor clears the first, selects the second and reports the pair.
    auto from = pressed_;
    if (from) from->setSelected(false);
    pressed_ = cell;
    if (cell) cell->setSelected(true);
    if (pressedChanged_ && selectedGroup_ < groups_.size()) pressedChanged_(groups_[selectedGroup_], from, cell);
}

void EmoticonsKeyboard::releaseKey() {
    // Taken first because the next call clears pressed_. The callback therefore sees the key
    // released before its text is inserted.
    auto lifted = pressed_;
    pressKeyCell(nullptr);
    if (lifted && lifted->keyItem()) typeText(lifted->keyItem()->textToInput());
}

void EmoticonsKeyboard::typeText(const std::string& text) {
    auto input = input_.lock();
    // Text is dropped unless the input is being edited; keys with empty text insert nothing.
    if (input && input->isEditing() && !text.empty()) input->insertText(text);
}

Ref<EmoticonsKeyboardKeyCell> EmoticonsKeyboard::cellAtPoint(const CGPoint& point) const {
    for (const auto& cell : cells_) {
        // Converted to the keyboard's coordinates, the ones the touch point is given in, because
        // the cells sit inside the scroll view. Right and bottom edges are excluded, so cells that
        // share an edge never both match.
        const CGRect frame = cell->convertRect(cell->bounds(), this);
        if (point.x >= frame.origin.x && point.x < frame.origin.x + frame.size.width && point.y >= frame.origin.y &&
            point.y < frame.origin.y + frame.size.height) {
            return cell;
        }
    }
    return nullptr;
}

void EmoticonsKeyboard::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent*) {
    if (!touches.empty()) pressKeyCell(cellAtPoint(touches.front()->locationInView(this)));
}

void EmoticonsKeyboard::touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent*) {
    // In a gap between keys the cell is null, which clears the press; lifting the finger there
    // types nothing.
    if (!touches.empty()) pressKeyCell(cellAtPoint(touches.front()->locationInView(this)));
}

void EmoticonsKeyboard::touchesEnded(const std::vector<Ref<UITouch>>&, UIEvent*) { releaseKey(); }

// Clears the highlight without going through releaseKey, so a cancelled touch types nothing.
void EmoticonsKeyboard::touchesCancelled(const std::vector<Ref<UITouch>>&, UIEvent*) { pressKeyCell(nullptr); }
