#pragma once
// The page of one thread: the thread as the first row, its floors below in
// pages of 20 ("4-4" for the thread, "5-1" for the floors), with host-only and
// reverse-order filters. Floors that another screen deletes or changes are
// kept in step through the floor notifications.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVFollowListFollowModel;
class OVPostListPostModel;
class UIButton;
class UILabel;

class OVPostDetailViewController : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kPostDetailPageLimit = 20;

    explicit OVPostDetailViewController(std::int64_t tid = 0);
    ~OVPostDetailViewController() override;

    std::int64_t tid() const { return tid_; }
    void setTid(std::int64_t tid) { tid_ = tid; }
    const Ref<OVPostListPostModel>& detailPost() const { return detailPost_; }
    // Keeps a copy: the screen changes its thread freely.
    void setDetailPost(const Ref<OVPostListPostModel>& post);

    const Ref<OVFollowListFollowModel>& postFollowModel() const { return postFollowModel_; }
    const std::vector<Ref<OVFollowListFollowModel>>& replyArray() const { return replyArray_; }
    bool onlyHost() const { return onlyHost_; }
    bool inverted() const { return inverted_; }
    Ref<UIButton> hostButton() const { return hostButton_; }
    Ref<UILabel> sectionLabel() const { return sectionLabel_; }

    void getPostDetail();
    void getContentWithNum(std::int64_t start);
    void onlyHostClick();
    void invertedClick();
    void followDeleteNotify(const Ref<OVFollowListFollowModel>& floor);
    void followChangedNotify(const Ref<OVFollowListFollowModel>& floor);
    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    void pushToWebControllerWithURL(const std::string& url);
    void jumpToUserHomePage(std::int64_t uid);
    void showAutoHideTip(const std::string& text);
    // Sends the ticked options of the thread's poll ("26-1") and, when the
    // server counts them, updates the poll in place and tells the lists.
    void pollAnswersWithOptions(const std::set<std::int64_t>& optionIds);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void reloadTableViewWithData(std::vector<Ref<OVFollowListFollowModel>> floors, bool isRefresh);
    void applyFloors(std::vector<Ref<OVFollowListFollowModel>> floors, bool isRefresh);
    void floorPageFailed(std::int64_t start, const std::string& msg);
    void addTableViewFooter();
    void restartFloors();

    std::int64_t tid_ = 0;
    Ref<OVPostListPostModel> detailPost_;
    Ref<OVFollowListFollowModel> postFollowModel_;
    std::vector<Ref<OVFollowListFollowModel>> replyArray_;
    std::vector<std::string> arraysBrowser_;
    bool onlyHost_ = false;
    bool inverted_ = false;
    Ref<UIButton> hostButton_;
    Ref<UILabel> sectionLabel_;
};
