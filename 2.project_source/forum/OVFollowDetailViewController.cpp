/*
 * Shows one floor of a thread with the replies to it, and lets the user answer, report or delete.
 * The floor, detailFollow, is either set by the opener or fetched by tid and pid, and the replies
 * are loaded page by page once it is there. replyArray_ holds the loaded replies and its size is
 * the start of the next page, while the presence of the footer means more may follow. replyToReply
 * decides whether sent text answers the floor or one reply. Successful sends and deletes change
 * this shared state first, then tell other screens through OVPostNotifyManager.
 */
#include "forum/OVFollowDetailViewController.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "apputil/OVUtils.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/AdminOperate.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVFollowReplyListApiModel.h"
#include "community/model/OVFollowReplyModel.h"
#include "community/model/OVPostContentApiModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVPostSendApiModel.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "forum/OVFollowPostCell.h"
#include "forum/OVFollowReplyCell.h"
#include "forum/OVFollowReplysSubView.h"
#include "forum/OVForumNavigation.h"
#include "forum/OVInputBar.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostReportViewController.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "list/OVMoreFooter.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVFollowDetailViewController);

namespace {
constexpr const char* kFollowDetailFloorCellId = "followPostCellId";
constexpr const char* kFollowDetailReplyCellId = "followReplyCellId";
constexpr const char* kFollowDetailFloorPlaceholder = "输入回复...";
// Counted in UTF-16 units: five Chinese characters pass and "abcd" does not. An emoji that takes
// two units counts as two.
constexpr std::size_t kFollowDetailMinReplyLength = 5;
// Applies to text refused for being too short. The other failures put the text back with a delay
// of 0.
constexpr double kFollowDetailTextBackDelay = 0.5;

// For a reply by "Ann" the bar shows "回复 Ann：", which tells the user whom the text will answer.
std::string followDetailReplyPlaceholder(const OVFollowReplyModel& reply) { return "回复 " + reply.author + "："; }
}  // namespace

OVFollowDetailViewController::OVFollowDetailViewController() = default;

OVFollowDetailViewController::~OVFollowDetailViewController() = default;

void OVFollowDetailViewController::didInit() {
    OVBaseMoreViewController::didInit();
    hud_ = OVForumScreenHud(weakSelf<UIViewController>());
}

// Created on first use and then kept, so a placeholder can be set before the bar is on screen.
// Placing it in the view is left to viewDidAppear.
Ref<OVInputBar> OVFollowDetailViewController::inputBar() {
    if (inputBar_) return inputBar_;
    inputBar_ = OVInputBar::inputBar();
    inputBar_->setPlaceHolder(kFollowDetailFloorPlaceholder);
    inputBar_->setFitWhenKeyboardShowOrHide(true);
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    // The bar is owned by this screen and keeps the callback, so the screen is held weakly to
    // avoid a cycle.
    inputBar_->setDidSendClicked([weakSelf](const std::string& text) {
        if (auto self = weakSelf.lock()) self->sendReplyWithText(text);
    });
    return inputBar_;
}

void OVFollowDetailViewController::viewDidLoad() {
    setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    OVBaseMoreViewController::viewDidLoad();
    const auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    view()->setBackgroundColor(grey);
    setTitle("回复详情");
    tableView()->setBackgroundColor(grey);
    tableView()->setAlwaysBounceVertical(true);
    tableView()->registerClass<OVFollowPostCell>(kFollowDetailFloorCellId);
    tableView()->registerClass<OVFollowReplyCell>(kFollowDetailReplyCellId);
    // A white strip 10 points high closes the list below the last reply, against the grey
    // background.
    auto footer = New<UIView>(CGRect{0, 0, tableView()->bounds().width(), 10});
    footer->setBackgroundColor(UIColor::whiteColor());
    tableView()->setTableFooterView(footer);

    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    // Added before the first refresh is started below. A refresh asks for start 0, which replaces
    // the list instead of extending it.
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->getReplysWithNum(0);
    });
    // With the floor at hand the replies can be loaded at once. Otherwise the floor is fetched
    // first, and its success handler starts the refresh.
    if (detailFollow) {
        refreshTitle();
        beginingRefresh();
    } else {
        getFollowDetail();
    }
    if (showReplyFirst) {
        // A reply chosen by the opener must survive, so answerFollow, which clears replyToReply,
        // is not used for it. The bar is not placed yet, so the focus is just noted.
        if (replyToReply) {
            inputBar()->setPlaceHolder(followDetailReplyPlaceholder(*replyToReply));
            focusWhenPlaced_ = true;
        } else {
            answerFollow();
        }
    }
}

// Runs again each time the user comes back from a pushed page. inputBarPlaced_ makes sure the bar
// is placed a single time.
void OVFollowDetailViewController::viewDidAppear(bool animated) {
    OVBaseMoreViewController::viewDidAppear(animated);
    if (inputBarPlaced_) return;
    inputBarPlaced_ = true;
    inputBar()->placeBelow(view());
    // A focus asked for before the bar was on screen takes effect now.
    if (focusWhenPlaced_) {
        focusWhenPlaced_ = false;
        inputBar()->becomeFirstResponder();
    }
}

void OVFollowDetailViewController::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    hideKeyBoard();
}

// A floor number below 1 keeps the title set in viewDidLoad, and floor 3 becomes "3楼".
void OVFollowDetailViewController::refreshTitle() {
    if (detailFollow && detailFollow->floorNum >= 1) setTitle(std::to_string(detailFollow->floorNum) + "楼");
}

void OVFollowDetailViewController::hideKeyBoard() {
    // Looks at the member and not at inputBar(), which would create the bar just to hide its
    // keyboard.
    if (inputBar_) inputBar_->hideKeyBoard();
}

// Turns the bar back to answering the floor. With replyToReply cleared, sendReplyWithText passes 0
// as the pid of the answered reply.
void OVFollowDetailViewController::answerFollow() {
    replyToReply = nullptr;
    inputBar()->setPlaceHolder(kFollowDetailFloorPlaceholder);
    if (inputBarPlaced_) {
        inputBar()->becomeFirstResponder();
    } else {
        focusWhenPlaced_ = true;
    }
}

void OVFollowDetailViewController::answerReply(const Ref<OVFollowReplyModel>& reply) {
    if (!reply) return;
    replyToReply = reply;
    inputBar()->setPlaceHolder(followDetailReplyPlaceholder(*reply));
    // Focus is taken at once if the bar is on screen. Before that it is remembered, and
    // viewDidAppear applies it after placing the bar.
    if (inputBarPlaced_) {
        inputBar()->becomeFirstResponder();
    } else {
        focusWhenPlaced_ = true;
    }
}

// --- loading ---

void OVFollowDetailViewController::getFollowDetail() {
    // Fetches the floor for an opener that knew just its ids. On failure detailFollow stays null,
    // section 0 stays empty, and a later pull ends without a request.
    hud_.showBusy("获取跟帖详情...");
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    OVPostApiClient::getReplyDetailWithTid(
        tid, pid,
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto detail = std::dynamic_pointer_cast<OVPostContentApiModel>(reply);
            if (!detail || detail->code != 0) {
                // The server's own message is preferred. The general text covers a reply of
                // another type and a refusal without a message.
                self->hud_.showTip(detail && !detail->msg.empty() ? detail->msg : "请求失败");
                return;
            }
            if (detail->data.empty() || !detail->data.front()) {
                self->hud_.showTip("请求失败");
                return;
            }
            self->hud_.hide();
            // Must be set before the refresh is started, because getReplysWithNum gives up when
            // there is no floor.
            self->detailFollow = detail->data.front();
            self->tableView()->reloadData();
            self->refreshTitle();
            self->beginingRefresh();
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->hud_.showTip("请求失败");
        });
}

void OVFollowDetailViewController::getReplysWithNum(std::int64_t start) {
    // There is no floor pid to ask with, but the refresh control is already turning and has to be
    // ended all the same.
    if (!detailFollow) {
        afterRequstBeforeReloadData();
        return;
    }
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    // The base ends the control and starts a pull that waited for this page.
    auto endRefreshing = [weakSelf] {
        if (auto self = weakSelf.lock()) self->afterRequstBeforeReloadData();
    };
    OVPostApiClient::getReplyReplyWithTid(
        tid, detailFollow->pid, start, kFollowDetailPageLimit,
        [weakSelf, start, endRefreshing](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Called before the answer is examined, so the control ends for a good page, a refused
            // one and an unreadable one alike.
            endRefreshing();
            auto page = std::dynamic_pointer_cast<OVFollowReplyListApiModel>(reply);
            // A refused page is a failure, not an empty page.
            if (!page || page->code != 0) {
                if (page && !page->msg.empty()) self->hud_.showTip(page->msg); else self->hud_.showTitleTip("请求失败");
                return;
            }
            std::vector<Ref<OVFollowReplyModel>> replies;
            for (const auto& item : page->data) {
                // Empty entries are dropped here because later code reads fields such as pid from
                // the listed replies without a check.
                if (item) replies.push_back(item);
            }
            self->replyPageArrived(start, std::move(replies));
        },
        [weakSelf, endRefreshing](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            endRefreshing();
            self->hud_.showTitleTip("请求失败");
        });
}

// Start 0 replaces the list and any other start extends it. The footer is then kept or removed by
// how full the page was.
void OVFollowDetailViewController::replyPageArrived(std::int64_t start, std::vector<Ref<OVFollowReplyModel>> replies) {
    if (replies.empty()) {
        // Nothing more after a full page: the footer goes. A refresh with no
        // replies shows none.
        if (start == 0) replyArray_.clear();
        removeFooterView();
        tableView()->reloadData();
        return;
    }
    // Counted before the list is moved from below, after which its size could no longer be relied
    // on.
    const std::size_t received = replies.size();
    if (start == 0) {
        replyArray_ = std::move(replies);
    } else {
        replyArray_.insert(replyArray_.end(), replies.begin(), replies.end());
    }
    // A full page may have another behind it, a shorter one is the last. When the total is an
    // exact multiple of the limit, the footer stays for one more pull, which returns nothing and
    // removes it.
    if (received >= static_cast<std::size_t>(kFollowDetailPageLimit)) addReplyFooter(); else removeFooterView();
    tableView()->reloadData();
}

void OVFollowDetailViewController::addReplyFooter() {
    // The footer stays across full pages, so a second one must not be added on top of it.
    if (moreFooter()) return;
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    addFooterRefreshBlock([weakSelf] {
        // The size is read when the user pulls, not when the footer is made. With 40 replies
        // loaded the request starts at 40, and replies removed in between are taken into account.
        if (auto self = weakSelf.lock()) self->getReplysWithNum(static_cast<std::int64_t>(self->replyArray_.size()));
    });
}

// --- sending ---

void OVFollowDetailViewController::sendReplyWithText(const std::string& text) {
    // Checks that need no server come first. Each of them gives the text back to the bar, so the
    // user can go on from what was typed.
    if (str::utf16Length(text) < kFollowDetailMinReplyLength) {
        hud_.showTip("回复内容不得少于5字");
        inputBar()->setTextLater(text, kFollowDetailTextBackDelay);
        return;
    }
    if (!detailFollow) {
        hud_.showTip("请求失败");
        inputBar()->setTextLater(text, 0);
        return;
    }
    hideKeyBoard();
    hud_.showBusy("发送评论");
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    OVPostApiClient::replyPostWithTid(
        tid, fid, detailFollow->pid, text, {}, replyToReply ? replyToReply->pid : 0,
        [weakSelf, text](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto sent = std::dynamic_pointer_cast<OVPostSendApiModel>(reply);
            if (!sent || sent->code != 0) {
                self->replyFailedWithText(text, sent ? sent->msg : std::string());
                return;
            }
            // Runs before the notification, so this screen's list and the floor's preview are up
            // to date when observers hear of the change.
            self->replySucceedWithModel(sent->data, text);
            if (sent->data) OVPostNotifyManager::postExperanceChangeNotifyWithObject(sent->data);
        },
        [weakSelf, text](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->replyFailedWithText(text, {});
        });
}

// Builds the new reply from the sent text and the returned data, so it can be shown without
// loading the list again. Without data the author, time and pid keep their defaults.
void OVFollowDetailViewController::replySucceedWithModel(const Ref<OVPostSendRetDataModel>& data,
                                                         const std::string& text) {
    auto local = New<OVFollowReplyModel>();
    local->replyMessage = New<OVPostMessageModel>();
    local->replyMessage->text = text;
    if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) local->authorid = user->uid;
    if (data) {
        local->author = data->author;
        local->createTime = data->createTime;
        local->pid = data->pid;
    }
    // Read before replyToReply is cleared below, or the new row would lose the name of the person
    // answered.
    if (replyToReply) local->replyname = replyToReply->author;

    hud_.showTip(data && !data->extraMessage.empty() ? data->extraMessage : "发送成功");
    // Joins the list only when every reply is loaded, so paging never skips or repeats it.
    if (!moreFooter()) {
        replyArray_.push_back(local);
        tableView()->reloadData();
    }
    replyToReply = nullptr;
    inputBar()->setPlaceHolder(kFollowDetailFloorPlaceholder);
    // The floor carries a short preview of its replies. While there is room the new one is added
    // and the change announced. Once the preview is full it stays as it is and no notification is
    // sent.
    if (detailFollow && detailFollow->replyPost.size() < kFollowPreviewReplies) {
        auto preview = detailFollow->replyPost;
        preview.push_back(local);
        detailFollow->replyPost = std::move(preview);
        OVPostNotifyManager::postFollowChangedNotifyWithObject(detailFollow);
    }
}

// An empty message means the request itself failed or the server gave no reason, and a general
// text is shown. The keyboard comes back with the unsent text, so the user can try again.
void OVFollowDetailViewController::replyFailedWithText(const std::string& text, const std::string& msg) {
    if (msg.empty()) {
        hud_.showTitleTip("评论失败");
    } else {
        hud_.showTip(msg);
    }
    inputBar()->becomeFirstResponder();
    inputBar()->setTextLater(text, 0);
}

// --- floor actions and deleting ---

void OVFollowDetailViewController::followOperation() {
    // Offers reporting to everybody, and deleting to the floor's author and to users whose
    // adminOperate allows it.
    if (!detailFollow) return;
    hideKeyBoard();
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    const bool mayDelete = user && ((user->adminOperate && user->adminOperate->allowdelpost) ||
                                    user->uid == detailFollow->authorid);
    std::vector<std::string> others;
    if (mayDelete) others.push_back("删除");
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    // Index 0 is the report entry and the extra entries follow from 1, so 1 means delete.
    // mayDelete is tested again because that entry exists just for those users.
    auto sheet = TapBlockDelegate::showActionSheet(view(), "", "取消", "举报", others, [weakSelf, mayDelete](std::size_t index) {
        auto self = weakSelf.lock();
        // The floor is looked up again at the tap, since the sheet can stay open while the screen
        // changes or goes away.
        if (!self || !self->detailFollow) return;
        if (index == 0) {
            auto report = New<OVPostReportViewController>();
            report->follow = self->detailFollow;
            report->fid = self->fid;
            report->pid = self->detailFollow->pid;
            if (auto nav = self->navigationController()) nav->pushViewController(report, true);
        } else if (index == 1 && mayDelete) {
            self->confirmDeleteWithPid(self->detailFollow->pid);
        }
    });
    (void)sheet;
}

// Serves the floor and single replies alike, as both are deleted by pid. Index 1 is the confirm
// button, and any other answer leaves things as they are.
void OVFollowDetailViewController::confirmDeleteWithPid(std::int64_t replyPid) {
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    TapBlockDelegate::showAlert("", "确定删除？", "取消", {NSBundle_Orvyn::ovLocalizedString("confirm")}, [weakSelf, replyPid](std::size_t index) {
        auto self = weakSelf.lock();
        if (self && index == 1) self->deleteReplyWithPid(replyPid);
    });
}

void OVFollowDetailViewController::deleteReplyWithPid(std::int64_t replyPid) {
    hud_.showBusy("删除回复...");
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    OVPostApiClient::deleteReplyWithTid(
        tid, fid, replyPid,
        [weakSelf, replyPid](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            // The answer is read as a raw value. A missing code reads as -1 and so counts as a
            // failure, not as success.
            if (!raw || integerForKey(raw->value, "code", -1) != 0) {
                const std::string msg = raw ? stringForKey(raw->value, "msg") : std::string();
                if (msg.empty()) self->hud_.showTitleTip("删除回复失败"); else self->hud_.showTip(msg);
                return;
            }
            self->hud_.showTitleTip("删除回复成功");
            // The floor itself is gone, so there is nothing left to show here. Other screens are
            // told first, then this one closes.
            if (self->detailFollow && replyPid == self->detailFollow->pid) {
                OVPostNotifyManager::postFollowDeleteNotifyWithObject(self->detailFollow);
                if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
                return;
            }
            auto found = std::find_if(self->replyArray_.begin(), self->replyArray_.end(),
                                      [replyPid](const auto& listed) { return listed->pid == replyPid; });
            // The reply may have left the list in the meantime, for example through a refresh
            // while the request was running. There is then nothing to remove.
            if (found == self->replyArray_.end()) return;
            // Also lowers the start of the next page by one. If the deleted reply stayed counted,
            // the next page would skip a reply that moved up on the server.
            self->replyArray_.erase(found);
            self->tableView()->reloadData();
            if (self->detailFollow) {
                // The preview is rebuilt from the first loaded replies, so a later one moves up
                // into the free place. With a single reply left, keep is 1 and the preview holds
                // just that one.
                const auto keep = std::min(self->replyArray_.size(), kFollowPreviewReplies);
                self->detailFollow->replyPost.assign(self->replyArray_.begin(),
                                                     self->replyArray_.begin() + static_cast<std::ptrdiff_t>(keep));
                OVPostNotifyManager::postFollowChangedNotifyWithObject(self->detailFollow);
            }
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->hud_.showTitleTip("删除回复失败");
        });
}

// --- navigation ---

void OVFollowDetailViewController::viewImages(const std::vector<std::string>& urls, std::size_t index) {
    arraysBrowser_ = urls;
    OVPostCellImagesSubView::showArrivedPictures(urls, index);
}

// --- table ---

NSInteger OVFollowDetailViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVFollowDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // Section 0 has no row until the floor is known. Section 1 has one row for each loaded reply.
    if (section == 0) return detailFollow ? 1 : 0;
    return static_cast<NSInteger>(replyArray_.size());
}

Ref<UITableViewCell> OVFollowDetailViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& indexPath) {
    // Cells are reused, so each callback is set again whenever a row is handed out. They hold the
    // screen weakly, because the table keeps the cells and the screen keeps the table.
    Weak<OVFollowDetailViewController> weakSelf = selfRef<OVFollowDetailViewController>();
    if (indexPath.section() == 0) {
        auto cell = std::dynamic_pointer_cast<OVFollowPostCell>(table.dequeueReusableCellWithIdentifier(kFollowDetailFloorCellId));
        if (!cell || !detailFollow) return cell;
        cell->displayContentWithPostModel(detailFollow, true);
        cell->clickImage = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
            if (auto self = weakSelf.lock()) self->viewImages(urls, index);
        };
        // The floor passed in is ignored, since followOperation works on detailFollow, the one
        // this row shows.
        cell->operationBlock = [weakSelf](const Ref<OVFollowListFollowModel>&) {
            if (auto self = weakSelf.lock()) self->followOperation();
        };
        cell->clickAvatar = [weakSelf](std::int64_t uid) {
            if (auto self = weakSelf.lock()) OVForumNavigation::pushUserHome(self->navigationController(), uid);
        };
        cell->longPressImage = [weakSelf](const Ref<UIImage>& image) {
            if (auto self = weakSelf.lock()) OVUtils::recognizedImage(image, self->navigationController());
        };
        // Links in the floor's own text have no action here.
        cell->clickUrl = nullptr;
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVFollowReplyCell>(table.dequeueReusableCellWithIdentifier(kFollowDetailReplyCellId));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row beyond the list is returned unfilled, so a table that asks with an old row count does
    // not read past the end.
    if (!cell || row >= replyArray_.size()) return cell;
    cell->displayContentWithPostModel(replyArray_[row], true);
    OVFollowReplysSubView::styleReplyRow(*cell, row);
    cell->clickUrl = [weakSelf](const std::string& url) {
        if (auto self = weakSelf.lock()) OVForumNavigation::pushWebPage(self->navigationController(), url);
    };
    // The reply to delete comes from the cell and not from the row number, which may have shifted
    // since the cell was filled.
    cell->clickDelete = [weakSelf](const Ref<OVFollowReplyModel>& reply) {
        auto self = weakSelf.lock();
        if (self && reply) self->confirmDeleteWithPid(reply->pid);
    };
    return cell;
}

// Passes the same true flag as the cell code above, so that the height is measured for the form
// the row is shown in. A floor or reply that is not there gets height 0.
std::optional<CGFloat> OVFollowDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return detailFollow ? OVFollowPostCell::cellHeightWithPostModel(detailFollow, true) : 0;
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= replyArray_.size()) return 0;
    return OVFollowReplyCell::cellHeightWithPostModel(replyArray_[row], true);
}

// A tap on a row chooses whom the next text answers: the floor in section 0, or the tapped reply
// in section 1.
void OVFollowDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0) {
        answerFollow();
        return;
    }
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < replyArray_.size()) answerReply(replyArray_[row]);
}
