/*
 * Shows a preview of one item, a list of reasons and a button that reports the item. The item is
 * whichever of five model fields is set, tested in the same order for preview and sending; it has
 * to be there before the view loads, since viewDidLoad builds the contents only then. The button
 * opens a confirmation sheet, which leads to report and from there to one of three requests.
 * Success closes the screen, while failure shows a message and leaves it open for another try.
 * Reply handlers hold the screen weakly, so a reply after it is gone is dropped.
 */
#include "forum/OVPostReportViewController.h"

#include <algorithm>
#include <array>

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVTweetCommentModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVForumScreenHud.h"
#include "community/media/UILabel+VoiceDuration.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "forum/OVPostContentVoiceButton.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostHelper.h"
#include "forum/OVPostReportView.h"
#include "hud/OVHudUtil.h"
#include "foundation/ValueAccess.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"

OV_REGISTER_CLASS(OVPostReportViewController);

namespace {
constexpr const char* kReportFailedText = "请求失败";
constexpr const char* kReportDoneText = "举报成功";
constexpr const char* kEsportReportFailedText = "举报失败";

// One reason as the user reads it and the number sent for it to the community servers. The order
// of the array is the order of the rows on screen.
struct ReportReason {
    const char* title;
    std::int64_t code;
};
// The server's codes are not the positions.
constexpr std::array<ReportReason, 4> kReportReasons{{{"广告垃圾", 1}, {"重复发帖", 4}, {"违规内容", 2}, {"恶意灌水", 3}}};

// Enlarges a font size by resolution class: base 13 becomes 14 for class 6, 15 for class 7 and
// stays 13 otherwise.
CGFloat reportSizeForClass(CGFloat base) {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return base + 1;
        case 7: return base + 2;
        default: return base;
    }
}

// A missing list and an empty one both become an empty string, which fillPreview takes as "no such
// medium".
std::string reportFirstOf(const std::optional<std::vector<std::string>>& list) {
    return list && !list->empty() ? list->front() : std::string();
}
}  // namespace

// Gives hud_ a value from the start, so its users need no null check; viewDidLoad replaces it with
// one that knows this controller.
OVPostReportViewController::OVPostReportViewController()
    : hud_(std::make_unique<OVForumScreenHud>(Weak<UIViewController>())) {}

// Defined here because destroying the unique_ptr needs the complete OVForumScreenHud type, which
// is included above.
OVPostReportViewController::~OVPostReportViewController() = default;

bool OVPostReportViewController::hasItem() const {
    return post || follow || tweetUserDynamicModel || tweetCommentModel || guessCommentModel;
}

// Brings the five kinds of item into one shape, so that fillPreview need not know them. The first
// model set wins, and with none set the result is empty. The braces fill the fields by position:
// name, kind word, avatar, time, text, prefix, then pictures, voice and video. A change to the
// order of the fields would have to be followed in each branch.
OVPostReportViewController::ReportPreview OVPostReportViewController::preview() const {
    ReportPreview p;
    if (post) {
        p = {post->author, "主题贴", post->photoUrl, post->dateline, post->subject, "标题：", {}, {}, {}};
        // These pictures come into view only for a post with an empty subject, since fillPreview
        // prefers text.
        if (post->message) p.imageUrls = post->message->imgUrls;
    } else if (follow) {
        p = {follow->author, "评论", follow->photoUrl, follow->createTime, {}, "内容：", {}, {}, {}};
        if (follow->message) {
            p.text = follow->message->text.value_or("");
            p.imageUrls = follow->message->imgUrls;
        }
    } else if (tweetUserDynamicModel) {
        const auto& entry = *tweetUserDynamicModel;
        p = {entry.nickname, "动态", entry.avatar, static_cast<double>(entry.pub_time), entry.content, "内容：",
             entry.imageUrls.value_or(std::vector<std::string>{}), reportFirstOf(entry.audioUrls), reportFirstOf(entry.videoUrls)};
    } else if (tweetCommentModel) {
        const auto& comment = *tweetCommentModel;
        p = {comment.username, "评论", comment.photourl, static_cast<double>(comment.add_time), comment.msg, "内容：",
             {}, {}, {}};
    } else if (guessCommentModel) {
        const auto& comment = *guessCommentModel;
        // League and amateur-match comments are the match's; the rest are a bet's.
        const char* kind = topicType == 1 || topicType == 2 ? "赛事评论" : "竞猜评论";
        // A comment may lack its user; name and avatar then stay empty instead of being read
        // through a null pointer.
        p = {comment.user ? comment.user->name : std::string(), kind,
             comment.user ? comment.user->avatar : std::string(), static_cast<double>(comment.createTime),
             comment.content, "内容：", {}, {}, {}};
    }
    return p;
}

// Turns a row position into the community code: 0, 1, 2, 3 give 1, 4, 2, 3. A position outside the
// table falls back to the first reason, code 1.
std::int64_t OVPostReportViewController::reportCodeAtPosition(std::int64_t position) {
    if (position < 0 || position >= static_cast<std::int64_t>(kReportReasons.size())) return kReportReasons[0].code;
    return kReportReasons[static_cast<std::size_t>(position)].code;
}

// Before the reason list exists the answer is that of position 0, the row that is also marked at
// the start.
std::int64_t OVPostReportViewController::getReportType() const {
    return reportCodeAtPosition(reportView_ ? reportView_->selectedIndex() : 0);
}

void OVPostReportViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    hud_ = std::make_unique<OVForumScreenHud>(Weak<UIViewController>(selfRef<UIViewController>()));
    setTitle("举报");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // With no item the screen keeps just its title and background, and scrollView_ and the views
    // inside it stay null.
    if (hasItem()) setupLayout();
}

// Runs when the screen is popped and also when another one covers it, so the notification can be
// sent more than once in the screen's life.
void OVPostReportViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

// Creates the views without frames; viewDidLayoutSubviews places them. The panels and the views
// that appear on them are siblings in the scroll view, so the order of adding decides what is on
// top: a panel has to be added before the views it backs, or it would cover them.
void OVPostReportViewController::setupLayout() {
    scrollView_ = New<UIScrollView>();
    scrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(scrollView_);

    whitePanel_ = New<UIView>();
    whitePanel_->setBackgroundColor(UIColor::whiteColor());
    scrollView_->addSubview(whitePanel_);
    headerLabel_ = New<UILabel>();
    headerLabel_->setFont(UIFont::systemFontOfSize(reportSizeForClass(13)));
    scrollView_->addSubview(headerLabel_);
    previewPanel_ = New<UIView>();
    previewPanel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe6e6e6"));
    scrollView_->addSubview(previewPanel_);
    avatarSubView_ = New<OVPostCellAvatarSubView>();
    scrollView_->addSubview(avatarSubView_);
    contentLabel_ = New<UILabel>();
    contentLabel_->setFont(UIFont::boldSystemFontOfSize(reportSizeForClass(15)));
    scrollView_->addSubview(contentLabel_);
    imagesSubView_ = New<OVPostCellImagesSubView>();
    imagesSubView_->setHidden(true);
    scrollView_->addSubview(imagesSubView_);
    audioSubView_ = New<OVPostCellAudioSubView>();
    audioSubView_->voiceBtn()->setBackgroundColor(UIColor::whiteColor());
    audioSubView_->setHidden(true);
    scrollView_->addSubview(audioSubView_);
    videoSubView_ = New<OVPostCellVideoSubView>();
    videoSubView_->setHidden(true);
    // The controller holds this subview, so the block captures the controller weakly.
    videoSubView_->playBlock = [weakSelf = Weak<OVPostReportViewController>(selfRef<OVPostReportViewController>())] {
        if (auto self = weakSelf.lock()) self->playVideo();
    };
    scrollView_->addSubview(videoSubView_);
    divider_ = New<UIView>();
    divider_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    scrollView_->addSubview(divider_);
    // Taken from kReportReasons in order, so that a selected row's position can be used as an
    // index into that table later.
    std::vector<std::string> titles;
    for (const auto& reason : kReportReasons) titles.emplace_back(reason.title);
    reportView_ = New<OVPostReportView>(titles);
    scrollView_->addSubview(reportView_);

    reportButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    reportButton_->layer()->setCornerRadius(4);
    reportButton_->layer()->setMasksToBounds(true);
    reportButton_->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("4487C2")),
                                      UIControlStateNormal);
    reportButton_->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("CCCCCC")),
                                      UIControlStateHighlighted);
    reportButton_->setTitle("举报", UIControlStateNormal);
    // The title reads like the screen's own: the identifier tells them apart.
    reportButton_->setAccessibilityIdentifier("postReportButton");
    Weak<OVPostReportViewController> weakSelf = selfRef<OVPostReportViewController>();
    reportButton_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->reportClick();
    }, UIControlEventTouchUpInside);
    scrollView_->addSubview(reportButton_);
    // Has to come after all the views exist, because it writes into them, and before the layout
    // pass, which reads their hidden flags and the number of pictures.
    fillPreview();
    view()->setNeedsLayout();
}

// Writes the item into the views and shows one kind of content: text if there is any, else
// pictures, else voice, else video. An entry with text and three pictures is therefore previewed
// by its text alone.
void OVPostReportViewController::fillPreview() {
    const auto p = preview();
    auto header = NSMutableAttributedString::withString("");
    const auto grey = UIColor_HexString::colorWithHexString("999999");
    header->append("举报 ", NSTextAttributes{.foregroundColor = grey});
    header->append(p.name, NSTextAttributes{.foregroundColor = UIColor_HexString::colorWithHexString("4487C2")});
    header->append(" 的" + p.kindWord, NSTextAttributes{.foregroundColor = grey});
    // The pieces above carry only colours, so the font is laid over the full length once all of
    // them are appended.
    header->addAttributes(NSTextAttributes{.font = headerLabel_->font()}, NSRange{0, header->length()});
    headerLabel_->setAttributedText(header);

    UIImageView_WebCache::setImageWithURL(avatarSubView_->avatarImageView(), p.avatarUrl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    avatarSubView_->nameLabel()->setText(p.name);
    avatarSubView_->subInfoLabel()->setText(OVPostHelper::postTimeStringWithTime(p.time));

    // Starts from a state with no medium shown, so that just the branch taken below reveals one.
    imagesSubView_->setHidden(true);
    audioSubView_->setHidden(true);
    audioSubView_->setAudioUrlString("");
    videoSubView_->setHidden(true);
    if (!p.text.empty()) {
        contentLabel_->setText(p.prefix + p.text);
    } else if (!p.imageUrls.empty()) {
        contentLabel_->setText(p.prefix);
        // The same width that viewDidLayoutSubviews uses to work out the grid's height, 355 on a
        // 375-point screen; the two have to stay equal or the frame would not fit the pictures.
        imagesSubView_->setWidth(UIScreen::mainScreen()->bounds().width() - 20);
        imagesSubView_->setImageUrls(p.imageUrls);
        imagesSubView_->setHidden(false);
    } else if (!p.voiceUrl.empty()) {
        contentLabel_->setText(p.prefix);
        audioSubView_->setAudioUrlString(p.voiceUrl);
        // The preview holds no duration, just the voice's address, so the time label is filled by
        // way of that address with the avinfo query added.
        UILabel_VoiceDuration::ov_setDurationWithVoiceURL(audioSubView_->timeLabel(), p.voiceUrl + "?avinfo");
        audioSubView_->setHidden(false);
    } else if (!p.videoUrl.empty()) {
        contentLabel_->setText(p.prefix);
        // Kept in a member because playVideo runs later, on a tap, when the local preview no
        // longer exists.
        videoUrl_ = p.videoUrl;
        videoSubView_->setVideoUrl(p.videoUrl);
        videoSubView_->setHidden(false);
    } else {
        contentLabel_->setText("");
    }
}

// Stacks the views from top to bottom, each placed from the bottom edge of the one before, so the
// order of the statements matters. It may run before or without setupLayout, hence the null check.
// The header covers 10 to 50, the avatar row 60 to 95, and the content line starts at 105.
void OVPostReportViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    if (!scrollView_) return;
    const CGRect b = view()->bounds();
    scrollView_->setFrame(b);
    const CGFloat w = b.width();
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    const CGFloat panelTop = 10;
    headerLabel_->setFrame(CGRect{10, panelTop, w - 20, 40});
    const CGFloat previewTop = headerLabel_->frame().maxY();
    avatarSubView_->setFrame(CGRect{10, previewTop + 10, w - 20, 35});
    // Measures a sample at a width so large that it cannot wrap, which yields the height of one
    // line. The label gets just that height, so long text does not stretch the preview, and
    // rounding up avoids clipping a fraction.
    const CGFloat lineHeight = NSString_OVUtil::sizeWithFontByWidth("GET TITLE LINE HEIGHT", contentLabel_->font(), 100000).height;
    contentLabel_->setFrame(CGRect{10, avatarSubView_->frame().maxY() + 10, w - 20, std::ceil(lineHeight)});
    // Tracks the bottom of the content so far. A visible medium goes 10 points below it and moves
    // it down; hidden ones take no space.
    CGFloat lowest = contentLabel_->frame().maxY();
    if (!imagesSubView_->isHidden()) {
        const CGFloat gridWidth = screenWidth - 20;
        imagesSubView_->setFrame(CGRect{10, lowest + 10, gridWidth,
                                        OVPostCellImagesSubView::heightWithCount(imagesSubView_->imageUrls().size(), gridWidth)});
        lowest = imagesSubView_->frame().maxY();
    }
    if (!audioSubView_->isHidden()) {
        audioSubView_->setFrame(CGRect{10, lowest + 10, screenWidth - 20, 30});
        lowest = audioSubView_->frame().maxY();
    }
    if (!videoSubView_->isHidden()) {
        videoSubView_->setFrame(CGRect{10, lowest + 10, 80, 80});
        lowest = videoSubView_->frame().maxY();
    }
    // With no medium and a line height of 18 the text ends at 123: the grey panel then runs from
    // 50 to 133, the divider lies at 143, the reasons cover 164 to 234, the white panel ends at
    // 254, the button covers 264 to 304 and the content is 314 high.
    previewPanel_->setFrame(CGRect{5, previewTop, w - 10, lowest + 10 - previewTop});
    divider_->setFrame(CGRect{0, previewPanel_->frame().maxY() + 10, w, 1});
    // 70 is two lines of 35, enough for four reasons in two columns. It is not taken from
    // contentHeight, so a longer reason table needs a new value here.
    reportView_->setFrame(CGRect{10, divider_->frame().maxY() + 20, w - 20, 70});
    whitePanel_->setFrame(CGRect{0, panelTop, w, reportView_->frame().maxY() + 20 - panelTop});
    reportButton_->setFrame(CGRect{10, whitePanel_->frame().maxY() + 10, w - 20, 40});
    scrollView_->setContentSize(CGSize{w, reportButton_->frame().maxY() + 10});
}

void OVPostReportViewController::playVideo() { OVPostCellVideoSubView::playVideoWithUrl(videoUrl_, *this); }

// Nothing is sent on the first tap; the request starts only when the sheet's destructive button
// confirms it.
void OVPostReportViewController::reportClick() {
    Weak<OVPostReportViewController> weakSelf = selfRef<OVPostReportViewController>();
    TapBlockDelegate::showActionSheet(view(), "", "取消", "举报", {}, [weakSelf](std::size_t index) {
        // The destructive button is index 0.
        if (index != 0) return;
        if (auto self = weakSelf.lock()) self->report();
    });
}

// Tests the models in the same order as preview, so the item sent is the item shown. With no model
// set it does nothing.
void OVPostReportViewController::report() {
    if (post || follow) {
        reportPostRequest();
    } else if (tweetUserDynamicModel || tweetCommentModel) {
        reportTweetRequest();
    } else if (guessCommentModel) {
        reportGuessCommentRequest();
    }
}

void OVPostReportViewController::showAutoHideTip(const std::string& text) { hud_->showTip(text); }

// Ending shared by the two community requests; the esports request has its own, with other message
// calls.
void OVPostReportViewController::reportSucceeded() {
    showAutoHideTip(kReportDoneText);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Identifies the item by fid and pid alone. The post and follow models just select this branch, so
// whoever opens the screen has to set both numbers to match the model.
void OVPostReportViewController::reportPostRequest() {
    hud_->showBusy();
    Weak<OVPostReportViewController> weakSelf = selfRef<OVPostReportViewController>();
    OVPostApiClient::reportWithType(
        getReportType(), fid, pid,
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The reply is read as a raw value, so its shape is checked first; anything but an
            // object counts as a failure.
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!raw || !raw->value.is_object()) {
                self->showAutoHideTip(kReportFailedText);
                return;
            }
            // Success needs a code that is present and 0. A reply without one fails, as the -1
            // default also ensures for the lookup itself, and the server's own message is shown if
            // it has one.
            if (raw->value.contains("code") && integerForKey(raw->value, "code", -1) == 0) {
                self->reportSucceeded();
                return;
            }
            const auto msg = stringForKey(raw->value, "msg");
            self->showAutoHideTip(msg.empty() ? kReportFailedText : msg);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->showAutoHideTip(kReportFailedText);
        });
}

// Relies on report having seen one of the two tweet models; with neither set, the comment pointer
// would be read while null. An entry is sent with kind 1 and a comment with kind 2, each with its
// own id.
void OVPostReportViewController::reportTweetRequest() {
    const bool isEntry = tweetUserDynamicModel != nullptr;
    const std::int64_t refid = isEntry ? tweetUserDynamicModel->id : tweetCommentModel->id;
    hud_->showBusy();
    Weak<OVPostReportViewController> weakSelf = selfRef<OVPostReportViewController>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_8_1ParamsWithRefid(refid, getReportType(), isEntry ? 1 : 2), "8-1",
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto model = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (model && model->code == 0) {
                self->reportSucceeded();
                return;
            }
            // A reply of another type gives a null model, so the fixed text stands in, as it does
            // for an empty server message.
            self->showAutoHideTip(model && !model->msg.empty() ? model->msg : kReportFailedText);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weakSelf.lock()) self->showAutoHideTip(kReportFailedText);
        });
}

// Sends the selected row's position unchanged: the second reason goes out as 1 here, where the
// community requests would send 4.
void OVPostReportViewController::reportGuessCommentRequest() {
    OVHudUtil::showHudMessage("", view());
    Weak<OVPostReportViewController> weakSelf = selfRef<OVPostReportViewController>();
    // The esports server takes the reason's position, not the community code.
    const std::int64_t position = reportView_ ? reportView_->selectedIndex() : 0;
    OVMatchApiClient::reportEsportComment(
        guessCommentModel->id, position, "",
        [weakSelf](bool ok, const std::optional<std::string>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The busy message sits on this view, so it is removed before either outcome shows its
            // own; the failure handler below does the same.
            OVHudUtil::hideHudeMessageInView(self->view());
            // A refusal shows the fixed failure text and leaves the screen open; the optional
            // string that comes with the reply is not used.
            if (!ok) {
                OVHudUtil::showErrorHudMessage(kEsportReportFailedText, self->view());
                return;
            }
            // On the key window: it outlives the popped screen.
            OVHudUtil::showSuccessHudMessage(kReportDoneText, nullptr);
            if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
        },
        [weakSelf] {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showErrorHudMessage(kEsportReportFailedText, self->view());
        });
}
