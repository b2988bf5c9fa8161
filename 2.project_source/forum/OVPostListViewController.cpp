/*
 * Loads forum threads page by page, prepares their rich text on a background queue and shows them
 * as table rows. Cached and server pages take the same path: reloadTableViewWithData filters and
 * prepares them, then applyPrepared changes the rows on the main queue, guided by flags for
 * replacing or appending and for ending the refresh. threads_ is the row source, and the base's
 * data array is set again after each change to it. Notifications look a row up by tid, then update
 * or remove it. The board id must be set before the view loads, because the cache path is worked
 * out once there.
 */
#include "forum/OVPostListViewController.h"

#include <algorithm>
#include <set>

#include "6_util/NSBundle+resourcePath.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/OVPostListApiModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "device/imagecache/ImageCache.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellImagesSubView.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "storage/NSFileManager.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "web/OVWebViewController.h"
#include "widgets/OVPersonalNoneDataView.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVPostListViewController);

namespace {
// Screens below the forum open a list of a kind by name ("type", "title").
OV_JUMP_SCREEN_BUILDER(OVPostListViewController, [](const OVJumpScreenRequest& request) {
    // Only the type and the title come from the request; fid_ keeps its default of 0 for lists
    // opened this way.
    auto list = New<OVPostListViewController>(request.integer("type"));
    list->setTitle(request.text("title"));
    return std::static_pointer_cast<UIViewController>(list);
});
}  // namespace

namespace {

constexpr const char* kPostListCellId = "listPostCellId";
constexpr const char* kPostListFailedText = "请求失败";
constexpr const char* kPostListEmptyText = "暂时没有话题哟 ~";
constexpr const char* kPostListDigestEmptyText =
    "本版精华帖较少，还需云粉们贡献自己的聪明才智，多多发布有内涵高质量的帖子哦～";
// Used twice, against the server's count for the empty view and against the listed rows for hiding
// them, so both switch at the same number.
constexpr std::size_t kPostListDigestMinimum = 3;

// Upcasts the references only: the result shares the posts with the list, so a later change to a
// post shows in both.
std::vector<Ref<NSObject>> postListAsObjects(const std::vector<Ref<OVPostListPostModel>>& threads) {
    return {threads.begin(), threads.end()};
}

}  // namespace

OVPostListViewController::OVPostListViewController(std::int64_t type) : type_(type) {}

// Observers are registered with the raw this pointer, so they have to be gone before the object
// is.
OVPostListViewController::~OVPostListViewController() { OVPostNotifyManager::removeAllNotifyWithObserver(this); }

void OVPostListViewController::didInit() {
    OVBaseMoreViewController::didInit();
    Weak<OVPostListViewController> weakSelf = std::static_pointer_cast<OVPostListViewController>(selfRef());
    // Wraps a member function as a notification handler. The weak reference keeps the registration
    // from holding the controller alive, and a note whose object is not a post model is dropped
    // before the handler runs.
    auto forward = [weakSelf](void (OVPostListViewController::*handler)(const Ref<OVPostListPostModel>&)) {
        return [weakSelf, handler](const NSNotification& note) {
            auto self = weakSelf.lock();
            auto post = std::dynamic_pointer_cast<OVPostListPostModel>(note.object());
            if (self && post) ((*self).*handler)(post);
        };
    };
    OVPostNotifyManager::addPostDeleteNotifyWithObserver(this, forward(&OVPostListViewController::postDeleteNotify));
    OVPostNotifyManager::addPostChangedNotifyWithObserver(this, forward(&OVPostListViewController::postChangedNotify));
    OVPostNotifyManager::addVoteSuccessWithObserer(this, forward(&OVPostListViewController::voteSuccessNotify));
}

// Type 2 with fid 5 gives "OVPostListCacheType2_5.plist"; the own-threads list of user 42 with fid
// 0 gives "OVPostListCacheType10_0_u42.plist". An empty result means no cache at all: reading,
// writing and the clean-up after a deletion each stop on it.
std::string OVPostListViewController::cachePathFor(std::int64_t type, std::int64_t fid) {
    std::string name = "OVPostListCacheType" + std::to_string(type) + "_" + std::to_string(fid);
    if (type == kMyList) {
        auto user = OVPostApiData::sharedInstance()->userInfo();
        if (!user || user->uid <= 0) return {};
        name += "_u" + std::to_string(user->uid);
    }
    return NSBundle_resourcePath::cachesDirectory() + "/" + name + ".plist";
}

// Made on first use and kept. The text depends on the type alone, which is set in the constructor,
// so it never has to be changed later.
Ref<OVPersonalNoneDataView> OVPostListViewController::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneDataView>(view()->bounds());
        noneDataView_->tip1()->setText(type_ == kDigestList ? kPostListDigestEmptyText : kPostListEmptyText);
        noneDataView_->tip2()->setHidden(true);
    }
    return noneDataView_;
}

void OVPostListViewController::viewDidLoad() {
    setCellClassName("OVListPostCell");
    setCellIdentifier(kPostListCellId);
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    tableView()->setBackgroundColor(UIColor::clearColor());
    // Fixed here for the life of the list. Requests read fid_ afresh, so a board id changed after
    // this point would store one board's threads in another board's file.
    cachePath_ = cachePathFor(type_, fid_);
    // The cached rows go first and leave the refresh control alone; the server page then replaces
    // them. The header block has to be in place before beginingRefresh, since it is what asks for
    // the first page.
    getCacheData();
    Weak<OVPostListViewController> weakSelf = std::static_pointer_cast<OVPostListViewController>(selfRef());
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->getPostListWithNum(0);
    });
    beginingRefresh();
}

void OVPostListViewController::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    // Also runs when a thread or a web page is pushed on top, not only when the list is closed.
    if (type_ == kMyList) NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

void OVPostListViewController::refreshAction() { beginingRefresh(); }

void OVPostListViewController::getCacheData() {
    if (cachePath_.empty()) return;
    auto objects = NSKeyedUnarchiver::unarchiveObjectsWithFile(cachePath_);
    if (!objects) return;
    std::vector<Ref<OVPostListPostModel>> threads;
    // Objects of another class are skipped one by one, so the posts that can be used still show.
    // An empty result is not applied, and the table stays as it is until the server answers.
    for (const auto& object : *objects) {
        if (auto post = std::dynamic_pointer_cast<OVPostListPostModel>(object)) threads.push_back(post);
    }
    if (!threads.empty()) reloadTableViewWithData(std::move(threads), true, false, true);
}

void OVPostListViewController::writeCache(const std::vector<Ref<OVPostListPostModel>>& threads) const {
    if (cachePath_.empty()) return;
    // A failed write leaves the old file; the rows are shown either way.
    NSKeyedArchiver::archiveRootObjects(postListAsObjects(threads), cachePath_);
}

// start is an offset in threads, not a page number: 0 replaces the list, anything else appends to
// it. The own-threads request takes no type or board id.
void OVPostListViewController::getPostListWithNum(std::int64_t start) {
    Weak<OVPostListViewController> weakSelf = std::static_pointer_cast<OVPostListViewController>(selfRef());
    auto success = [weakSelf, start](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
        auto self = weakSelf.lock();
        if (!self) return;
        auto list = std::dynamic_pointer_cast<OVPostListApiModel>(reply);
        // A reply of the wrong class or with a code other than 0 ends like a failed request, and
        // the rows on screen stay.
        if (!list || list->code != 0) {
            self->getPostListFailed();
            return;
        }
        if (start == 0) {
            // Only the first page is cached. It is archived before the background pass begins,
            // because that pass writes showString into these same post objects.
            self->writeCache(list->data);
            self->updateEmptyState(list->data.size());
        }
        self->reloadTableViewWithData(list->data, start == 0, true, false);
    };
    auto failure = [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
        if (auto self = weakSelf.lock()) self->getPostListFailed();
    };
    if (type_ == kMyList) {
        OVPostApiClient::getMyPostListWithStart(start, kPageLimit, success, failure);
    } else {
        OVPostApiClient::getPostListWithType(type_, fid_, start, kPageLimit, success, failure);
    }
}

// Sets or clears the table's background from the size of the server's first page. Two digest
// threads count as empty, while in the other lists a single thread is enough.
void OVPostListViewController::updateEmptyState(std::size_t count) {
    const bool empty = type_ == kDigestList ? count < kPostListDigestMinimum : count == 0;
    tableView()->setBackgroundView(empty ? Ref<UIView>(noneDataView()) : nullptr);
}

void OVPostListViewController::reloadTableViewWithData(std::vector<Ref<OVPostListPostModel>> threads, bool isRefresh,
                                                       bool endRefreshing, bool fromCache) {
    // The rich text of each row is made off the main thread; the duplicate
    // check reads the rows as they are now.
    std::set<std::int64_t> shown;
    // On a refresh the set stays empty, because the new page replaces the rows and a thread listed
    // before must not be filtered out.
    if (!isRefresh) {
        for (const auto& post : threads_) shown.insert(post->tid);
    }
    Weak<OVPostListViewController> weakSelf = std::static_pointer_cast<OVPostListViewController>(selfRef());
    DispatchQueue::global()->async([weakSelf, threads = std::move(threads), shown = std::move(shown), isRefresh,
                                    endRefreshing, fromCache] {
        std::vector<Ref<OVPostListPostModel>> kept;
        for (const auto& post : threads) {
            // Offsets shift when threads are added on the server between two requests, so the next
            // page can repeat rows that are already listed.
            if (!post || shown.count(post->tid)) continue;
            post->showString = OVListPostCell::getShowAttributedStringWithPostModel(*post);
            kept.push_back(post);
        }
        // Counted before filtering, since the size of the server's page tells whether more may
        // follow, not the number of rows kept.
        const std::size_t received = threads.size();
        DispatchQueue::main()->async([weakSelf, kept = std::move(kept), received, isRefresh, endRefreshing,
                                      fromCache]() mutable {
            // If the list was closed meanwhile, the prepared rows are simply dropped.
            if (auto self = weakSelf.lock()) self->applyPrepared(std::move(kept), received, isRefresh, endRefreshing,
                                                                 fromCache);
        });
    });
}

// The last step for cached and server pages alike. The order matters: a late cache page leaves
// before it can touch the footer, the flag or the rows.
void OVPostListViewController::applyPrepared(std::vector<Ref<OVPostListPostModel>> kept, std::size_t received,
                                             bool isRefresh, bool endRefreshing, bool fromCache) {
    if (fromCache && serverPageShown_) return;  // the server's page is newer
    if (endRefreshing) {
        // The base ends the control and starts a pull that waited for this page.
        afterRequstBeforeReloadData();
        // A full page of threads already listed adds nothing; asking again
        // from the same offset would bring the same page forever.
        const bool more = received >= static_cast<std::size_t>(kPageLimit) && (isRefresh || !kept.empty());
        // With 20 threads received and 18 of them already listed, two rows are added and the
        // footer stays. With 20 received and none new on a load-more, or with only 12 received, it
        // goes.
        if (more) addTableViewFooter(); else removeFooterView();
    }
    // Set even when the server's page was empty, so old cached rows cannot come back over an empty
    // list.
    if (!fromCache) serverPageShown_ = true;
    if (isRefresh) {
        threads_ = std::move(kept);
    } else {
        threads_.insert(threads_.end(), kept.begin(), kept.end());
    }
    // The base has its own row array, so it gets the new rows before the table reloads and asks
    // for them.
    setDataArray(postListAsObjects(threads_));
    tableView()->reloadData();
}

void OVPostListViewController::addTableViewFooter() {
    // Called after each full page; a footer that is already there is kept, so there is never a
    // second one.
    if (moreFooter()) return;
    Weak<OVPostListViewController> weakSelf = std::static_pointer_cast<OVPostListViewController>(selfRef());
    addFooterRefreshBlock([weakSelf] {
        // The offset is read when the footer fires, not when it is added. After 40 rows with one
        // deleted, the next request starts at 39, in step with a server list that lost the same
        // thread.
        if (auto self = weakSelf.lock()) self->getPostListWithNum(static_cast<std::int64_t>(self->threads_.size()));
    });
}

// Shared by failed requests and unusable replies. The base has to end its refresh here as well, or
// the control would keep spinning.
void OVPostListViewController::getPostListFailed() {
    afterRequstBeforeReloadData();
    OVHudUtil::showText(kPostListFailedText, view());
}

// Hides the rows of a digest list that is too short, so they do not lie over the empty view: with
// two threads the table reports 0 rows, with three it reports 3.
bool OVPostListViewController::isDigestHidden() const {
    return type_ == kDigestList && threads_.size() < kPostListDigestMinimum;
}

NSInteger OVPostListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return isDigestHidden() ? 0 : static_cast<NSInteger>(threads_.size());
}

Ref<UITableViewCell> OVPostListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVListPostCell>(
        OVBaseMoreViewController::tableViewCellForRowAtIndexPath(table, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= threads_.size()) return cell;
    // The flag must be the same one the height is measured with, or the content and the row height
    // would not match.
    cell->displayContentWithPostModel(threads_[row], type_ != kMyList);
    Weak<OVPostListViewController> weakSelf = std::static_pointer_cast<OVPostListViewController>(selfRef());
    // Cells are reused, so the callbacks are set again on each pass. They hold the list weakly,
    // because the list holds the table and the table holds its cells.
    cell->clickImage = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
        if (auto self = weakSelf.lock()) self->viewImages(urls, index);
    };
    cell->clickUrl = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
    };
    auto openUser = [weakSelf](std::int64_t uid) {
        if (auto self = weakSelf.lock()) self->jumpToUserHomePage(uid);
    };
    cell->clickAvatar = openUser;
    cell->clickUserName = openUser;
    return cell;
}

std::optional<CGFloat> OVPostListViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                  const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= threads_.size()) return 0;
    auto& post = threads_[row];
    // Measured once and kept in the post, with 0 meaning not measured yet. Whoever changes
    // something that affects the height has to set it back to 0, as voteSuccessNotify does.
    if (post->cellHeight == 0) post->cellHeight = OVListPostCell::cellHeightWithPostModel(post, type_ != kMyList);
    return post->cellHeight;
}

void OVPostListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= threads_.size()) return;
    // The listed post goes along with its id, so the opened screen is handed the same object the
    // row shows.
    OVAppInnerJumpHelper::jumpToTiebaWithId(std::to_string(threads_[row]->tid), navigationController(), threads_[row]);
}

void OVPostListViewController::viewImages(const std::vector<std::string>& urls, std::size_t index) {
    arraysBrowser_ = urls;
    OVPostCellImagesSubView::showArrivedPictures(urls, index);
}

void OVPostListViewController::pushToWebControllerWithURL(const std::string& url) {
    auto nav = navigationController();
    if (!nav) return;
    auto web = New<OVWebViewController>(url);
    // Has to be set before the push, which is when the navigation controller reads it.
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void OVPostListViewController::jumpToUserHomePage(std::int64_t uid) {
    OVAppInnerJumpHelper::jumpToPersonalHomeWithUid(std::to_string(uid), navigationController());
}

// Returns the listed object itself, or null when the thread is not in this list. A notification
// may carry another object for the same thread, so the lookup goes by tid.
Ref<OVPostListPostModel> OVPostListViewController::threadWithTid(std::int64_t tid) const {
    auto found = std::find_if(threads_.begin(), threads_.end(), [tid](const auto& post) { return post->tid == tid; });
    return found == threads_.end() ? nullptr : *found;
}

// Ends early when the thread is not among the rows, and then the file is not read either.
void OVPostListViewController::postDeleteNotify(const Ref<OVPostListPostModel>& post) {
    auto found = threadWithTid(post->tid);
    if (!found) return;
    std::vector<Ref<OVPostListPostModel>> rest;
    for (const auto& thread : threads_) {
        if (thread != found) rest.push_back(thread);
    }
    threads_ = std::move(rest);
    setDataArray(postListAsObjects(threads_));
    tableView()->reloadData();
    // Drop it from the cached first page too, or reopening the list shows it again.
    if (cachePath_.empty()) return;
    // The file is read again instead of being written from threads_, which may hold several pages.
    // With 45 rows shown and 20 cached, deleting the 30th leaves the file alone; deleting the
    // third writes back the other 19.
    auto cached = NSKeyedUnarchiver::unarchiveObjectsWithFile(cachePath_);
    if (!cached) return;
    std::vector<Ref<OVPostListPostModel>> kept;
    bool dropped = false;
    for (const auto& object : *cached) {
        auto thread = std::dynamic_pointer_cast<OVPostListPostModel>(object);
        if (!thread) continue;
        if (thread->tid == post->tid) dropped = true; else kept.push_back(thread);
    }
    if (dropped) writeCache(kept);
}

// Copies only the two counters into the listed post. Its measured height is kept, unlike after a
// vote.
void OVPostListViewController::postChangedNotify(const Ref<OVPostListPostModel>& post) {
    auto found = threadWithTid(post->tid);
    if (!found) return;
    found->replies = post->replies;
    found->recommend_add = post->recommend_add;
    tableView()->reloadData();
}

void OVPostListViewController::voteSuccessNotify(const Ref<OVPostListPostModel>& post) {
    auto found = threadWithTid(post->tid);
    if (!found) return;
    // The poll sorts its options by votes itself whenever their counts change.
    found->pollInfo = post->pollInfo;
    // The poll may need a different height now, so the row is measured again on the reload below.
    found->cellHeight = 0;
    tableView()->reloadData();
}
