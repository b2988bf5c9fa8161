#pragma once
// The base of the esports tab's pages that keep a white title menu over
// pages of their own: only the selected page is a child controller (its
// view built the first time it is selected), the others are detached but
// kept with their state. Subclasses give the titles, the pages, the item
// widths and the analytics of a selection.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class OVScrollMenuView;

class OVEsportMenuPagesVC : public OVBaseViewController, public OVScrollMenuViewDelegate {
public:
    static constexpr double kMenuHeight = 40;

    const Ref<OVScrollMenuView>& firstMenuView();
    const std::vector<Ref<UIViewController>>& childControllers();
    std::int64_t firstCurrentIndex() const { return firstCurrentIndex_; }
    const std::vector<std::string>& firstMenuData() const { return firstMenuData_; }
    const Ref<UIView>& contentScrollView() const { return contentScrollView_; }

    void viewDidLoad() override;
    // A tap on another item selects it; the current one again does nothing.
    void scrollMenuView(OVScrollMenuView& menuView, std::int64_t selectedIndex) override;
    void firstScrollMenuViewSelectedIndex(std::int64_t index);
    void setChildViewControllerWithCurrentIndex(std::int64_t index);

protected:
    virtual std::vector<std::string> menuTitles() = 0;
    virtual std::vector<Ref<UIViewController>> makePages() = 0;
    virtual double menuItemMargin() const = 0;
    virtual float menuItemWidth() const = 0;
    // Gap between the menu and the top of a page.
    virtual double pageTopGap() const { return 0; }
    virtual double menuHeight() const { return kMenuHeight; }
    virtual double menuFontSize() const { return 15; }
    // The analytics of a tap on another item, and of every selection.
    virtual void logMenuTap(std::int64_t /*index*/) {}
    virtual void logSelection(std::int64_t /*index*/) {}

private:
    Ref<OVScrollMenuView> firstMenuView_;
    std::vector<Ref<UIViewController>> childControllers_;
    std::int64_t firstCurrentIndex_ = 0;
    std::vector<std::string> firstMenuData_;
    Ref<UIView> contentScrollView_;
};
