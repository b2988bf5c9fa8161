#pragma once
// A full-screen overlay that drops a one-column list of titles down from
// under an anchor: a faint veil over the window and a panel that grows from
// height 0 to the list's height in 0.3 s. A row tap reports its index and
// closes the menu; a veil tap closes it without a choice.
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class UIColor;
class UITableView;

class OVNormalMenuDownView : public OVView, public UITableViewDataSource, public UITableViewDelegate {
public:
    using SelectIndexBlock = std::function<void(NSInteger index)>;
    static constexpr double kDropDuration = 0.3;
    static constexpr CGFloat kVeilAlpha = 0.1;
    static constexpr const char* kCellIdentifier = "basecell";

    OVNormalMenuDownView();

    // A new menu with the titles, the block and the current index; not shown.
    static Ref<OVNormalMenuDownView> initWithTitles(const std::vector<std::string>& titles, NSInteger currentIndex,
                                                    SelectIndexBlock block);
    // Create, configure and show a menu (maximum height 300, width 300, rows 44).
    static Ref<OVNormalMenuDownView> showAtView(const Ref<UIView>& anchor, const std::vector<std::string>& titles,
                                                NSInteger currentIndex, SelectIndexBlock block);
    static Ref<OVNormalMenuDownView> showAtView(const Ref<UIView>& anchor, const std::vector<std::string>& titles,
                                                double maxHeight, double contentWidth, double cellHeight,
                                                NSInteger currentIndex, SelectIndexBlock block);

    void showAtView(const Ref<UIView>& anchor);
    // The rectangle in window coordinates under which the panel drops.
    void showAtRect(const CGRect& rect);
    void dismiss();

    void setSelectedIndex(NSInteger index);
    NSInteger currentSelectIndex() const;

    double contentWidth() const { return contentWidth_; }
    void setContentWidth(double width);
    double contentMaxHeight() const { return contentMaxHeight_; }
    void setContentMaxHeight(double height);
    double contentCellHeight() const { return contentCellHeight_; }
    void setContentCellHeight(double height) { contentCellHeight_ = height; }
    Ref<UIColor> contentBackGroundColor() const { return contentBackGroundColor_; }
    void setContentBackGroundColor(const Ref<UIColor>& color);
    Ref<UIColor> contentBorderColor() const { return contentBorderColor_; }
    void setContentBorderColor(const Ref<UIColor>& color);
    Ref<UIColor> cellSeparatorColor;
    Ref<UIColor> lightTextColor, lightBackColor, normalTextColor, normalBackColor;

    NSInteger currentIndex() const { return currentIndex_; }
    void setCurrentIndex(NSInteger index) { currentIndex_ = index; }
    void setSelectIndexBlock(SelectIndexBlock block) { selectIndexBlock_ = std::move(block); }
    const std::vector<std::string>& menuTitles() const { return menuTitles_; }
    void setMenuTitles(const std::vector<std::string>& titles) { menuTitles_ = titles; }

    Ref<UIView> background() const { return background_; }
    Ref<UIView> contentView() const { return contentView_; }
    Ref<UITableView> tableView() const { return tableView_; }
    // The panel's height once open: rows × row height up to the maximum; the
    // maximum when there are no titles.
    double panelHeight() const;

    void layoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void setPanelHeight(double height);

    double contentWidth_ = 200;
    double contentMaxHeight_ = 245;
    double contentCellHeight_ = 44;
    Ref<UIColor> contentBackGroundColor_;
    Ref<UIColor> contentBorderColor_;
    NSInteger currentIndex_ = 0;
    SelectIndexBlock selectIndexBlock_;
    std::vector<std::string> menuTitles_;
    Ref<UIView> background_;
    Ref<UIView> contentView_;
    Ref<UITableView> tableView_;
    bool closing_ = false;
};
