#pragma once
// The server search over one user's follow list. While active it covers the
// list below the search bar with a frosted layer that shows the search
// history; the search key or a history entry stores the word and asks the
// server for the followed users that match ("1-5" narrowed by "keyword"),
// shown in one table under a count line. Typing alone does not search.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "list/OVListRefreshControls.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVTweetUserAttentionModel;
class UILabel;
class UIScrollView;
class UISearchBar;
class UITableView;
class UIView;
class UIViewController;

class OVAttenSearchVC : public NSObject,
                        public UISearchBarDelegate,
                        public UITableViewDataSource,
                        public UITableViewDelegate {
public:
    using SelectUser = std::function<void(const Ref<OVTweetUserAttentionModel>&)>;
    static constexpr const char* kResultCellIdentifier = "OVBaseDefaultCell";
    static constexpr std::int64_t kSearchPageSize = 20;
    static constexpr CGFloat kHistoryRowHeight = 40;

    void setSearchBar(const Ref<UISearchBar>& searchBar) { searchBar_ = searchBar; }
    const Ref<UISearchBar>& searchBar() const { return searchBar_; }
    // The follow list: the layers go onto its view, results open on its
    // navigation controller.
    Ref<UIViewController> parentVC() const { return parentVC_.lock(); }
    void setParentVC(Weak<UIViewController> parent) { parentVC_ = std::move(parent); }
    // Who hears the search bar while the search is inactive.
    void setListDelegate(Weak<UISearchBarDelegate> delegate) { listDelegate_ = std::move(delegate); }
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    void setSelectSearchResultUser(SelectUser block) { selectSearchResultUser_ = std::move(block); }
    bool hideEachImg() const { return hideEachImg_; }
    void setHideEachImg(bool hide) { hideEachImg_ = hide; }

    const std::vector<Ref<OVTweetUserAttentionModel>>& dataArray() const { return dataArray_; }
    bool isLoading() const { return isLoading_; }
    bool isActive() const { return active_; }
    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UIView>& backgroundView() const { return backgroundView_; }
    const Ref<UIScrollView>& searchHistoryView() const { return searchHistoryView_; }
    const Ref<UITableView>& searchTableView() const { return searchTableView_; }
    const Ref<UILabel>& headerLabel() const { return headerLabel_; }
    bool hasLoadMoreFooter() const { return static_cast<bool>(footerControls_.footer()); }

    void setActive(bool active, bool animated);
    void didClickedHistory(const std::string& word);
    void didCLickedCleanSearchHistory();
    void didClickedContentView();
    void refreshFollow();
    void loadMoreFollow();
    void loadFollow(bool refresh);

    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar& searchBar) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void initSubViewsInContentView();
    void initSearchHistoryView();
    void initSearchResultsTableView();
    void searchWordChosen();
    std::string countLine() const;

    Ref<UISearchBar> searchBar_;
    Weak<UIViewController> parentVC_;
    Weak<UISearchBarDelegate> listDelegate_;
    std::int64_t uid_ = 0;
    SelectUser selectSearchResultUser_;
    bool hideEachImg_ = false;
    std::vector<Ref<OVTweetUserAttentionModel>> dataArray_;
    bool isLoading_ = false;
    bool active_ = false;
    Ref<UIView> contentView_;
    Ref<UIView> backgroundView_;
    Ref<UIScrollView> searchHistoryView_;
    Ref<UITableView> searchTableView_;
    Ref<UILabel> headerLabel_;
    OVListRefreshControls footerControls_;
    std::uint64_t searchCount_ = 0;
};
