#pragma once
// The users whom one user follows, grouped under the upper-case initial of
// the pinyin of their nicknames, searchable on the server. Also a picker:
// with selectUser set a tap hands the user back and closes the list; given a
// share model (and no selectUser) a tap sends the card to that user and opens
// the conversation. Pickers show an alphabet index and no follow controls.
// The opener sets the title.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "medal/OVBaseDefaultCellDelegate.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UITableViewIndex.h"

class OVAttenSearchVC;
class OVChatShareModel;
class OVPersonalNoneReplyView;
class OVTweetUserAttentionModel;
class UISearchBar;

class OVTweetAttentionVC : public OVBaseMoreViewController,
                           public OVBaseDefaultCellDelegate,
                           public UISearchBarDelegate {
public:
    using Users = std::vector<Ref<OVTweetUserAttentionModel>>;
    using Groups = std::vector<Users>;
    using SelectUser = std::function<void(const Ref<OVTweetUserAttentionModel>&)>;

    static constexpr const char* kCellIdentifier = "attentionIdentifier";
    // Element 0 of the section titles: the index entry of the search bar.
    static constexpr const char* kIndexSearchSymbol = UITableViewIndexSearch;
    static constexpr std::int64_t kFollowPageSize = 20;

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    const SelectUser& selectUser() const { return selectUser_; }
    void setSelectUser(SelectUser block) { selectUser_ = std::move(block); }
    // Both pickers: a follow control there would unfollow whoever is picked.
    bool isPickerMode() const { return selectUser_ || shareModel_; }
    const Ref<OVChatShareModel>& shareModel() const { return shareModel_; }
    void setShareModel(Ref<OVChatShareModel> model) { shareModel_ = std::move(model); }

    // The list the groups were built from, the groups (group i is table
    // section i + 1) and the titles (element 0 the search symbol).
    const Users& attendArray() const { return attendArray_; }
    const Groups& data() const { return data_; }
    const std::vector<std::string>& section() const { return section_; }
    Users followedUsers() const;

    const Ref<UISearchBar>& mSearchBar();
    const Ref<OVAttenSearchVC>& searchDisplayVC();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void refreshFollow() { loadFollow(true); }
    void loadMoreFollow() { loadFollow(false); }
    void loadFollow(bool refresh);
    // Regroups a copy of the rows, taken here on the main thread, on a
    // global queue; only the newest pass stores its groups.
    void buildPrepareData();
    bool isGrouping() const { return groupingPassesRunning_ > 0; }

    static Groups getAttenDataBy(const Users& users);
    static std::vector<std::string> getAttenSectionBy(const Groups& groups);

    void clickAttentionUser(const Ref<OVTweetUserAttentionModel>& user);
    void tapEachStarImageAtDefaultCell(OVBaseDefaultCell& cell) override;
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    double cellHeight() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    NSInteger tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title,
                                                   NSInteger index) override;

private:
    Ref<OVTweetUserAttentionModel> userAt(const NSIndexPath& indexPath) const;
    void followStateChanged(const Ref<OVTweetUserAttentionModel>& user, bool unfollowed);
    void removeFromGroups(std::int64_t uid);

    std::int64_t uid_ = 0;
    SelectUser selectUser_;
    Ref<OVChatShareModel> shareModel_;
    Users attendArray_;
    Groups data_;
    std::vector<std::string> section_{kIndexSearchSymbol};
    Ref<UISearchBar> mSearchBar_;
    Ref<OVAttenSearchVC> searchDisplayVC_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    std::uint64_t groupingGeneration_ = 0;
    int groupingPassesRunning_ = 0;
};
