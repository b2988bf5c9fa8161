// The thread page's operations: the more menu and what each of its entries
// sends, praise, share, report, poll answers and the floor's report sheet.
// The screen's copy of the thread changes only after the server confirmed.
#include "forum/OVPostDetailViewController.h"

#include <sstream>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/AdminOperate.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostCollectApiModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVPostRaiseModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/ValueObject.h"
#include "forum/OVDetailPostCell.h"
#include "forum/OVForumScreenHud.h"
#include "forum/OVOperationModel.h"
#include "forum/OVPostDeleteReasonView.h"
#include "forum/OVPostOperationSelectView.h"
#include "forum/OVPostReportViewController.h"
#include "foundation/ValueAccess.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/settings/DeploymentSettings.h"
#include "share/OVShareUtil.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

namespace {

constexpr const char* kThreadActionFailedText = "请求失败";
constexpr const char* kThreadDeleteFailedText = "删除帖子失败";
constexpr const char* kThreadVoteFailedText = "投票失败";

// What every operation reply carries, mapped or raw.
struct ThreadActionReply {
    // A reply without a code therefore counts as a failure, since only 0 is success.
    std::int64_t code = -1;
    std::string msg;
    Value data;
};

// Brings the two mapped models and a raw JSON object to one shape, so callers check code and msg
// in a single way. A null reply, another type or raw JSON that is not an object gives nullopt,
// which callers treat as a failure with their own fixed text.
std::optional<ThreadActionReply> threadActionReplyOf(const Ref<NSObject>& reply) {
    if (auto collect = std::dynamic_pointer_cast<OVPostCollectApiModel>(reply)) {
        return ThreadActionReply{collect->code, collect->msg, collect->data};
    }
    if (auto raise = std::dynamic_pointer_cast<OVPostRaiseModel>(reply)) {
        return ThreadActionReply{raise->code, raise->msg, raise->data};
    }
    auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
    if (!raw || !raw->value.is_object()) return std::nullopt;
    ThreadActionReply out;
    out.code = integerForKey(raw->value, "code", -1);
    out.msg = stringForKey(raw->value, "msg");
    // Without a data entry the field stays null, and threadDataIsPresent then reports false.
    if (const Value* data = objectForKey(raw->value, "data")) out.data = *data;
    return out;
}

// Tests for null only; an empty object still counts as present.
bool threadDataIsPresent(const Value& data) { return !data.is_null(); }

}  // namespace

Ref<OVPostOperationSelectView> OVPostDetailViewController::opetationSelectView() {
    // Created on first use and then kept. It starts hidden because opetationSelect reads that flag
    // to tell opening from closing.
    if (!opetationSelectView_) {
        opetationSelectView_ = New<OVPostOperationSelectView>();
        opetationSelectView_->setHidden(true);
    }
    return opetationSelectView_;
}

Ref<OVPostDeleteReasonView> OVPostDetailViewController::deleteReasonView() {
    if (!deleteReasonView_) {
        deleteReasonView_ = New<OVPostDeleteReasonView>();
        deleteReasonView_->setHidden(true);
        // The screen holds the panel and the panel holds this block, so a strong reference would
        // form a cycle.
        Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
        deleteReasonView_->deleteClickBlock = [weakSelf](const std::string& reason) {
            if (auto self = weakSelf.lock()) self->deletePostWithReason(reason);
        };
    }
    return deleteReasonView_;
}

// Builds the menu entries in display order from the thread's current state and the user's rights.
// Each entry gets its type, whether its state is on now, and the method to run. Without a loaded
// thread the list is empty.
std::vector<Ref<OVOperationModel>> OVPostDetailViewController::operationModels() {
    std::vector<Ref<OVOperationModel>> models;
    if (!detailPost_) return models;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    // Turns a member function into a block that holds the screen weakly. The sheet keeps these
    // blocks and the screen keeps the sheet, so a strong reference would keep the screen alive.
    auto action = [weakSelf](void (OVPostDetailViewController::*method)()) {
        return [weakSelf, method] {
            if (auto self = weakSelf.lock()) ((*self).*method)();
        };
    };
    const auto& post = *detailPost_;
    // Only the rights the server gave the signed-in user decide.
    auto user = OVPostApiData::sharedInstance()->userInfo();
    Ref<AdminOperate> rights = user ? user->adminOperate : nullptr;
    // Takes the right as a pointer to member, so one test serves all of them. With no signed-in
    // user or no rights object every right reads as denied.
    auto allowed = [&](std::int64_t AdminOperate::*right) { return rights && (*rights).*right != 0; };

    models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kCollect, post.favid > 0,
                                                        action(&OVPostDetailViewController::collect)));
    // The state fields are numbers, not flags: a displayorder of 3 shows as pinned just as 1 does.
    if (allowed(&AdminOperate::allowstickthread)) {
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kTop, post.displayorder > 0,
                                                            action(&OVPostDetailViewController::topPost)));
    }
    if (allowed(&AdminOperate::allowdigestthread)) {
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kBest, post.digest > 0,
                                                            action(&OVPostDetailViewController::bestPost)));
    }
    if (allowed(&AdminOperate::allowbumpthread)) {
        // Raising and sinking share one right and are one-off actions, so neither has an on state.
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kUp, false,
                                                            action(&OVPostDetailViewController::upPost)));
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kDown, false,
                                                            action(&OVPostDetailViewController::downPost)));
    }
    if (allowed(&AdminOperate::allowclosethread)) {
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kClose, post.closed > 0,
                                                            action(&OVPostDetailViewController::closePost)));
    }
    // Authors may delete their own thread without the moderator right. The test on user comes
    // first because uid is read from it.
    if (user && (allowed(&AdminOperate::allowdelpost) || user->uid == post.authorid)) {
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kDelete, false,
                                                            action(&OVPostDetailViewController::deletePostClick)));
    }
    // This entry and the two after it need no right and are offered to everyone, signed in or not.
    models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kOrder, inverted(),
                                                        action(&OVPostDetailViewController::invertedClick)));
    models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kShare, false,
                                                        action(&OVPostDetailViewController::share)));
    models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kReport, false,
                                                        action(&OVPostDetailViewController::report)));
    return models;
}

void OVPostDetailViewController::opetationSelect() {
    auto sheet = opetationSelectView();
    // Entries are rebuilt just before opening, so they reflect changes made by the last action.
    // Closing skips the work.
    if (sheet->isHidden()) sheet->setDataArray(operationModels());
    sheet->setHidden(!sheet->isHidden());
    // The flag has been flipped by now, so this runs only when the sheet has just opened.
    if (!sheet->isHidden()) view()->bringSubviewToFront(sheet);
}

namespace {
// The common shape of a thread operation: busy HUD, then on code 0 the
// operation's own effect, else the server's message or the fixed text.
template <class Send, class Done>
void runThreadAction(const Ref<OVPostDetailViewController>& screen, const std::string& busyLabel,
                     const std::string& failedText, Send send, Done done) {
    screen->hud().showBusy(busyLabel);
    // The request may outlast the screen. If the screen is gone when the reply comes, the reply is
    // dropped: no tip, no local change and no notification, even if the server did the work.
    Weak<OVPostDetailViewController> weakSelf = screen;
    send(
        [weakSelf, failedText, done](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto answer = threadActionReplyOf(reply);
            // The server's own message wins when it has one; an unreadable reply or an empty
            // message falls back to the fixed text.
            if (!answer || answer->code != 0) {
                self->showAutoHideTip(answer && !answer->msg.empty() ? answer->msg : failedText);
                return;
            }
            // Neither this path nor the helper removes the busy HUD, so each done has to show a
            // tip or hide the HUD itself.
            done(*self, *answer);
        },
        [weakSelf, failedText](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // Failures of the request itself get the fixed text; the error's details are not
            // shown.
            if (auto self = weakSelf.lock()) self->showAutoHideTip(failedText);
        });
}
}  // namespace

void OVPostDetailViewController::collect() {
    if (!detailPost_) return;
    OVBaseViewController::eventPostStore();
    // Taken before sending and captured below, so the reply is handled as the action that was
    // sent.
    const bool collected = detailPost_->favid > 0;
    // Removing needs the id of the favourite, adding the id of the thread. With favid 88 and tid
    // 1234 this sends 88 to cancel; with favid 0 it sends 1234 to collect.
    const std::int64_t id = collected ? detailPost_->favid : detailPost_->tid;
    runThreadAction(
        selfRef<OVPostDetailViewController>(), "", kThreadActionFailedText,
        [id, collected](auto success, auto failure) {
            OVPostApiClient::collectOrCancelWithTid(id, !collected, success, failure);
        },
        [collected](OVPostDetailViewController& self, const ThreadActionReply& answer) {
            if (collected) {
                self.detailPost_->favid = 0;
                self.showAutoHideTip(std::string("取消收藏") + "成功");
                return;
            }
            // The new favourite's id must be kept: it marks the thread as collected and is what a
            // later cancel sends.
            self.detailPost_->favid = integerForKey(answer.data, "favid");
            OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(answer.data));
            const Value* experience = objectForKey(answer.data, "experience");
            // A missing or non-numeric value counts as 0 points and gives the plain success text;
            // 5 gives "收藏成功,获得5点经验".
            const std::int64_t points = experience && experience->is_number() ? integerValue(experience) : 0;
            self.showAutoHideTip(points > 0 ? "收藏成功,获得" + std::to_string(points) + "点经验"
                                            : std::string("收藏") + "成功");
        });
}

namespace {
// Pin, digest and close: the type switches the state on (1) or off (0).
template <class Send>
void toggleThreadState(const Ref<OVPostDetailViewController>& screen, std::int64_t OVPostListPostModel::*field,
                       const std::string& onWord, const std::string& offWord, const std::string& suffix, Send send) {
    auto post = screen->detailPost();
    if (!post) return;
    // Any positive value is on and the rest is off: a displayorder of 3 sends 0, while 0 or -1
    // sends 1.
    const std::int64_t type = (*post).*field <= 0 ? 1 : 0;
    // The ids are copied so that the request does not depend on the thread object.
    const std::int64_t tid = post->tid;
    const std::int64_t fid = post->fid;
    runThreadAction(
        screen, "", kThreadActionFailedText,
        [send, tid, fid, type](auto success, auto failure) { send(tid, fid, type, success, failure); },
        [field, type, onWord, offWord, suffix](OVPostDetailViewController& self, const ThreadActionReply&) {
            // Fetched again because the screen may hold no thread by now. The field takes the sent
            // type, so an old level such as 3 is not restored by switching off and on.
            if (auto thread = self.detailPost()) (*thread).*field = type;
            // The tip is joined from parts: switching a pin off gives "取消置顶" plus "成功".
            self.showAutoHideTip((type == 1 ? onWord : offWord) + suffix);
        });
}
}  // namespace

void OVPostDetailViewController::topPost() {
    toggleThreadState(selfRef<OVPostDetailViewController>(), &OVPostListPostModel::displayorder, "置顶", "取消置顶",
                      "成功", &OVPostApiClient::topPostOrCancelWithTid);
}

void OVPostDetailViewController::bestPost() {
    toggleThreadState(selfRef<OVPostDetailViewController>(), &OVPostListPostModel::digest, "加精", "取消加精",
                      "成功", &OVPostApiClient::bestPostOrCancelWithTid);
}

void OVPostDetailViewController::closePost() {
    // The suffix carries the noun here, so the tip reads "关闭帖子成功" rather than just "关闭成功".
    toggleThreadState(selfRef<OVPostDetailViewController>(), &OVPostListPostModel::closed, "关闭", "取消关闭",
                      "帖子成功", &OVPostApiClient::closePostOrCancelWithTid);
}

void OVPostDetailViewController::upPost() { upOrDownPostWithType(1); }

void OVPostDetailViewController::downPost() { upOrDownPostWithType(0); }

// Type 1 raises and 0 sinks. No field of the thread records this, so success only shows a tip.
void OVPostDetailViewController::upOrDownPostWithType(std::int64_t type) {
    if (!detailPost_) return;
    const std::int64_t tid = detailPost_->tid;
    const std::int64_t fid = detailPost_->fid;
    runThreadAction(
        selfRef<OVPostDetailViewController>(), "", kThreadActionFailedText,
        [tid, fid, type](auto success, auto failure) {
            OVPostApiClient::upOrDownPostWithTid(tid, fid, type, success, failure);
        },
        [type](OVPostDetailViewController& self, const ThreadActionReply&) {
            self.showAutoHideTip(std::string(type == 1 ? "提升" : "下沉") + "帖子成功");
        });
}

void OVPostDetailViewController::deletePostClick() {
    if (!detailPost_) return;
    auto user = OVPostApiData::sharedInstance()->userInfo();
    const bool mayDelete = user && user->adminOperate && user->adminOperate->allowdelpost != 0;
    if (user && (mayDelete || user->uid != detailPost_->authorid)) {
        auto panel = deleteReasonView();
        // The panel is reused, so opening it means clearing the hidden flag and raising it above
        // its siblings.
        panel->setHidden(false);
        view()->bringSubviewToFront(panel);
        return;
    }
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    TapBlockDelegate::showAlert("", "确定删除？", "取消", {NSBundle_Orvyn::ovLocalizedString("confirm")},
                                [weakSelf](std::size_t index) {
                                    // Index 1 is the confirm button; any other answer leaves the
                                    // thread alone. No reason was asked for on this path, so an
                                    // empty one is sent.
                                    if (index != 1) return;
                                    if (auto self = weakSelf.lock()) self->deletePostWithReason("");
                                });
}

// Both ways of deleting end here, the panel with the chosen reason and the alert with an empty
// one. The screen closes only after the server answered with code 0; on failure it stays open with
// a tip.
void OVPostDetailViewController::deletePostWithReason(const std::string& reason) {
    if (!detailPost_) return;
    hud().showBusy("删除帖子...");
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    OVPostApiClient::deletePostWithTid(
        detailPost_->tid, detailPost_->fid, reason,
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto answer = threadActionReplyOf(reply);
            if (!answer || answer->code != 0) {
                self->showAutoHideTip(answer && !answer->msg.empty() ? answer->msg : kThreadDeleteFailedText);
                return;
            }
            self->showAutoHideTip("删除帖子成功");
            // The experience notice is built from the reply's data, so it is skipped when there is
            // none.
            if (threadDataIsPresent(answer->data)) {
                OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(answer->data));
            }
            // Sent before the pop and with the thread object itself, so listeners can tell which
            // entry to drop.
            OVPostNotifyManager::postPostDeleteNotifyWithObject(self->detailPost_);
            // Without a navigation controller there is nothing to pop and the screen stays.
            if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->showAutoHideTip(kThreadDeleteFailedText);
        });
}

std::string OVPostDetailViewController::shareLinkForTid(std::int64_t tid) {
    // The scheme is a setting: https wherever the community's web host has it.
    const auto& settings = DeploymentSettings::shared();
    std::string scheme = settings.string("communityShareScheme");
    // Only the exact text "http" is kept. An empty setting, "HTTP" or anything else becomes https.
    if (scheme != "http") scheme = "https";
    return scheme + "://" + settings.string("communityWebHost") + "/agorix.php/thread?id=" + std::to_string(tid);
}

void OVPostDetailViewController::share() {
    if (!detailPost_) return;
    const auto& post = *detailPost_;
    // The text can be missing at three levels: no message, no text in it, or an empty text. In
    // each case the subject stands in, so title and content are then the same.
    const std::string content =
        post.message && post.message->text && !post.message->text->empty() ? *post.message->text : post.subject;
    Weak<OVPostDetailViewController> weakSelf = selfRef<OVPostDetailViewController>();
    // The callback needs only the id, so it holds neither the screen nor the thread.
    const std::int64_t tid = post.tid;
    OVShareUtil::showShareWithTitle(post.subject, content, shareLinkForTid(tid), UIImage_Orvyn::ovImageNamed("shareicon"),
                                    selfRef<UIViewController>(), [tid](long) {
                                        // Counting the share; its answer changes nothing here.
                                        OVPostApiClient::updateSharePostWithTid(tid, nullptr, nullptr);
                                    });
    OVShareUtil::sharedInstance()->setShareIdentifierType(5);
}

void OVPostDetailViewController::report() {
    // The report needs this model's pid, so without it the user is asked to refresh instead of
    // getting a form that cannot name its post.
    if (!postFollowModel_) {
        showAutoHideTip("未成功返回跟帖，请尝试刷新列表");
        return;
    }
    auto nav = navigationController();
    if (!detailPost_ || !nav) return;
    auto screen = New<OVPostReportViewController>();
    // Thread, board and post ids are set before the push, so they are in place when the page
    // appears.
    screen->post = detailPost_;
    screen->fid = detailPost_->fid;
    screen->pid = postFollowModel_->pid;
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

void OVPostDetailViewController::praise() {
    if (!detailPost_) return;
    OVBaseViewController::eventPostFavor();
    // Only 1 means already praised, the same rule the bottom bar uses; every other value leads to
    // a new praise.
    const bool praising = detailPost_->isRecommend != 1;
    const std::int64_t tid = detailPost_->tid;
    runThreadAction(
        selfRef<OVPostDetailViewController>(), "", kThreadActionFailedText,
        [tid, praising](auto success, auto failure) {
            OVPostApiClient::praiseOrCancelWithTid(tid, praising, success, failure);
        },
        [praising](OVPostDetailViewController& self, const ThreadActionReply& answer) {
            // Success shows no tip here as the other actions do, so the busy HUD has to be taken
            // down by hand.
            self.hud().hide();
            auto& post = *self.detailPost_;
            // The count is adjusted locally rather than read from the reply: 7 becomes 8 on
            // praising and 7 again on cancelling.
            post.recommend_add += praising ? 1 : -1;
            post.isRecommend = praising ? 1 : 0;
            // Has to follow the two changes above, since the bar is redrawn from the thread; the
            // notice after it hands the updated thread to listeners.
            self.refreshBottomView();
            OVPostNotifyManager::postPostChangedNotifyWithObject(self.detailPost_);
            // Data is optional in a praise reply. Without it there is neither an experience notice
            // nor an extra message, but the praise still counts.
            if (threadDataIsPresent(answer.data)) {
                OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(answer.data));
                const std::string extra = stringForKey(answer.data, "extraMessage");
                if (!extra.empty()) ProgressHUD_OVAdd::showSuccess(extra, self.view());
            }
        });
}

