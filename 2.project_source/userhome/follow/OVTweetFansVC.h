#pragma once
// The fans of one user or registered team, 20 at a time, each row with a
// follow-state button with which the signed-in user follows or unfollows
// that fan in place. Loading the signed-in user's own fans clears the
// new-fans mark. The opener sets the title and the uid.
#include <cstdint>

#include "list/OVBaseMoreViewController.h"
#include "medal/OVBaseDefaultCellDelegate.h"

class OVTweetUserFansModel;

class OVTweetFansVC : public OVBaseMoreViewController, public OVBaseDefaultCellDelegate {
public:
    static constexpr const char* kCellIdentifier = "attentionIdentifier";
    static constexpr std::int64_t kFansPageSize = 20;

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    std::vector<Ref<OVTweetUserFansModel>> fans() const;

    void refreshFans() { loadFans(true); }
    void loadMoreFans() { loadFans(false); }
    // A refresh supersedes a load-more in flight (whose page is dropped); a
    // load-more waits for nothing and is skipped while any page is loading,
    // so that pages never interleave into duplicates.
    void loadFans(bool refresh);
    bool isLoadingFans() const { return loadingRequests_ > 0; }
    void customBackItemClicked();

    void tapEachStarImageAtDefaultCell(OVBaseDefaultCell& cell) override;
    void viewDidLoad() override;
    double cellHeight() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<OVTweetUserFansModel> fanAt(NSInteger row) const;

    std::int64_t uid_ = 0;
    std::uint64_t pageGeneration_ = 0;
    int loadingRequests_ = 0;
};
