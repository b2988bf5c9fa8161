#pragma once
// Spinning wheels of rows, one per component. Each wheel shows its selected
// row's title in a label (what the driver reads). selectRow in code clamps
// the row and tells no one; a person's spin (spinToRow) selects and then
// calls pickerViewDidSelectRow. Reloading keeps selections inside the new
// row counts.
#include <vector>

#include "uikit/UIPickerViewDataSource.h"
#include "uikit/UIView.h"

class UILabel;

class UIPickerView : public UIView {
public:
    static constexpr CGFloat kDefaultHeight = 216;

    explicit UIPickerView(const CGRect& frame = CGRect());

    Ref<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Weak<UIPickerViewDataSource> d);
    Ref<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UIPickerViewDelegate> d);

    int numberOfComponents() const { return static_cast<int>(rows_.size()); }
    int numberOfRowsInComponent(int component) const;
    // -1 when the component has no rows or does not exist.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    // What a person's spin does: selects the row (clamped) and tells the delegate.
    bool spinToRow(int row, int component);
    void reloadAllComponents();
    void reloadComponent(int component);
    // The title the delegate gives for a row ("" without one).
    std::string titleForRow(int row, int component) const;

    CGSize intrinsicContentSize() const override { return CGSize{UIViewNoIntrinsicMetric, kDefaultHeight}; }
    void layoutSubviews() override;

private:
    void refreshLabels();

    Weak<UIPickerViewDataSource> dataSource_;
    Weak<UIPickerViewDelegate> delegate_;
    std::vector<int> rows_;
    std::vector<int> selected_;
    std::vector<Ref<UILabel>> labels_;
};
