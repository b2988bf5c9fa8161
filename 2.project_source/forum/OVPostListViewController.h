#pragma once
// A list of forum threads: a board's latest (type 1) or digest (type 2)
// threads, or the signed-in user's own threads (type 10). Shows its cached
// first page at once, pages 20 threads by offset, follows deletions, counter
// changes and votes made elsewhere, and opens a thread on a tap.
//
// The cache is one file per list in the Caches folder, written atomically;
// the own-threads file carries the user id, so accounts never see each
// other's threads. A cache read that finishes after the first server page is
// dropped, a deleted thread is removed from the file too, and a load-more page
// that adds nothing new ends paging.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVListPostCell;
class OVPersonalNoneDataView;
class OVPostListPostModel;
class UIImage;

class OVPostListViewController : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kLatestList = 1;
    static constexpr std::int64_t kDigestList = 2;
    static constexpr std::int64_t kMyList = 10;
    static constexpr std::int64_t kPageLimit = 20;

    explicit OVPostListViewController(std::int64_t type = kLatestList);
    ~OVPostListViewController() override;

    std::int64_t type() const { return type_; }
    std::int64_t fid() const { return fid_; }
    // Before the view loads.
    void setFid(std::int64_t fid) { fid_ = fid; }
    const std::string& cachePath() const { return cachePath_; }
    // The file this list caches its first page in; empty for the own-threads
    // list without a signed-in user.
    static std::string cachePathFor(std::int64_t type, std::int64_t fid);
    const std::vector<Ref<OVPostListPostModel>>& threads() const { return threads_; }
    Ref<OVPersonalNoneDataView> noneDataView();
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }

    void refreshAction();
    void getPostListWithNum(std::int64_t start);
    // Shows the cached first page (dropped if a server page is already shown).
    void getCacheData();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // Cell actions.
    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    void pushToWebControllerWithURL(const std::string& url);
    void jumpToUserHomePage(std::int64_t uid);

protected:
    void didInit() override;

private:

    void writeCache(const std::vector<Ref<OVPostListPostModel>>& threads) const;
    void reloadTableViewWithData(std::vector<Ref<OVPostListPostModel>> threads, bool isRefresh, bool endRefreshing,
                                 bool fromCache);
    void applyPrepared(std::vector<Ref<OVPostListPostModel>> kept, std::size_t received, bool isRefresh,
                       bool endRefreshing, bool fromCache);
    void updateEmptyState(std::size_t count);
    void getPostListFailed();
    void addTableViewFooter();
    void postDeleteNotify(const Ref<OVPostListPostModel>& post);
    void postChangedNotify(const Ref<OVPostListPostModel>& post);
    void voteSuccessNotify(const Ref<OVPostListPostModel>& post);
    Ref<OVPostListPostModel> threadWithTid(std::int64_t tid) const;
    bool isDigestHidden() const;

    std::int64_t type_;
    std::int64_t fid_ = 0;
    std::string cachePath_;
    std::vector<Ref<OVPostListPostModel>> threads_;
    Ref<OVPersonalNoneDataView> noneDataView_;
    std::vector<std::string> arraysBrowser_;
    // Set once a server page is on screen; a late cache read then stays away.
    bool serverPageShown_ = false;
};
