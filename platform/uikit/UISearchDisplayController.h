#pragma once
// A search over a screen's search bar: while active it lays a dimming view
// over the screen below the bar (a tap on it ends the search) and, once the
// bar holds text, its own results table over that, filled by the results
// data source and delegate. It sits between the bar and the bar's delegate
// of the moment it is made, passing every call on: beginning to edit
// activates it, a text change asks its delegate whether to reload the
// results, the cancel button ends it. Ending clears the bar, closes the
// keyboard and removes both views. Main thread only.
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UISearchDisplayDelegate.h"

class UISearchBar;
class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIView;
class UIViewController;

class UISearchDisplayController : public NSObject, public UISearchBarDelegate {
public:
    static constexpr double kDimAlpha = 0.4;

    UISearchDisplayController(Ref<UISearchBar> searchBar, Weak<UIViewController> contentsController);
    ~UISearchDisplayController() override;

    const Ref<UISearchBar>& searchBar() const { return searchBar_; }
    Ref<UIViewController> searchContentsController() const { return contents_.lock(); }

    Ref<UISearchDisplayDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UISearchDisplayDelegate> delegate) { delegate_ = std::move(delegate); }
    void setSearchResultsDataSource(Weak<UITableViewDataSource> dataSource);
    void setSearchResultsDelegate(Weak<UITableViewDelegate> delegate);
    // Whether the bar moves into the navigation bar while active (kept for
    // owners that set it; the bar stays where it is here).
    bool displaysSearchBarInNavigationBar() const { return inNavigationBar_; }
    void setDisplaysSearchBarInNavigationBar(bool on) { inNavigationBar_ = on; }

    // The results table, made on first use.
    const Ref<UITableView>& searchResultsTableView();
    // The dimming view while active, else null.
    const Ref<UIView>& dimmingView() const { return dimmingView_; }
    // Whether the screen below the bar is dimmed while active (default on);
    // off, the layer is clear but still ends the search when tapped.
    bool dimsBackgroundDuringPresentation() const { return dims_; }
    void setDimsBackgroundDuringPresentation(bool on);

    bool isActive() const { return active_; }
    virtual void setActive(bool active, bool animated);

    // ---- the bar's calls, passed on to the bar's own delegate ----
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;
    void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
    bool searchBarShouldEndEditing(UISearchBar& searchBar) override;
    void searchBarTextDidEndEditing(UISearchBar& searchBar) override;
    bool searchBarShouldChangeTextInRange(UISearchBar& searchBar, NSRange range,
                                          const std::string& replacement) override;
    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar& searchBar) override;

protected:
    void didInit() override;
    // Where the layers go: the contents screen's view below the bar.
    CGRect coverFrame() const;

private:
    void showResultsForText(const std::string& text);

    Ref<UISearchBar> searchBar_;
    Weak<UIViewController> contents_;
    Weak<UISearchBarDelegate> barDelegate_;
    Weak<UISearchDisplayDelegate> delegate_;
    Weak<UITableViewDataSource> resultsDataSource_;
    Weak<UITableViewDelegate> resultsDelegate_;
    Ref<UITableView> resultsTable_;
    Ref<UIView> dimmingView_;
    bool dims_ = true;
    bool active_ = false;
    bool inNavigationBar_ = false;
};
