/*
 * Shows a paged list of collected tweets, with the rows held in the base class's dataArray as
 * plain objects. loadTweet requests a page and applyPage merges it, sets the footer and reloads.
 * Since the array is untyped, the row callbacks cast each element to OVTweetStoreModel and convert
 * it to the dynamic model that the tweet cell draws. A cancel goes through an alert and a request,
 * then removes the row by id. A notification about changed counts is written back into the stored
 * rows.
 */
#include "userhome/collect/OVTweetCollectVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "apputil/OVUtils.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetStoreModel.h"
#include "community/model/OVTweetStoreModelRsp.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "forum/OVPostCellImagesSubView.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "userhome/detail/OVTweetBaseDetailVC.h"
#include "userhome/tweet/OVTweetBaseCell.h"
#include "web/OVWebViewController.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVTweetCollectVC);

namespace {

constexpr const char* kTweetCollectCellId = "OVTweetCollectCell";

std::string tweetCollectText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

}  // namespace

// The observer was added under this address, so it must be removed before the object is gone.
OVTweetCollectVC::~OVTweetCollectVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVTweetCollectVC::didInit() {
    OVBaseMoreViewController::didInit();
    // The notification centre keeps the callback; holding the page weakly lets it be destroyed,
    // which is when the observer is removed.
    Weak<OVTweetCollectVC> weakSelf = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
    NSNotificationCenter::defaultCenter().addObserver(
        this, "TweetPraeseOrCommentNumChange", [weakSelf](const NSNotification& note) {
            if (auto self = weakSelf.lock()) self->tweetPraeseOrCommentNumChange(note.object());
        });
}

// The vector is a new one, but its elements are the same objects as the rows, so a change made
// through them shows after a reload. Rows of another type are skipped, so an index into this list
// need not equal the table row.
std::vector<Ref<OVTweetStoreModel>> OVTweetCollectVC::collects() {
    std::vector<Ref<OVTweetStoreModel>> list;
    for (const auto& row : dataArray()) {
        if (auto store = std::dynamic_pointer_cast<OVTweetStoreModel>(row)) list.push_back(store);
    }
    return list;
}

const Ref<OVPersonalNoneReplyView>& OVTweetCollectVC::noneDataView() {
    // Created when first asked for and reused from then on.
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText(tweetCollectText("Home_noneCollectTip"));
    }
    return noneDataView_;
}

std::string OVTweetCollectVC::segmentTitle() { return tweetCollectText("Home_collectSegTitle"); }

void OVTweetCollectVC::viewDidLoad() {
    // These two are set before the base viewDidLoad runs so that it finds them in place.
    setCellClassName("OVTweetBaseCell");
    setCellIdentifier(kTweetCollectCellId);
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    Weak<OVTweetCollectVC> weakSelf = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->refreshTweet();
    });
    // This starts the first load through the header block, so the block has to be added
    // beforehand.
    beginingRefresh();
}

void OVTweetCollectVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

void OVTweetCollectVC::loadTweet(bool refresh) {
    // The offset counts rows already held: a refresh asks from 0, and with 20 rows held the next
    // page starts at 20.
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVTweetCollectVC> weakSelf = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_4_3ParamsWithStart(start, kTweetCollectPageLimit, 0), "4-4",
        ModelClass::of<OVTweetStoreModelRsp>(),
        [weakSelf, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weakSelf.lock()) self->applyPage(reply, refresh);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failed request only ends the loading state; it shows no tip and leaves the rows
            // alone.
            if (auto self = weakSelf.lock()) self->afterRequstBeforeReloadData();
        });
}

void OVTweetCollectVC::applyPage(const Ref<NSObject>& reply, bool refresh) {
    // Runs for good and refused replies alike, so loading ends whatever the answer was.
    afterRequstBeforeReloadData();
    auto page = std::dynamic_pointer_cast<OVTweetStoreModelRsp>(reply);
    // A refused page is no list: the rows shown stay.
    if (page && page->code == 0) {
        auto& rows = dataArray();
        // Cleared only after the reply has been accepted, so a failed refresh does not empty the
        // screen.
        if (refresh) rows.clear();
        rows.insert(rows.end(), page->data.begin(), page->data.end());
        // Fewer rows than the limit mark the end of the list. If the total is an exact multiple of
        // the limit, the end shows only when a further, empty page arrives.
        if (page->data.size() < static_cast<std::size_t>(kTweetCollectPageLimit)) {
            removeFooterView();
        } else {
            Weak<OVTweetCollectVC> weakSelf = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
            addFooterRefreshBlock([weakSelf] {
                if (auto self = weakSelf.lock()) self->loadMoreTweet();
            });
        }
        // Settled after the merge and only for accepted pages, so a refused reply cannot put up
        // the empty hint.
        updateEmptyView();
    }
    tableView()->reloadData();
}

void OVTweetCollectVC::updateEmptyView() {
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

// Renames fields between the two models: recommend_add becomes praise_num and replies becomes
// comment_num. tweetPraeseOrCommentNumChange does the reverse, so the two must be changed
// together. The attachments go through a setter rather than a plain assignment.
Ref<OVTweetUserDynamicModel> OVTweetCollectVC::tweetModelWithStoreModel(const OVTweetStoreModel& store) {
    auto tweet = New<OVTweetUserDynamicModel>();
    tweet->content = store.msg;
    tweet->id = store.id;
    tweet->praise_num = store.recommend_add;
    tweet->pub_time = store.createTime;
    tweet->comment_num = store.replies;
    tweet->setUrl(store.attach_ids);
    tweet->nickname = store.username;
    tweet->avatar = store.photourl;
    tweet->medal = store.medal;
    tweet->address = store.address;
    tweet->src_name = store.src_name;
    tweet->src_link = store.src_link;
    return tweet;
}

NSInteger OVTweetCollectVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVTweetCollectVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                      const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVTweetBaseCell>(
        OVBaseMoreViewController::tableViewCellForRowAtIndexPath(table, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row out of range and an element of another type both end as null, and the cell is then
    // returned unfilled.
    auto store = row < dataArray().size() ? std::dynamic_pointer_cast<OVTweetStoreModel>(dataArray()[row]) : nullptr;
    if (!cell || !store) return cell;
    cell->displayContentWithPostModel(tweetModelWithStoreModel(*store));
    Weak<OVTweetCollectVC> weakSelf = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
    // Each fill assigns the handlers anew because cells are reused. They hold the page weakly, as
    // its table holds the cells.
    cell->clickImage = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->arraysBrowser_ = urls;
        OVPostCellImagesSubView::showArrivedPictures(urls, index);
    };
    cell->clickUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        // One null check covers both a page that is gone and a page outside a navigation stack.
        auto nav = self ? self->navigationController() : nullptr;
        if (!nav) return;
        auto web = New<OVWebViewController>(url);
        web->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(web, true);
    };
    cell->comeFromClick = [weakSelf](const std::string& link) {
        if (auto self = weakSelf.lock()) OVAppInnerJumpHelper::jumpUrlString(link, self->navigationController());
    };
    cell->longPressImage = [weakSelf](const Ref<UIImage>& image) {
        if (auto self = weakSelf.lock()) OVUtils::recognizedImage(image, self->navigationController());
    };
    return cell;
}

std::optional<CGFloat> OVTweetCollectVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto store = row < dataArray().size() ? std::dynamic_pointer_cast<OVTweetStoreModel>(dataArray()[row]) : nullptr;
    if (!store) return 0;
    // 0 stands for not measured. The height comes from the same model conversion that fills the
    // cell, and is kept on the row so that scrolling does not measure it again.
    if (store->cellHeight == 0) {
        store->cellHeight = static_cast<float>(OVTweetBaseCell::cellHeightWithPostModel(tweetModelWithStoreModel(*store)));
    }
    return store->cellHeight;
}

void OVTweetCollectVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto store = row < dataArray().size() ? std::dynamic_pointer_cast<OVTweetStoreModel>(dataArray()[row]) : nullptr;
    auto nav = navigationController();
    if (!store || !nav) return;
    // The detail page loads the entry itself from its id.
    auto tweet = New<OVTweetUserDynamicModel>();
    tweet->id = store->id;
    auto detail = New<OVTweetBaseDetailVC>();
    detail->setTweetModel(tweet);
    // Must come before the push, which is when the setting is read.
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}

std::optional<std::string> OVTweetCollectVC::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return tweetCollectText("Home_cancelCollect");
}

void OVTweetCollectVC::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                   const NSIndexPath& indexPath) {
    if (style == UITableViewCellEditingStyle::Delete) confirmCancelCollectWithIndex(indexPath.row());
}

void OVTweetCollectVC::confirmCancelCollectWithIndex(std::int64_t row) {
    auto alert = UIAlertController::alertControllerWithTitle("", tweetCollectText("Home_cancelCollectMess"),
                                                             UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle(tweetCollectText("cancel"), UIAlertActionStyle::Cancel, nullptr));
    // The confirm action holds the page strongly, so the page lives at least as long as the action
    // and the handler needs no null check.
    auto self = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
    alert->addAction(UIAlertAction::actionWithTitle(tweetCollectText("confirm"), UIAlertActionStyle::Default,
                                                    [self, row](UIAlertAction&) { self->cancelCollectWithIndex(row); }));
    presentViewController(alert, true);
}

void OVTweetCollectVC::cancelCollectWithIndex(std::int64_t row) {
    // Checked again here, because the row number was taken when the alert opened and the list may
    // have shrunk since.
    if (row < 0 || row >= static_cast<std::int64_t>(dataArray().size())) return;
    auto store = std::dynamic_pointer_cast<OVTweetStoreModel>(dataArray()[static_cast<std::size_t>(row)]);
    if (!store) return;
    // The id is copied now and the removal goes by it, as a refresh may move the row before the
    // answer comes.
    const std::int64_t id = store->id;
    OVHudUtil::showMBHudInView(view());
    // Both callbacks own the page, which therefore stays alive until the request is finished, even
    // if the user has left it.
    auto self = std::static_pointer_cast<OVTweetCollectVC>(selfRef());
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_4_2ParamsWithFavorId(id), "4-2", ModelClass::of<OVPostBaseModel>(),
        [self, id](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            // A collection that is already gone counts as cancelled, so its row is removed as
            // well. Any other code, or a reply that cannot be read, keeps the row and shows the
            // server's message or, without one, the general failure text.
            if (answer && (answer->code == 0 || answer->code == kTweetCollectGoneCode)) {
                self->removeCollectWithId(id);
                self->showAutoHideTip(tweetCollectText("Home_cancelCollectSucc"));
            } else {
                self->showAutoHideTip(answer && !answer->msg.empty() ? answer->msg
                                                                      : tweetCollectText("hud_requestFail"));
            }
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
            self->showAutoHideTip(tweetCollectText("hud_requestFail"));
        });
}

void OVTweetCollectVC::removeCollectWithId(std::int64_t id) {
    auto& rows = dataArray();
    // The cast is checked for each element because the array may hold null or other types.
    auto found = std::find_if(rows.begin(), rows.end(), [id](const Ref<NSObject>& row) {
        auto store = std::dynamic_pointer_cast<OVTweetStoreModel>(row);
        return store && store->id == id;
    });
    if (found != rows.end()) rows.erase(found);
    tableView()->reloadData();
    // Comes after the erase, so removing the last row brings up the empty hint.
    updateEmptyView();
}

void OVTweetCollectVC::showAutoHideTip(const std::string& text) { OVHudUtil::showText(text, view()); }

void OVTweetCollectVC::tweetPraeseOrCommentNumChange(const Ref<NSObject>& object) {
    auto changed = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(object);
    if (!changed) return;
    // Changing the elements of this copied list is enough, since they are shared with dataArray.
    // The search ends at the first row with the id, and an id not in the list changes nothing.
    for (const auto& store : collects()) {
        if (store->id != changed->id) continue;
        store->recommend_add = changed->praise_num;
        store->replies = changed->comment_num;
        // The observer is added in didInit, ahead of viewDidLoad, so a notification can arrive
        // while there is no table yet.
        if (tableView()) tableView()->reloadData();
        return;
    }
}
