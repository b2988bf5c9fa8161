/*
 * Shows one forum thread in a two-section table, the thread and its optional poll above and the
 * reply floors below, with a bar to praise or comment and a reply box that takes pictures. Control
 * starts in viewDidLoad: getPostDetail loads the thread, its success starts the header refresh,
 * and that calls getContentWithNum for the floors. The first floor of a refresh is kept apart in
 * postFollowModel_, because its pid is the target of a reply to the thread; the others go to
 * replyArray_, which feeds the table. A reply runs through checks, an optional upload of pictures
 * and the send request, and each failure gives the text back to the input bar. Callbacks hold the
 * page weakly, so an answer that arrives after the page is gone does nothing.
 */
#include "forum/OVPostDetailViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "base/OVBaseViewController.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVPostSendApiModel.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "community/editor/OVPostImageSelectView.h"
#include "community/model/OVPostContentApiModel.h"
#include "community/model/OVPostListApiModel.h"
#include "community/model/OVPostListPostModel.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "forum/OVFollowDetailViewController.h"
#include "forum/OVFollowPostCell.h"
#include "forum/OVForumNavigation.h"
#include "forum/OVInputBar.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/vote/OVPostDetailPollCell.h"
#include "hud/OVHudUtil.h"
#include "forum/OVDetailPostCell.h"
#include "forum/OVPostCellVideoSubView.h"
#include "forum/OVPostDeleteReasonView.h"
#include "forum/OVPostOperationSelectView.h"
#include "forum/OVPostDetailPraiseCommentBottom.h"
#include "forum/OVPostReportViewController.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "network/upload/UploadManager.h"
#include "router/OVAppInnerJumpHelper.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/PhotoAsset.h"
#include "uikit/PhotoAssetPickerController.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

OV_REGISTER_CLASS(OVPostDetailViewController);

namespace {
constexpr const char* kPostDetailCellId = "detailPostCellId";
constexpr const char* kFollowPostCellId = "followPostCellId";
constexpr const char* kDetailPollCellId = "detailPollCellId";

// The poll cell's own height decides whether there is a poll row, so the row count and the row
// height come from the same function and can't disagree. A post whose poll measures 0 gets one
// row, not two.
bool detailPostHasPollRow(const Ref<OVPostListPostModel>& post) {
    return post && OVPostDetailPollCell::cellHeightWithPostModel(*post) > 0;
}
constexpr const char* kPostDetailFailedText = "请求失败";
constexpr std::int64_t kPostDetailGoneCode = 10006;
constexpr std::size_t kReplyMinLength = 5;
constexpr double kReplyTextBackDelay = 0.5;
constexpr double kReplyJpegQuality = 0.5;

// The handed-over model is used only if its tid equals the requested one; otherwise the page
// starts empty and fills from the tid alone. The post is set before the view loads, so the first
// reloadData in viewDidLoad can already show it.
OV_JUMP_SCREEN_BUILDER(OVPostDetailViewController, [](const OVJumpScreenRequest& request) {
    const std::int64_t tid = request.integer("tid");
    auto screen = New<OVPostDetailViewController>(tid);
    // A list hands its item over: the page shows it at once, "4-4" refreshes it.
    if (auto thread = std::dynamic_pointer_cast<OVPostListPostModel>(request.model); thread && thread->tid == tid) {
        screen->setDetailPost(thread);
    }
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

OVPostDetailViewController::OVPostDetailViewController(std::int64_t tid) : tid_(tid) {}

// The observers are registered under the raw this pointer in didInit, so they have to be removed
// before the object is gone.
OVPostDetailViewController::~OVPostDetailViewController() { OVPostNotifyManager::removeAllNotifyWithObserver(this); }

void OVPostDetailViewController::didInit() {
    OVBaseMoreViewController::didInit();
    hud_ = OVForumScreenHud(weakSelf<UIViewController>());
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    // Turns a member function into a notification block. The block locks the page and checks that
    // the note carries a floor before it calls the handler, so the handlers may use their argument
    // without a null check.
    auto forward = [weakSelf](void (OVPostDetailViewController::*handler)(const Ref<OVFollowListFollowModel>&)) {
        return [weakSelf, handler](const NSNotification& note) {
            auto self = weakSelf.lock();
            auto floor = std::dynamic_pointer_cast<OVFollowListFollowModel>(note.object());
            if (self && floor) ((*self).*handler)(floor);
        };
    };
    OVPostNotifyManager::addFollowDeleteNotifyWithObserver(this, forward(&OVPostDetailViewController::followDeleteNotify));
    OVPostNotifyManager::addFollowChangedNotifyWithObserver(this, forward(&OVPostDetailViewController::followChangedNotify));
}

// Keeps a copy because the page writes into detailPost_: reply counts, votes and the measured row
// height. Without the copy those writes would land in the object the list shows. If the round trip
// through the archive yields nothing, the given object is used as it is. Passing null empties the
// thread section.
void OVPostDetailViewController::setDetailPost(const Ref<OVPostListPostModel>& post) {
    if (!post) {
        detailPost_ = nullptr;
        return;
    }
    // The model's own coding makes the copy (the list's cache stores it the same way).
    auto copy = NSKeyedUnarchiver::unarchiveObjectWithData<OVPostListPostModel>(
        NSKeyedArchiver::archivedDataWithRootObject(post));
    detailPost_ = copy ? copy : post;
}

void OVPostDetailViewController::viewDidLoad() {
    setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    OVBaseMoreViewController::viewDidLoad();
    const auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    view()->setBackgroundColor(grey);
    setTitle("帖子详情");
    tableView()->setBackgroundColor(grey);
    tableView()->setAlwaysBounceVertical(true);
    tableView()->registerClass<OVDetailPostCell>(kPostDetailCellId);
    tableView()->registerClass<OVFollowPostCell>(kFollowPostCellId);
    tableView()->registerClass<OVPostDetailPollCell>(kDetailPollCellId);

    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    hostButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    hostButton_->setFrame(CGRect{0, 0, 29, 17});
    hostButton_->setImage(UIImage_Orvyn::ovImageNamed("post_host_normal.png"), UIControlStateNormal);
    hostButton_->setImage(UIImage_Orvyn::ovImageNamed("post_host_selected.png"), UIControlStateSelected);
    hostButton_->setAccessibilityLabel("只看楼主");
    hostButton_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->onlyHostClick();
    }, UIControlEventTouchUpInside);
    // A custom view so that scripts and tests find it by its identifier.
    auto moreButton = UIButton::buttonWithType(UIButtonType::Custom);
    moreButton->setFrame(CGRect{0, 0, 30, 30});
    // The picture is drawn white for dark rows; the bar is light.
    moreButton->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_more_image.png"),
                                                                UIColor_HexString::colorWithHexString("0x687279")),
                         UIControlStateNormal);
    moreButton->setAccessibilityIdentifier("postDetailMoreButton");
    moreButton->setAccessibilityLabel("更多操作");
    moreButton->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->opetationSelect();
    }, UIControlEventTouchUpInside);
    auto more = New<UIBarButtonItem>(Ref<UIView>(moreButton));
    // Navigation items on the right are laid out from the edge inwards, so the first one, the more
    // button, stands outermost and the host filter to its left.
    navigationItem()->setRightBarButtonItems({more, New<UIBarButtonItem>(Ref<UIView>(hostButton_))});

    sectionLabel_ = New<UILabel>();
    sectionLabel_->setBackgroundColor(UIColor::whiteColor());
    sectionLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x687279"));
    sectionLabel_->setFont(UIFont::systemFontOfSize(12));
    sectionLabel_->setText("   跟帖");

    // The table ends where the bar under the thread begins.
    bottomView_ = New<OVPostDetailPraiseCommentBottom>();
    bottomView_->setBackgroundColor(UIColor::colorWithRed(25 / 255.0, 38 / 255.0, 54 / 255.0, 1));
    bottomView_->praiseClick = [weakSelf] {
        if (auto self = weakSelf.lock()) self->praise();
    };
    bottomView_->commentClick = [weakSelf] {
        if (auto self = weakSelf.lock()) self->comment();
    };
    bottomView_->commentButton()->setAccessibilityIdentifier("thread-comment");
    // The bar must be in the view before the table is constrained, as the table's bottom edge is
    // tied to the bar's top and both need a common parent.
    view()->addSubview(bottomView_);
    makeConstraints(bottomView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(OVPostDetailPraiseCommentBottom::kBarHeight);
    });
    tableView()->setTranslatesAutoresizingMaskIntoConstraints(false);
    makeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(view());
        make.bottom().equalTo(bottomView_->layoutTop());
    });
    auto tapToHide = New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->hideKeyBoard();
    });
    // The tap only puts the keyboard away. If it cancelled touches, selecting a row or pressing
    // something inside a cell would stop working, since the recognizer covers the whole table.
    tapToHide->setCancelsTouchesInView(false);
    tableView()->addGestureRecognizer(tapToHide);
    // Fills the bar from a post handed over by a list. When the page was opened by tid alone there
    // is no post yet, the call returns at once, and getPostDetail fills the bar later.
    refreshBottomView();

    // A refresh asks from position 0, which getContentWithNum and applyFloors treat as a
    // replacement of the list rather than an addition to it.
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->getContentWithNum(0);
    });
    // The sheet and the panel cover the whole screen, above everything.
    for (const Ref<UIView>& overlay : {Ref<UIView>(opetationSelectView()), Ref<UIView>(deleteReasonView())}) {
        overlay->setFrame(view()->bounds());
        overlay->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        view()->addSubview(overlay);
    }
    // Draws what is known already before the request goes out, so a handed-over thread is visible
    // while the fresh copy is on its way.
    tableView()->reloadData();
    getPostDetail();
}

void OVPostDetailViewController::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void OVPostDetailViewController::viewDidAppear(bool animated) {
    OVBaseMoreViewController::viewDidAppear(animated);
    // The page appears again each time a pushed screen is closed, but the input bar is to be
    // placed once; the flag keeps later appearances from placing it again.
    if (inputBarPlaced_) return;
    inputBarPlaced_ = true;
    // Waits just below the visible area and rises with the keyboard.
    inputBar()->placeBelow(view());
}

void OVPostDetailViewController::viewWillDisappear(bool animated) {
    // Runs when another screen is pushed over the page as well as when the page is closed, so the
    // voice interruption is announced in both cases.
    OVBaseMoreViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

void OVPostDetailViewController::showAutoHideTip(const std::string& text) { hud_.showTip(text); }

void OVPostDetailViewController::refreshBottomView() {
    // Called from several places, some before the bar exists or before a thread is loaded, so
    // either one missing simply means there is nothing to update yet.
    if (!bottomView_ || !detailPost_) return;
    bottomView_->setIsPraised(detailPost_->isRecommend, detailPost_->recommend_add, detailPost_->replies);
}

// Loads the thread and, only on success, starts the refresh that loads the floors. On failure a
// tip is shown and a thread handed over earlier stays on screen. A reply with code 0 but no usable
// first entry counts as a failure too.
void OVPostDetailViewController::getPostDetail() {
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::getPostDetailWithTid(
        tid_,
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto detail = std::dynamic_pointer_cast<OVPostListApiModel>(reply);
            if (detail && detail->code == 0) {
                if (detail->data.empty() || !detail->data.front()) {
                    self->showAutoHideTip(kPostDetailFailedText);
                    return;
                }
                self->setDetailPost(detail->data.front());
                self->refreshBottomView();
                self->tableView()->reloadData();
                // Comes after setDetailPost because getContentWithNum takes the tid from
                // detailPost_ and ends the refresh without a request when there is none.
                self->beginingRefresh();
                return;
            }
            if (!detail || detail->msg.empty()) {
                self->showAutoHideTip(kPostDetailFailedText);
                return;
            }
            self->showAutoHideTip(detail->msg);
            // For this code the page closes itself, one second late so that the message can be
            // read. The delayed block locks the page anew, since the user may have left in the
            // meantime; then nothing is popped.
            if (detail->code == kPostDetailGoneCode) {
                DispatchQueue::main()->after(1.0, [weakSelf] {
                    auto screen = weakSelf.lock();
                    if (!screen) return;
                    if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(true);
                });
            }
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->showAutoHideTip(kPostDetailFailedText);
        });
}

// Asks for one page of floors from the given position, with the current sort order and host
// filter. Every way out must reach afterRequstBeforeReloadData, directly, through floorPageFailed
// or through applyFloors, or the refresh control would keep running.
void OVPostDetailViewController::getContentWithNum(std::int64_t start) {
    if (!detailPost_) {
        afterRequstBeforeReloadData();
        return;
    }
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::getPostContentWithTid(
        detailPost_->tid, start, kPostDetailPageLimit, inverted_ ? 0 : 1, onlyHost_ ? 1 : 0,
        [weakSelf, start](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto page = std::dynamic_pointer_cast<OVPostContentApiModel>(reply);
            if (!page || page->code != 0) {
                self->floorPageFailed(page ? page->msg : std::string());
                return;
            }
            // Null entries are dropped here, so the code that later reads replyArray_ can use each
            // floor without a check.
            std::vector<Ref<OVFollowListFollowModel>> floors;
            for (const auto& floor : page->data) {
                if (floor) floors.push_back(floor);
            }
            // Only a refresh carries the first floor. It is taken out of the page and kept for its
            // pid, which a reply needs, and is not listed again below the thread. An empty refresh
            // clears it, and sendReplyWithText then refuses to send.
            if (start == 0) {
                self->postFollowModel_ = floors.empty() ? nullptr : floors.front();
                if (!floors.empty()) floors.erase(floors.begin());
            }
            self->reloadTableViewWithData(std::move(floors), start == 0);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->floorPageFailed({});
        });
}

void OVPostDetailViewController::floorPageFailed(const std::string& msg) {
    afterRequstBeforeReloadData();
    showAutoHideTip(msg.empty() ? kPostDetailFailedText : msg);
}

// Builds the rich text of the floors on a background queue so that long pages don't hold up
// scrolling, then returns to the main queue for the list and the table. The floors are not in
// replyArray_ yet while the worker writes to them, so the table can't read a half-prepared one.
void OVPostDetailViewController::reloadTableViewWithData(std::vector<Ref<OVFollowListFollowModel>> floors,
                                                         bool isRefresh) {
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    DispatchQueue::global()->async([weakSelf, floors = std::move(floors), isRefresh]() mutable {
        for (const auto& floor : floors) floor->showString = OVFollowPostCell::getShowAttributedStringWithPostModel(floor);
        // Both blocks are mutable because a captured vector is const otherwise, and std::move
        // would quietly copy it instead of handing it on.
        DispatchQueue::main()->async([weakSelf, floors = std::move(floors), isRefresh]() mutable {
            if (auto self = weakSelf.lock()) self->applyFloors(std::move(floors), isRefresh);
        });
    });
}

void OVPostDetailViewController::applyFloors(std::vector<Ref<OVFollowListFollowModel>> floors, bool isRefresh) {
    // The first floor held apart counts towards a full page after a refresh.
    const std::size_t received = floors.size() + (isRefresh ? 1 : 0);
    if (isRefresh) {
        replyArray_ = std::move(floors);
    } else {
        std::vector<Ref<OVFollowListFollowModel>> joined = replyArray_;
        joined.insert(joined.end(), floors.begin(), floors.end());
        replyArray_ = std::move(joined);
    }
    // The base ends the control and starts a pull that waited for this page.
    afterRequstBeforeReloadData();
    // A full page suggests that more may follow, so the footer stays; a shorter one is the end of
    // the list. replySucceedWithModel relies on this: no footer means that the last floor is
    // loaded.
    if (received >= static_cast<std::size_t>(kPostDetailPageLimit)) addTableViewFooter(); else removeFooterView();
    tableView()->reloadData();
}

// Does nothing when a footer exists, so it can be called after every full page without stacking
// footers or blocks.
void OVPostDetailViewController::addTableViewFooter() {
    if (moreFooter()) return;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    addFooterRefreshBlock([weakSelf] {
        // The start is worked out when the user pulls, not when the footer is made. The extra 1
        // stands for the first floor outside replyArray_: after 20 floors came in, 19 are listed
        // and the next page starts at 20.
        if (auto self = weakSelf.lock()) self->getContentWithNum(static_cast<std::int64_t>(self->replyArray_.size()) + 1);
    });
}

// Empties the list at once, so that floors of the old order or filter don't stay visible while the
// new ones load, then lets the refresh control start the request.
void OVPostDetailViewController::restartFloors() {
    replyArray_ = {};
    tableView()->reloadData();
    beginingRefresh();
}

void OVPostDetailViewController::onlyHostClick() {
    // Switching is ignored while a page is loading. Otherwise the answer to the old filter could
    // fill the list after the flag had changed, and the rows would no longer match the button.
    if (isRefreshing() || isLoadMore()) return;
    onlyHost_ = !onlyHost_;
    hostButton_->setSelected(onlyHost_);
    restartFloors();
}

void OVPostDetailViewController::invertedClick() {
    // Same guard as in onlyHostClick: a page still on its way was asked for in the old order and
    // must not be mixed with floors in the new one.
    if (isRefreshing() || isLoadMore()) return;
    inverted_ = !inverted_;
    restartFloors();
}

void OVPostDetailViewController::followDeleteNotify(const Ref<OVFollowListFollowModel>& floor) {
    // Floors are matched by pid because the notification may carry a different object for the same
    // floor. A floor that isn't listed, such as one on a page not loaded yet, leaves the table
    // alone.
    auto found = std::find_if(replyArray_.begin(), replyArray_.end(),
                              [&](const auto& listed) { return listed->pid == floor->pid; });
    if (found == replyArray_.end()) return;
    std::vector<Ref<OVFollowListFollowModel>> rest;
    for (auto it = replyArray_.begin(); it != replyArray_.end(); ++it) {
        if (it != found) rest.push_back(*it);
    }
    replyArray_ = std::move(rest);
    tableView()->reloadData();
}

void OVPostDetailViewController::followChangedNotify(const Ref<OVFollowListFollowModel>& floor) {
    auto found = std::find_if(replyArray_.begin(), replyArray_.end(),
                              [&](const auto& listed) { return listed->pid == floor->pid; });
    if (found == replyArray_.end()) return;
    (*found)->cellHeight = OVFollowPostCell::cellHeightWithPostModel(*found, false);
    tableView()->reloadData();
}

void OVPostDetailViewController::viewImages(const std::vector<std::string>& urls, std::size_t index) {
    arraysBrowser_ = urls;
    OVPostCellImagesSubView::showArrivedPictures(urls, index);
}

void OVPostDetailViewController::pushToWebControllerWithURL(const std::string& url) {
    OVForumNavigation::pushWebPage(navigationController(), url);
}

void OVPostDetailViewController::jumpToUserHomePage(std::int64_t uid) {
    OVAppInnerJumpHelper::jumpToPersonalHomeWithUid(std::to_string(uid), navigationController());
}

// Prepares the cell of the thread itself. It gets its own blocks for links, video and measured
// height, while the picture and user blocks are shared with the floor cells.
Ref<UITableViewCell> OVPostDetailViewController::firstFloorCell(
    UITableView& table, const std::function<void(const std::vector<std::string>&, std::size_t)>& showPictures,
    const std::function<void(std::int64_t)>& openUser) {
    auto cell = std::dynamic_pointer_cast<OVDetailPostCell>(table.dequeueReusableCellWithIdentifier(kPostDetailCellId));
    if (!cell || !detailPost_) return cell;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    cell->clickImage = showPictures;
    cell->clickAvatar = openUser;
    // Links in the thread itself may open the app's own screens.
    cell->clickUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (!self) return;
        // The app's own jump is tried first and the web page is only the fallback. Links in reply
        // floors skip this step and go straight to the web page.
        if (!OVAppInnerJumpHelper::jumpUrlString(url, self->navigationController())) self->pushToWebControllerWithURL(url);
    };
    cell->clickVideo = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) OVPostCellVideoSubView::playVideoWithUrl(url, *self);
    };
    // The page's measured height replaces the estimate once.
    cell->cellHeightChanged = [weakSelf, cellRef = Weak<OVDetailPostCell>(cell)](double height) {
        auto self = weakSelf.lock();
        auto shown = cellRef.lock();
        if (!self || !self->detailPost_) return;
        if (shown) self->firstFloorContentHeight_ = shown->contentHeight();
        self->detailPost_->detailCellHeight = height;
        self->tableView()->reloadData();
    };
    cell->displayContentWithPostModel(detailPost_);
    return cell;
}

// Opens a floor on its own page. There are three kinds of call: a tap on a reply passes that reply
// and true, a reply tap without one passes null and false, and a tap on the row passes null and
// true.
void OVPostDetailViewController::followDetailWithFollowModel(const Ref<OVFollowListFollowModel>& floor,
                                                             const Ref<OVFollowReplyModel>& reply, bool showReplyFirst) {
    auto nav = navigationController();
    if (!nav || !floor) return;
    auto detail = New<OVFollowDetailViewController>();
    if (detailPost_) {
        detail->tid = detailPost_->tid;
        detail->fid = detailPost_->fid;
    }
    detail->detailFollow = floor;
    detail->replyToReply = reply;
    detail->showReplyFirst = showReplyFirst;
    nav->pushViewController(detail, true);
}

void OVPostDetailViewController::followOperation(const Ref<OVFollowListFollowModel>& floor) {
    if (!floor) return;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    TapBlockDelegate::showActionSheet(view(), "", "取消", "举报", {}, [weakSelf, floor](std::size_t index) {
        auto self = weakSelf.lock();
        // The sheet has a single entry besides cancel, so index 0 is the report and any other
        // index is ignored.
        if (!self || index != 0) return;
        auto report = New<OVPostReportViewController>();
        report->follow = floor;
        report->fid = self->detailPost_ ? self->detailPost_->fid : 0;
        report->pid = floor->pid;
        if (auto nav = self->navigationController()) nav->pushViewController(report, true);
    });
}

// --- the reply box and replying ---

Ref<OVInputBar> OVPostDetailViewController::inputBar() {
    if (inputBar_) return inputBar_;
    inputBar_ = OVInputBar::inputBarWithImageSelectView();
    inputBar_->setPlaceHolder("输入回复...");
    inputBar_->setFitWhenKeyboardShowOrHide(true);
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    inputBar_->setDidSendClicked([weakSelf](const std::string& text) {
        // Trimmed before the checks in sendReplyWithText, so a text of blanks counts as empty and
        // padding doesn't help to reach the minimum length.
        if (auto self = weakSelf.lock()) self->sendReplyWithText(str::trim(text));
    });
    inputBar_->imageSelectView()->setAddImageClickBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->addImage();
    });
    inputBar_->imageSelectView()->setDeleteImageAtIndex([weakSelf](NSInteger index) {
        auto self = weakSelf.lock();
        if (!self) return;
        // The sign is tested before the cast, since a negative index would become a huge unsigned
        // number. The entry is removed by position, which works because setAssets builds the
        // thumbnails in the order of assets_.
        if (index >= 0 && static_cast<std::size_t>(index) < self->assets_.size()) self->assets_.erase(self->assets_.begin() + index);
        self->inputBar_->layout();
    });
    return inputBar_;
}

void OVPostDetailViewController::comment() { inputBar()->becomeFirstResponder(); }

void OVPostDetailViewController::hideKeyBoard() {
    if (inputBar_) inputBar_->hideKeyBoard();
}

// Replaces the chosen pictures and redraws the thumbnails to match. An entry is either a library
// asset, which supplies its own thumbnail, or a plain image, which is shown itself. An empty list
// clears the selection after a sent reply.
void OVPostDetailViewController::setAssets(std::vector<Ref<NSObject>> assets) {
    assets_ = std::move(assets);
    std::vector<Ref<UIImage>> thumbnails;
    for (const auto& asset : assets_) {
        if (auto library = std::dynamic_pointer_cast<PhotoAsset>(asset)) {
            thumbnails.push_back(library->thumbnail());
        } else if (auto image = std::dynamic_pointer_cast<UIImage>(asset)) {
            thumbnails.push_back(image);
        }
    }
    inputBar()->imageSelectView()->setSelectedImages(thumbnails);
    inputBar()->layout();
}

void OVPostDetailViewController::addImage() {
    auto picker = New<PhotoAssetPickerController>();
    // Camera pictures are not in the library grid: they stay chosen, ahead of the new pick.
    std::vector<Ref<PhotoAsset>> chosenInLibrary;
    std::vector<Ref<NSObject>> cameraPictures;
    for (const auto& asset : assets_) {
        if (auto library = std::dynamic_pointer_cast<PhotoAsset>(asset)) {
            chosenInLibrary.push_back(library);
        } else if (asset) {
            cameraPictures.push_back(asset);
        }
    }
    // Camera pictures use up part of the limit: if it were 9 and two were held, the picker would
    // allow 7. The counts are unsigned, so std::min keeps the subtraction from wrapping round to a
    // huge number.
    picker->setMaxCount(kReplyMaxImages - std::min(cameraPictures.size(), kReplyMaxImages));
    picker->setSelectedAssets(chosenInLibrary);
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    picker->didFinishPicking = [weakSelf, cameraPictures](const std::vector<PhotoPickerItem>& items) {
        auto self = weakSelf.lock();
        if (!self) return;
        // The result replaces the old selection instead of adding to it: the library pictures
        // chosen before were preselected in the picker, so keeping them here as well would double
        // them, and ones the user deselected would come back.
        std::vector<Ref<NSObject>> picked = cameraPictures;
        for (const auto& item : items) {
            if (item.asset) {
                picked.push_back(item.asset);
            } else if (item.image) {
                picked.push_back(item.image);
            }
        }
        if (picked.size() > kReplyMaxImages) picked.resize(kReplyMaxImages);
        self->setAssets(std::move(picked));
    };
    presentViewController(picker, true);
}

// Checks the reply and starts sending. Pictures alone are enough, so the length rule applies only
// without them. In the two refusals where text may have been typed, it is put back after a short
// delay so the user can go on with it.
void OVPostDetailViewController::sendReplyWithText(const std::string& text) {
    hideKeyBoard();
    if (text.empty() && assets_.empty()) {
        showAutoHideTip("请输入回复内容");
        return;
    }
    // The length is counted in UTF-16 units: four Chinese characters count 4 and are refused, five
    // pass, and an emoji outside the basic plane counts 2, so three of those give 6 and pass.
    if (str::utf16Length(text) < kReplyMinLength && assets_.empty()) {
        showAutoHideTip("回复内容不得少于5字");
        inputBar()->setTextLater(text, kReplyTextBackDelay);
        return;
    }
    if (!postFollowModel_ || !detailPost_) {
        showAutoHideTip("未成功返回跟帖，请尝试刷新列表");
        inputBar()->setTextLater(text, kReplyTextBackDelay);
        return;
    }
    // Each attempt gets a fresh list with one empty slot per possible picture. Upload callbacks
    // hold the list of their own attempt, so a late one can't write its key into this one. It must
    // be set before sendReplyPostWithText, which reads it without a null check.
    uploadedImageKeys_ = std::make_shared<std::vector<std::string>>(kReplyMaxImages);
    if (assets_.empty()) {
        sendReplyPostWithText(text);
    } else {
        uploadImageWithText(text);
    }
}

void OVPostDetailViewController::uploadImageWithText(const std::string& text) {
    hud_.showBusy("准备上传图片");
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::getQnUploadKeyWithType(
        "image",
        [weakSelf, text](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const Value* data = raw ? objectForKey(raw->value, "data") : nullptr;
            // A missing code reads as -1 and so counts as a failure, like a missing data object.
            // The data pointer points into raw, which is held until the token and prefix have been
            // read.
            if (!raw || integerForKey(raw->value, "code", -1) != 0 || !data) {
                self->replyFailedWithText(text, "准备上传图片失败");
                return;
            }
            self->uploadAlassetWithToken(stringForKey(*data, "token"), stringForKey(*data, "prefix"), text);
        },
        [weakSelf, text](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->replyFailedWithText(text, "准备上传图片失败");
        });
}

// Uploads all chosen pictures side by side and sends the reply when the last one is done. One
// failure is enough to stop the reply: a failed upload doesn't raise the count, so the count can't
// reach the total any more.
void OVPostDetailViewController::uploadAlassetWithToken(const std::string& token, const std::string& prefix,
                                                        const std::string& text) {
    hud_.showBusy("上传图片");
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    // The keys and the count of this attempt, whatever order the uploads finish in.
    auto keys = uploadedImageKeys_;
    auto uploaded = std::make_shared<std::size_t>(0);
    const std::size_t total = assets_.size();
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        Ref<UIImage> image;
        if (auto library = std::dynamic_pointer_cast<PhotoAsset>(assets_[i])) {
            image = library->fullImage();
        } else {
            image = std::dynamic_pointer_cast<UIImage>(assets_[i]);
        }
        if (!image) {
            replyFailedWithText(text, "上传图片失败");
            // Uploads already started run on, but total is the number of all pictures. If the
            // second of three can't be read, at most one upload is counted and the reply isn't
            // sent.
            break;
        }
        auto manager = New<UploadManager>();
        // The key is the prefix plus the position, so a prefix of "p_" gives "p_0", "p_1" and so
        // on. The block also holds the manager, which has no other owner here once the loop moves
        // on.
        manager->putData(UIImageJPEGRepresentation(image, kReplyJpegQuality), prefix + std::to_string(i), token,
                         [weakSelf, manager, keys, uploaded, total, i, text](const UploadResponseInfo&,
                                                                             const std::string& key,
                                                                             const Value& response) {
                             auto self = weakSelf.lock();
                             if (!self) return;
                             if (response.is_null()) {
                                 self->replyFailedWithText(text, "上传图片失败");
                                 return;
                             }
                             // The key goes into the slot of its picture, not at the end, so the
                             // reply lists the pictures in the chosen order even if the third
                             // upload finishes first.
                             if (i < keys->size()) (*keys)[i] = key;
                             if (++*uploaded == total) self->sendReplyPostWithText(text);
                         });
    }
}

// Sends the text with the uploaded keys as a reply to the thread's first floor. It is reached
// straight from sendReplyWithText when there are no pictures, or from the last finished upload.
void OVPostDetailViewController::sendReplyPostWithText(const std::string& text) {
    hud_.showBusy("发送评论");
    OVBaseViewController::eventPostComment();
    std::vector<std::string> images;
    for (const auto& key : *uploadedImageKeys_) {
        // Unused slots are still empty and are left out: two pictures give two keys, whatever the
        // limit is.
        if (!key.empty()) images.push_back(key);
    }
    // Tested again although sendReplyWithText did so, because an upload takes time and a refresh
    // that came back empty in between clears postFollowModel_.
    if (!detailPost_ || !postFollowModel_) {
        replyFailedWithText(text, "评论失败");
        return;
    }
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::replyPostWithTid(
        detailPost_->tid, detailPost_->fid, postFollowModel_->pid, text, images, 0,
        [weakSelf, text](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto sent = std::dynamic_pointer_cast<OVPostSendApiModel>(reply);
            if (!sent || sent->code != 0) {
                self->replyFailedWithText(text, sent && !sent->msg.empty() ? sent->msg : "评论失败");
                return;
            }
            self->replySucceedWithModel(sent->data);
            if (sent->data) OVPostNotifyManager::postExperanceChangeNotifyWithObject(sent->data);
        },
        [weakSelf, text](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->replyFailedWithText(text, "评论失败");
        });
}

// Clears the chosen pictures, adds the new floor to the list where its place is known, and raises
// the reply count. The count and the notification don't depend on the floor being shown, so they
// follow even when the reply carried no data.
void OVPostDetailViewController::replySucceedWithModel(const Ref<OVPostSendRetDataModel>& data) {
    hud_.showTip(data && !data->extraMessage.empty() ? data->extraMessage : "发送成功");
    setAssets({});
    // The new floor shows at once only where the loaded part of the list ends.
    const bool everyFloorLoaded = !moreFooter();
    // In normal order the new floor belongs at the very end, which is only on screen when no
    // further pages remain. In inverted order it belongs at the top, which is always loaded. In
    // the remaining case it appears when its page is loaded.
    if (data && (everyFloorLoaded || inverted_)) {
        auto floor = New<OVFollowListFollowModel>();
        floor->message = data->message;
        floor->author = data->author;
        floor->createTime = data->createTime;
        floor->pid = data->pid;
        // The author's id, picture and medal come from the signed-in user, not from the send
        // reply. Without user information the floor is still shown, with these fields left at
        // their defaults.
        if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) {
            floor->authorid = user->uid;
            floor->photoUrl = user->photoUrl;
            floor->medal = user->medal;
        }
        floor->first = 0;
        // The text and height are prepared here because this floor doesn't pass through
        // reloadTableViewWithData, where loaded floors get their text.
        floor->showString = OVFollowPostCell::getShowAttributedStringWithPostModel(floor);
        floor->cellHeight = OVFollowPostCell::cellHeightWithPostModel(floor, false);
        std::vector<Ref<OVFollowListFollowModel>> floors;
        if (inverted_) floors.push_back(floor);
        floors.insert(floors.end(), replyArray_.begin(), replyArray_.end());
        if (!inverted_) floors.push_back(floor);
        replyArray_ = std::move(floors);
        tableView()->reloadData();
    }
    if (detailPost_) {
        detailPost_->replies += 1;
        refreshBottomView();
        OVPostNotifyManager::postPostChangedNotifyWithObject(detailPost_);
    }
}

// Common end of every failed step after the checks. Each callback carries the text along so that
// it can be given back here. assets_ is left as it is, and sending again uploads all pictures anew
// into a new key list.
void OVPostDetailViewController::replyFailedWithText(const std::string& text, const std::string& msg) {
    hud_.showOutcomeTip(msg);
    // The keyboard opens again with the text; the chosen pictures stay.
    inputBar()->becomeFirstResponder();
    inputBar()->setTextLater(text, 0);
}

NSInteger OVPostDetailViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVPostDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // No post means no rows, a post without a poll one, and a post with a poll two. Row 1 of this
    // section is therefore always the poll, which the cell and height methods rely on.
    if (section == 0) return detailPost_ ? (detailPostHasPollRow(detailPost_) ? 2 : 1) : 0;
    return static_cast<NSInteger>(replyArray_.size());
}

// Cells are reused, so their blocks are set again each time; a block left from an earlier row
// would act on the wrong floor. The blocks hold the page weakly because the page owns the table
// and the table its cells, which would otherwise form a cycle.
Ref<UITableViewCell> OVPostDetailViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    auto openUser = [weakSelf](std::int64_t uid) {
        if (auto self = weakSelf.lock()) self->jumpToUserHomePage(uid);
    };
    auto showPictures = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
        if (auto self = weakSelf.lock()) self->viewImages(urls, index);
    };
    if (indexPath.section() == 0 && indexPath.row() == 1) {
        auto cell = std::dynamic_pointer_cast<OVPostDetailPollCell>(table.dequeueReusableCellWithIdentifier(kDetailPollCellId));
        if (!cell) return cell;
        cell->displayPollWithPostModel(detailPost_);
        cell->clickForVote = [weakSelf](const OVPostVoteChosenIds& ids) {
            if (auto self = weakSelf.lock()) self->pollAnswersWithOptions(ids);
        };
        return cell;
    }
    if (indexPath.section() == 0) return firstFloorCell(table, showPictures, openUser);
    auto cell = std::dynamic_pointer_cast<OVFollowPostCell>(table.dequeueReusableCellWithIdentifier(kFollowPostCellId));
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= replyArray_.size()) return cell;
    cell->displayContentWithPostModel(replyArray_[row]);
    cell->clickImage = showPictures;
    cell->clickAvatar = openUser;
    cell->clickUrl = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
    };
    // The floor itself is captured, not its row number, so a tap opens the right floor even if
    // others were added or removed since the cell was filled.
    cell->clickReply = [weakSelf, floor = replyArray_[row]](const Ref<OVFollowReplyModel>& reply) {
        if (auto self = weakSelf.lock()) self->followDetailWithFollowModel(floor, reply, reply != nullptr);
    };
    cell->operationBlock = [weakSelf](const Ref<OVFollowListFollowModel>& floor) {
        if (auto self = weakSelf.lock()) self->followOperation(floor);
    };
    return cell;
}

std::optional<CGFloat> OVPostDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        if (!detailPost_) return 0;
        // Measured on every call instead of cached, since a vote changes the poll data and may
        // change the row's height with it.
        if (indexPath.row() == 1) return OVPostDetailPollCell::cellHeightWithPostModel(*detailPost_);
        // A height of 0 or less means not measured yet. The estimate uses the last content height
        // the cell reported and is stored in the model, until cellHeightChanged puts the measured
        // value in its place.
        if (detailPost_->detailCellHeight <= 0) {
            detailPost_->detailCellHeight = OVDetailPostCell::cellHeightWithPostModel(detailPost_, firstFloorContentHeight_);
        }
        return detailPost_->detailCellHeight;
    }
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= replyArray_.size()) return 0;
    auto& floor = replyArray_[row];
    // Here 0 marks a floor without a height. Floors from the server are measured when the table
    // first asks, and scrolling then uses the stored value.
    if (floor->cellHeight == 0) floor->cellHeight = OVFollowPostCell::cellHeightWithPostModel(floor, false);
    return floor->cellHeight;
}

std::optional<CGFloat> OVPostDetailViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : 30;
}

Ref<UIView> OVPostDetailViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    // One label can serve as the header because only the second section has one; a view can't be
    // in two places at once.
    return section == 0 ? nullptr : Ref<UIView>(sectionLabel_);
}

void OVPostDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A tap on the thread or poll row only clears the highlight; a tap on a floor opens it with
    // its replies first.
    if (indexPath.section() == 1 && row < replyArray_.size()) followDetailWithFollowModel(replyArray_[row], nullptr, true);
}

// Sends the chosen options and, once they are accepted, updates the poll in place instead of
// loading the thread again. An empty choice is answered with a tip worded for single or multiple
// choice, and no request is made.
void OVPostDetailViewController::pollAnswersWithOptions(const std::set<std::int64_t>& optionIds) {
    if (!detailPost_ || !detailPost_->pollInfo) return;
    if (optionIds.empty()) {
        showAutoHideTip(detailPost_->pollInfo->multiple != 0 ? "请至少选择一个投票项" : "请选择一个投票项");
        return;
    }
    std::string joined;
    // The set is sorted and free of duplicates, so choosing 7 and then 3 gives "3|7"; the
    // separator is left out before the first id.
    for (const auto id : optionIds) joined += (joined.empty() ? "" : "|") + std::to_string(id);
    const std::set<std::int64_t> sent = optionIds;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::pollAnswersWithTid(
        tid_,
        joined,
        [weakSelf, sent](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            // Looked up afresh rather than captured, because getPostDetail may have put another
            // post in place while the vote was on its way; the counts must go to the one on
            // screen.
            if (!self || !self->detailPost_ || !self->detailPost_->pollInfo) return;
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const Value answer = raw ? raw->value : Value();
            if (!answer.is_object() || integerForKey(answer, "code", -1) != 0) {
                const Value* msg = answer.is_object() ? objectForKey(answer, "msg") : nullptr;
                // The server's message is used only if it is a string that isn't empty; in every
                // other case the general failure text is shown.
                const bool hasMsg = msg && msg->is_string() && !msg->get<std::string>().empty();
                self->showAutoHideTip(hasMsg ? msg->get<std::string>() : "投票失败");
                return;
            }
            self->showAutoHideTip("投票成功");
            auto& poll = *self->detailPost_->pollInfo;
            poll.allowVote = 0;
            // One person voted, so voters rises by 1 however many options were chosen, while each
            // chosen option gains a vote: for 3 and 7 that is one voter and two votes. allowVote
            // is cleared at the same time, so the redrawn poll reflects that the vote has been
            // used.
            poll.voters += 1;
            for (const auto& option : poll.pollOption) {
                if (!option || !sent.count(option->polloptionid)) continue;
                option->votes += 1;
                option->isSet = 1;
            }
            // The poll row measures itself; the thread row keeps its page's height.
            self->tableView()->reloadData();
            OVPostNotifyManager::postVoteSuccessNotifyWithObject(self->detailPost_);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->showAutoHideTip("投票失败");
        });
}
