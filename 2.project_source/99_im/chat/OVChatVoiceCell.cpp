/*
 * Shows a voice message as a bubble whose width follows the clip's duration. didInit lays one play
 * view over the bubble image, and configure refills it for each message, choosing between a local
 * file and the message's content as the source. When playback starts, a block clears the unread
 * mark in the view, the entity and the database.
 */
#include "99_im/chat/OVChatVoiceCell.h"

#include "6_util/UIColor+HexString.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "99_im/voice/BubblePlayView.h"
#include "storage/NSFileManager.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIScreen.h"

double OVChatVoiceCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                          const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    return isTimeSeparatorDue(*message, previous.get()) ? 102 : 62;
}

// Built on first use, so didInit and outside callers share one view; the edge constraints from
// didInit replace this starting frame.
const Ref<BubblePlayView>& OVChatVoiceCell::voiceView() {
    if (!voiceView_) {
        const CGFloat width = UIScreen::mainScreen()->bounds().size.width / 2;
        voiceView_ = New<BubblePlayView>(CGRect{{0, 0}, {width, 40}});
        voiceView_->setAccessibilityLabel("语音");
    }
    return voiceView_;
}

void OVChatVoiceCell::didInit() {
    OVChatBaseCell::didInit();
    buildFrame();
    bgImgView()->layer()->setCornerRadius(5);
    bgImgView()->addSubview(voiceView());
    makeConstraints(voiceView(), [&](ConstraintMaker& make) { make.edges().equalTo(bgImgView()); });
}

void OVChatVoiceCell::configure(const Ref<OVChatUserInfoEntity>& contact) {
    const auto message = curPriMsg();
    applyTimeSeparator();
    const double width = BubblePlayView::widthForDuration(static_cast<double>(message->duration));
    std::string clip = OVChatMessageEntity::text(message->msgContent);
    // The local copy is used only if its file exists at this moment; otherwise the clip stays at
    // msgContent.
    if (message->msgType == OVChatMessageEntity::kTypeVoice && message->local) {
        const std::string path = OVChat_PathUtil::chatResourcePath() + "/" + *message->local;
        if (NSFileManager::defaultManager().fileExists(path)) clip = "file://" + path;
    }
    applyAvatar(contact);
    applyDeliveryState();
    remakeBubbleConstraints(static_cast<float>(width), 40.0, false);
    remakeAvatarConstraints(true);
    bgImgView()->setBackgroundColor(UIColor_HexString::colorWithHexString(isOwn_ ? "0x04a6e4" : "0xffffff"));
    const auto& voice = voiceView();
    voice->setDuration(static_cast<double>(message->duration));
    voice->setUrl(clip);
    voice->setIsUnread(!isOwn_ && message->played == 0);
    voice->setType(isOwn_ ? 1 : 0);
    // The play view stores the block, so a weak reference keeps it from holding the message alive.
    const Weak<OVChatMessageEntity> weakMessage = message;
    voice->playStartedBlock = [weakMessage](AudioPlayView& view) {
        auto* bubble = dynamic_cast<BubblePlayView*>(&view);
        auto played = weakMessage.lock();
        // Replays and the user's own clips stop here, so the database is written only when an
        // unread clip first plays.
        if (!bubble || !played || !bubble->isUnread()) return;
        bubble->setIsUnread(false);
        // The entity is updated too, or the next configure with this message would bring the dot
        // back.
        played->played = 1;
        OVChatDatabaseUtil::instance()->updateMessageToHasPlayed(OVChatMessageEntity::text(played->localMessageId),
                                                                 [](bool) {});
    };
}
