/*
 * Keeps two forms of the same list: the flat array inherited from the base, which paging extends,
 * and the grouped one here, which the table shows. A subclass supplies the placeholder and any
 * search bar reactions. The user id must be set before the first load, and the team before an
 * invitation.
 */
#pragma once
// The base of the invite screens over a follow list: a user's follows
// ("1-5", 20 a page, one load at a time) grouped under the pinyin initial of
// their nicknames, the side index led by the search symbol, a search bar as
// the list's header, and "邀请组队" on every row.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/corps/OVCorpsFollowGrouping.h"
#include "uikit/UISearchBarDelegate.h"

class OVEsportTeamModel;
class OVPersonalNoneReplyView;
class UISearchBar;

class OVCorpsFollowListVC : public OVBaseMoreViewController, public UISearchBarDelegate {
public:
    // Also the test for a further page: a reply shorter than this ends the paging.
    static constexpr std::int64_t kFollowPageSize = 20;

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }

    const std::vector<OVCorpsFollowGrouping::Users>& data() const { return data_; }
    const std::vector<std::string>& section() const { return section_; }
    const Ref<UISearchBar>& mSearchBar();
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    bool isLoading() const { return isLoading_; }

    void refreshFollow() { loadFollow(true); }
    void loadMoreFollow() { loadFollow(false); }
    // True starts again at 0 and replaces the list, false appends. A call during a running load is
    // dropped, not queued.
    void loadFollow(bool refresh);
    // Returns before the grouping is done; data() and section() change later, on the main queue.
    void buildPrepareData();
    void inviteFrieds(std::int64_t uid);

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    NSInteger tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title,
                                                   NSInteger index) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The search bar's placeholder.
    virtual std::string searchPlaceholder() const = 0;

private:
    // Null for section 0 or a position out of range; valid only until data_ is replaced.
    const Ref<OVTweetUserAttentionModel>* userAt(const NSIndexPath& indexPath) const;

    std::int64_t uid_ = 0;
    Ref<OVEsportTeamModel> teamModel_;
    Ref<UISearchBar> mSearchBar_;
    // Holds no entry for the search section, so table section n shows data_[n - 1].
    std::vector<OVCorpsFollowGrouping::Users> data_;
    // Empty until the first grouping ends, then one longer than data_.
    std::vector<std::string> section_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    // Number of the newest grouping pass; results carrying an older number are thrown away.
    std::uint64_t groupingGeneration_ = 0;
    bool isLoading_ = false;
};
