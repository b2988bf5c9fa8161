#pragma once
// The area dropdown of the records page: a dimmed overlay on the key window
// and a dark panel that slides open under the picker row, one row per area
// name. A row reports its name to the delegate and closes the dropdown; the
// backdrop closes it without a choice. Up to seven rows show at once; more
// scroll.
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVGameServerTableView;
class UITableView;

class OVGameServerTableViewDelegate {
public:
    virtual ~OVGameServerTableViewDelegate() = default;
    virtual void gameServerViewDidselectServer(OVGameServerTableView&, const std::string&) {}
};

class OVGameServerTableView : public OVView, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr double kRowHeight = 35;
    static constexpr int kVisibleRows = 7;

    OVGameServerTableView();

    const std::vector<std::string>& serverDatas() const { return serverDatas_; }
    void setServerDatas(std::vector<std::string> names);
    void setDelegate(Weak<OVGameServerTableViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // rect: the picker row in window coordinates; the panel opens under it,
    // centred on the screen.
    void showAtRect(const CGRect& rect, double width);
    // Marks the first row of that name; nothing when it is not listed.
    void setSelectedServer(const std::string& name);
    void dismiss();

    double contentHeight() const { return contentHeight_; }
    double defaultWidth() const { return defaultWidth_; }
    const Ref<UIView>& background() const { return background_; }
    const Ref<UIView>& panel() const { return contentView_; }
    const Ref<UITableView>& tableView() const { return tableView_; }

    void layoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    // The open panel's height: seven rows at most, the rest scroll.
    double openHeight() const;
    void placePanel(double top, double height);

    double contentHeight_ = 70;
    double defaultWidth_ = 200;
    double panelTop_ = 0;
    bool placed_ = false;
    std::vector<std::string> serverDatas_;
    Weak<OVGameServerTableViewDelegate> delegate_;
    Ref<UIView> background_;
    Ref<UIView> contentView_;
    Ref<UITableView> tableView_;
};
