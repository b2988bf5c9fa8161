/*
 * Makes one radio row per title and keeps a single row marked. The rows are created in didInit
 * from the titles given to the constructor, in the same order, so a row's position is also the
 * reason's position. A tap goes from the row's button to itemSelect, which moves the mark and
 * updates selectedIndex_ for the owner to read.
 */
#include "forum/OVPostReportView.h"

#include "forum/OVPostReportItem.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

OVPostReportView::OVPostReportView(std::vector<std::string> titles) : titlesArray_(std::move(titles)) {}

void OVPostReportView::didInit() {
    OVView::didInit();
    Weak<OVPostReportView> weakSelf = selfRef<OVPostReportView>();
    for (std::size_t i = 0; i < titlesArray_.size(); ++i) {
        auto item = New<OVPostReportItem>();
        // The tag carries the position, base 100 plus index, and itemSelect works back from it.
        item->setTag(kReportRowTagBase + static_cast<std::int64_t>(i));
        item->titleLabel()->setText(titlesArray_[i]);
        item->setChosen(i == 0);
        // The row holds the button and the button holds the handler, so a strong capture of the
        // row would form a cycle.
        Weak<OVPostReportItem> weakItem = item;
        item->itemButton()->addTarget(Weak<NSObject>(), [weakSelf, weakItem](UIControl&, UIEvent*) {
            auto self = weakSelf.lock();
            auto row = weakItem.lock();
            if (self && row) self->itemSelect(*row);
        }, UIControlEventTouchUpInside);
        addSubview(item);
        items_.push_back(item);
    }
}

// With row 0 chosen, a tap on tag 102 gives index 2: row 0 loses its mark and row 2 gets it. A tap
// on the chosen row changes nothing, so a choice cannot be cleared, and tags outside the rows are
// ignored.
void OVPostReportView::itemSelect(const OVPostReportItem& item) {
    const std::int64_t tag = item.tag();
    if (tag == selectedIndex_ + kReportRowTagBase) return;
    const auto index = tag - kReportRowTagBase;
    if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) return;
    if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<std::int64_t>(items_.size())) {
        items_[static_cast<std::size_t>(selectedIndex_)]->setChosen(false);
    }
    items_[static_cast<std::size_t>(index)]->setChosen(true);
    selectedIndex_ = index;
}

// Rounds up to full lines: 4 reasons need 2 lines or 70 points, 5 need 3 lines or 105.
CGFloat OVPostReportView::contentHeight() const {
    return static_cast<CGFloat>((items_.size() + 1) / 2) * kReportRowHeight;
}

void OVPostReportView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat half = bounds().width() / 2;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Fills line by line: index 3 lands in the right column of the second line, at y = 35.
        items_[i]->setFrame(CGRect{i % 2 == 0 ? 0 : half, static_cast<CGFloat>(i / 2) * kReportRowHeight, half,
                                   kReportRowHeight});
    }
}
