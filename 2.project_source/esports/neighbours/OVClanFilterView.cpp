/*
 * Lays a team filter over its parent view and reports which team is chosen. The team models carry
 * the selection themselves in isSelected, and the grid is thrown away and redrawn from them after
 * each change. Give the view its size before calling setDataArray(), because the button frames are
 * worked out from the bounds at that moment.
 */
#include "esports/neighbours/OVClanFilterView.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OVClanFilterView::OVClanFilterView() { setHidden(true); }

void OVClanFilterView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    grid_ = New<UIView>();
    grid_->setBackgroundColor(UIColor::whiteColor());
    addSubview(grid_);
    setAccessibilityLabel("关闭筛选");
    Weak<OVClanFilterView> weak = weakSelf<OVClanFilterView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->setHidden(true);
    }));
}

// Resets the filter to "all teams". It changes the caller's vector and models: the extra entry is
// inserted at the front, so passing the same vector twice adds it twice.
void OVClanFilterView::setDataArray(std::vector<Ref<OVEsportTeamModel>>& teams) {
    for (const auto& team : teams) {
        if (team) team->isSelected = false;
    }
    auto all = New<OVEsportTeamModel>();
    all->name = kAllTeams;
    all->isSelected = true;
    teams.insert(teams.begin(), all);
    entries_.clear();
    for (const auto& team : teams) {
        // Null teams are dropped here, which lets the grid and tap code use the entries unchecked.
        // Indexes count these entries, not the caller's vector.
        if (team) entries_.push_back(team);
    }
    rebuildGrid();
}

void OVClanFilterView::rebuildGrid() {
    for (const auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    const double width = bounds().size.width / kColumns;
    Weak<OVClanFilterView> weak = weakSelf<OVClanFilterView>();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        // The remainder gives the column and the quotient the row: entry 4 sits in column 1 of row
        // 1, at y = 36.
        button->setFrame(CGRect{width * static_cast<double>(i % kColumns), kEntryHeight * static_cast<double>(i / kColumns),
                                width, kEntryHeight});
        button->setTitle(entries_[i]->name, UIControlStateNormal);
        button->setTitleColor(UIColor_HexString::colorWithHexString(entries_[i]->isSelected ? "0x36a6fa" : "0x333333"),
                              UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        // The captured index stays right because the buttons are rebuilt whenever the entries are
        // replaced.
        button->addTarget(
            Weak<NSObject>(), [weak, i](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->tapEntry(i); },
            UIControlEventTouchUpInside);
        grid_->addSubview(button);
        buttons_.push_back(button);
    }
    // Rounds up so that a part-filled last row counts: 7 entries give (7 + 2) / 3 = 3 rows, a grid
    // 108 high.
    const std::size_t rows = (entries_.size() + kColumns - 1) / kColumns;
    grid_->setFrame(CGRect{0, 0, bounds().size.width, kEntryHeight * static_cast<double>(rows)});
}

void OVClanFilterView::tapEntry(std::size_t index) {
    if (index >= entries_.size()) return;
    const auto& entry = entries_[index];
    if (!entry->isSelected) {
        // Clearing all entries first keeps exactly one selected. The redraw comes before the
        // block, so the colours already match when the owner hears of the choice.
        for (const auto& other : entries_) other->isSelected = false;
        entry->isSelected = true;
        rebuildGrid();
        if (didTapForTeam_) didTapForTeam_(entry);
    }
    setHidden(true);
}

void OVClanFilterView::showOrHide() {
    if (isHidden()) {
        // Siblings added since the last showing could cover the overlay, so it is raised first.
        if (auto parent = superview()) parent->bringSubviewToFront(selfRef<UIView>());
        setHidden(false);
    } else {
        setHidden(true);
    }
}
