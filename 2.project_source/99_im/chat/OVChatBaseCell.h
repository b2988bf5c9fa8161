#pragma once
// What every chat message cell shares: the time separator above a message
// that comes more than 60 seconds after the one above it (or has none above
// it), the sender's side, the avatar, the bubble with the screen's long-press
// menu, the delivery-state indicators with the re-send tap, and the blocks
// the screen sets. Views are made on first use, so the notice cells, which
// show only the separator and a notice, never make the others.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/OVBaseCell.h"

class OVChatMessageEntity;
class OVChatUserInfoEntity;
class OVLongPressMenuImageView;
class OVTapImageView;
class UIActivityIndicatorView;
class UILabel;

class OVChatBaseCell : public OVBaseCell {
public:
    using TapUserIconBlock = std::function<void(std::int64_t uid)>;
    using ResendMessageBlock = std::function<void(const Ref<OVChatMessageEntity>& message)>;

    static constexpr double kSeparatorGap = 61;  // seconds

    explicit OVChatBaseCell(std::string reuseIdentifier);

    // Due without a previous message, or when the unsigned difference of the
    // times is 61 or more (a later previous message wraps round: due).
    static bool isTimeSeparatorDue(const OVChatMessageEntity& message, const OVChatMessageEntity* previous);
    // The separator's text, or none when it is not due.
    static std::optional<std::string> displayTimeStrWithCurMsg(const OVChatMessageEntity& message,
                                                               const OVChatMessageEntity* previous);
    // The signed-in user sent it.
    static bool isOwnMessage(const OVChatMessageEntity& message);

    // Stores both messages and lays the cell out; a nil message changes nothing.
    void setCurPriMsg(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous,
                      const Ref<OVChatUserInfoEntity>& contact);

    const Ref<OVChatMessageEntity>& curPriMsg() const { return curPriMsg_; }
    const Ref<OVChatMessageEntity>& prePriMsg() const { return prePriMsg_; }
    bool showsTimeSeparator() const { return showsTime_; }

    const TapUserIconBlock& tapUserIconBlock() const { return tapUserIconBlock_; }
    void setTapUserIconBlock(TapUserIconBlock block) { tapUserIconBlock_ = std::move(block); }
    const ResendMessageBlock& resendMessageBlock() const { return resendMessageBlock_; }
    void setResendMessageBlock(ResendMessageBlock block) { resendMessageBlock_ = std::move(block); }

    const Ref<UILabel>& timeLabel();
    const Ref<OVTapImageView>& userIconView();
    const Ref<OVLongPressMenuImageView>& bgImgView();
    const Ref<UIActivityIndicatorView>& sendingStatus();
    const Ref<OVTapImageView>& failStatus();

protected:
    // Lays the cell out for curPriMsg() (never nil here).
    virtual void configure(const Ref<OVChatUserInfoEntity>& contact) = 0;

    // Separator text and visibility for curPriMsg().
    void applyTimeSeparator();
    // Avatar picture and tap block by side.
    void applyAvatar(const Ref<OVChatUserInfoEntity>& contact);
    // Spinner and failed mark by state.
    void applyDeliveryState();
    // Avatar 40 × 40 at 15 from the edge of the sender's side; its top (or
    // bottom) level with the bubble's.
    void remakeAvatarConstraints(bool alignBottom);
    // The bubble beside the avatar; `top` and `height` when given.
    void remakeBubbleConstraints(std::optional<double> width, std::optional<double> height, bool pinTop);
    // The notices' translucent dark bar and the separator above it, added to
    // the content view; and the bar's constraints for a width, centred.
    Ref<UIView> buildNoticeBar();
    void remakeNoticeBarConstraints(const Ref<UIView>& bar, double width);
    // The frame's views in their order (avatar, separator, bubble, mark,
    // spinner) with the indicators' fixed constraints.
    void buildFrame();

    bool isOwn_ = false;

private:
    Ref<OVChatMessageEntity> curPriMsg_;
    Ref<OVChatMessageEntity> prePriMsg_;
    bool showsTime_ = false;
    TapUserIconBlock tapUserIconBlock_;
    ResendMessageBlock resendMessageBlock_;
    Ref<UILabel> timeLabel_;
    Ref<OVTapImageView> userIconView_;
    Ref<OVLongPressMenuImageView> bgImgView_;
    Ref<UIActivityIndicatorView> sendingStatus_;
    Ref<OVTapImageView> failStatus_;
};
