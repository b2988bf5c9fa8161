/*
 * Loads a user's entries page by page and feeds them to the table. Each request takes a stamp from
 * askTweetPage, and applyTweetReply compares it with the current list number before it touches the
 * rows, so late replies cannot mix two lists. Applying a reply changes the rows, decides whether
 * the footer stays and reloads the table, whose methods then read the rows and the loaded flag.
 * Row heights are kept on the entries, and a notification copies new counts onto the matching
 * entry.
 */
#include "userhome/tweet/OVTweetBaseVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "base/OVBaseCell.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "apputil/OVUtils.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "userhome/detail/OVTweetBaseDetailVC.h"
#include "userhome/tweet/OVTweetBaseCell.h"
#include "web/OVWebViewController.h"
#include "widgets/OVPersonalNoneTweetView.h"

namespace {

constexpr const char* kTweetBaseCellId = "OVTweetBaseCell";
constexpr const char* kTweetEmptyCellId = "OVBaseCell";

}  // namespace

OVTweetBaseVC::~OVTweetBaseVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// The observer block holds the page weakly. A strong reference in the notification centre would
// keep the page alive, and the destructor that removes the observer would never run.
void OVTweetBaseVC::didInit() {
    OVBaseMoreViewController::didInit();
    Weak<OVTweetBaseVC> weakSelf = std::static_pointer_cast<OVTweetBaseVC>(selfRef());
    NSNotificationCenter::defaultCenter().addObserver(
        this, "TweetPraeseOrCommentNumChange", [weakSelf](const NSNotification& note) {
            if (auto self = weakSelf.lock()) self->tweetPraeseOrCommentNumChange(note.object());
        });
}

const Ref<OVPersonalNoneTweetView>& OVTweetBaseVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneTweetView>();
        noneDataView_->setBackgroundColor(UIColor::whiteColor());
        noneDataView_->tip1()->setText(NSBundle_Orvyn::ovLocalizedString("Home_noTweetTip"));
    }
    return noneDataView_;
}

std::vector<Ref<OVTweetUserDynamicModel>> OVTweetBaseVC::tweets() {
    std::vector<Ref<OVTweetUserDynamicModel>> list;
    for (const auto& row : dataArray()) {
        if (auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(row)) list.push_back(tweet);
    }
    return list;
}

void OVTweetBaseVC::viewDidLoad() {
    // Set before the base's viewDidLoad, so the base finds both values in place.
    setCellClassName("OVTweetBaseCell");
    setCellIdentifier(kTweetBaseCellId);
    OVBaseMoreViewController::viewDidLoad();
    // Starts without a footer; applyTweetReply adds one once a full page has arrived.
    removeFooterView();
    // Overwrites a margin set earlier, so updateTopMarginForTip has a lasting effect only after
    // the view has loaded.
    noneDataHeight_ = 200;
    noneDataView();
}

void OVTweetBaseVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

// The offset is the number of rows held, not a page number: with 20 rows the next page starts at
// 20. That is why a page asked for against old rows must not be added to a new list.
void OVTweetBaseVC::loadTweet(bool firstPage) {
    const std::int64_t start = firstPage ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Value params = OVTweetApiClient::buildV2_0_4ParamsWithuid(uid_, start, kTweetPageLimit);
    // Held strongly on purpose of the reply blocks: the page stays alive until the request has
    // answered.
    auto self = std::static_pointer_cast<OVTweetBaseVC>(selfRef());
    const TweetPageAsk ask = askTweetPage(firstPage);
    OVTweetApiClient::basePostWithParam(
        params, "0-4", ModelClass::of<OVTweetUserDynamicModelRsp>(),
        [self, ask](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) { self->applyTweetReply(reply, ask); },
        [self, ask](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { self->applyTweetFailure(ask); });
}

// With the list at 4, a refresh moves it to 5 and carries 5. A later page that went out before
// still carries 4 and is dropped when it arrives.
OVTweetBaseVC::TweetPageAsk OVTweetBaseVC::askTweetPage(bool firstPage) {
    if (firstPage) ++tweetList_;
    return TweetPageAsk{firstPage, tweetList_};
}

// A failure counts as loaded too, so the next reload shows the empty row instead of no row. Only
// the control that belongs to the request is ended, and only if it is running.
void OVTweetBaseVC::applyTweetFailure(const TweetPageAsk& ask) {
    hasLoadTweet_ = true;
    if (ask.firstPage) {
        if (isRefreshing()) endingRefresh();
    } else if (isLoadMore()) {
        endingLoadMore();
    }
}

void OVTweetBaseVC::applyTweetReply(const Ref<NSObject>& reply, const TweetPageAsk& ask) {
    // Comes before the stale check, as a dropped reply must still stop its own control.
    applyTweetFailure(ask);  // ends the same control a failure ends
    // A page of a list that a newer first page replaces would double or
    // misplace entries.
    if (ask.list != tweetList_) return;
    const bool firstPage = ask.firstPage;
    // From here on the list is a new one: a page asked for while this first
    // page was on its way counted the old rows.
    if (firstPage) ++tweetList_;
    // A reply of another type leaves rows and footer alone; the table is still reloaded below.
    if (auto rsp = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(reply)) {
        auto& rows = dataArray();
        // Also runs for an empty first page, so a user whose entries are gone ends with the empty
        // row.
        if (firstPage) rows.clear();
        // An absent and an empty "data" map alike: both end paging.
        if (!rsp->data.empty()) {
            rows.insert(rows.end(), rsp->data.begin(), rsp->data.end());
            // Seven entries mean the end of the list. Exactly ten may be the end as well; then the
            // next page comes back empty and the footer goes at that point.
            if (rsp->data.size() < static_cast<std::size_t>(kTweetPageLimit)) {
                removeFooterView();
            } else if (!isLoadMore()) {
                // A running footer stays (and so keeps a second pull-up out)
                // until its own reply ends it.
                Weak<OVTweetBaseVC> weakSelf = std::static_pointer_cast<OVTweetBaseVC>(selfRef());
                addFooterRefreshBlock([weakSelf] {
                    if (auto self = weakSelf.lock()) self->loadMoreTweet();
                });
            }
        } else {
            removeFooterView();
        }
        if (rsp->code == 0) tableView()->setBackgroundView(nullptr);
    }
    tableView()->reloadData();
}

// Nothing before the first answer, then one placeholder row for an empty list. The cell and height
// methods recognise that row by its index lying outside the data.
NSInteger OVTweetBaseVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    if (!dataArray().empty()) return static_cast<NSInteger>(dataArray().size());
    return hasLoadTweet_ ? 1 : 0;
}

double OVTweetBaseVC::headerSpaceForRow(std::size_t row) const {
    return firstRowWithoutHeaderSpace() && row == 0 ? 0 : 10;
}

Ref<UITableViewCell> OVTweetBaseVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (dataArray().empty() || row >= dataArray().size()) {
        auto cell = table.dequeueReusableCellWithIdentifier(kTweetEmptyCellId);
        if (!cell) {
            cell = New<OVBaseCell>(UITableViewCellStyle::Default, kTweetEmptyCellId);
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            cell->setBackgroundColor(UIColor::clearColor());
        }
        // There is one placeholder view for the whole page, so it is taken out of the cell that
        // held it before it goes into this one.
        noneDataView()->removeFromSuperview();
        noneDataView()->setFrame(cell->contentView()->bounds());
        noneDataView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        cell->contentView()->addSubview(noneDataView());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVTweetBaseCell>(table.dequeueReusableCellWithIdentifier(kTweetBaseCellId));
    if (!cell) cell = New<OVTweetBaseCell>(UITableViewCellStyle::Default, kTweetBaseCellId);
    // Needs the same header space as the height method, or the content would not fit the measured
    // row.
    cell->displayContentWithPostModel(dataArray()[row], headerSpaceForRow(row));
    // The handlers are set on each pass, for reused cells as well. They hold the page weakly,
    // because the page owns the table and the table its cells.
    Weak<OVTweetBaseVC> weakSelf = std::static_pointer_cast<OVTweetBaseVC>(selfRef());
    cell->clickImage = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
        if (auto self = weakSelf.lock()) self->viewImages(urls, index);
    };
    cell->clickUrl = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
    };
    cell->clickAvatar = [weakSelf](std::int64_t uid) {
        if (auto self = weakSelf.lock()) self->jumpToUserHomePage(uid);
    };
    cell->clickVideo = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) OVPostCellVideoSubView::playVideoWithUrl(url, *self);
    };
    cell->comeFromClick = [weakSelf](const std::string& link) {
        if (auto self = weakSelf.lock()) OVAppInnerJumpHelper::jumpUrlString(link, self->navigationController());
    };
    cell->longPressImage = [weakSelf](const Ref<UIImage>& image) {
        if (auto self = weakSelf.lock()) OVUtils::recognizedImage(image, self->navigationController());
    };
    return cell;
}

// No height until something has loaded. With a margin of 200, a screen 800 high gives 800 - 200 -
// 157 = 443; one of 450 would give 93 and is raised to 100.
CGFloat OVTweetBaseVC::emptyRowHeight() {
    if (!hasLoadTweet_) return 0;
    const double height = UIScreen::mainScreen()->bounds().height() - noneDataHeight_ - 64 - 44 - 49;
    return std::max(100.0, height);
}

std::optional<CGFloat> OVTweetBaseVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= dataArray().size()) return emptyRowHeight();
    auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(dataArray()[row]);
    if (!tweet) return 0;
    // Zero means not measured yet. The stored height includes the header space and the pinned row,
    // so code that changes an entry's text, media or pinned state has to set it back to 0.
    if (tweet->cellHeight == 0) {
        tweet->cellHeight = static_cast<float>(OVTweetBaseCell::cellHeightWithPostModel(tweet, headerSpaceForRow(row)));
    }
    return tweet->cellHeight;
}

void OVTweetBaseVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    // Done before the checks, so the highlight also goes away on the placeholder row.
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto nav = navigationController();
    if (!nav || row >= dataArray().size()) return;
    auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(dataArray()[row]);
    if (!tweet) return;
    auto detail = New<OVTweetBaseDetailVC>();
    detail->setTweetModel(tweet);
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}

void OVTweetBaseVC::viewImages(const std::vector<std::string>& urls, std::size_t index) {
    arraysBrowser_ = urls;
    OVPostCellImagesSubView::showArrivedPictures(urls, index);
}

void OVTweetBaseVC::pushToWebControllerWithURL(const std::string& url) {
    auto nav = navigationController();
    if (!nav) return;
    auto web = New<OVWebViewController>(url);
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

// Does nothing here; a subclass that wants avatar taps to open a page overrides it.
void OVTweetBaseVC::jumpToUserHomePage(std::int64_t) {}

void OVTweetBaseVC::setNoneDataTipIsOther(bool isOther) {
    noneDataView()->tip1()->setText(NSBundle_Orvyn::ovLocalizedString(isOther ? "Home_otherNoTweet" : "Home_myNoTweet"));
}

void OVTweetBaseVC::setNoneDataBgColor(const Ref<UIColor>& color) { noneDataView()->setBackgroundColor(color); }

// The margin only enters emptyRowHeight, so a reload is needed only while there are no entries.
// The table may not exist yet when this is called.
void OVTweetBaseVC::updateTopMarginForTip(double margin) {
    noneDataHeight_ = margin;
    if (dataArray().empty() && tableView()) tableView()->reloadData();
}

// Matches by id, since the sender may hold another object for the same entry. If it is the same
// object the copy changes nothing, but the reload is still needed to redraw the counts. Stops at
// the first match.
void OVTweetBaseVC::tweetPraeseOrCommentNumChange(const Ref<NSObject>& object) {
    auto changed = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(object);
    if (!changed) return;
    for (const auto& row : dataArray()) {
        auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(row);
        if (!tweet || tweet->id != changed->id) continue;
        tweet->praise_num = changed->praise_num;
        tweet->comment_num = changed->comment_num;
        if (tableView()) tableView()->reloadData();
        return;
    }
}
