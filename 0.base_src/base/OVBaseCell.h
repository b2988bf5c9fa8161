#pragma once
// The base table cell: a thin bottom separator line of its own (hidden until
// the cell asks for it), two set-up hooks and a default row height.
//
// Building runs the platform's set-up, then setupValue() (default values),
// then makes the line (a direct subview of the cell above the content view,
// on the cell's bottom edge, 0.5 high, full width, hidden), and last
// setupLayout(), where subclasses build their own views. A subclass's
// setupLayout therefore runs before the rest of its own didInit().
#include "uikit/Geometry.h"
#include "uikit/UITableViewCell.h"

class UIColor;

class OVBaseCell : public UITableViewCell {
public:
    static constexpr CGFloat kLineHeight = 0.5;

    explicit OVBaseCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = "");

    // The row height list screens ask for; cell classes declare their own.
    static float cellHeight() { return 44; }

    // Hook for default values, before any view is made: the line colour.
    virtual void setupValue();
    // Hook for the cell's own views and constraints; empty here.
    virtual void setupLayout() {}

    void hidenBottomLine(bool hidden);
    void setBottomLineColor(const Ref<UIColor>& color);
    // Moves the line's ends in by the left and right insets; the top and
    // bottom insets are ignored.
    void setBottomLineEdgeInsets(const UIEdgeInsets& insets);

protected:
    void didInit() override;

private:
    Ref<UIView> line_;
    Ref<UIColor> defaultLineColor_;
};
