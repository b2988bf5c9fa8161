/*
 * Shows a text message in a bubble sized to its words, with tappable links. One measuring function
 * feeds both the row height and the bubble, so the two agree as long as font and width limit
 * change together. The label is created on first use and refilled for each message. Tapped links
 * go to a single opener shared by all the cells.
 */
#include "99_im/chat/OVChatTextCell.h"

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "99_im/chat/OVAttributedLabel.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/chat/OVTapImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "foundation/NSURL.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

// Opens a tapped link of a chat text: web pages only.
class OVChatTextLinkOpener : public NSObject, public AttributedLabelDelegate {
public:
    // A link that does not parse, or whose scheme is neither http nor https, is dropped silently.
    // The rest open only if the system reports that it can handle them.
    void attributedLabelDidSelectLinkWithURL(AttributedLabel&, const std::string& url) override {
        auto link = NSURL::URLWithString(url);
        if (!link || (link->scheme() != "http" && link->scheme() != "https")) return;
        auto app = UIApplication::sharedApplication();
        if (app && app->canOpenURL(*link)) app->openURL(*link);
    }
    void attributedLabelDidSelectLinkWithPhoneNumber(AttributedLabel&, const std::string& number) override {
        auto link = NSURL::URLWithString("tel://" + number);
        auto app = UIApplication::sharedApplication();
        if (link && app && app->canOpenURL(*link)) app->openURL(*link);
    }
};

// The opener has no state, so one instance can serve all labels, and the static reference keeps it
// alive until the program ends.
const Ref<OVChatTextLinkOpener>& chatTextLinkOpener() {
    static const Ref<OVChatTextLinkOpener> opener = New<OVChatTextLinkOpener>();
    return opener;
}

}  // namespace

// Wraps at half the screen width with practically unlimited height. The size 15 font must match
// the one set on the label, or the bubble would not fit its text.
CGSize OVChatTextCell::textSize(const OVChatMessageEntity& message) {
    const CGFloat half = UIScreen::mainScreen()->bounds().size.width / 2;
    return NSString_OVUtil::getSizeWithFont(OVChatMessageEntity::text(message.msgContent),
                                            UIFont::systemFontOfSize(15), {half, 999999});
}

// A cached height above 62 is reused, and anything else is measured again. Text 36 high gives 36 +
// 44 = 80, which is then cached, and a due time separator makes the row 120. The separator adds 40
// here and is never cached.
double OVChatTextCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                         const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    double base = message->cellHeight;
    if (!(message->cellHeight > 62)) {
        base = textSize(*message).height + 44;
        message->cellHeight = static_cast<float>(base);
    }
    return base + (isTimeSeparatorDue(*message, previous.get()) ? 40 : 0);
}

// Creates the label on the first call, so callers need not care whether setup has run. Position
// and font set here are relied on by the measuring and the bubble padding.
const Ref<OVAttributedLabel>& OVChatTextCell::contentLabel() {
    if (!contentLabel_) {
        contentLabel_ = New<OVAttributedLabel>(CGRect{{20, 11}, {0, 0}});
        contentLabel_->setNumberOfLines(0);
        contentLabel_->setFont(UIFont::systemFontOfSize(15));
        contentLabel_->setTextColor(UIColor::whiteColor());
        contentLabel_->setBackgroundColor(UIColor::clearColor());
        contentLabel_->setEnabledTextCheckingTypes(AttributedLabel::kTextCheckingTypeLink);
        NSTextAttributes link;
        link.underlineStyle = NSUnderlineStyleSingle;
        link.foregroundColor = UIColor_HexString::colorWithHexString("0x9F0052");
        contentLabel_->setLinkAttributes(link);
        NSTextAttributes pressed;
        pressed.underlineStyle = NSUnderlineStyleNone;
        pressed.foregroundColor = UIColor_HexString::colorWithHexString("0x1b9d59");
        contentLabel_->setActiveLinkAttributes(pressed);
        contentLabel_->setLineSpacing(3);
        contentLabel_->setLineHeightMultiple(1.1);
        contentLabel_->setDelegate(chatTextLinkOpener());
    }
    return contentLabel_;
}

void OVChatTextCell::didInit() {
    OVChatBaseCell::didInit();
    buildFrame();
    bgImgView()->layer()->setCornerRadius(5);
    bgImgView()->addSubview(contentLabel());
}

// Clears picture and texts so that a recycled row cannot briefly show the previous message.
void OVChatTextCell::prepareForReuse() {
    OVChatBaseCell::prepareForReuse();
    userIconView()->setImage(nullptr);
    contentLabel()->setText("");
    timeLabel()->setText("");
}

void OVChatTextCell::configure(const Ref<OVChatUserInfoEntity>& contact) {
    const auto& message = curPriMsg();
    applyTimeSeparator();
    const CGSize size = textSize(*message);
    applyAvatar(contact);
    // Set for each message because a recycled cell may switch sides: white on the user's blue
    // bubble, black on the peer's white one.
    contentLabel()->setTextColor(isOwn_ ? UIColor::whiteColor() : UIColor::blackColor());
    contentLabel()->setText(OVChatMessageEntity::text(message->msgContent));
    // The measured size goes in before the fit, giving the label its wrapping width.
    contentLabel()->setFrame({{20, 11}, size});
    contentLabel()->sizeToFit();
    applyDeliveryState();
    remakeAvatarConstraints(false);
    // Padding is 20 on either side and 11 above and below, matching the label's origin. Text
    // measuring 100 by 36 gets a bubble of 140 by 58, which leaves 22 of the 80-point row around
    // it.
    remakeBubbleConstraints(size.width + 40, size.height + 22, false);
    bgImgView()->setBackgroundColor(UIColor_HexString::colorWithHexString(isOwn_ ? "0x04a6e4" : "0xffffff"));
}
