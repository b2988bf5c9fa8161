/*
 * Builds the strip above the toolbar, keeps its counter and chip current, and carries an entry
 * from the typed text to the server's answer. Text changes rebuild the counter, and the new
 * counter width triggers a layout that places counter, chip and place row from right to left. The
 * chosen visibility is held here and shown by the chip; a tap opens the chooser, whose callback
 * updates both. Sending marks the editor busy and shows a HUD, and either reply handler undoes
 * both before it reports the outcome.
 */
#include "userhome/create/OVTweetBaseCreateVC.h"

#include <algorithm>
#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostNotifyManager.h"
#include "community/OVTweetApiClient.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "community/editor/TweetSendLocationView.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostMessageModel.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "editor/post/OVPostCreateToolBar.h"
#include "editor/voice/OVPostRecordVoiceView.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextView.h"
#include "userhome/create/OVTweetVisibilityView.h"
#include "userhome/create/OVTweetVisibilityViewController.h"

namespace {
// Height of the strip row, shared by counter and chip; the chip's corner radius of 12 is half of
// it, which gives round ends.
constexpr CGFloat kTweetStripRowHeight = 24;
constexpr CGFloat kTweetStripGap = 8;

std::string tweetEditorText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }
}  // namespace

// Both switches are set on construction, so they already hold when the base's viewDidLoad runs.
OVTweetBaseCreateVC::OVTweetBaseCreateVC() {
    setHiddenTitle(true);
    setExclusiveResource(true);
}

const Ref<UILabel>& OVTweetBaseCreateVC::wordNumLabel() {
    if (!wordNumLabel_) {
        wordNumLabel_ = New<UILabel>();
        wordNumLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        wordNumLabel_->setFont(UIFont::systemFontOfSize(13));
        wordNumLabel_->setAccessibilityIdentifier("tweetWordNum");
    }
    return wordNumLabel_;
}

// Built on first use and then kept. It starts at value 0, the same as the default of visibility_,
// so chip and editor agree before a choice is made.
const Ref<OVTweetVisibilityView>& OVTweetBaseCreateVC::visibilityView() {
    if (!visibilityView_) {
        visibilityView_ = New<OVTweetVisibilityView>(CGRect());
        Weak<OVTweetBaseCreateVC> weak = weakSelf<OVTweetBaseCreateVC>();
        // The editor owns the chip and the chip owns this recognizer, so a strong capture would
        // form a cycle and keep the editor alive.
        visibilityView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto editor = weak.lock()) editor->visibilityViewTap();
        }));
        visibilityView_->setVisibility(0);
        visibilityView_->layer()->setCornerRadius(12);
        visibilityView_->setBackgroundColor(UIColor::whiteColor());
        visibilityView_->setAccessibilityIdentifier("tweetVisibility");
    }
    return visibilityView_;
}

// The base goes first, since the text view and the toolbar it sets up are used from here on.
void OVTweetBaseCreateVC::viewDidLoad() {
    OVPostCreateViewController::viewDidLoad();
    textView()->setTextViewDelegate(weakSelf<OVTweetBaseCreateVC>());
    contentBecomebecomeFirstResponder();
    view()->addSubview(wordNumLabel());
    // Gives the counter its first text, "0/700" for an empty editor, as no text change has
    // happened yet.
    resetWordNumLabelText();
    // Without the chip on screen the chooser could not be reached and every
    // entry would go out public.
    view()->addSubview(visibilityView());
    // The back swipe would leave without passing through backButtonPressed, and a draft would be
    // lost without the question.
    UIViewController_PopGesture::setInteractivePopDisabled(selfRef<UIViewController>(), true);
    Weak<OVTweetBaseCreateVC> weak = weakSelf<OVTweetBaseCreateVC>();
    auto back = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"),
                                     UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
                                         if (auto editor = weak.lock()) editor->backButtonPressed();
                                     });
    back->setAccessibilityLabel("返回");
    navigationItem()->setLeftBarButtonItem(back);
}

// Works from right to left, because each part's place depends on the one to its right. With width
// 320, a counter 40 wide and a chip 60 wide, the counter starts at 270 and the chip at 270 - 8 -
// 60 = 202. A place row at 10 that is 250 wide would reach 268 with its gap, so it is cut to 202 -
// 8 - 10 = 184. The base runs first because the toolbar and place frames are read here.
void OVTweetBaseCreateVC::viewDidLayoutSubviews() {
    OVPostCreateViewController::viewDidLayoutSubviews();
    // The strip above the toolbar: the place row on the left (the base's),
    // the counter on the right and the chip just left of the counter. On a
    // narrow screen a long place name gives way, so the chip stays whole.
    const CGFloat width = view()->bounds().size.width;
    const CGFloat rowTop = toolBar()->frame().origin.y - 3 - kTweetStripRowHeight;
    const CGFloat counterWidth = std::ceil(wordNumLabel()->intrinsicContentSize().width);
    const CGFloat counterLeft = width - 10 - counterWidth;
    wordNumLabel_->setFrame(CGRect{counterLeft, rowTop, counterWidth, kTweetStripRowHeight});
    const CGFloat chipWidth = visibilityView()->intrinsicContentSize().width;
    // Clamped at the left edge; the width set below is then whatever remains up to the counter's
    // gap.
    const CGFloat chipLeft = std::max<CGFloat>(0, counterLeft - kTweetStripGap - chipWidth);
    visibilityView_->setFrame(CGRect{chipLeft, rowTop, counterLeft - kTweetStripGap - chipLeft, kTweetStripRowHeight});
    CGRect place = locationView()->frame();
    if (place.origin.x + place.size.width + kTweetStripGap > chipLeft) {
        place.size.width = std::max<CGFloat>(0, chipLeft - kTweetStripGap - place.origin.x);
        locationView()->setFrame(place);
    }
}

void OVTweetBaseCreateVC::textViewDidChange(UITextView&) { resetWordNumLabelText(); }

void OVTweetBaseCreateVC::resetWordNumLabelText() {
    // Counts UTF-16 units, not visible characters, so an emoji outside the basic plane counts as
    // 2.
    const auto length = static_cast<std::int64_t>(str::utf16Length(textView()->text()));
    wordNumLabel()->setText(std::to_string(length) + "/" + std::to_string(kTweetMaxLength));
    wordNumLabel_->setTextColor(length > kTweetMaxLength ? UIColor::redColor()
                                                         : UIColor_HexString::colorWithHexString("0x999999"));
    // The counter's width changes with its digits ("9/700" to "10/700"), and the chip and place
    // row hang on that width.
    if (isViewLoaded()) view()->setNeedsLayout();
}

// Text of blanks alone has a trimmed length of 0 and passes only with an attachment.
bool OVTweetBaseCreateVC::checkContentIsNotNull(std::int64_t trimmedLength, bool existResource) {
    return trimmedLength > 0 || existResource;
}

// The limit itself is allowed: 700 passes, 701 shows the tip and stops the send.
bool OVTweetBaseCreateVC::checkTextLength(std::int64_t length) {
    if (length <= kTweetMaxLength) return true;
    OVHudUtil::showText(tweetEditorText("Home_tweetMostLengthTip"));
    return false;
}

bool OVTweetBaseCreateVC::hasAttachment() {
    return !assets().empty() || toolBar()->recordVoiceView()->hasVoice() ||
           !toolBar()->recordVideoView()->videoUrl().empty();
}

// The text is not trimmed here, so even a single space counts as a draft and brings up the
// question.
void OVTweetBaseCreateVC::backButtonPressed() {
    auto nav = navigationController();
    if (!nav) return;
    // A voice clip or a video is as much a draft as a text or a picture.
    if (textView()->text().empty() && !hasAttachment()) {
        nav->popViewControllerAnimated(true);
        return;
    }
    auto alert = UIAlertController::alertControllerWithTitle("", tweetEditorText("Home_tweetStopEditTip"),
                                                             UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle(tweetEditorText("cancel"), UIAlertActionStyle::Cancel, nullptr));
    Weak<OVTweetBaseCreateVC> weak = weakSelf<OVTweetBaseCreateVC>();
    alert->addAction(UIAlertAction::actionWithTitle(tweetEditorText("confirm"), UIAlertActionStyle::Default,
                                                    [weak](UIAlertAction&) {
                                                        auto editor = weak.lock();
                                                        if (!editor) return;
                                                        // Looked up again on confirm, since the editor may
                                                        // have left its navigation controller while the
                                                        // alert was up.
                                                        if (auto nav = editor->navigationController()) {
                                                            nav->popViewControllerAnimated(true);
                                                        }
                                                    }));
    presentViewController(alert, true);
}

// Each tap makes a new chooser that starts on the current value.
void OVTweetBaseCreateVC::visibilityViewTap() {
    auto nav = navigationController();
    if (!nav) return;
    auto chooser = New<OVTweetVisibilityViewController>();
    chooser->setVisibility(visibility_);
    Weak<OVTweetBaseCreateVC> weak = weakSelf<OVTweetBaseCreateVC>();
    chooser->setSelectedVisibility([weak](std::int32_t chosen) {
        auto editor = weak.lock();
        if (!editor) return;
        // The stored value is what gets sent and the chip only displays it; setting one does not
        // change the other, so both calls are needed.
        editor->setVisibility(chosen);
        editor->visibilityView()->setVisibility(chosen);
    });
    nav->pushViewController(chooser, true);
}

// Showing and hiding the sending HUD both ask here, so they name the same view. It covers the
// navigation bar too when there is a navigation controller.
Ref<UIView> OVTweetBaseCreateVC::hudHost() {
    auto nav = navigationController();
    return nav ? nav->view() : view();
}

// Takes the message with its attachment keys already filled in. Without a message, text and keys
// go out as none, while visibility and place are still sent.
void OVTweetBaseCreateVC::sendPostWithMessageModel(const Ref<OVPostMessageModel>& message) {
    double longitude = 0;
    double latitude = 0;
    std::string address;
    if (const auto& place = locationData()) {
        // Converted to the server's datum as for threads; a place without a
        // whole position sends its name but no coordinates.
        if (place->hasPosition()) {
            const CLLocationCoordinate2D coordinate = place->coordinateForSending();
            longitude = coordinate.longitude;
            latitude = coordinate.latitude;
        }
        address = place->displayLocaiton();
    }
    eventCreateTweet();
    ProgressHUD_OVAdd::showMessag(tweetEditorText("hud_sending"), hudHost());
    // An empty key list is passed as no value rather than as an empty list.
    const auto keysOrNone = [](const std::vector<std::string>& keys) {
        return keys.empty() ? OVTweetApiClient::Refs() : OVTweetApiClient::Refs(keys);
    };
    const Value params = OVTweetApiClient::buildV2_0_1ParamsWithContent(
        message ? message->text : std::nullopt, visibility_, std::nullopt,
        message ? keysOrNone(message->imgUrls) : std::nullopt, message ? keysOrNone(message->audioUrls) : std::nullopt,
        message ? keysOrNone(message->videoUrls) : std::nullopt, longitude, latitude, address);
    // Both reply handlers clear this first; a path that skipped it would leave the editor marked
    // as sending.
    setSending(true);
    // The callbacks keep the editor until the reply comes.
    auto self = selfRef<OVTweetBaseCreateVC>();
    OVTweetApiClient::basePostWithParam(
        params, "0-1", [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) { self->didReceiveSendReply(reply); },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { self->didFailToSend(); });
}

// The HUD is hidden before the pop, because hudHost reads the navigation controller, which a
// popped editor no longer has.
void OVTweetBaseCreateVC::didReceiveSendReply(const Ref<NSObject>& reply) {
    setSending(false);
    ProgressHUD::hideAllHUDsForView(hudHost(), true);
    // A reply of another type gives null here and is handled like a refusal.
    auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
    if (!answer || answer->code != 0) {
        // A refused entry earns nothing: no experience change is reported.
        ProgressHUD_OVAdd::showError(tweetEditorText("hud_sendfail"), nullptr);
        return;
    }
    if (answer->data.is_object()) {
        OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(answer->data));
    }
    // The server may supply its own success text in "extraMessage"; a missing, empty or non-string
    // value falls back to the standard one.
    const Value& extra = answer->data.is_object() ? answer->data.value("extraMessage", Value()) : Value();
    const std::string done = extra.is_string() && !extra.get<std::string>().empty() ? extra.get<std::string>()
                                                                                    : tweetEditorText("hud_sendsuccess");
    ProgressHUD_OVAdd::showSuccess(done, nullptr);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
}

// The request itself failed. The editor stays open with its draft, so the user can send again.
void OVTweetBaseCreateVC::didFailToSend() {
    setSending(false);
    ProgressHUD::hideAllHUDsForView(hudHost(), true);
    ProgressHUD_OVAdd::showError(tweetEditorText("hud_sendfail"), nullptr);
}
