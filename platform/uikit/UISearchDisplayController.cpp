/*
 * Runs a search over a contents controller's view: it takes over the search bar's delegate slot,
 * covers the area below the bar with a dimming view, and puts a results table on top once there is
 * text. Bar calls go on to the delegate the bar had before, and some also start, update or end the
 * search. The active_ flag gates all of this: setActive changes it, and showResultsForText does
 * nothing while it is false.
 */
#include "uikit/UISearchDisplayController.h"

#include "uikit/UIColor.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

UISearchDisplayController::UISearchDisplayController(Ref<UISearchBar> searchBar,
                                                     Weak<UIViewController> contentsController)
    : searchBar_(std::move(searchBar)), contents_(std::move(contentsController)) {}

UISearchDisplayController::~UISearchDisplayController() {
    // Both views sit in the contents controller's view, so they would stay there after this object
    // is gone unless removed.
    if (dimmingView_) dimmingView_->removeFromSuperview();
    if (resultsTable_) resultsTable_->removeFromSuperview();
}

void UISearchDisplayController::didInit() {
    NSObject::didInit();
    if (!searchBar_) return;
    // The old delegate must be read before the slot is overwritten; the other way round this
    // object would forward each bar call to itself without end. A delegate set on the bar later
    // replaces this controller, and typing then no longer drives the results.
    barDelegate_ = searchBar_->delegate();
    searchBar_->setDelegate(weakSelf<UISearchDisplayController>());
}

void UISearchDisplayController::setSearchResultsDataSource(Weak<UITableViewDataSource> dataSource) {
    // Stored as well as passed on, because the table may not exist yet; searchResultsTableView
    // applies the stored value when it creates the table.
    resultsDataSource_ = std::move(dataSource);
    if (resultsTable_) resultsTable_->setDataSource(resultsDataSource_);
}

void UISearchDisplayController::setSearchResultsDelegate(Weak<UITableViewDelegate> delegate) {
    resultsDelegate_ = std::move(delegate);
    if (resultsTable_) resultsTable_->setDelegate(resultsDelegate_);
}

const Ref<UITableView>& UISearchDisplayController::searchResultsTableView() {
    // Created on first use and kept between searches, so settings made on the table by a caller
    // survive the end of a search.
    if (!resultsTable_) {
        resultsTable_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        resultsTable_->setDataSource(resultsDataSource_);
        resultsTable_->setDelegate(resultsDelegate_);
    }
    return resultsTable_;
}

void UISearchDisplayController::setDimsBackgroundDuringPresentation(bool on) {
    dims_ = on;
    // With dimming off the view turns clear but stays in place, so a tap on it still ends the
    // search.
    if (dimmingView_) dimmingView_->setBackgroundColor(on ? UIColor::colorWithWhite(0, kDimAlpha) : UIColor::clearColor());
}

CGRect UISearchDisplayController::coverFrame() const {
    auto contents = contents_.lock();
    if (!contents || !searchBar_) return CGRect();
    const auto view = contents->view();
    // The bar may sit in another branch of the view tree, so its rectangle is converted first. A
    // bar at y 20, 44 high, in a 320 by 480 view gives a cover at y 64, 416 high; a bar at or past
    // the bottom edge gives height 0.
    const CGRect bar = searchBar_->convertRect(searchBar_->bounds(), view);
    const CGFloat top = bar.maxY();
    return CGRect{0, top, view->bounds().width(), std::max<CGFloat>(0, view->bounds().height() - top)};
}

void UISearchDisplayController::setActive(bool active, bool /*animated*/) {
    if (active == active_) return;
    auto contents = contents_.lock();
    // Held for the whole call, so the same delegate gets both the will and the did call even if it
    // is replaced in between.
    const auto d = delegate();
    if (active) {
        if (d) d->searchDisplayControllerWillBeginSearch(*this);
        active_ = true;
        if (searchBar_) searchBar_->setShowsCancelButton(true);
        if (contents) {
            dimmingView_ = New<UIView>(coverFrame());
            // The view is new for each search and has no colour yet; going through the setter
            // applies the current dims_ value.
            setDimsBackgroundDuringPresentation(dims_);
            // The controller owns the view, which owns the recogniser and its block; a strong
            // reference here would close a cycle and keep all of them alive.
            const Weak<UISearchDisplayController> weak = weakSelf<UISearchDisplayController>();
            dimmingView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
                if (auto self = weak.lock()) self->setActive(false, true);
            }));
            contents->view()->addSubview(dimmingView_);
        }
        if (d) d->searchDisplayControllerDidBeginSearch(*this);
        return;
    }
    if (d) d->searchDisplayControllerWillEndSearch(*this);
    // Cleared before the bar is touched, so a text change reported during the calls below finds
    // showResultsForText inactive and cannot bring the table back.
    active_ = false;
    if (searchBar_) {
        searchBar_->setShowsCancelButton(false);
        searchBar_->setText("");
        searchBar_->resignFirstResponder();
    }
    if (dimmingView_) dimmingView_->removeFromSuperview();
    // The dimming view is dropped and rebuilt next time, whereas the table is only detached and
    // used again.
    dimmingView_ = nullptr;
    if (resultsTable_) resultsTable_->removeFromSuperview();
    if (d) d->searchDisplayControllerDidEndSearch(*this);
}

void UISearchDisplayController::showResultsForText(const std::string& text) {
    auto contents = contents_.lock();
    if (!active_ || !contents) return;
    const auto d = delegate();
    // The delegate is asked even for empty text, before the table is shown. A false answer only
    // skips the reload: the table still appears, with the rows it had.
    const bool reload = !d || d->searchDisplayControllerShouldReloadTableForSearchString(*this, text);
    const auto& table = searchResultsTableView();
    if (text.empty()) {
        // Emptying the text uncovers the dimming view again while the search stays active.
        table->removeFromSuperview();
        return;
    }
    // The frame is set only when the table is attached; further keystrokes leave it as it is.
    if (!table->superview()) {
        table->setFrame(coverFrame());
        contents->view()->addSubview(table);
    }
    if (reload) table->reloadData();
}

// ---- the bar's calls ----

bool UISearchDisplayController::searchBarShouldBeginEditing(UISearchBar& searchBar) {
    const auto bar = barDelegate_.lock();
    const bool begin = !bar || bar->searchBarShouldBeginEditing(searchBar);
    // The search starts as soon as editing is approved, before the field begins it; a refusal by
    // the earlier delegate leaves the search inactive.
    if (begin && !active_) setActive(true, true);
    return begin;
}

void UISearchDisplayController::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
    if (auto bar = barDelegate_.lock()) bar->searchBarTextDidBeginEditing(searchBar);
}

bool UISearchDisplayController::searchBarShouldEndEditing(UISearchBar& searchBar) {
    const auto bar = barDelegate_.lock();
    return !bar || bar->searchBarShouldEndEditing(searchBar);
}

void UISearchDisplayController::searchBarTextDidEndEditing(UISearchBar& searchBar) {
    if (auto bar = barDelegate_.lock()) bar->searchBarTextDidEndEditing(searchBar);
}

bool UISearchDisplayController::searchBarShouldChangeTextInRange(UISearchBar& searchBar, NSRange range,
                                                                 const std::string& replacement) {
    const auto bar = barDelegate_.lock();
    return !bar || bar->searchBarShouldChangeTextInRange(searchBar, range, replacement);
}

void UISearchDisplayController::searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) {
    // The earlier delegate hears of the text first, so it can update its data before the table
    // reloads from it.
    if (auto bar = barDelegate_.lock()) bar->searchBarTextDidChange(searchBar, searchText);
    showResultsForText(searchText);
}

void UISearchDisplayController::searchBarSearchButtonClicked(UISearchBar& searchBar) {
    if (auto bar = barDelegate_.lock()) bar->searchBarSearchButtonClicked(searchBar);
}

void UISearchDisplayController::searchBarCancelButtonClicked(UISearchBar& searchBar) {
    // Forwarded before the search ends, so the earlier delegate can still read the typed text,
    // which setActive then clears.
    if (auto bar = barDelegate_.lock()) bar->searchBarCancelButtonClicked(searchBar);
    setActive(false, true);
}
