#include "forum/OVPostDetailViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostContentApiModel.h"
#include "community/model/OVPostListApiModel.h"
#include "community/model/OVPostListPostModel.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "forum/OVFollowPostCell.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/vote/OVPostDetailPollCell.h"
#include "hud/OVHudUtil.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "router/OVAppInnerJumpHelper.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "web/OVWebViewController.h"

OV_REGISTER_CLASS(OVPostDetailViewController);

namespace {
constexpr const char* kPostDetailCellId = "detailPostCellId";
constexpr const char* kFollowPostCellId = "followPostCellId";
constexpr const char* kDetailPollCellId = "detailPollCellId";

bool detailPostHasPollRow(const Ref<OVPostListPostModel>& post) {
    return post && OVPostDetailPollCell::cellHeightWithPostModel(*post) > 0;
}
constexpr const char* kPostDetailFailedText = "请求失败";
constexpr std::int64_t kPostDetailGoneCode = 10006;

const bool kPostDetailBuilderInstalled [[maybe_unused]] = [] {
    OVAppInnerJumpHelper::setScreenBuilder("OVPostDetailViewController", [](const OVJumpScreenRequest& request) {
        const std::int64_t tid = str::integerValue(request.text("tid"));
        return std::static_pointer_cast<UIViewController>(New<OVPostDetailViewController>(tid));
    });
    return true;
}();
}  // namespace

OVPostDetailViewController::OVPostDetailViewController(std::int64_t tid) : tid_(tid) {}

OVPostDetailViewController::~OVPostDetailViewController() { OVPostNotifyManager::removeAllNotifyWithObserver(this); }

void OVPostDetailViewController::didInit() {
    OVBaseMoreViewController::didInit();
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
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
    tableView()->registerClass<OVListPostCell>(kPostDetailCellId);
    tableView()->registerClass<OVFollowPostCell>(kFollowPostCellId);
    tableView()->registerClass<OVPostDetailPollCell>(kDetailPollCellId);

    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    hostButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    hostButton_->setFrame(CGRect{0, 0, 29, 17});
    hostButton_->setImage(UIImage_Orvyn::ovImageNamed("post_host_normal.png"), UIControlStateNormal);
    hostButton_->setImage(UIImage_Orvyn::ovImageNamed("post_host_selected.png"), UIControlStateSelected);
    hostButton_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->onlyHostClick();
    }, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({New<UIBarButtonItem>(Ref<UIView>(hostButton_))});

    sectionLabel_ = New<UILabel>();
    sectionLabel_->setBackgroundColor(UIColor::whiteColor());
    sectionLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x687279"));
    sectionLabel_->setFont(UIFont::systemFontOfSize(12));
    sectionLabel_->setText("   跟帖");

    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->getContentWithNum(0);
    });
    tableView()->reloadData();
    getPostDetail();
}

void OVPostDetailViewController::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void OVPostDetailViewController::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

void OVPostDetailViewController::showAutoHideTip(const std::string& text) { OVHudUtil::showText(text, view()); }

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
                self->tableView()->reloadData();
                self->beginingRefresh();
                return;
            }
            if (!detail || detail->msg.empty()) {
                self->showAutoHideTip(kPostDetailFailedText);
                return;
            }
            self->showAutoHideTip(detail->msg);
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

void OVPostDetailViewController::getContentWithNum(std::int64_t start) {
    if (!detailPost_) {
        if (start == 0) endingRefresh(); else endingLoadMore();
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
                self->floorPageFailed(start, page ? page->msg : std::string());
                return;
            }
            std::vector<Ref<OVFollowListFollowModel>> floors;
            for (const auto& floor : page->data) {
                if (floor) floors.push_back(floor);
            }
            if (start == 0) {
                self->postFollowModel_ = floors.empty() ? nullptr : floors.front();
                if (!floors.empty()) floors.erase(floors.begin());
            }
            self->reloadTableViewWithData(std::move(floors), start == 0);
        },
        [weakSelf, start](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->floorPageFailed(start, {});
        });
}

void OVPostDetailViewController::floorPageFailed(std::int64_t start, const std::string& msg) {
    if (start == 0) endingRefresh(); else endingLoadMore();
    showAutoHideTip(msg.empty() ? kPostDetailFailedText : msg);
}

void OVPostDetailViewController::reloadTableViewWithData(std::vector<Ref<OVFollowListFollowModel>> floors,
                                                         bool isRefresh) {
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    DispatchQueue::global()->async([weakSelf, floors = std::move(floors), isRefresh]() mutable {
        for (const auto& floor : floors) floor->showString = OVFollowPostCell::getShowAttributedStringWithPostModel(floor);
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
        endingRefresh();
    } else {
        std::vector<Ref<OVFollowListFollowModel>> joined = replyArray_;
        joined.insert(joined.end(), floors.begin(), floors.end());
        replyArray_ = std::move(joined);
        endingLoadMore();
    }
    if (received >= static_cast<std::size_t>(kPostDetailPageLimit)) addTableViewFooter(); else removeFooterView();
    tableView()->reloadData();
}

void OVPostDetailViewController::addTableViewFooter() {
    if (moreFooter()) return;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    addFooterRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->getContentWithNum(static_cast<std::int64_t>(self->replyArray_.size()) + 1);
    });
}

void OVPostDetailViewController::restartFloors() {
    replyArray_ = {};
    tableView()->reloadData();
    beginingRefresh();
}

void OVPostDetailViewController::onlyHostClick() {
    if (isRefreshing() || isLoadMore()) return;
    onlyHost_ = !onlyHost_;
    hostButton_->setSelected(onlyHost_);
    restartFloors();
}

void OVPostDetailViewController::invertedClick() {
    if (isRefreshing() || isLoadMore()) return;
    inverted_ = !inverted_;
    restartFloors();
}

void OVPostDetailViewController::followDeleteNotify(const Ref<OVFollowListFollowModel>& floor) {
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
    auto nav = navigationController();
    if (!nav) return;
    auto web = New<OVWebViewController>(url);
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void OVPostDetailViewController::jumpToUserHomePage(std::int64_t uid) {
    OVAppInnerJumpHelper::jumpToPersonalHomeWithUid(std::to_string(uid), navigationController());
}

NSInteger OVPostDetailViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVPostDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return detailPost_ ? (detailPostHasPollRow(detailPost_) ? 2 : 1) : 0;
    return static_cast<NSInteger>(replyArray_.size());
}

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
    if (indexPath.section() == 0) {
        auto cell = std::dynamic_pointer_cast<OVListPostCell>(table.dequeueReusableCellWithIdentifier(kPostDetailCellId));
        if (!cell || !detailPost_) return cell;
        // The poll shows in detail presentation in its own row below.
        cell->setShowsPollBlock(false);
        cell->displayContentWithPostModel(detailPost_, false, 0);
        cell->clickImage = showPictures;
        cell->clickAvatar = openUser;
        cell->clickUserName = openUser;
        // Links in the thread itself may open the app's own screens.
        cell->clickUrl = [weakSelf](const std::string& url) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (!OVAppInnerJumpHelper::jumpUrlString(url, self->navigationController())) self->pushToWebControllerWithURL(url);
        };
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVFollowPostCell>(table.dequeueReusableCellWithIdentifier(kFollowPostCellId));
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= replyArray_.size()) return cell;
    cell->displayContentWithPostModel(replyArray_[row]);
    cell->clickImage = showPictures;
    cell->clickAvatar = openUser;
    cell->clickUrl = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
    };
    return cell;
}

std::optional<CGFloat> OVPostDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        if (!detailPost_) return 0;
        if (indexPath.row() == 1) return OVPostDetailPollCell::cellHeightWithPostModel(*detailPost_);
        return OVListPostCell::cellHeightWithPostModel(detailPost_, false, 0, false);
    }
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= replyArray_.size()) return 0;
    auto& floor = replyArray_[row];
    if (floor->cellHeight == 0) floor->cellHeight = OVFollowPostCell::cellHeightWithPostModel(floor, false);
    return floor->cellHeight;
}

std::optional<CGFloat> OVPostDetailViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : 30;
}

Ref<UIView> OVPostDetailViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? nullptr : Ref<UIView>(sectionLabel_);
}

void OVPostDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
}

void OVPostDetailViewController::pollAnswersWithOptions(const std::set<std::int64_t>& optionIds) {
    if (!detailPost_ || !detailPost_->pollInfo) return;
    if (optionIds.empty()) {
        showAutoHideTip(detailPost_->pollInfo->multiple != 0 ? "请至少选择一个投票项" : "请选择一个投票项");
        return;
    }
    std::string joined;
    for (const auto id : optionIds) joined += (joined.empty() ? "" : "|") + std::to_string(id);
    const std::set<std::int64_t> sent = optionIds;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::pollAnswersWithTid(
        tid_,
        joined,
        [weakSelf, sent](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self || !self->detailPost_ || !self->detailPost_->pollInfo) return;
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            const Value answer = raw ? raw->value : Value();
            if (!answer.is_object() || integerForKey(answer, "code", 0) != 0) {
                const Value* msg = answer.is_object() ? objectForKey(answer, "msg") : nullptr;
                const bool hasMsg = msg && msg->is_string() && !msg->get<std::string>().empty();
                self->showAutoHideTip(hasMsg ? msg->get<std::string>() : "投票失败");
                return;
            }
            self->showAutoHideTip("投票成功");
            auto& poll = *self->detailPost_->pollInfo;
            poll.allowVote = 0;
            poll.voters += 1;
            for (const auto& option : poll.pollOption) {
                if (!option || !sent.count(option->polloptionid)) continue;
                option->votes += 1;
                option->isSet = 1;
            }
            self->detailPost_->detailCellHeight = OVListPostCell::cellHeightWithPostModel(self->detailPost_, false, 0, false) +
                                                 OVPostDetailPollCell::cellHeightWithPostModel(*self->detailPost_);
            self->tableView()->reloadData();
            OVPostNotifyManager::postVoteSuccessNotifyWithObject(self->detailPost_);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->showAutoHideTip("投票失败");
        });
}
