/*
 * Shows a paged list of collected threads and lets the user open or cancel them. A request starts
 * at a row offset; its reply passes through applyCollectPage, which replaces or extends collects_,
 * sets the footer and reloads the table. Table callbacks read collects_ and turn each entry into a
 * post model for the shared forum cell, caching text and height on the entry. Cancelling runs from
 * swipe to alert to request, and the row goes only once the answer is in. Notices about changed
 * posts update the counters in place.
 */
#include "userhome/collect/OVPostCollectListViewController.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "apputil/OVUtils.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/OVPostCollectApiModel.h"
#include "community/model/OVPostCollectListApiModel.h"
#include "community/model/OVPostCollectModel.h"
#include "community/model/OVPostListPostModel.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostDetailViewController.h"
#include "hud/OVHudUtil.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "web/OVWebViewController.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVPostCollectListViewController);

namespace {

constexpr const char* kCollectCellId = "listPostCollectCellId";
constexpr const char* kCollectFailedText = "请求失败";

}  // namespace

OVPostCollectListViewController::~OVPostCollectListViewController() {
    // The registration is keyed by this address, so it has to end before the object does.
    OVPostNotifyManager::removeAllNotifyWithObserver(this);
}

void OVPostCollectListViewController::didInit() {
    OVBaseMoreViewController::didInit();
    // The notify manager keeps this callback. A strong reference in it would keep the page alive,
    // and the destructor that removes the callback would never run.
    Weak<OVPostCollectListViewController> weakSelf =
        std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
    OVPostNotifyManager::addPostChangedNotifyWithObserver(this, [weakSelf](const NSNotification& note) {
        if (auto self = weakSelf.lock()) self->postChangedNotify(note.object());
    });
}

// Built on first use and then kept, so later calls return the same view.
const Ref<OVPersonalNoneReplyView>& OVPostCollectListViewController::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("亲,您还没有收藏帖子哟");
    }
    return noneDataView_;
}

void OVPostCollectListViewController::viewDidLoad() {
    // Cell class and identifier are set ahead of the base viewDidLoad so that they are in place
    // when it runs.
    setCellClassName("OVListPostCell");
    setCellIdentifier(kCollectCellId);
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("我的收藏");
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    Weak<OVPostCollectListViewController> weakSelf =
        std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->getCollectWithStart(0);
    });
    // Nothing else here asks for data, so the first page depends on this call running the header
    // block, which therefore has to be added before it.
    beginingRefresh();
}

void OVPostCollectListViewController::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

void OVPostCollectListViewController::showAutoHideTip(const std::string& text) { OVHudUtil::showText(text, view()); }

// start is an offset in rows, not a page number: 0 asks for the newest state of the list, and with
// 20 rows loaded the next request passes 20. The callbacks keep start to know which of the two
// loading indicators to end.
void OVPostCollectListViewController::getCollectWithStart(std::int64_t start) {
    Weak<OVPostCollectListViewController> weakSelf =
        std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
    OVPostApiClient::getMyCollectWithStart(
        start, kCollectPageLimit,
        [weakSelf, start](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weakSelf.lock()) self->applyCollectPage(reply, start);
        },
        [weakSelf, start](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A failed request ends its indicator and leaves collects_ as it was.
            if (start > 0) self->endingLoadMore(); else self->endingRefresh();
            self->showAutoHideTip(kCollectFailedText);
        });
}

void OVPostCollectListViewController::applyCollectPage(const Ref<NSObject>& reply, std::int64_t start) {
    // Ended before the reply is examined, so that a refused page stops the indicator too.
    if (start > 0) endingLoadMore(); else endingRefresh();
    auto page = std::dynamic_pointer_cast<OVPostCollectListApiModel>(reply);
    // A refused or unreadable page keeps the rows shown.
    if (!page || page->code != 0) {
        showAutoHideTip(kCollectFailedText);
        return;
    }
    // The old rows are dropped only once a good reply is in hand; any other start appends to them.
    if (start == 0) collects_.clear();
    for (const auto& collect : page->data) {
        // Null entries are left out here, which is why the other methods use the elements of
        // collects_ without a null check.
        if (collect) collects_.push_back(collect);
    }
    if (start == 0) updateEmptyView();
    // A full page suggests there is more; a shorter one is the end. With 45 threads the pages hold
    // 20, 20 and 5, and the 5 removes the footer. With exactly 40, a third, empty page is needed
    // to find the end.
    if (page->data.size() >= static_cast<std::size_t>(kCollectPageLimit)) {
        // One footer serves all later pages, because its block reads the size of collects_ when it
        // runs and not when it is added.
        if (!moreFooter()) {
            Weak<OVPostCollectListViewController> weakSelf =
                std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
            addFooterRefreshBlock([weakSelf] {
                if (auto self = weakSelf.lock())
                    self->getCollectWithStart(static_cast<std::int64_t>(self->collects_.size()));
            });
        }
    } else {
        removeFooterView();
    }
    tableView()->reloadData();
}

void OVPostCollectListViewController::updateEmptyView() {
    // The hint sits behind the rows as the table's background; nullptr takes it away once there
    // are rows.
    tableView()->setBackgroundView(collects_.empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

// Returns a new object on each call, so what is written to the post does not reach the collection.
// Cached values must be stored on the collection itself. Note that torpid becomes tid, the key
// postChangedNotify matches on.
Ref<OVPostListPostModel> OVPostCollectListViewController::postModelWithCollectModel(const OVPostCollectModel& collect) {
    auto post = New<OVPostListPostModel>();
    post->author = collect.username;
    post->tid = collect.torpid;
    post->fid = collect.fid;
    post->subject = collect.subject;
    post->dateline = static_cast<double>(collect.createTime);
    post->favid = collect.favid;
    post->photoUrl = collect.photourl;
    post->replies = collect.replies;
    post->recommend_add = collect.recommend_add;
    post->message = collect.message;
    post->medal = collect.medal;
    post->heatThread = collect.heatThread;
    post->digest = collect.digest;
    post->location = collect.location;
    post->address = collect.address;
    post->pollInfo = collect.pollInfo;
    post->showString = collect.showString;
    return post;
}

NSInteger OVPostCollectListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(collects_.size());
}

Ref<UITableViewCell> OVPostCollectListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVListPostCell>(
        OVBaseMoreViewController::tableViewCellForRowAtIndexPath(table, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row past the end gets its cell back unfilled, and a cell of another type comes back as
    // null from the cast.
    if (!cell || row >= collects_.size()) return cell;
    auto& collect = collects_[row];
    auto post = postModelWithCollectModel(*collect);
    // The styled text is built once per collection and kept there for later passes. The post was
    // made before the cache was filled, so the text is copied to it again on the next line.
    if (!collect->showString) collect->showString = OVListPostCell::getShowAttributedStringWithPostModel(*post);
    post->showString = collect->showString;
    cell->displayContentWithPostModel(post, false);
    Weak<OVPostCollectListViewController> weakSelf =
        std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
    // The handlers are assigned on each fill because cells are reused, and they hold the page
    // weakly because the page's table holds the cells.
    cell->clickImage = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
        if (auto self = weakSelf.lock()) self->viewImages(urls, index);
    };
    cell->clickUrl = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
    };
    cell->longPressImage = [weakSelf](const Ref<UIImage>& image) {
        if (auto self = weakSelf.lock()) OVUtils::recognizedImage(image, self->navigationController());
    };
    // Taps on the avatar and the user name get no handler in this list.
    cell->clickAvatar = nullptr;
    cell->clickUserName = nullptr;
    return cell;
}

std::optional<CGFloat> OVPostCollectListViewController::tableViewHeightForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= collects_.size()) return 0;
    auto& collect = collects_[row];
    // 0 means not measured yet. The second argument is false here as in the cell's display call,
    // so that the height is measured for the same form that is drawn.
    if (collect->cellHeight == 0) {
        collect->cellHeight = OVListPostCell::cellHeightWithPostModel(postModelWithCollectModel(*collect), false);
    }
    return collect->cellHeight;
}

void OVPostCollectListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto nav = navigationController();
    // Only entries whose idtype is "tid" open a thread; others are merely deselected.
    if (row >= collects_.size() || !nav || collects_[row]->idtype != "tid") return;
    nav->pushViewController(New<OVPostDetailViewController>(collects_[row]->torpid), true);
}

std::optional<std::string> OVPostCollectListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return std::string("取消收藏");
}

void OVPostCollectListViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                                  const NSIndexPath& indexPath) {
    if (style == UITableViewCellEditingStyle::Delete) confirmCancelCollectWithIndex(indexPath.row());
}

void OVPostCollectListViewController::confirmCancelCollectWithIndex(std::int64_t row) {
    auto alert = UIAlertController::alertControllerWithTitle("", "确定取消收藏？", UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    Weak<OVPostCollectListViewController> weakSelf =
        std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
    alert->addAction(UIAlertAction::actionWithTitle(NSBundle_Orvyn::ovLocalizedString("confirm"),
                                                    UIAlertActionStyle::Default, [weakSelf, row](UIAlertAction&) {
                                                        if (auto self = weakSelf.lock())
                                                            self->cancelCollectWithIndex(row);
                                                    }));
    presentViewController(alert, true);
}

void OVPostCollectListViewController::cancelCollectWithIndex(std::int64_t row) {
    // The list may have become shorter while the alert was open, so the row is checked against its
    // present size.
    if (row < 0 || row >= static_cast<std::int64_t>(collects_.size())) return;
    const std::int64_t favid = collects_[static_cast<std::size_t>(row)]->favid;
    OVHudUtil::showMBHudInView(view());
    Weak<OVPostCollectListViewController> weakSelf =
        std::static_pointer_cast<OVPostCollectListViewController>(selfRef());
    // What is sent is the collection's favid, not the thread's torpid, despite the method's name;
    // false asks for the cancel.
    OVPostApiClient::collectOrCancelWithTid(
        favid, false,
        [weakSelf, favid](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostCollectApiModel>(reply);
            // An unreadable reply casts to null and falls to the failure branch, where the
            // server's own message is preferred and the fixed text is used if there is none.
            if (answer && (answer->code == 0 || answer->code == kCollectGoneCode)) {
                self->removeCollectWithFavid(favid);
                self->showAutoHideTip("取消收藏成功");
            } else {
                self->showAutoHideTip(answer && !answer->msg.empty() ? answer->msg : kCollectFailedText);
            }
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            self->showAutoHideTip(kCollectFailedText);
        });
}

void OVPostCollectListViewController::removeCollectWithFavid(std::int64_t favid) {
    auto found = std::find_if(collects_.begin(), collects_.end(),
                              [favid](const auto& collect) { return collect->favid == favid; });
    // No match is a normal case, for instance when a refresh has already dropped the entry; the
    // table is reloaded all the same. The empty view is settled last because it depends on the
    // size after the erase.
    if (found != collects_.end()) collects_.erase(found);
    tableView()->reloadData();
    updateEmptyView();
}

void OVPostCollectListViewController::viewImages(const std::vector<std::string>& urls, std::size_t index) {
    arraysBrowser_ = urls;
    OVPostCellImagesSubView::showArrivedPictures(urls, index);
}

void OVPostCollectListViewController::pushToWebControllerWithURL(const std::string& url) {
    auto nav = navigationController();
    if (!nav) return;
    auto web = New<OVWebViewController>(url);
    // Has to be set before the push, since that is when the navigation controller reads it.
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void OVPostCollectListViewController::postChangedNotify(const Ref<NSObject>& object) {
    auto post = std::dynamic_pointer_cast<OVPostListPostModel>(object);
    if (!post) return;
    for (const auto& collect : collects_) {
        // Thread ids are compared, and the search stops at the first match. Only the two counters
        // are copied, so the cached text and height stay valid for the entry.
        if (collect->torpid != post->tid) continue;
        collect->replies = post->replies;
        collect->recommend_add = post->recommend_add;
        tableView()->reloadData();
        return;
    }
}
