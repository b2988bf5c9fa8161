#pragma once
// "设置": the signed-in user's settings list (profile editor, own threads,
// collections, gift records, image-cache size and clearing, feedback, About)
// and the sign-out button, which asks first.
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class UIButton;
class UITableView;

class OVSettingViewController : public OVBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* kLogoutQuestion = "确定要退出登录吗？";

    // Opens the feedback screen over the given controller; installed by
    // start-up, which owns the feedback service.
    using FeedbackOpener = std::function<void(const Ref<UIViewController>&)>;
    static void setFeedbackOpener(FeedbackOpener opener);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::vector<std::vector<std::string>>& dataArray();
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<UIButton>& logoutButton() const { return logoutButton_; }
    // Megabytes of the image disk cache (0 until measured).
    double cacheSize() const { return cacheSize_; }

    // Asks "确定要退出登录吗？"; "确定" signs out.
    void logoutAction();
    void refreshCacheSize();
    static std::int64_t imageCacheSize();
    // False when the disk cache could not be removed.
    static bool clearImageCache();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void clearCacheTapped();
    void pushScreen(const Ref<UIViewController>& screen);

    std::vector<std::vector<std::string>> dataArray_;
    Ref<UITableView> tableView_;
    Ref<UIButton> logoutButton_;
    double cacheSize_ = 0;
};
