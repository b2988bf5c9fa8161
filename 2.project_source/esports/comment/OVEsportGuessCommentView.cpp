#include "esports/comment/OVEsportGuessCommentView.h"

#include "6_util/OVKeywordFilterUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostNotifyManager.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVTextView.h"

namespace {

using UIColor_HexString::colorWithHexString;

constexpr const char* kCountColour = "0x979fa4";
constexpr const char* kTypedCountColour = "0xd82a0f";
constexpr const char* kSendColour = "0x2980b1";

// The text as it goes out: trimmed and with sensitive words masked. The
// esports client writes it as a GraphQL literal, so no escaping here.
std::string outgoingText(const std::string& typed) {
    return OVKeywordFilterUtil::sharedInstance()->matchSensitiveWord(str::trim(typed), "***");
}

}  // namespace

bool OVEsportGuessCommentView::isBlank(const std::string& text) { return str::trim(text).empty(); }

std::string OVEsportGuessCommentView::sourceLinkFor(int topicType, const std::string& topicId) {
    switch (topicType) {
    case 0: return "app://com.wq.orvyn/game?id=" + topicId;
    case 1: return "app://com.wq.orvyn/professionalMatch?id=" + topicId;
    case 2: return "app://com.wq.orvyn/match?id=" + topicId;
    default: return topicId;
    }
}

void OVEsportGuessCommentView::didInit() {
    OVView::didInit();
    const CGRect screen = UIScreen::mainScreen()->bounds();
    setFrame(screen);
    setBackgroundColor(UIColor::colorWithWhite(0, 0.3));
    const Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();

    contentView_ = New<UIView>(CGRect{0, screen.height(), screen.width(), kPanelHeight});
    contentView_->setBackgroundColor(colorWithHexString("0xedeef0"));
    addSubview(contentView_);
    const auto panel = contentView_;

    sendBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    sendBtn_->setTitle("发表", UIControlStateNormal);
    sendBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    sendBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    sendBtn_->layer()->setCornerRadius(3);
    sendBtn_->setAccessibilityIdentifier("commentSend");
    sendBtn_->addTarget(
        selfRef<OVEsportGuessCommentView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->sendComment();
        },
        UIControlEventTouchUpInside);
    panel->addSubview(sendBtn_);
    makeConstraints(sendBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{80, 27});
        make.right().equalTo(panel->layoutRight()).offset(-10);
        make.bottom().equalTo(panel->layoutBottom()).offset(-5);
    });

    textView_ = New<OVTextView>();
    textView_->setTextContainerInset(UIEdgeInsets{6, 10, 0, 10});
    textView_->setBackgroundColor(UIColor::whiteColor());
    textView_->setTextColor(colorWithHexString("0x333333"));
    textView_->setFont(UIFont::systemFontOfSize(14));
    textView_->setPadding(15);
    textView_->setPlaceholder("");
    textView_->setAccessibilityIdentifier("commentInput");
    textView_->setTextViewDelegate(weakSelf<OVEsportGuessCommentView>());
    panel->addSubview(textView_);
    makeConstraints(textView_, [&](ConstraintMaker& make) {
        make.left().equalTo(panel->layoutLeft()).offset(10);
        make.right().equalTo(panel->layoutRight()).offset(-10);
        make.top().equalTo(panel->layoutTop()).offset(11);
        make.bottom().equalTo(panel->layoutBottom()).offset(-38);
    });

    auto limitLabel = New<UILabel>();
    limitLabel->setFont(UIFont::systemFontOfSize(13));
    limitLabel->setTextColor(colorWithHexString(kCountColour));
    limitLabel->setText("/140");
    panel->addSubview(limitLabel);
    makeConstraints(limitLabel, [&](ConstraintMaker& make) {
        make.centerY().equalTo(sendBtn_);
        make.right().equalTo(sendBtn_->layoutLeft()).offset(-10);
    });
    countLabel_ = New<UILabel>();
    countLabel_->setFont(UIFont::systemFontOfSize(13));
    countLabel_->setTextColor(colorWithHexString(kCountColour));
    countLabel_->setText("0");
    panel->addSubview(countLabel_);
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(sendBtn_);
        make.right().equalTo(limitLabel->layoutLeft()).offset(1);
    });

    tweetBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    tweetBtn_->setTitle(" 同步动态 ", UIControlStateNormal);
    tweetBtn_->setTitleColor(colorWithHexString("0x333333"), UIControlStateNormal);
    tweetBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    tweetBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_report_normal"), UIControlStateNormal);
    tweetBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_report_selected"), UIControlStateSelected);
    tweetBtn_->setSelected(true);
    tweetBtn_->addTarget(
        selfRef<OVEsportGuessCommentView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->syncTweetAction();
        },
        UIControlEventTouchUpInside);
    panel->addSubview(tweetBtn_);
    makeConstraints(tweetBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{90, 38});
        make.left().equalTo(panel->layoutLeft()).offset(15);
        make.bottom().equalTo(panel->layoutBottom());
    });

    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->hideViewTap();
    });
    tap->setDelegate(weakSelf<OVEsportGuessCommentView>());
    addGestureRecognizer(tap);
    updateSendButton(0);
}

void OVEsportGuessCommentView::updateSendButton(std::size_t length) {
    const bool sendable = length >= 1 && length <= kMaxLength;
    sendBtn_->setEnabled(sendable);
    sendBtn_->setBackgroundColor(sendable ? colorWithHexString(kSendColour) : UIColor::lightGrayColor());
}

void OVEsportGuessCommentView::setPlaceHolder(const std::string& placeHolder) {
    placeHolder_ = placeHolder;
    textView_->setPlaceholder(placeHolder);
}

void OVEsportGuessCommentView::becomeCurrentInput() { textView_->becomeFirstResponder(); }

bool OVEsportGuessCommentView::isCurrentInput() const { return textView_->isFirstResponder(); }

void OVEsportGuessCommentView::setOriginY(double y) {
    CGRect frame = contentView_->frame();
    frame.origin.y = y;
    contentView_->setFrame(frame);
}

void OVEsportGuessCommentView::clearText() {
    textView_->setText("");
    countLabel_->setText("0");
    countLabel_->setTextColor(colorWithHexString(kTypedCountColour));
    updateSendButton(0);
}

void OVEsportGuessCommentView::successSendComment() {
    clearText();
    hideViewTap();
}

void OVEsportGuessCommentView::hideViewTap() {
    if (!superview()) return;
    textView_->resignFirstResponder();
    removeFromSuperview();
}

bool OVEsportGuessCommentView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    const CGPoint point = recognizer.locationInView(this);
    return !contentView_->frame().contains(point);
}

void OVEsportGuessCommentView::syncTweetAction() { tweetBtn_->setSelected(!tweetBtn_->isSelected()); }

void OVEsportGuessCommentView::textViewDidChange(UITextView&) {
    const std::size_t length = str::utf16Length(textView_->text());
    countLabel_->setText(std::to_string(length));
    countLabel_->setTextColor(colorWithHexString(kTypedCountColour));
    updateSendButton(length);
}

void OVEsportGuessCommentView::sendComment() {
    const std::string typed = textView_->text();
    const std::size_t length = str::utf16Length(typed);
    if (length == 0 || length > kMaxLength) return;
    // Tabs and full-width spaces count as blank too: nothing to say.
    if (isBlank(typed)) {
        OVHudUtil::showMessagInTopWindow("请输入回复.");
        return;
    }
    OVHudUtil::showHudMessage("", selfRef<UIView>());
    const Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();
    OVMatchApiClient::addCommentWithTopicId(
        betId, topicType, outgoingText(typed), replyUid, replyId,
        [weak, typed](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self);
            if (!ok) {
                OVHudUtil::showErrorHudMessageInTopWindow(message && !message->empty() ? *message : "评论失败");
                return;
            }
            OVHudUtil::showSuccessHudMessageInTopWindow("评论成功");
            const bool toTweet = self->tweetBtn_->isSelected();
            if (self->successSendCommentBlock) self->successSendCommentBlock(typed, toTweet);
            if (toTweet) {
                self->syncToTweet();
            } else {
                self->successSendComment();
            }
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self);
            OVHudUtil::showErrorHudMessageInTopWindow("评论失败");
        });
}

void OVEsportGuessCommentView::syncToTweet() {
    const std::string content = outgoingText(textView_->text());
    OVHudUtil::showHudMessage("", selfRef<UIView>());
    const Value params = OVTweetApiClient::buildV2_0_1ParamsWithContent(
        content, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt, betName,
        sourceLinkFor(topicType, betId));
    const Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();
    OVTweetApiClient::basePostWithParam(
        params, "0-1",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self);
            auto answer = as<OVPostBaseModel>(reply);
            if (answer && answer->data.is_object()) {
                OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(answer->data));
            }
            if (!answer || answer->code != 0) {
                ProgressHUD_OVAdd::showError("动态发送失败", nullptr);
                return;
            }
            const Value& extra = answer->data.is_object() ? answer->data.value("extraMessage", Value()) : Value();
            const std::string done = extra.is_string() && !extra.get<std::string>().empty()
                                         ? extra.get<std::string>()
                                         : std::string("发送成功");
            ProgressHUD_OVAdd::showSuccess(done, nullptr);
            self->successSendComment();
            NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self);
            ProgressHUD_OVAdd::showError("动态发送失败", nullptr);
        });
}

void OVEsportGuessCommentView::followKeyboard(const Value& userInfo) {
    if (!isCurrentInput()) return;
    const CGRect end = UIKeyboard::rectFromUserInfo(userInfo, UIKeyboardFrameEndUserInfoKey);
    const double duration =
        doubleForKey(userInfo, UIKeyboardAnimationDurationUserInfoKey, UIKeyboard::kAnimationDuration);
    const std::int64_t curve = integerForKey(userInfo, UIKeyboardAnimationCurveUserInfoKey, 0);
    const UIViewAnimationOptions options =
        curve >= 0 && curve < 4 ? static_cast<UIViewAnimationOptions>(curve << 16) : 0;
    const Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();
    UIView::animateWithDuration(
        duration, 0, options,
        [weak, end] {
            if (auto self = weak.lock()) self->setOriginY(end.origin.y - kPanelHeight);
        },
        nullptr);
}
