/*
 * Runs a user search over a parent page's list, borrowing that page's search bar while it is
 * active. Activation lays a whitened layer and the search history over the list and takes over the
 * bar's delegate. A typed or tapped word passes through searchWordChosen, which stores it, shows
 * the result table and sends a request. Replies fill dataArray_, which also gives the offset of
 * the next page and the count in the table header. searchCount_ ties a reply to its search, and
 * deactivation drops the views and hands the bar back to listDelegate_.
 */
#include "userhome/follow/OVAttenSearchVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "medal/OVBaseDefaultCell.h"
#include "network/Reachability.h"
#include "pinyin/OVSearchModel.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"
#include "userhome/follow/OVUserListRow.h"

namespace {

// Half a point high, which is a single pixel on a double-density screen.
Ref<UIView> attenSearchLine(CGFloat x, CGFloat y, CGFloat width) {
    auto line = New<UIView>(CGRect{x, y, width, 0.5});
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xdddddd"));
    return line;
}

}  // namespace

// Switching off works in any state, even when the search was never on; switching on needs a parent
// and a search bar and does nothing when already active. The second argument is ignored.
void OVAttenSearchVC::setActive(bool active, bool) {
    auto parent = parentVC();
    if (!active) {
        // The table exists only once a word has been searched, so null entries are skipped. The
        // history view is a child of contentView_ and leaves the screen with it.
        for (const auto& layer : {Ref<UIView>(searchTableView_), backgroundView_, contentView_}) {
            if (layer) layer->removeFromSuperview();
        }
        // The views are built only while these pointers are null, so clearing them makes the next
        // activation start afresh, with the history on top again.
        searchTableView_.reset();
        backgroundView_.reset();
        contentView_.reset();
        searchHistoryView_.reset();
        // Undoes the link to the result table made in initSearchResultsTableView, as that table is
        // dropped here.
        footerControls_.setScrollView(nullptr);
        if (searchBar_) {
            searchBar_->setShowsCancelButton(false);
            searchBar_->setDelegate(listDelegate_);
            searchBar_->resignFirstResponder();
        }
        active_ = false;
        return;
    }
    if (active_ || !parent || !searchBar_) return;
    active_ = true;
    searchBar_->setShowsCancelButton(true);
    if (!contentView_) {
        const CGRect screen = UIScreen::mainScreen()->bounds();
        // The bar may sit deep in the parent's view tree, so its lower edge is converted to the
        // parent's coordinates. With that edge at 108 on a 568-point screen, the layers start at
        // 108 and are 460 high.
        const CGFloat top = parent->view()->convertRectFromView(searchBar_->bounds(), searchBar_).maxY();
        const CGRect frame{0, top, screen.width(), screen.height() - top};
        contentView_ = New<UIView>(frame);
        contentView_->setBackgroundColor(UIColor::clearColor());
        Weak<OVAttenSearchVC> weak = weakSelf<OVAttenSearchVC>();
        // The view is owned by this object and holds the recognizer, so a strong capture here
        // would form a cycle and keep both alive.
        contentView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->didClickedContentView();
        }));
        // The frosted layer: the list shows through, dimmed to white.
        backgroundView_ = New<UIView>(frame);
        backgroundView_->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 0.92));
        backgroundView_->setUserInteractionEnabled(false);
        initSubViewsInContentView();
    }
    // The order matters: the white layer goes in first and contentView_ above it, so the list is
    // dimmed but the history is not.
    parent->view()->addSubview(backgroundView_);
    parent->view()->addSubview(contentView_);
    parent->view()->bringSubviewToFront(contentView_);
    searchBar_->setDelegate(weakSelf<OVAttenSearchVC>());
}

void OVAttenSearchVC::initSubViewsInContentView() { initSearchHistoryView(); }

// Builds the scroll view once per activation and refills it on each call, so it also serves to
// refresh the rows after a word is added or the history is cleared.
void OVAttenSearchVC::initSearchHistoryView() {
    const CGFloat width = UIScreen::mainScreen()->bounds().width();
    if (!searchHistoryView_) {
        searchHistoryView_ = New<UIScrollView>(CGRect{0, 0, width, 350});
        searchHistoryView_->setBackgroundColor(UIColor::clearColor());
        // The content is 10 points taller than the 350-point frame, so the view can be dragged
        // even with few rows, and a drag puts the keyboard away.
        searchHistoryView_->setContentSize(CGSize{width, 360});
        searchHistoryView_->setShowsVerticalScrollIndicator(false);
        searchHistoryView_->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::OnDrag);
        if (contentView_) contentView_->addSubview(searchHistoryView_);
    }
    // Works on a copy of the child list, since removing a view changes the list being walked.
    const auto old = searchHistoryView_->subviews();
    for (const auto& sub : old) sub->removeFromSuperview();
    searchHistoryView_->addSubview(attenSearchLine(0, 0, width));
    const auto history = OVSearchModel::getSearchHistory();
    Weak<OVAttenSearchVC> weak = weakSelf<OVAttenSearchVC>();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const CGFloat y = kHistoryRowHeight * static_cast<CGFloat>(i);
        auto label = New<UILabel>(CGRect{34, y, width - 34, kHistoryRowHeight});
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(UIColor_HexString::colorWithHexString("0x222222"));
        label->setText(history[i]);
        label->setUserInteractionEnabled(true);
        // The tap comes long after the local history list is gone, so the closure keeps its own
        // copy of the word.
        const std::string word = history[i];
        label->addGestureRecognizer(New<UITapGestureRecognizer>([weak, word](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->didClickedHistory(word);
        }));
        searchHistoryView_->addSubview(label);
        auto clock = New<UIImageView>(CGRect{12, y + (kHistoryRowHeight - 15) / 2, 15, 15});
        clock->setImage(UIImage_Orvyn::ovImageNamed("icon_search_clock"));
        searchHistoryView_->addSubview(clock);
        auto arrow = New<UIImageView>(CGRect{width - 12, y + (kHistoryRowHeight - 14) / 2, 14, 14});
        arrow->setImage(UIImage_Orvyn::ovImageNamed("icon_arrow_searchHistory"));
        searchHistoryView_->addSubview(arrow);
        searchHistoryView_->addSubview(attenSearchLine(12, y + kHistoryRowHeight, width - 12));
    }
    // Without history only the top line remains, and there is nothing to clear.
    if (history.empty()) return;
    // The button takes the slot after the last word: with three words it starts three row heights
    // down.
    const CGFloat y = kHistoryRowHeight * static_cast<CGFloat>(history.size());
    auto clear = New<UIButton>(CGRect{0, y, width, kHistoryRowHeight}, UIButtonType::Custom);
    clear->setTitle(NSBundle_Orvyn::ovLocalizedString("clearSearch"), UIControlStateNormal);
    clear->setTitleColor(UIColor_HexString::colorWithHexString("0x1bbf75"), UIControlStateNormal);
    clear->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    clear->addTarget(
        weakSelf<OVAttenSearchVC>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->didCLickedCleanSearchHistory();
        },
        UIControlEventTouchUpInside);
    searchHistoryView_->addSubview(clear);
    searchHistoryView_->addSubview(attenSearchLine(12, y + kHistoryRowHeight, width - 12));
}

// The first search of an activation creates the table; later ones reuse it, bring it to the front
// and reload it. It still shows the rows already held until the new reply arrives.
void OVAttenSearchVC::initSearchResultsTableView() {
    auto parent = parentVC();
    if (!searchTableView_ && parent && contentView_) {
        const CGFloat width = UIScreen::mainScreen()->bounds().width();
        // contentView_ and the table are both direct children of the parent's view, so the same
        // frame fits and the results cover the history exactly.
        searchTableView_ = New<UITableView>(contentView_->frame(), UITableViewStyle::Plain);
        searchTableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        searchTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        searchTableView_->registerClass<OVBaseDefaultCell>(kResultCellIdentifier);
        searchTableView_->setDataSource(weakSelf<OVAttenSearchVC>());
        searchTableView_->setDelegate(weakSelf<OVAttenSearchVC>());
        auto header = New<UIView>(CGRect{0, 0, width, 44});
        header->setBackgroundColor(UIColor::whiteColor());
        headerLabel_ = New<UILabel>(CGRect{0, 2, width, 44});
        headerLabel_->setBackgroundColor(UIColor::clearColor());
        headerLabel_->setTextAlignment(NSTextAlignment::Center);
        headerLabel_->setFont(UIFont::systemFontOfSize(12));
        headerLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        header->addSubview(headerLabel_);
        searchTableView_->setTableHeaderView(header);
        parent->view()->addSubview(searchTableView_);
        footerControls_.setScrollView(searchTableView_);
    }
    if (searchTableView_) {
        if (auto super = searchTableView_->superview()) super->bringSubviewToFront(searchTableView_);
        searchTableView_->reloadData();
    }
    refreshFollow();
}

// The word is read from the bar, here and again in loadFollow, so the bar must hold it before this
// is called. Storing comes before the rebuild so that the new word is in the history list.
void OVAttenSearchVC::searchWordChosen() {
    OVSearchModel::addSearchHistory(searchBar_ ? searchBar_->text() : std::string());
    initSearchHistoryView();
    if (searchBar_) searchBar_->resignFirstResponder();
    initSearchResultsTableView();
}

void OVAttenSearchVC::searchBarSearchButtonClicked(UISearchBar&) { searchWordChosen(); }

void OVAttenSearchVC::searchBarCancelButtonClicked(UISearchBar&) { setActive(false, true); }

void OVAttenSearchVC::didClickedHistory(const std::string& word) {
    // Typed and tapped words share one path from here, because the steps that follow take the word
    // from the bar.
    if (searchBar_) searchBar_->setText(word);
    searchWordChosen();
}

void OVAttenSearchVC::didCLickedCleanSearchHistory() {
    OVSearchModel::cleanAllSearchHistory();
    initSearchHistoryView();
}

// A tap beside the words only lowers the keyboard; the search stays active until cancelled.
void OVAttenSearchVC::didClickedContentView() {
    if (searchBar_) searchBar_->resignFirstResponder();
}

void OVAttenSearchVC::refreshFollow() {
    // A new word goes out even while the last one is on its way: the newest wins.
    loadFollow(true);
}

void OVAttenSearchVC::loadMoreFollow() {
    // The offset comes from the rows already held, so a second request before the first reply
    // would fetch the same page again and add its users twice.
    if (!isLoading_) loadFollow(false);
}

// Counts the rows loaded so far, not a total from the server, so the number grows as pages are
// added.
std::string OVAttenSearchVC::countLine() const {
    return format(NSBundle_Orvyn::ovLocalizedString("Home_hasSearch%ld_number_with%@_relationUser_formate"),
                  static_cast<std::int64_t>(dataArray_.size()), searchBar_ ? searchBar_->text() : std::string());
}

void OVAttenSearchVC::loadFollow(bool refresh) {
    // Leaves before isLoading_ and searchCount_ change, so a request already under way still
    // counts.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    isLoading_ = true;
    // A new search starts at 0; with 40 rows held, the next page starts at 40.
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray_.size());
    const std::string keyword = searchBar_ ? searchBar_->text() : std::string();
    // Answers to a search that a newer one replaced are dropped.
    const std::uint64_t search = refresh ? ++searchCount_ : searchCount_;
    Weak<OVAttenSearchVC> weak = weakSelf<OVAttenSearchVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_5_1ParamsWithuid(uid_, start, kSearchPageSize, keyword, 0), "1-5",
        [weak, refresh, search](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // Example: a new search raises the count from 4 to 5, so a reply carrying 4 stops
            // here. It must not clear isLoading_, which by then stands for the newer request.
            // Further pages carry the count of their search and expire with it.
            if (!self || search != self->searchCount_) return;
            self->isLoading_ = false;
            self->footerControls_.endingLoadMore();
            if (auto rsp = std::dynamic_pointer_cast<OVTweetUserAttentionModelRsp>(reply); rsp && rsp->code == 0) {
                // Old rows go only when a good reply is there to replace them, so a failed search
                // leaves the list as it was.
                if (refresh) self->dataArray_.clear();
                self->dataArray_.insert(self->dataArray_.end(), rsp->data.begin(), rsp->data.end());
                // A full page suggests more to come, a shorter one ends the list. If the total is
                // an exact multiple of the page size, one last request brings an empty page and
                // removes the footer.
                if (static_cast<std::int64_t>(rsp->data.size()) >= kSearchPageSize) {
                    self->footerControls_.addFooterRefreshBlock(
                        [weak] {
                            if (auto again = weak.lock()) again->loadMoreFollow();
                        },
                        false);
                } else {
                    self->footerControls_.removeFooterView();
                }
            }
            if (self->searchTableView_) self->searchTableView_->reloadData();
            if (self->headerLabel_) self->headerLabel_->setText(self->countLine());
        },
        [weak, search](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self || search != self->searchCount_) return;
            // Rows and offset are untouched, so the same page can be asked for again.
            self->isLoading_ = false;
            self->footerControls_.endingLoadMore();
        });
}

NSInteger OVAttenSearchVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UITableViewCell> OVAttenSearchVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                     const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kResultCellIdentifier);
    auto row = std::dynamic_pointer_cast<OVBaseDefaultCell>(cell);
    const auto index = static_cast<std::size_t>(indexPath.row());
    // A row beyond the data gets the cell unfilled instead of reading past the end.
    if (!row || index >= dataArray_.size()) return cell;
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    // The follow state is shown only in one's own follow list.
    const auto& viewer = OVPostApiData::sharedInstance()->userInfo();
    // With nobody signed in this is false, so the list is treated as someone else's.
    const bool ownList = viewer && viewer->uid == uid_;
    row->setModel(dataArray_[index], !ownList);
    if (hideEachImg_) row->eachImg()->setHidden(true);
    return cell;
}

std::optional<CGFloat> OVAttenSearchVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVUserListRow::rowHeight();
}

void OVAttenSearchVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.row());
    if (index >= dataArray_.size()) return;
    const auto user = dataArray_[index];
    // A handler set by the opener replaces the default, for pages that pick a user; otherwise the
    // user's home page is pushed on the parent's navigation stack.
    if (selectSearchResultUser_) {
        selectSearchResultUser_(user);
        return;
    }
    auto parent = parentVC();
    if (parent) OVTweetHomeVC::pushUserOrClanHome(parent->navigationController(), user->uid);
}
