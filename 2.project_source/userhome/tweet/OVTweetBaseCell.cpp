/*
 * Turns a micro-blog entry into a forum item, lets the forum cell measure and draw that, and adds
 * what the base does not place: the pinned row, the voice row, the video tile and the source line.
 * Displaying an entry stores it with its header space and sets which extra views are hidden;
 * layoutSubviews later reads those hidden flags to place them. The static height methods work from
 * the entry alone but test the same conditions, so a spacing changed in the layout has to change
 * in the height as well.
 */
#include "userhome/tweet/OVTweetBaseCell.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/ClassRegistry.h"
#include "community/media/UILabel+VoiceDuration.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "forum/vote/OVPostCellVoteImagesSubView.h"
#include "forum/vote/OVPostCellVoteTextSubView.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVTweetBaseCell);

namespace {

constexpr const char* kTweetTopFlagImage = "tweet_top_status_flag";
// Length of the leading "来自：" that is drawn grey; the source name after it keeps the link colour.
constexpr std::size_t kTweetComeFromPrefixLength = 3;

bool tweetIsPinned(const OVTweetUserDynamicModel& tweet) { return tweet.is_top == 1; }

// Ten points of margin on each side, the same as the label's frame in layoutSubviews. It is taken
// from the screen because the static height methods have no cell to ask.
CGFloat tweetComeFromWidth() { return UIScreen::mainScreen()->bounds().width() - 20; }

CGFloat tweetComeFromHeight(const std::string& text) {
    if (text.empty()) return 0;
    return TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(12), tweetComeFromWidth()).height;
}

}  // namespace

OVTweetBaseCell::OVTweetBaseCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVListPostCell(style, std::move(reuseIdentifier)) {}

// Builds a new forum item on each call, for measuring and for drawing alike. Absent media lists
// leave the message's own lists as they are created, so optional values need no further check
// downstream.
Ref<OVPostListPostModel> OVTweetBaseCell::postModelWithTweet(const OVTweetUserDynamicModel& tweet) {
    auto post = New<OVPostListPostModel>();
    post->photoUrl = tweet.avatar;
    post->author = tweet.nickname;
    post->medal = tweet.medal;
    post->dateline = static_cast<double>(tweet.pub_time);
    post->recommend_add = tweet.praise_num;
    post->replies = tweet.comment_num;
    post->address = tweet.address;
    auto message = New<OVPostMessageModel>();
    message->text = tweet.content;
    if (tweet.imageUrls) message->imgUrls = *tweet.imageUrls;
    if (tweet.audioUrls) message->audioUrls = *tweet.audioUrls;
    if (tweet.videoUrls) message->videoUrls = *tweet.videoUrls;
    post->message = message;
    return post;
}

// Name and link are both required, because the line is there to be tapped. An entry with a name
// but an empty link gives an empty string, which hides the label and adds nothing to the height.
std::string OVTweetBaseCell::comeFromTextWithTweet(const OVTweetUserDynamicModel& tweet) {
    if (tweet.src_name.empty() || tweet.src_link.empty()) return {};
    return NSBundle_Orvyn::ovLocalizedString("comeFrom") + " " + tweet.src_name;
}

// The base runs first, since the next lines already use its avatar view. The click handler is set
// after it, so this one stays in force.
void OVTweetBaseCell::setupLayout() {
    OVListPostCell::setupLayout();
    avatarSubView()->avatarImageView()->setImage(nullptr);
    avatarSubView()->avatarImageView()->setBackgroundColor(UIColor::whiteColor());
    // Entries carry no author id on the forum item: report the entry's uid.
    Weak<OVTweetBaseCell> weakSelf = std::static_pointer_cast<OVTweetBaseCell>(selfRef());
    avatarSubView()->avatarClick = [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->clickAvatar && self->tweetModel_) self->clickAvatar(self->tweetModel_->uid);
    };
    createTopView();
    createMediaViews();
    contentView()->addSubview(comeFromLabel());
}

// Both views start hidden and are shown by displayContentWithPostModel. They have to exist before
// the first layout pass, which reads their hidden flags without a null check.
void OVTweetBaseCell::createMediaViews() {
    audioSubView_ = New<OVPostCellAudioSubView>();
    audioSubView_->setHidden(true);
    videoSubView_ = New<OVPostCellVideoSubView>();
    videoSubView_->setHidden(true);
    Weak<OVTweetBaseCell> weakSelf = std::static_pointer_cast<OVTweetBaseCell>(selfRef());
    // The tile is asked for its address at tap time, so a reused cell plays the video it shows
    // now. The weak reference avoids a cycle, as the cell owns the tile that owns this block.
    videoSubView_->playBlock = [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->clickVideo) self->clickVideo(self->videoSubView_->videoUrl());
    };
    contentView()->addSubview(audioSubView_);
    contentView()->addSubview(videoSubView_);
}

namespace {
// Absent and empty lists both give the shared empty string, so a reference can be returned in
// either case. Otherwise it points into the entry's own list and is good only while that list is
// unchanged. Only the first address counts: if it is empty, later ones are not looked at.
const std::string& firstTweetUrl(const std::optional<std::vector<std::string>>& urls) {
    static const std::string none;
    return urls && !urls->empty() ? urls->front() : none;
}
}  // namespace

// Must equal the shift that layoutMediaViews applies: 30 + 10 = 40 for a voice clip, 80 + 10 = 90
// for a video, 130 for both.
double OVTweetBaseCell::mediaHeightWithTweet(const OVTweetUserDynamicModel& tweet) {
    double height = 0;
    if (!firstTweetUrl(tweet.audioUrls).empty()) height += kVoiceRowHeight + 10;
    if (!firstTweetUrl(tweet.videoUrls).empty()) height += kVideoTileSize + 10;
    return height;
}

void OVTweetBaseCell::createTopView() {
    topView_ = New<UIView>();
    topView_->setBackgroundColor(UIColor::whiteColor());
    topView_->setHidden(true);
    auto flag = New<UIImageView>();
    auto image = UIImage_Orvyn::ovImageNamed(kTweetTopFlagImage);
    flag->setImage(image);
    // Records the picture's name only when it could not be loaded.
    flag->setMissingImageName(image ? "" : kTweetTopFlagImage);
    // Centred in the 30 point row: (30 - 14) / 2 puts the icon 8 points from the top.
    flag->setFrame(CGRect{10, (kTopRowHeight - 14) / 2, 14, 14});
    auto label = New<UILabel>();
    label->setText(NSBundle_Orvyn::ovLocalizedString("stick"));
    label->setTextColor(UIColor_HexString::colorWithHexString("0xdb3a21"));
    label->setFont(UIFont::systemFontOfSize(13));
    const CGSize size = TextMetrics::sizeOfText(label->text(), label->font());
    label->setFrame(CGRect{29, (kTopRowHeight - size.height) / 2, size.width, size.height});
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    line->setFrame(CGRect{0, kTopRowHeight - 0.5, UIScreen::mainScreen()->bounds().width(), 0.5});
    topView_->addSubview(flag);
    topView_->addSubview(label);
    topView_->addSubview(line);
    contentView()->addSubview(topView_);
}

// Created on first use and then kept. setupLayout adds it to the content view, so later calls
// return the label already in place.
const Ref<UILabel>& OVTweetBaseCell::comeFromLabel() {
    if (!comeFromLabel_) {
        comeFromLabel_ = New<UILabel>();
        comeFromLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x4b7ea2"));
        comeFromLabel_->setFont(UIFont::systemFontOfSize(12));
        comeFromLabel_->setNumberOfLines(0);
        comeFromLabel_->setUserInteractionEnabled(true);
        comeFromLabel_->setHidden(true);
        Weak<OVTweetBaseCell> weakSelf = std::static_pointer_cast<OVTweetBaseCell>(selfRef());
        comeFromLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->comeFromLabelTap();
        }));
    }
    return comeFromLabel_;
}

void OVTweetBaseCell::comeFromLabelTap() {
    if (comeFromClick && tweetModel_) comeFromClick(tweetModel_->src_link);
}

// Cells are reused, so each optional view is set in both directions, shown or hidden, and nothing
// of the previous entry remains. The entry and its header space are stored for the tap handlers
// and for layoutSubviews.
void OVTweetBaseCell::displayContentWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight) {
    auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(model);
    if (!tweet) return;
    tweetModel_ = tweet;
    tweetHeaderSpace_ = headerSpaceHeight;
    const bool pinned = tweetIsPinned(*tweet);
    topView_->setHidden(!pinned);
    const std::string source = comeFromTextWithTweet(*tweet);
    const auto& label = comeFromLabel();
    if (source.empty()) {
        label->setHidden(true);
        label->setText("");
    } else {
        NSTextAttributes plain;
        plain.font = UIFont::systemFontOfSize(12);
        plain.foregroundColor = UIColor_HexString::colorWithHexString("0x4b7ea2");
        auto text = New<NSMutableAttributedString>();
        text->append(source, plain);
        NSTextAttributes prefix = plain;
        prefix.foregroundColor = UIColor_HexString::colorWithHexString("0x666666");
        // The clamp keeps the range inside a text shorter than the prefix.
        text->addAttributes(prefix, NSRange{0, std::min(kTweetComeFromPrefixLength, text->length())});
        label->setAttributedText(text);
        label->setHidden(false);
    }
    const std::string& audio = firstTweetUrl(tweet->audioUrls);
    audioSubView_->setHidden(audio.empty());
    audioSubView_->setAudioUrlString(audio);
    // The duration is asked for at the clip's own address with a query added; without a clip there
    // is nothing to ask.
    if (!audio.empty()) UILabel_VoiceDuration::ov_setDurationWithVoiceURL(audioSubView_->timeLabel(), audio + "?avinfo");
    const std::string& video = firstTweetUrl(tweet->videoUrls);
    videoSubView_->setHidden(video.empty());
    videoSubView_->setVideoUrl(video);
    // The pinned row is passed to the base as extra header space, so all it draws starts below
    // that row: a header space of 10 becomes 10 + 30 = 40.
    OVListPostCell::displayContentWithPostModel(postModelWithTweet(*tweet), true,
                                                headerSpaceHeight + (pinned ? kTopRowHeight : 0));
}

double OVTweetBaseCell::cellHeightWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight) {
    return cellHeightWithPostModel(model, headerSpaceHeight, contentNumberOfLines(), detailFontSize());
}

double OVTweetBaseCell::cellHeightWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight,
                                                int numberOfLines, double fontSize) {
    auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(model);
    if (!tweet) return 0;
    const double space = headerSpaceHeight + (tweetIsPinned(*tweet) ? kTopRowHeight : 0);
    double height =
        OVListPostCell::cellHeightWithPostModel(postModelWithTweet(*tweet), true, space, numberOfLines, fontSize) - 10;
    height += mediaHeightWithTweet(*tweet);
    const std::string source = comeFromTextWithTweet(*tweet);
    if (!source.empty()) height += tweetComeFromHeight(source) + 10;
    return height;
}

// The base has to lay out first, because layoutMediaViews adds its shift to the frames it finds.
// Without fresh frames in each pass the blocks would move further down every time.
void OVTweetBaseCell::layoutSubviews() {
    OVListPostCell::layoutSubviews();
    layoutMediaViews();
    const CGRect bounds = contentView()->bounds();
    topView_->setFrame(CGRect{0, tweetHeaderSpace_, bounds.width(), kTopRowHeight});
    if (comeFromLabel_ && !comeFromLabel_->isHidden()) {
        const CGFloat height = tweetComeFromHeight(comeFromLabel_->text());
        // Placed from the bottom edge, so the media shift does not affect it: in a row 200 high, a
        // text of 15 starts at 200 - 10 - 15 = 175.
        comeFromLabel_->setFrame(CGRect{10, bounds.height() - 10 - height, bounds.width() - 20, height});
    }
}

void OVTweetBaseCell::layoutMediaViews() {
    const bool voice = !audioSubView_->isHidden();
    const bool video = !videoSubView_->isHidden();
    if (!tweetModel_ || (!voice && !video)) return;
    // The base lays out text, pictures, poll and place; the voice row goes
    // in the text's place and the video tile under the text, and what
    // follows moves down by what they take.
    const auto text = contentSubView();
    // A copy from before the move; the voice row takes this old position. The video line below
    // reads the frame again, because it needs the text's new bottom edge.
    const CGRect textFrame = text->frame();
    const double voiceShift = voice ? kVoiceRowHeight + 10 : 0;
    if (voice) audioSubView_->setFrame(CGRect{textFrame.minX(), textFrame.minY(), textFrame.width(), kVoiceRowHeight});
    text->setFrame(CGRect{textFrame.minX(), textFrame.minY() + voiceShift, textFrame.width(), textFrame.height()});
    if (video) videoSubView_->setFrame(CGRect{textFrame.minX(), text->frame().maxY() + 10, kVideoTileSize, kVideoTileSize});
    // Example with both media and a text at 60 that is 40 high: voice at 60, text at 100, video at
    // 100 + 40 + 10 = 150, and what follows moves down by 40 + 90 = 130.
    const double shift = voiceShift + (video ? kVideoTileSize + 10 : 0);
    for (const Ref<UIView>& below : {Ref<UIView>(imagesSubView()), Ref<UIView>(voteImageSubView()),
                                     Ref<UIView>(voteTextSubView()), Ref<UIView>(locationImageView()),
                                     Ref<UIView>(locationLabel())}) {
        CGRect frame = below->frame();
        below->setFrame(CGRect{frame.minX(), frame.minY() + shift, frame.width(), frame.height()});
    }
}
