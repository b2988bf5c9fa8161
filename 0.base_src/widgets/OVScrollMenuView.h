#pragma once
// A horizontal menu of text items for the top of paged screens: rounded item
// labels in a horizontal scroll view with a 3-point indicator bar under the
// selected item. It does not know the pages: the owner selects items
// (setItemTextColor), moves the indicator while its pages scroll and hears
// item taps through the delegate. Items are all one width or as wide as
// their text (+ 20); a strip narrower than the menu is centred in it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class UIButton;
class UIColor;
class UIFont;
class UILabel;
class UIScrollView;

class OVScrollMenuView : public OVView {
public:
    static constexpr CGFloat kIndicatorHeight = 3;

    explicit OVScrollMenuView(const CGRect& frame = CGRect());

    Ref<OVScrollMenuViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVScrollMenuViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::string>& itemTitleArray() const { return itemTitleArray_; }
    // Rebuilds the items and the indicator; the same titles again change nothing.
    void setItemTitleArray(const std::vector<std::string>& titles);
    // The item labels in display order; each label's tag is its index.
    const std::vector<Ref<UILabel>>& itemViewArray() const { return itemViewArray_; }
    // Null until titles are set.
    const Ref<UIView>& indicatorView() const { return indicatorView_; }
    // The choose button, made on first use; the owner adds it.
    Ref<UIButton> orderTitleButton();

    std::int64_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(std::int64_t index) { currentIndex_ = index; }

    // The setters ignore null.
    const Ref<UIColor>& viewbackgroudColor() const { return viewbackgroudColor_; }
    void setViewbackgroudColor(const Ref<UIColor>& color);
    const Ref<UIFont>& itemfont() const { return itemfont_; }
    void setItemfont(const Ref<UIFont>& font);
    const Ref<UIFont>& menuItemSelectedFont() const { return menuItemSelectedFont_; }
    void setMenuItemSelectedFont(const Ref<UIFont>& font);
    const Ref<UIColor>& itemTitleColor() const { return itemTitleColor_; }
    void setItemTitleColor(const Ref<UIColor>& color);
    const Ref<UIColor>& itemSelectedTitleColor() const { return itemSelectedTitleColor_; }
    void setItemSelectedTitleColor(const Ref<UIColor>& color);
    const Ref<UIColor>& itemIndicatorColor() const { return itemIndicatorColor_; }
    void setItemIndicatorColor(const Ref<UIColor>& color);
    const Ref<UIColor>& titleSelectedBackColor() const { return titleSelectedBackColor_; }
    void setTitleSelectedBackColor(const Ref<UIColor>& color);
    const Ref<UIColor>& titleunSelectedBackColor() const { return titleunSelectedBackColor_; }
    void setTitleunSelectedBackColor(const Ref<UIColor>& color);

    bool isVariableWidthForItem() const { return variableWidth_; }
    void setIsVariableWidthForItem(bool on) { variableWidth_ = on; }
    bool shouldHalfCornerRadius() const { return halfCornerRadius_; }
    void setShouldHalfCornerRadius(bool on) { halfCornerRadius_ = on; }
    double menuItemWidth() const { return itemWidth_; }
    void setMenuItemWidth(double width) { itemWidth_ = width; }
    double menuItemMargin() const { return itemGap_; }
    void setMenuItemMargin(double margin) { itemGap_ = margin; }
    double menuViewBeginMargin() const { return leadingMargin_; }
    void setMenuViewBeginMargin(double margin) { leadingMargin_ = margin; }

    void layoutSubviews() override;

    // Selects an item: the others at once in the unselected look, the item
    // fading in the selected look, the indicator sliding under it. A null
    // colour keeps the stored one.
    void setItemTextColor(const Ref<UIColor>& color, const Ref<UIColor>& selectedColor, std::int64_t index);
    // Places the indicator part-way between item `index` and the next while
    // the pages scroll (ratio: fraction of the swipe; isNextItem: forwards).
    void setIndicatorViewFrameWithRatio(double ratio, bool isNextItem, std::int64_t index);
    void setIndicatorViewFrameWithIndex(std::int64_t index);
    void moveItemFromIndex(std::int64_t from, std::int64_t to);
    // Reports the index to the delegate as if the item were tapped.
    void selectedIndexItem(std::int64_t index);
    void itemViewTapAction(std::int64_t tag);
    void orderTitleAction();
    // A light grey line along the menu's bottom.
    void setShadowView();

protected:
    void didInit() override;

private:
    bool validIndex(std::int64_t index) const;
    // The scroll offset x that shows item `index` proportionally.
    CGFloat proportionalOffset(std::int64_t index) const;

    Weak<OVScrollMenuViewDelegate> delegate_;
    Ref<UIScrollView> scrollView_;
    std::vector<std::string> itemTitleArray_;
    bool hasTitles_ = false;
    std::vector<Ref<UILabel>> itemViewArray_;
    Ref<UIView> indicatorView_;
    Ref<UIButton> orderTitleButton_;
    std::int64_t currentIndex_ = 0;
    Ref<UIColor> viewbackgroudColor_;
    Ref<UIFont> itemfont_;
    Ref<UIFont> menuItemSelectedFont_;
    Ref<UIColor> itemTitleColor_;
    Ref<UIColor> itemSelectedTitleColor_;
    Ref<UIColor> itemIndicatorColor_;
    Ref<UIColor> titleSelectedBackColor_;
    Ref<UIColor> titleunSelectedBackColor_;
    bool variableWidth_ = false;
    bool halfCornerRadius_ = false;
    double leadingMargin_ = 0;
    double itemWidth_ = 60;
    double itemGap_ = 10;
};
