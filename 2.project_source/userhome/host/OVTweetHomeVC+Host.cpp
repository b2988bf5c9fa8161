// The home page's live-host side: the join-live item, subscribing to the
// host's live notices ("50-1"), the live room and activity pages, the host's
// notice ("0-7"), the action bar of somebody else's page and the level-up
// popup of the Me tab.
#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSString+OVUtil.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "forum/OVInputBar.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeBaseProfileView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/host/OVTweetFavorGiftView.h"
#include "social/gift/OVGiftViewController.h"
#include "social/redpacket/OVRedEnvelopesVC.h"
#include "99_im/chat/OVChatMainVC.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "medal/OVUserMedalsView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "userhome/home/OVTweetHomeCategoryCell.h"
#include "userhome/host/OVUpAnimateView.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"
#include "web/OVWebHostRules.h"

namespace {

// The height of the action bar; the timeline's bottom is tied to the bar's top, so it follows a
// change here by itself.
constexpr double kHostActionBarHeight = 44;
// A refused or unsendable notice goes back into the bar this much later.
constexpr double kHostNoticeTextBackDelay = 0.5;

std::string hostPageText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

}  // namespace

// ---- navigation bar ----

const Ref<UIView>& OVTweetHomeVC::liveView() {
    if (!liveView_) {
        // The view goes into a bar button item, so it is given its size here; the arrow and label
        // are placed inside that frame by constraints.
        liveView_ = New<UIView>(CGRect{0, 0, 80, 27});
        liveView_->setBackgroundColor(UIColor::clearColor());
        Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
        liveView_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->jumpToHostRoom();
        }));
        auto arrow = New<UIImageView>(UIImage_Orvyn::ovImageNamed("host_joinroom_next"));
        auto label = New<UILabel>();
        label->setText(hostPageText("TV_host_joinlive"));
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(UIColor::whiteColor());
        liveView_->addSubview(arrow);
        liveView_->addSubview(label);
        auto item = liveView_;
        // Laid out from the right: the arrow ends 10 points before the edge and the label ends 10
        // points before the arrow, so a longer translation grows to the left.
        makeConstraints(arrow, [&](ConstraintMaker& make) {
            make.centerY().equalTo(item);
            make.right().equalTo(item).offset(-10);
        });
        makeConstraints(label, [&](ConstraintMaker& make) {
            make.centerY().equalTo(item);
            make.right().equalTo(arrow->layoutLeft()).offset(-10);
        });
    }
    return liveView_;
}

void OVTweetHomeVC::applyHostNavigationItems() {
    setTitle("");
    auto live = New<UIBarButtonItem>(liveView());
    if (isMainHome_) {
        Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
        auto settings = New<UIBarButtonItem>(hostPageText("Home_setting"), UIBarButtonItemStyle::Plain,
                                             Weak<NSObject>(weakSelf), [weakSelf](UIBarButtonItem&) {
                                                 if (auto self = weakSelf.lock()) self->settingAction();
                                             });
        // The first item in the list sits nearest the right edge, so settings is outermost and the
        // join-live item stands to its left.
        navigationItem()->setRightBarButtonItems({settings, live});
    } else {
        navigationItem()->setRightBarButtonItem(live);
    }
}

// ---- live room, activity and notice ----

void OVTweetHomeVC::openLiveRoom(const std::string& room) {
    // Without a room address nothing opens and no event is recorded.
    if (room.empty()) return;
    auto page = New<OVHostHtmlVC>();
    page->setUrlStr(room);
    pushScreen(page);
    eventTapToHostLive(userHomeModel_ ? userHomeModel_->nickname : std::string());
}

void OVTweetHomeVC::profileViewJumpToLive(OVTweetHomeBaseProfileView&, const std::string& room) {
    // On one's own page the live area is where the host edits the notice.
    if (isMineHome_) {
        // The room passed in is not used on this path; sending from the bar leads to
        // modifyHostAdvance.
        inputBar()->becomeFirstResponder();
        return;
    }
    openLiveRoom(room);
}

const Ref<OVInputBar>& OVTweetHomeVC::inputBar() {
    if (!inputBar_) {
        inputBar_ = OVInputBar::inputBarTextOnly();
        inputBar_->setPlaceHolder(hostPageText("TV_host_live_notice"));
        inputBar_->setFitWhenKeyboardShowOrHide(true);
        Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
        inputBar_->setDidSendClicked([weakSelf](const std::string& text) {
            // Trimming comes before the check for an empty notice, so a text of spaces alone is
            // refused there and not sent.
            if (auto self = weakSelf.lock()) self->modifyHostAdvance(NSString_OVUtil::trim(text));
        });
    }
    return inputBar_;
}

// The navigation item's route to the room. Unlike profileViewJumpToLive it does not look at
// isMineHome_, so on their own page hosts still reach the room from here.
void OVTweetHomeVC::jumpToHostRoom() { openLiveRoom(userHomeModel_ ? userHomeModel_->live_room : std::string()); }

void OVTweetHomeVC::tapActivityAtProfileView(OVTweetHomeBaseProfileView&) {
    if (!userHomeModel_ || userHomeModel_->act_url.empty()) return;
    const std::string& address = userHomeModel_->act_url;
    // The signed view carries the session: only the maker's own pages get it.
    if (OVWebHostRules::isMakerPage(address)) {
        auto page = New<OVPersonalCenterViewController>();
        page->setHtmlStr(address);
        pushScreen(page);
    } else {
        auto page = New<OVHostHtmlVC>();
        page->setUrlStr(address);
        pushScreen(page);
    }
}

void OVTweetHomeVC::tapSubscriberAtProfileView(OVTweetHomeBaseProfileView&) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(hostPageText("netNotWork"));
        return;
    }
    // Without a model the user counts as not subscribed, and the tap asks to subscribe.
    const bool subscribed = userHomeModel_ && userHomeModel_->sub_status == 1;
    const std::string action = hostPageText(subscribed ? "unsubscribe" : "subscribe");
    // One value serves as the request's parameter, the model's new sub_status and the
    // notification's state. With sub_status 1 the tap sends 0, and on success the model holds 0,
    // so the next tap sends 1.
    const std::int64_t type = subscribed ? 0 : 1;
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    // Taken now and captured by value, so the notification names the host the request was made
    // for.
    const std::int64_t hostId = uid();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_50_1ParamsWithAuid(hostId, type), "50-1", ModelClass::of<OVPostBaseModel>(),
        [weakSelf, action, type, hostId](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            const auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            // A reply that is missing or of another class fails the cast and counts as a failure.
            // Both 0 and 1 are accepted as success here, while the notice request below accepts 0
            // alone.
            if (!base || (base->code != 0 && base->code != 1)) {
                OVHudUtil::showText(action + hostPageText("fail"));
                return;
            }
            // The model changes before the view is refreshed. setData alone is not enough: the
            // host header writes the subscribe button's title in setIsOtherHome, from the model's
            // sub_status.
            if (self->userHomeModel_) self->userHomeModel_->sub_status = type;
            if (self->profileView_) {
                self->profileView_->setData(self->userHomeModel_);
                self->profileView_->setIsOtherHome(!self->isMineHome_, self->isMainHome_);
            }
            // Posted after this page has its new state, and only on success; observers get the
            // host's id and 1 for subscribed or 0 for not.
            NSNotificationCenter::defaultCenter().post("OVNotificationHostSubStatuChanged", nullptr,
                                                       Value{{"hostid", hostId}, {"sub_statu", type}});
        },
        [weakSelf, action](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // The message is shown only while the page still exists; action was fixed before the
            // request, so it names what was tried.
            if (weakSelf.lock()) OVHudUtil::showText(action + hostPageText("fail"));
        });
}

// Sends the host's notice. The checks run in order: no network gives the text back, an empty text
// gets a tip, and a missing model ends it silently, since the request needs the model's live_room.
void OVTweetHomeVC::modifyHostAdvance(const std::string& text) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(hostPageText("netNotWork"));
        // This runs inside the bar's own send callback, and the bar empties itself on send, so the
        // text is put back after a delay of 0.5 seconds instead of at once.
        inputBar()->setTextLater(text, kHostNoticeTextBackDelay);
        return;
    }
    if (text.empty()) {
        OVHudUtil::showText(hostPageText("Home_modifyNoticeTip"));
        return;
    }
    if (!userHomeModel_) return;
    view()->endEditing(true);
    // The indicator stays over the page until a reply arrives, so both callbacks hide it before
    // doing anything else with the page.
    OVHudUtil::showMBHudWithText("", view());
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    // The callbacks keep the model the notice was sent for, because userHomeModel_ may have been
    // replaced by the time the reply comes.
    const auto model = userHomeModel_;
    // The bar empties itself on send: a refused notice goes back for another try.
    auto giveTextBack = [](OVTweetHomeVC& page, const std::string& tip, const std::string& notice) {
        OVHudUtil::showText(tip);
        page.inputBar()->becomeFirstResponder();
        // The delay is 0 here because the reply comes after the send callback, when the bar has
        // already been emptied.
        page.inputBar()->setTextLater(notice, 0);
    };
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_7ParamsWithurl(model->live_room, text), "0-7", ModelClass::of<OVPostBaseModel>(),
        [weakSelf, model, text, giveTextBack](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            const auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!base || base->code != 0) {
                // The server's own message is preferred; the general failure text stands in when
                // there is no usable reply or its message is empty.
                giveTextBack(*self, base && !base->msg.empty() ? base->msg : hostPageText("Home_modifyNoticeFail"), text);
                return;
            }
            model->setLiveTimeText(text);
            // Redraws only when the page still shows the model that was changed; a newer model is
            // not overwritten on screen by the older one.
            if (self->profileView_ && self->userHomeModel_ == model) self->profileView_->setData(model);
        },
        [weakSelf, text, giveTextBack](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            giveTextBack(*self, hostPageText("Home_modifyNoticeFail"), text);
        });
}

// ---- somebody else's page: the action bar ----

const Ref<OVTweetFavorGiftView>& OVTweetHomeVC::favorGiftView() {
    if (!favorGiftView_) {
        favorGiftView_ = New<OVTweetFavorGiftView>();
        favorGiftView_->setBackgroundColor(UIColor::whiteColor());
        // The page holds the bar and the bar holds these blocks, so each block captures the page
        // weakly; a strong capture would keep the page alive.
        Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
        favorGiftView_->setFavorClick([weakSelf] {
            if (auto self = weakSelf.lock()) self->starUser();
        });
        favorGiftView_->setTalkClick([weakSelf] {
            auto self = weakSelf.lock();
            if (!self) return;
            // When the page was opened from the conversation, that conversation is already below
            // it in the stack. Going back reaches it, where a push would put a second one on top.
            if (self->isFromChatVC_) {
                if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
                return;
            }
            self->pushScreen(self->chatScreen());
        });
        favorGiftView_->setGiftClick([weakSelf] {
            auto self = weakSelf.lock();
            if (!self) return;
            event("click_send_gift");
            auto gifts = New<OVGiftViewController>();
            gifts->setToUid(self->uid());
            gifts->setSendType(OVGiftViewController::kSendTypeUser);
            // The callback outlives this tap, so it captures the weak reference again instead of
            // the locked self.
            gifts->setSendGiftSucceedCallBack([weakSelf](std::int64_t charm) {
                auto home = weakSelf.lock();
                if (!home || !home->userHomeModel_) return;
                // The callback brings the gain, not the new total: with charm_num at 100 and a
                // gift worth 5, the model and the cell both go to 105.
                home->userHomeModel_->charm_num += charm;
                home->categorycCell()->setCharm(home->userHomeModel_->charm_num);
            });
            self->pushScreen(gifts);
        });
        favorGiftView_->setRedPacketClick([weakSelf] {
            auto self = weakSelf.lock();
            if (!self) return;
            auto packets = New<OVRedEnvelopesVC>();
            packets->setToUid(self->uid());
            packets->setTapToSendRedPacket([weakSelf](const Ref<OVChatMessageEntity>&, bool success) {
                auto home = weakSelf.lock();
                // A packet that was not sent leaves its screen open, with the stack untouched.
                if (!success || !home) return;
                auto nav = home->navigationController();
                if (!nav) return;
                // The conversation takes the packet screen's place; opened
                // from the conversation, the page is back above it.
                nav->popViewControllerAnimated(false);
                // From elsewhere the stack goes from page, packets to page, conversation. From a
                // conversation it goes from conversation, page, packets to conversation, page, and
                // nothing is pushed.
                if (!home->isFromChatVC_) home->pushScreen(home->chatScreen());
            });
            self->pushScreen(packets);
        });
    }
    return favorGiftView_;
}

// Makes a new conversation screen on each call, for the talk button and after a sent red packet.
// Without a model it still opens, with the uid alone.
Ref<UIViewController> OVTweetHomeVC::chatScreen() const {
    auto chat = New<OVChatMainVC>();
    chat->setUid(uid());
    chat->setIsFromTweetHome(true);
    // The conversation names and draws the partner from this page's model.
    if (const auto& model = userHomeModel_) {
        chat->setUserInfoEntity(New<OVChatUserInfoEntity>(uid(), model->avatar, model->followtype, model->nickname,
                                                          model->sign(), OVUserMedalsView::medalIdsOf(model->medal)));
    }
    return chat;
}

void OVTweetHomeVC::installFavorGiftView() {
    auto bar = favorGiftView();
    // A bar that already has a superview is installed, so repeated calls neither add it again nor
    // repeat its constraints.
    if (bar->superview()) return;
    auto root = view();
    // The bar has to join the page's view first: constraints between two views need a common
    // ancestor, and the timeline is tied to the bar below.
    root->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.height().equalTo(kHostActionBarHeight);
    });
    // The timeline ends above the bar, so nothing lies under it.
    remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(root);
        make.bottom().equalTo(bar->layoutTop());
    });
}

// ---- the Me tab: level-up ----

void OVTweetHomeVC::showLevelUpPopup() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // Nothing is shown before the user's info is there, nor for a user with isMainGroup set.
    if (!user || user->isMainGroup) return;
    // Nobody keeps it: it stays on screen until its frames are done.
    New<OVUpAnimateView>()->show();
}
