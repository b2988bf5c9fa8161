/*
 * Declares a table page that adds little state to its base: whose honours to load, whether they
 * are the viewer's own, and the view for an empty list. The rows themselves live in the base's
 * dataArray(). Refreshing and loading more are one request that differs only in its starting
 * offset.
 */
#pragma once
// The honours a player won in amateur matches ("我的荣誉" / "TA的荣誉"),
// twenty a page; a row opens the match's detail page.
#include <cstdint>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportUserGloryModel;
class OVPersonalNoneReplyView;

class OVEsportMyGloryVC : public OVBaseMoreViewController {
public:
    // Used both as the size asked of the server and as the size handed to takePage, so the two
    // cannot drift apart.
    static constexpr std::int64_t kPageSize = 20;

    static Ref<OVEsportMyGloryVC> getMyGloryControllerWithUid(std::int64_t uid, bool isMine);

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    bool isMine() const { return isMine_; }
    void setIsMine(bool mine) { isMine_ = mine; }
    // Not const because the first call builds the view; later calls return the same one.
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    std::vector<Ref<OVEsportUserGloryModel>> glories();

    void viewDidLoad() override;
    void requestMyGlories(bool fromStart);
    void refreshMyGlories() { requestMyGlories(true); }
    void loadMoreGlories() { requestMyGlories(false); }

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::int64_t uid_ = 0;
    bool isMine_ = false;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
