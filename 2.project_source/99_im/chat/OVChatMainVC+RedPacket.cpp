// The conversation's add-panel items, gifts and red packets.
#include <cmath>

#include "99_im/chat/OVChatMainVC.h"
#include "99_im/chat/OVRedPacketOpenView.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "6_util/UIImage+Orvyn.h"
#include "apputil/OVHelper.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/DispatchQueue.h"
#include "esports/api/OVMatchUserApi.h"
#include "esports/model/OVEsportRedDetailModel.h"
#include "esports/model/OVEsportRedDetailModelDataRsp.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "foundation/Crypto.h"
#include "hud/OVHudUtil.h"
#include "network/NetworkClock.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/redpacket/OVRedPacketMessages.h"
#include "social/redpacket/OVRedPacketSending.h"
#include "uikit/AlertContainerController.h"
#include "uikit/PhotoAlbum.h"
#include "uikit/PhotoAsset.h"
#include "uikit/PhotoAssetPickerController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UINavigationController.h"

namespace {

// These values must match the item indexes that the add panel passes to inputViewAddIndex.
constexpr long kChatAddPhotos = 0;
constexpr long kChatAddCamera = 1;
constexpr long kChatAddGift = 2;
constexpr long kChatAddRedPacket = 3;

// Does nothing when the name gives no screen or there is no navigation controller. The bottom bar
// flag has to be set before the push, since the push is what reads it.
void pushChatNamedScreen(const Ref<UINavigationController>& nav, OVJumpScreenRequest request) {
    auto screen = OVAppInnerJumpHelper::screenFor(request);
    if (!screen || !nav) return;
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

}  // namespace

void OVChatMainVC::inputViewAddIndex(long index) {
    switch (index) {
        case kChatAddPhotos:
            // Without photo access nothing is presented here; the camera case below works the same
            // way.
            if (OVHelper::checkPhotoLibraryAuthorizationStatus()) presentPhotoPicker();
            break;
        case kChatAddCamera:
            if (OVHelper::checkCameraAuthorizationStatus()) presentCamera();
            break;
        case kChatAddGift: {
            ProgressHUD::showHUDAddedTo(view(), true);
            const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
            // The gift screen opens half a second later, under the progress indicator. If the chat
            // has been closed by then, the block ends without pushing anything.
            DispatchQueue::main()->after(0.5, [weak] {
                auto self = weak.lock();
                if (!self) return;
                ProgressHUD::hideHUDForView(self->view(), true);
                pushChatNamedScreen(self->navigationController(),
                                    {"OVGiftViewController", {{"toUid", self->sessionId()}, {"sendType", "1"}}, {}, {}});
            });
            break;
        }
        case kChatAddRedPacket: {
            // Not done through pushChatNamedScreen, because the send block has to be attached
            // between making the screen and pushing it. A screen that is no OVRedPacketSending is
            // still pushed, just without the block.
            auto screen = OVAppInnerJumpHelper::screenFor({"OVRedEnvelopesVC", {{"toUid", sessionId()}}, {}, {}});
            if (auto sending = std::dynamic_pointer_cast<OVRedPacketSending>(screen)) {
                // The chat's navigation controller holds the pushed screen, which holds this
                // block; a weak reference keeps the block from extending the chat's life.
                const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
                sending->setTapToSendRedPacket([weak](const Ref<OVChatMessageEntity>& message, bool success) {
                    if (auto self = weak.lock()) self->redPacketSent(message, success);
                });
            }
            if (auto nav = navigationController(); nav && screen) {
                screen->setHidesBottomBarWhenPushed(true);
                nav->pushViewController(screen, true);
            }
            OVBaseViewController::eventChatRedbag();
            break;
        }
        default:
            break;
    }
}

// Called back by the sending page. On failure or without a message it leaves that page where it
// is; on success the message joins the conversation first, and then the top page is popped to
// uncover it.
void OVChatMainVC::redPacketSent(const Ref<OVChatMessageEntity>& message, bool success) {
    if (!success || !message) return;
    showNewMessage(message);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The message must not be null, as it is used unchecked; both callers test it before they send
// their request. The flags travel as text, \"1\" or \"0\", and the message itself goes along as
// the page's object.
void OVChatMainVC::pushRedPacketDetail(const Ref<OVChatMessageEntity>& message, bool isSendForMe,
                                       std::int64_t status) {
    // The page names the partner (who sent a received packet, who took a sent one).
    if (userInfoEntity_) message->userInfo = userInfoEntity_;
    pushChatNamedScreen(navigationController(), {"OVRedEnvelopDetailVC",
                                                 {{"md5String", OVChatMessageEntity::text(message->md5)},
                                                  {"isSendForMe", isSendForMe ? "1" : "0"},
                                                  {"status", std::to_string(status)}},
                                                 message,
                                                 {}});
}

// Asks the server for the packet's status before showing anything, then either goes on to the
// detail page or offers the card to open. The message is held strongly until the reply, the screen
// only weakly.
void OVChatMainVC::queryRedPacketStatusWithMessage(const Ref<OVChatMessageEntity>& message, long row,
                                                   bool isSendForMe) {
    if (!message) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVMatchUserApi::queryRedPacketStatusWithMD5(
        OVChatMessageEntity::text(message->md5),
        [weak, message, row, isSendForMe](std::int64_t status) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            // With isSendForMe false, or with status 1 (taken), there is nothing to open and the
            // detail page comes at once. Otherwise the card is shown, marked out of date for 2 and
            // 4: true with 4 gives an outdated card, true with 1 the detail page.
            if (!isSendForMe || status == 1) {
                self->pushRedPacketDetail(message, isSendForMe, status);
                return;
            }
            // The input bar is closed before the card is presented over the conversation.
            self->closeInputBar();
            auto overlay = New<OVRedPacketOpenView>();
            overlay->setIsOutOfDate(status == 2 || status == 4);
            overlay->setMessage(message, self->userInfoEntity_);
            // The screen holds the alert, the alert the card and the card this block, so a strong
            // reference to the screen would close a cycle.
            overlay->setTapToOpenRedPacket([weak, message, row, status] {
                if (auto screen = weak.lock()) screen->receiveRedPacketWithMessage(message, row, status);
            });
            auto alert = New<AlertContainerController>(overlay);
            // A tap beside the card closes it without a request.
            alert->setDismissesOnTapOutside(true);
            alert->setTopDistance(OVRedPacketOpenView::containerTopDistance());
            // Kept so that dismissRedPacketOverlay can close the card once the receive request has
            // been answered.
            self->alertController_ = alert;
            self->presentViewController(alert, true);
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showText("请求异常!");
        });
}

// The pointer stays set after the card has gone, for instance by a tap beside it, so it alone
// doesn't tell whether the card is up. The check for a presenting controller does, and makes a
// second call harmless.
void OVChatMainVC::dismissRedPacketOverlay() {
    if (alertController_ && alertController_->presentingViewController()) {
        alertController_->dismissViewControllerAnimated(true);
    }
}

// Row and status are accepted but not used; the server's reply alone decides what happens next.
void OVChatMainVC::receiveRedPacketWithMessage(const Ref<OVChatMessageEntity>& message, long /*row*/,
                                               std::int64_t /*status*/) {
    if (!message) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVMatchUserApi::receiveRedPacketWithMd5String(
        OVChatMessageEntity::text(message->md5),
        [weak, message](bool accepted, const std::optional<std::string>& text) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            // Closed for an accepted and a refused packet alike, and before the detail page is
            // pushed, which would otherwise appear beneath the card.
            self->dismissRedPacketOverlay();
            if (!accepted) {
                // The server's own reason is shown, or an empty text when it sends none. Nothing
                // is pushed or stored after a refusal.
                OVHudUtil::alert(text.value_or(""));
                return;
            }
            const bool forMe = message->senderUid() == self->uid_;
            // The packet is taken now, whatever the earlier query said.
            self->pushRedPacketDetail(message, forMe, 1);
            // Stored as delivered: the server tells the sender, the chat never publishes it.
            auto notice = OVRedPacketMessages::takenPacketMessage(self->uid_, OVChatMessageEntity::text(message->md5));
            // Stored right away and not along with the delayed display, so the record doesn't
            // depend on the screen still being there a second later.
            storeMessage(notice);
            // Shown a second later, also when the screen has gone meanwhile.
            DispatchQueue::main()->after(1.0, [weak, notice] {
                if (auto screen = weak.lock()) screen->showNewMessage(notice);
            });
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->dismissRedPacketOverlay();
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::alert("领取失败!");
        });
}

// Opens the detail page from a notice row. The packet's data is fetched by the notice's md5 first,
// and the page is given that fetched packet as its object, where pushRedPacketDetail hands over
// the chat message.
void OVChatMainVC::showRedPacketDetailForNotice(const Ref<OVChatMessageEntity>& notice) {
    if (!notice) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVMatchUserApi::queryRedPacketDetailWithMD5(
        OVChatMessageEntity::text(notice->md5),
        [weak, notice](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            const auto detail = std::dynamic_pointer_cast<OVEsportRedDetailModelRsp>(reply);
            // Each link is tested before the packet is read further down. A reply that fails a
            // test ends here with the progress indicator already hidden and no page pushed.
            if (!detail || !detail->isGood() || !detail->data || !detail->data->redPacket) return;
            pushChatNamedScreen(self->navigationController(),
                                {"OVRedEnvelopDetailVC",
                                 {{"md5String", OVChatMessageEntity::text(notice->md5)},
                                  {"isFromBill", "1"},
                                  {"status", std::to_string(detail->data->redPacket->status)}},
                                 detail->data->redPacket,
                                 {}});
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::alert("请求红包详情失败!");
        });
}

// ---- pictures ----

void OVChatMainVC::presentPhotoPicker() {
    auto picker = New<PhotoAssetPickerController>();
    // At most nine photos can be picked, and each one goes out as a message of its own.
    picker->setMaxCount(9);
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    // The picker closes itself; each photo is read off the main thread.
    picker->didFinishPicking = [weak](const std::vector<PhotoPickerItem>& items) {
        for (const auto& item : items) {
            // Each photo gets its own task on a concurrent queue and is sent once it has been
            // read, so the sending order can differ from the picking order.
            DispatchQueue::global()->async([weak, item] {
                // An image that the item already carries is preferred; only without one is the
                // full picture read from the asset. If neither gives a picture, the item is
                // skipped below.
                auto image = item.image ? item.image : (item.asset ? item.asset->fullImage() : nullptr);
                // Back to the main thread, as dealSendImage is a method of the screen.
                DispatchQueue::main()->async([weak, image] {
                    if (auto self = weak.lock(); self && image) self->dealSendImage(image);
                });
            });
        }
    };
    presentViewController(New<UINavigationController>(picker), true);
}

void OVChatMainVC::presentCamera() {
    auto picker = New<UIImagePickerController>();
    picker->setSourceType(UIImagePickerControllerSourceType::Camera);
    // Editing is off, and the callback accordingly looks up the original image, not an edited one.
    picker->setAllowsEditing(false);
    // The two delegate methods below receive the outcome. They also have to close the camera,
    // which doesn't close itself.
    picker->setDelegate(weakSelf<OVChatMainVC>());
    presentViewController(picker, true);
}

void OVChatMainVC::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                      const MediaInfo& info) {
    const auto it = info.find(UIImagePickerControllerOriginalImage);
    if (it != info.end() && it->second) {
        // The album refuses without photo access; that never stops the message.
        PhotoAlbum::saveImage(it->second, nullptr);
        // The album gets the picture as taken, while the message gets the result of
        // normalizedImage.
        dealSendImage(UIImage_Orvyn::normalizedImage(it->second));
    }
    // Outside the test above, so the camera closes even when the info holds no picture.
    picker.dismissViewControllerAnimated(true);
}

// Cancelling sends and saves nothing; closing the camera is all that is left to do.
void OVChatMainVC::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}
