#pragma once
// One drop-down of the amateur match finder: a dimming overlay under the
// header bar with a white panel of option buttons in a grid (65 × 30, as
// many 75-point columns as the screen takes). A tap on an option selects it
// and closes the drop-down; a tap anywhere else closes it unchanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIView.h"

class UIButton;

class OVEsportFoundMatchFilterView : public UIView {
public:
    static constexpr int kOptionTagBase = 200;

    explicit OVEsportFoundMatchFilterView(std::vector<std::string> optionNames);

    // Called when the selection moves to another option.
    std::function<void(std::int64_t index)> filterChanged;
    // Called whenever the drop-down closes itself.
    std::function<void()> otherPlaceClick;

    const std::vector<std::string>& optionNames() const { return optionNames_; }
    std::int64_t selectedIndex() const { return selectedIndex_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    // The option button of an index (null past the end).
    Ref<UIButton> optionButton(std::int64_t index) const;

    // Columns and rows of the grid for a screen width and an option count.
    static int columnsForWidth(double screenWidth);
    static int rowsFor(int columns, std::size_t count);

    void setSelectedIndex(std::int64_t index);
    void showOrHide();
    void click(UIButton& button);
    void otherPlaceTap();

protected:
    void didInit() override;

private:
    void createSubViews();

    std::vector<std::string> optionNames_;
    std::int64_t selectedIndex_ = 0;
    Ref<UIView> contentView_;
};
