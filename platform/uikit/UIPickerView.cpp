/*
 * Shows one centred label per component with the title of its selected row, taking counts from a
 * data source and titles and row heights from a delegate. rows_ and selected_ are parallel arrays
 * indexed by component, and refreshLabels brings labels_ to the same length. A new data source
 * goes through reloadAllComponents, while a new delegate or selection only needs refreshLabels.
 */
#include "uikit/UIPickerView.h"

#include <algorithm>

#include "uikit/UILabel.h"

UIPickerView::UIPickerView(const CGRect& frame) : UIView(frame) {}

void UIPickerView::setDataSource(Weak<UIPickerViewDataSource> d) {
    dataSource_ = std::move(d);
    reloadAllComponents();
}

void UIPickerView::setDelegate(Weak<UIPickerViewDelegate> d) {
    delegate_ = std::move(d);
    refreshLabels();
}

int UIPickerView::numberOfRowsInComponent(int component) const {
    // The range test comes before the indexing, so callers can use a result above 0 as proof that
    // the component exists.
    return component >= 0 && component < numberOfComponents() ? rows_[component] : 0;
}

int UIPickerView::selectedRowInComponent(int component) const {
    return numberOfRowsInComponent(component) > 0 ? selected_[component] : -1;
}

void UIPickerView::selectRow(int row, int component, bool /*animated*/) {
    int rows = numberOfRowsInComponent(component);
    if (rows <= 0) return;
    selected_[component] = std::clamp(row, 0, rows - 1);
    refreshLabels();
}

bool UIPickerView::spinToRow(int row, int component) {
    if (numberOfRowsInComponent(component) <= 0) return false;
    selectRow(row, component, true);
    // Reports the clamped row, not the requested one: a spin to row 9 of 5 reports row 4.
    if (auto d = delegate()) d->pickerViewDidSelectRow(*this, selected_[component], component);
    return true;
}

void UIPickerView::reloadAllComponents() {
    auto source = dataSource();
    int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    rows_.assign(components, 0);
    // Only resized, not cleared, so surviving components keep their selection until
    // reloadComponent clamps it.
    selected_.resize(components, 0);
    for (int c = 0; c < components; ++c) reloadComponent(c);
    refreshLabels();
}

void UIPickerView::reloadComponent(int component) {
    auto source = dataSource();
    if (!source || component < 0 || component >= numberOfComponents()) return;
    rows_[component] = std::max(0, source->pickerViewNumberOfRowsInComponent(*this, component));
    // The inner max keeps the upper bound at 0 for an empty component, since clamp needs low <=
    // high. A selection of 7 becomes 2 when 3 rows remain.
    selected_[component] = std::clamp(selected_[component], 0, std::max(0, rows_[component] - 1));
    refreshLabels();
}

std::string UIPickerView::titleForRow(int row, int component) const {
    auto d = delegate();
    if (!d || row < 0 || row >= numberOfRowsInComponent(component)) return {};
    return d->pickerViewTitleForRow(const_cast<UIPickerView&>(*this), row, component);
}

void UIPickerView::refreshLabels() {
    while (static_cast<int>(labels_.size()) > numberOfComponents()) {
        labels_.back()->removeFromSuperview();
        labels_.pop_back();
    }
    while (static_cast<int>(labels_.size()) < numberOfComponents()) {
        auto label = New<UILabel>();
        label->setTextAlignment(NSTextAlignment::Center);
        addSubview(label);
        labels_.push_back(label);
    }
    // An empty component has selected row -1, which titleForRow turns into an empty title.
    for (int c = 0; c < numberOfComponents(); ++c) labels_[c]->setText(titleForRow(selectedRowInComponent(c), c));
    setNeedsLayout();
}

void UIPickerView::layoutSubviews() {
    if (labels_.empty()) return;
    auto b = bounds();
    CGFloat width = b.size.width / static_cast<CGFloat>(labels_.size());
    auto d = delegate();
    for (std::size_t c = 0; c < labels_.size(); ++c) {
        CGFloat height = d ? d->pickerViewRowHeightForComponent(*this, static_cast<int>(c)) : 32;
        // In bounds of 300 by 216 with three components and row height 32, the second label gets x
        // 100, y 92 and width 100.
        labels_[c]->setFrame(CGRect{width * c, (b.size.height - height) / 2, width, height});
    }
}
